/*
 * Implements the stake box rules as functions of the current text alone; the caller applies the
 * returned text and beeps when asked.
 */
#include "core/Keypad.h"

#include <cmath>

#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

std::optional<std::string> StakeBox::normalise(std::string_view text) {
  const std::size_t n = charLength(text);
  if (n <= 2) return std::nullopt;
  // The part before the last two characters, truncated, gives the hundreds: "12345" yields 123 and
  // "12300", while "1000000" yields 10000, which is past 9999, so the result is "100".
  const double h = std::trunc(leadingNumber(charLeft(text, n - 2)));
  if (h <= 0 || h > 9999) return std::string("100");
  return std::to_string(static_cast<long long>(h)) + "00";
}

namespace {
std::string keypadText(std::string_view text) {
  return trim(toHalfWidth(text));
}
}  // namespace

KeypadResult StakeBox::pressDigit(std::string_view text, int digit) {
  const std::string t = keypadText(text);
  const std::size_t n = charLength(t);
  const std::string d = std::to_string(digit);
  if (n <= 2) return {d + "00", false};
  // A digit is inserted before the last two characters, so "500" with digit 3 becomes "5300"; from
  // six characters on, the key is refused.
  if (n <= 5) return {charLeft(t, n - 2) + d + "00", false};
  return {std::string(text), true};
}

KeypadResult StakeBox::pressZero(std::string_view text) {
  const std::string t = keypadText(text);
  const std::size_t n = charLength(t);
  if (n >= 3 && n <= 5) return {charLeft(t, n - 2) + "000", false};
  return {std::string(text), true};
}

}  // namespace sv
