#pragma once
// The main window's default-stake box and its keypad, without a window:
// every rule that turns a typed, pasted or keyed text into the stake text.
#include <optional>
#include <string>
#include <string_view>

namespace sv {

struct KeypadResult {
  std::string text;   // the new text of the stake box (unchanged on a beep)
  bool beep = false;  // the key was refused
};

class StakeBox {
 public:
  // Rule run whenever the box's text changes. nullopt for a text of at most
  // two characters (left alone); otherwise the corrected text: the leading
  // part followed by "00", or "100" when that part is 0 or less, more than
  // 9999 or no number. The corrected text is also the new default stake.
  static std::optional<std::string> normalise(std::string_view text);

  // Keypad digit 1..9: puts the digit before the hundreds (or starts a new
  // stake of d00 when the box holds two characters or fewer); beeps when the
  // stake would grow past six characters.
  static KeypadResult pressDigit(std::string_view text, int digit);
  // Keypad 0: adds a digit 0 before the hundreds; beeps on a stake shorter
  // than three or longer than five characters.
  static KeypadResult pressZero(std::string_view text);
  // "Ｃ": empties the box (the default stake keeps its last value).
  static KeypadResult pressClear() { return {}; }
};

}  // namespace sv
