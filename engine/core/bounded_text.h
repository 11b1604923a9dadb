#pragma once
// Reading numbers from outside text (scripts, options, data files) in bounded time and
// stack, and quoting a bad value in one short line whatever its length.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Longer number texts are refused before any parsing.
constexpr std::size_t kMaxNumberText = 64;
// How much of a bad value an error or log line quotes.
constexpr std::size_t kQuotedValueLength = 40;

// A finite decimal number and nothing else: an optional sign, digits with an optional
// point, an optional exponent ("12", "-3.5", "+.5", "1e3"; not "1x", "inf", "nan",
// "0x10", " 1" or a text longer than kMaxNumberText). No recursion.
bool parseDecimal(std::string_view text, double& out);

// Decimal digits only, at most `maxDigits` of them (at most 19).
bool parseDigits(std::string_view text, std::size_t maxDigits, std::uint64_t& out);

// `text` in single quotes for one line of output: at most kQuotedValueLength
// characters of it, "..." after the quote when it was cut, control bytes as '?'.
std::string quoteValue(std::string_view text);

}  // namespace engine
