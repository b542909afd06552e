#pragma once
// A message the window shows in a message box after a betting command.
#include <string>

namespace sv {

struct BetMessage {
  enum class Icon { None, Information, Warning, Error };
  Icon icon = Icon::None;
  std::string text;
  bool operator==(const BetMessage&) const = default;
};

}  // namespace sv
