#pragma once
// Code-point level helpers over UTF-8 texts. Cuts "in characters" count code points.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

std::u32string toU32(std::string_view utf8);
std::string toUtf8(std::u32string_view text);
std::string toUtf8(char32_t c);

// Number of code points.
std::size_t charLength(std::string_view utf8);
// Characters [start, start + count) counted in code points, 0-based, clipped.
std::string charMid(std::string_view utf8, std::size_t start, std::size_t count = std::string::npos);
std::string charLeft(std::string_view utf8, std::size_t count);
std::string charRight(std::string_view utf8, std::size_t count);

// Trim ASCII blanks (space, tab, CR, LF) and the full-width space U+3000... no:
// trim() removes only ASCII blanks, as the record fields pad with ASCII blanks.
std::string trim(std::string_view text);
std::string trimLeft(std::string_view text);
std::string trimRight(std::string_view text);

// Leading number of a text, like a classic Val(): optional blanks, sign,
// digits, one decimal point; 0 when the text does not start with a number.
double leadingNumber(std::string_view text);
// Whole-number form of leadingNumber, rounded half to even as the classic CInt.
// Numbers beyond the range of long long are clamped to +-LLONG_MAX.
long long leadingInteger(std::string_view text);
// A double as a whole number, truncated: NaN gives 0, values beyond the range
// of long long are clamped to +-LLONG_MAX (a plain cast would be undefined).
long long clampedWhole(double value);
// A number written plain: no leading zeros, no trailing ".0" ("2.50" -> "2.5").
std::string plainNumber(double value);

// Split on a separator (exact), keeping empty pieces.
std::vector<std::string> split(std::string_view text, std::string_view sep);

}  // namespace sv
