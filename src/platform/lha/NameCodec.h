#pragma once
// Member names are stored as CP932 bytes; file names on disk are UTF-8.
#include <optional>
#include <string>
#include <string_view>

namespace sv::lha {

// nullopt when a character has no CP932 form.
std::optional<std::string> utf8ToCp932Name(std::string_view utf8);

}  // namespace sv::lha
