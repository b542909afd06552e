#include "tavdata/unpack/UnpackBinding.h"

#include "core/Settings.h"
#include "tavdata/unpack/Unpack.h"

namespace sv {

UnpackMessage unpackArchiveFile(AppState& state, const std::string& profileFolder,
                                const std::string& archivePath, int backup) {
  const unpack::UnpackResult result =
      unpack::UnpackArchive(archivePath, backup == 1, unpack::unpackFoldersFor(state.Setting, profileFolder));
  return {result.message()};
}

std::string backupFolder(const std::string& profileFolder) {
  return unpack::unpackFoldersFor(Settings{}, profileFolder).backupFolder;
}

}  // namespace sv
