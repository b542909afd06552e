#pragma once
// The unpack dialog's link to the unpack operation: the operation with the
// folders of the settings, and what the dialog tells the user afterwards.
#include <string>

#include "core/AppState.h"
#include "tavdata/unpack/Unpack.h"

namespace sv {

struct UnpackMessage {
  std::string message;  // empty: nothing to show
  bool done = false;    // true: the archive was unpacked (information icon), else a warning
};

// UnpackArchive(path, backup) with the folders of the settings.
UnpackMessage unpackArchiveFile(AppState& state, const std::string& profileFolder,
                                const std::string& archivePath, int backup);

// The message of an unpack of the archive archiveName: what was written and
// whether the archive was moved; the archive's name when its name selects no
// folder; the reason when it could not be read.
UnpackMessage unpackReport(const unpack::UnpackResult& result, const std::string& archiveName,
                           const std::string& backupFolder);

// The folder archives are moved into after unpacking: profile + "OldLzh/".
std::string backupFolder(const std::string& profileFolder);

// The message of the unpack dialog's drive list for a drive that cannot be
// opened: error 68 (device unavailable) or 71 (disk not ready) ask for the
// disk, any other error gives its number.
std::string driveErrorMessage(int error);

}  // namespace sv
