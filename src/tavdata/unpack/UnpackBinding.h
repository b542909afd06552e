#pragma once
// The unpack dialog's link to the unpack operation.
#include <string>

#include "core/AppState.h"

namespace sv {

struct UnpackMessage {
  std::string message;  // shown with the warning icon when not empty
};

// UnpackArchive(path, backup) with the folders of the settings.
UnpackMessage unpackArchiveFile(AppState& state, const std::string& profileFolder,
                                const std::string& archivePath, int backup);

// The folder archives are moved into after unpacking: profile + "OldLzh/".
std::string backupFolder(const std::string& profileFolder);

}  // namespace sv
