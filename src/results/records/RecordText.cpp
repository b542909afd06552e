/*
 * Converts stored record text into display amounts and a strict 16-bit integer. Fields that cannot
 * be converted throw RecordError, carrying a number and either the given description or
 * errorDescription(number) when the description is empty.
 */
#include "results/records/RecordText.h"

#include <cmath>
#include <cstdlib>

#include "core/ErrorReport.h"
#include "core/text/Utf8.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

RecordError::RecordError(int number, const std::string& description)
    : std::runtime_error(description.empty() ? errorDescription(number) : description), number_(number) {}

std::string thousandsRounded(double value) {
  return rec::thousands(clampedWhole(std::round(value)));  // llround is unspecified out of range
}

std::string payoutText(std::string_view stored) {
  std::string t = trim(stored);
  if (t.empty()) return {};
  bool anyDigit = false;
  for (char c : t) anyDigit = anyDigit || (c >= '0' && c <= '9');
  if (!anyDigit) return t;
  double v = leadingNumber(t);
  // A payout whose leading number is zero, such as "000000", shows as empty.
  if (v == 0) return {};
  return thousandsRounded(v);
}

int toInt16(std::string_view text) {
  std::string t = trim(text);
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digitsFrom = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  }
  // Rejects empty text, trailing characters, a lone sign and a lone dot. So "+", "." and "12a"
  // throw a type mismatch, while "3." and ".5" pass.
  if (t.empty() || i != t.size() || i == digitsFrom || (i == digitsFrom + 1 && t[digitsFrom] == '.'))
    throw RecordError(ErrTypeMismatch, "");
  double v = std::strtod(t.c_str(), nullptr);
  double r = std::nearbyint(v);  // banker's rounding, as the classic conversion
  // 32767.4 rounds to 32767 and passes; 32767.5 rounds to the even 32768 and overflows.
  if (r < -32768 || r > 32767) throw RecordError(6, "Overflow");
  return static_cast<int>(r);
}

}  // namespace sv
