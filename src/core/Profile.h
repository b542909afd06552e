#pragma once
// The profile folder: this program's own folder on Linux. It holds
// "Sorvantatav.ini", "Lzh", "OldLzh", "Txt" and the help.
#include <string>

namespace sv {

inline constexpr const char* kSettingsFileName = "Sorvantatav.ini";

// explicitFolder (from --profile) when not empty, else $SORVANTA_PROFILE,
// else $XDG_DATA_HOME/sorvanta (~/.local/share/sorvanta). Always ends with "/".
std::string resolveProfileFolder(const std::string& explicitFolder);

}  // namespace sv
