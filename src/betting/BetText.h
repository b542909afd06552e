#pragma once
// Small text formatting used by the bet list, bet file and reports.
#include <string>
#include <string_view>

namespace sv::bettext {

// A whole number with thousands separators, like the format "#,##0" ("0" for 0).
std::string groupedNumber(long long value);
// Like the format "#,###": empty for 0.
std::string groupedNumberOrEmpty(long long value);
// A text of n copies of one character (UTF-8).
std::string repeat(std::string_view piece, int n);

}  // namespace sv::bettext
