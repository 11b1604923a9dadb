#include "engine/core/bounded_text.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {
bool isDigit(char c) { return c >= '0' && c <= '9'; }
}  // namespace

bool parseDecimal(std::string_view text, double& out)
{
    if (text.empty() || text.size() > kMaxNumberText) return false;
    // Check the form first: from_chars alone would also take "inf", "nan" and
    // "1e" (as 1), and no leading '+'.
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
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    double value = 0;
#if defined(_LIBCPP_VERSION)
    // libc++ (the browser build's) has no floating-point from_chars: strtod on the
    // checked text, copied to end in a NUL, with the same refusal of out-of-range.
    char buffer[kMaxNumberText + 1];
    const auto length = std::size_t(last - first);
    std::memcpy(buffer, first, length);
    buffer[length] = '\0';
    char* end = nullptr;
    errno = 0;
    value = std::strtod(buffer, &end);
    if (errno == ERANGE || end != buffer + length || !std::isfinite(value)) return false;
#else
    const auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(value)) return false;
#endif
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
