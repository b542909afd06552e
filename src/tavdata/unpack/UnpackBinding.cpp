/*
 * Runs one archive unpack with the folders taken from the settings, and turns its result into the
 * dialog's message and icon choice. unpackArchiveFile derives the folders, runs UnpackArchive and
 * passes the result, with the archive's file name, to unpackReport. unpackReport checks the
 * outcomes in a fixed order: a missing file or an ignored name ends it first, then an extraction
 * problem, then the error report. Only a clean run gives done = true and the summary of meetings,
 * files and the backup move.
 */
#include "tavdata/unpack/UnpackBinding.h"

#include <filesystem>
#include <set>

#include "core/Settings.h"

namespace sv {

UnpackMessage unpackArchiveFile(AppState& state, const std::string& profileFolder,
                                const std::string& archivePath, int backup) {
  const unpack::UnpackFolders folders = unpack::unpackFoldersFor(state.Setting, profileFolder);
  const unpack::UnpackResult result = unpack::UnpackArchive(archivePath, backup == 1, folders);
  return unpackReport(result, std::filesystem::path(archivePath).filename().string(), folders.backupFolder);
}

UnpackMessage unpackReport(const unpack::UnpackResult& result, const std::string& archiveName,
                           const std::string& backupFolder) {
  using unpack::UnpackOutcome;
  if (result.outcome == UnpackOutcome::FileMissing) return {"File Err", false};
  if (result.outcome == UnpackOutcome::Ignored)
    return {archiveName + " は解凍しませんでした。\r\nこのファイル名からは解凍先のフォルダが決まりません。",
            false};
  // Extraction problems are reported before result.errors, so their reason is what the user sees
  // even when the split steps also reported errors.
  if (!result.extractProblem.empty()) {
    const std::string why = result.membersRefused ? "フォルダの外を指す名前のファイルが含まれています。"
                                                  : "ファイルが壊れているか、途中までしかありません。";
    return {archiveName + " を解凍できません。" + why + "\r\n理由: " + result.extractProblem, false};
  }
  if (!result.errors.empty()) return {archiveName + "\r\n" + result.errors.message("ERR "), false};

  // Meetings: the per-meeting files written (the master files are not a meeting).
  std::set<std::string> meetings;
  // A meeting is counted once per distinct file stem, and .dat master files are left out. Example:
  // 東京20020105.de1, 東京20020105.de2, 東京20020105.uma and Tav_Kisi.dat give 1 meeting and 4 files.
  for (const std::string& path : result.written) {
    const std::filesystem::path file(path);
    if (file.extension() != ".dat") meetings.insert(file.stem().string());
  }
  std::string text = archiveName + " を解凍しました。\r\n開催 " + std::to_string(meetings.size()) +
                     " 件、ファイル " + std::to_string(result.written.size()) + " 件を書き込みました。\r\n";
  text += result.movedToBackup ? archiveName + " は " + backupFolder + " に移動しました。"
                               : archiveName + " は移動していません。";
  return {text, true};
}

std::string backupFolder(const std::string& profileFolder) {
  return unpack::unpackFoldersFor(Settings{}, profileFolder).backupFolder;
}

std::string driveErrorMessage(int error) {
  constexpr int kDeviceUnavailable = 68;
  constexpr int kDiskNotReady = 71;
  // Example: 68 or 71 asks for the disk to be inserted; 70 gives "70 予期せぬエラー".
  if (error == kDeviceUnavailable || error == kDiskNotReady) return "ＦＤをセットしてください";
  return std::to_string(error) + " 予期せぬエラー";
}

}  // namespace sv
