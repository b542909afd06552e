#pragma once
// Restoring a meeting's capture archive: the copies of PAT's files that the
// capture packed into "<save folder><meeting key>.lzh" are unpacked into the
// restore folder "<save folder>Tmp/", where the race card and the batch
// prediction look first for a race's PAT files.
//
// Nothing here touches a folder when the save folder setting is empty: there
// is no restore folder then, and no archive to restore.
#include <string>
#include <string_view>

#include "core/FileIo.h"

namespace sv {

// The restore folder of a save folder ("<saveDir>Tmp/"); empty when saveDir is empty.
std::string restoreFolderOf(std::string_view saveDir);


// Creates the restore folder when missing and deletes the regular files in
// it (not its subfolders). Does nothing when saveDir is empty.
void PrepareRestoreFolder(std::string_view saveDir);

struct ExtractSavedResult {
  bool archiveFound = false;  // the archive existed and was read
  std::string archive;        // the archive's path (set when a save folder is)
  int resultCode = 0;         // 0 when every member was written
  std::string problem;        // first problem of the extraction, empty when none
};

// Unpacks saveDir + stem + ".lzh" into the restore folder after emptying it.
// Nothing happens for an empty saveDir or a stem that is not a plain file name;
// a missing archive leaves the restore folder emptied.
ExtractSavedResult ExtractSaved(std::string_view saveDir, std::string_view stem);

// The same for an archive the user chose.
ExtractSavedResult ExtractSavedArchive(std::string_view saveDir, const std::string& archivePath);

}  // namespace sv
