/*
 * Number and text helpers for betting reports: comma-grouped whole numbers, a form that is blank
 * for zero, and a repeated piece of text.
 */
#include "betting/BetText.h"

namespace sv::bettext {

std::string groupedNumber(long long value) {
  bool negative = value < 0;
  // The negation is done in unsigned arithmetic so that LLONG_MIN works, since negating it as a
  // long long would overflow.
  unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value) : value;
  std::string digits = std::to_string(magnitude);
  std::string out;
  int count = 0;
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    // A comma goes before every third digit counted from the right: 1234567 gives 1,234,567.
    if (count > 0 && count % 3 == 0) out.insert(out.begin(), ',');
    out.insert(out.begin(), *it);
    ++count;
  }
  return negative ? "-" + out : out;
}

std::string groupedNumberOrEmpty(long long value) {
  return value == 0 ? std::string() : groupedNumber(value);
}

std::string repeat(std::string_view piece, int n) {
  std::string out;
  // An n of 0 or less gives an empty string.
  for (int i = 0; i < n; ++i) out += piece;
  return out;
}

}  // namespace sv::bettext
