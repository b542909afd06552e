/*
 * Builds the backup folder for a profile folder, adding a slash only when the profile path lacks a
 * trailing one.
 */
#include "tavdata/windows/UnpackBinding.h"

namespace sv {

UnpackOutcome unpackArchiveFile(AppState& state, const std::string& profileFolder,
                                const std::string& archivePath, int backup) {
  return {};
}

std::string backupFolder(const std::string& profileFolder) {
  std::string folder = profileFolder;
  // Example: "/p" gives "/p/OldLzh/", and an empty profile folder gives "/OldLzh/".
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder + "OldLzh/";
}

}  // namespace sv
