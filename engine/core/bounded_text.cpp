#include "engine/core/bounded_text.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace engine {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool parseDecimal(std::string_view text, double& out)
{
    if (text.empty() || text.size() > kMaxNumberText) return false;
    // Check the form first: strtod alone would also take "inf", "nan", "0x10" and
    // leading blanks.
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    std::size_t digits = 0;
    std::size_t decimals = 0;
    std::uint64_t mantissa = 0;  // the digits as one integer, while that is exact
    while (i < text.size() && isDigit(text[i])) mantissa = mantissa * 10 + std::uint64_t(text[i++] - '0'), ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i]))
            mantissa = mantissa * 10 + std::uint64_t(text[i++] - '0'), ++digits, ++decimals;
    }
    if (digits == 0) return false;
    const bool plain = i == text.size();
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    if (i != text.size()) return false;
    // Up to 15 digits and no exponent: the digits and the power of ten are both exact
    // doubles, so one division (rounded correctly, as IEEE divisions are) gives what a
    // correctly rounding strtod gives, without it: the browser build's strtod works in
    // software long doubles and cost a tap frame milliseconds for a particle file.
    if (plain && digits <= 15) {
        static constexpr double kTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const double magnitude = double(mantissa) / kTens[decimals];
        out = text[0] == '-' ? -magnitude : magnitude;
        return true;
    }
    // The form is plain decimal and short, so strtod (not recursive; the C locale's
    // point, which the game never changes) reads exactly what was checked. (The
    // browser build's C++ library has no floating-point from_chars.)
    char buffer[kMaxNumberText + 1];
    text.copy(buffer, text.size());
    buffer[text.size()] = '\0';
    char* end = nullptr;
    const double value = std::strtod(buffer, &end);
    if (end != buffer + text.size() || !std::isfinite(value)) return false;
    out = value;
    return true;
}

bool parseDigits(std::string_view text, std::size_t maxDigits, std::uint64_t& out)
{
    if (text.empty() || text.size() > maxDigits || text.size() > 19) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (!isDigit(c)) return false;
        value = value * 10 + std::uint64_t(c - '0');
    }
    out = value;
    return true;
}

std::string quoteValue(std::string_view text)
{
    const bool cut = text.size() > kQuotedValueLength;
    std::string out = "'";
    for (const char c : text.substr(0, kQuotedValueLength))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) ? '?' : c;
    out += '\'';
    if (cut) out += "...";
    return out;
}

}  // namespace engine
