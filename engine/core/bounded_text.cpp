#include "engine/core/bounded_text.h"

#include <cmath>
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
    while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < text.size() && isDigit(text[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    if (i != text.size()) return false;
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
