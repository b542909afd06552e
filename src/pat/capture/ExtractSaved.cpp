#include "pat/capture/ExtractSaved.h"

#include <filesystem>
#include <system_error>

#include "core/FileIo.h"
#include "core/Settings.h"
#include "platform/lha/Lha.h"

namespace sv {
namespace fs = std::filesystem;

std::string restoreFolderOf(std::string_view saveDir) {
  if (saveDir.empty()) return {};
  return joinPath(saveDir, "Tmp/");
}

void PrepareRestoreFolder(std::string_view saveDir) {
  const std::string folder = restoreFolderOf(saveDir);
  if (folder.empty()) return;
  createFolderPath(folder);
  std::error_code ec;
  if (!fs::is_directory(fs::path(folder), ec)) return;
  for (const auto& entry : fs::directory_iterator(fs::path(folder), ec)) {
    std::error_code e2;
    if (entry.is_regular_file(e2) && !entry.is_symlink(e2)) fs::remove(entry.path(), e2);
  }
}

ExtractSavedResult ExtractSavedArchive(std::string_view saveDir, const std::string& archivePath) {
  ExtractSavedResult out;
  if (saveDir.empty() || archivePath.empty()) return out;
  out.archive = archivePath;
  PrepareRestoreFolder(saveDir);
  std::error_code ec;
  if (!fs::is_regular_file(fs::path(archivePath), ec)) return out;
  out.archiveFound = true;
  // The archive is read where it lies: no copy goes through a shared folder.
  const lha::ExtractResult result =
      lha::extractAll(fs::path(archivePath), fs::path(restoreFolderOf(saveDir)));
  if (!result.ok()) {
    out.resultCode = 1;
    out.problem = result.firstProblem();
  }
  return out;
}

ExtractSavedResult ExtractSaved(std::string_view saveDir, std::string_view stem) {
  if (saveDir.empty() || !isPlainFileStem(stem)) return {};
  return ExtractSavedArchive(saveDir, joinPath(saveDir, std::string(stem) + ".lzh"));
}

}  // namespace sv
