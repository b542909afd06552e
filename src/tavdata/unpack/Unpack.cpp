#include "tavdata/unpack/Unpack.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "core/FileIo.h"
#include "core/Settings.h"
#include "platform/lha/Lha.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/unpack/ArchiveRouting.h"

namespace sv::unpack {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDateOffset = 12;
constexpr std::size_t kDateWidth = 8;

// The per-meeting files of one data file, in the order their meetings first
// appear. A meeting whose lines come again later is appended to.
class MeetingFiles {
 public:
  void add(const std::string& name, std::string_view line) {
    auto [it, inserted] = index_.try_emplace(name, files_.size());
    if (inserted) files_.push_back({name, {}});
    std::string& bytes = files_[it->second].second;
    bytes.append(line);
    bytes.append("\r\n");
  }

  // Queues the files for writing (see writePending).
  void queue(SplitContext& ctx) {
    for (auto& [name, bytes] : files_)
      ctx.pending.emplace_back(joinPath(ctx.targetFolder, name), std::move(bytes));
    files_.clear();
    index_.clear();
  }

 private:
  std::vector<std::pair<std::string, std::string>> files_;
  std::map<std::string, std::size_t> index_;
};

// Writes the queued files together, each replacing its older version
// atomically; the old file stays when its new one cannot be written.
void writePending(SplitContext& ctx) {
  const std::vector<std::string> errors = writeFilesAtomic(ctx.pending);
  std::error_code ec;
  const bool folderExists = fs::is_directory(ctx.targetFolder, ec);
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (errors[i].empty())
      ctx.written.push_back(ctx.pending[i].first);
    else
      ctx.errors->add(folderExists ? ErrPathFileAccess : ErrPathNotFound);
  }
  ctx.pending.clear();
}

void reportProgress(SplitContext& ctx, std::string_view file) {
  if (ctx.progress) ctx.progress(file, ctx.filesDone, ctx.filesTotal);
  ++ctx.filesDone;
}

// Content of a data file of the scratch folder (name matched without regard
// to case); nullopt when the archive did not hold it.
std::optional<std::string> readDataFile(const fs::path& scratch, std::string_view name, SplitContext& ctx) {
  auto path = findFileNoCase(scratch, name);
  if (!path) return std::nullopt;
  reportProgress(ctx, name);
  auto bytes = readFileBytes(*path);
  if (!bytes) ctx.errors->add(ErrPathFileAccess);
  return bytes;
}

void splitByMeeting(const fs::path& scratch, std::string_view dataFile, std::string_view extension,
                    SplitContext& ctx) {
  auto bytes = readDataFile(scratch, dataFile, ctx);
  if (!bytes) return;
  MeetingFiles files;
  for (std::string_view line : splitCrLf(*bytes)) {
    const std::string name = meetingFileName(line, extension);
    if (name.empty()) {
      ++ctx.badDateLines;
      continue;
    }
    files.add(name, line);
  }
  files.queue(ctx);
}

struct DataFile {
  const char* name;
  const char* extension;
};

constexpr DataFile kOtherFiles[] = {
    {"tav_kod.kd2", ".kod"}, {"tav_ods.kd2", ".ods"}, {"tav_sei1.kd2", ".se1"}, {"tav_sei2.kd2", ".se2"}};
constexpr DataFile kMasterFiles[] = {{"tav_kis.kd2", "Tav_Kisi.dat"}, {"tav_kyu.kd2", "Tav_Chok.dat"}};
constexpr const char* kRaceCardFiles[] = {"tav_den1.kd2", "tav_den2.kd2", "tav_uma.kd2"};

int countPresent(const fs::path& scratch) {
  int n = 0;
  for (const char* f : kRaceCardFiles) n += findFileNoCase(scratch, f) ? 1 : 0;
  for (const auto& f : kOtherFiles) n += findFileNoCase(scratch, f.name) ? 1 : 0;
  for (const auto& f : kMasterFiles) n += findFileNoCase(scratch, f.name) ? 1 : 0;
  return n;
}

// tav_den2.kd2 with tav_uma.kd2: the n-th horse line belongs to the n-th
// entry line, whose meeting names both files.
void splitEntriesAndHorses(const fs::path& scratch, SplitContext& ctx) {
  auto entries = readDataFile(scratch, "tav_den2.kd2", ctx);
  auto horses = readDataFile(scratch, "tav_uma.kd2", ctx);
  if (!entries) {
    if (horses) ctx.errors->add(ErrFileNotFound, "File not found: tav_den2.kd2");
    return;
  }
  if (!horses) ctx.errors->add(ErrFileNotFound, "File not found: tav_uma.kd2");
  const auto entryLines = splitCrLf(*entries);
  const auto horseLines = horses ? splitCrLf(*horses) : std::vector<std::string_view>{};
  if (horses && horseLines.size() != entryLines.size()) ctx.errors->add(ErrSubscript);
  MeetingFiles de2, uma;
  for (std::size_t n = 0; n < entryLines.size(); ++n) {
    const std::string name = meetingFileName(entryLines[n], ".de2");
    if (name.empty()) {
      ++ctx.badDateLines;
      continue;
    }
    de2.add(name, entryLines[n]);
    if (n < horseLines.size()) uma.add(name.substr(0, name.size() - 4) + ".uma", horseLines[n]);
  }
  de2.queue(ctx);
  uma.queue(ctx);
}

// A master file goes whole to its fixed name, written completely and renamed
// into place, so the older file stays until the new one is complete.
void moveMasterFile(const fs::path& scratch, const DataFile& f, SplitContext& ctx) {
  auto bytes = readDataFile(scratch, f.name, ctx);
  if (!bytes) return;
  ctx.pending.emplace_back(joinPath(ctx.targetFolder, f.extension), std::move(*bytes));
}

// Every known data file of the scratch folder, in name order.
void handleAllDataFiles(const fs::path& scratch, SplitContext& ctx) {
  splitByMeeting(scratch, "tav_den1.kd2", ".de1", ctx);
  splitEntriesAndHorses(scratch, ctx);                                          // tav_den2.kd2, tav_uma.kd2
  moveMasterFile(scratch, kMasterFiles[0], ctx);                                // tav_kis.kd2
  splitByMeeting(scratch, kOtherFiles[0].name, kOtherFiles[0].extension, ctx);  // tav_kod.kd2
  moveMasterFile(scratch, kMasterFiles[1], ctx);                                // tav_kyu.kd2
  for (std::size_t i = 1; i < std::size(kOtherFiles); ++i)  // tav_ods.kd2, tav_sei1.kd2, tav_sei2.kd2
    splitByMeeting(scratch, kOtherFiles[i].name, kOtherFiles[i].extension, ctx);
}

// A private scratch folder, removed with everything in it when done.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& parent) {
    std::error_code ec;
    fs::path base = parent.empty() ? fs::temp_directory_path(ec) : fs::path(parent);
    if (!parent.empty()) fs::create_directories(base, ec);
    std::string tmpl = (base / "sorvanta-unpack-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  bool ok() const { return !path_.empty(); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Moves a file into folder under its own name, replacing a file of that name.
bool moveReplacing(const fs::path& file, const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const fs::path target = folder / file.filename();
  fs::rename(file, target, ec);
  if (!ec) return true;
  if (ec != std::errc::cross_device_link) return false;
  // Another file system: copy beside the target, rename over it, then remove the original.
  const fs::path tmp = folder / ("." + file.filename().string() + ".moving");
  if (!fs::copy_file(file, tmp, fs::copy_options::overwrite_existing, ec)) return false;
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    return false;
  }
  return fs::remove(file, ec);
}

}  // namespace

std::vector<std::string_view> splitCrLf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(bytes.substr(start));
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  if (!lines.empty() && lines.back().empty()) lines.pop_back();  // an empty final line is no record
  return lines;
}

std::string meetingFileName(std::string_view line, std::string_view extension) {
  if (line.size() < kDateOffset + kDateWidth) return {};
  const std::string_view date = line.substr(kDateOffset, kDateWidth);
  if (!std::all_of(date.begin(), date.end(), [](char c) { return c >= '0' && c <= '9'; })) return {};
  return CnvBaba(line.substr(0, 2)) + std::string(date) + std::string(extension);
}

void SplitRaceCards(const fs::path& scratch, SplitContext& ctx) {
  splitByMeeting(scratch, "tav_den1.kd2", ".de1", ctx);
  splitEntriesAndHorses(scratch, ctx);
  writePending(ctx);
}

void SplitOtherFiles(const fs::path& scratch, SplitContext& ctx) {
  for (const auto& f : kOtherFiles) splitByMeeting(scratch, f.name, f.extension, ctx);
  writePending(ctx);
}

void MoveMasterFile(const fs::path& scratch, SplitContext& ctx) {
  for (const auto& f : kMasterFiles) moveMasterFile(scratch, f, ctx);
  writePending(ctx);
}

UnpackFolders unpackFoldersFor(const Settings& settings, const std::string& profileFolder) {
  UnpackFolders f;
  f.dirs = settings.Dir;
  f.backupFolder = joinPath(profileFolder, "OldLzh/");
  return f;
}

std::string UnpackResult::message() const {
  if (outcome == UnpackOutcome::FileMissing) return "File Err";
  if (outcome == UnpackOutcome::Ignored || errors.empty()) return {};
  return errors.message("ERR ");
}

UnpackResult UnpackArchive(const fs::path& archive, bool backup, const UnpackFolders& folders,
                           const UnpackProgress& progress) {
  UnpackResult result;
  std::error_code ec;
  if (!fs::is_regular_file(archive, ec)) {
    result.outcome = UnpackOutcome::FileMissing;
    return result;
  }
  const auto dirIndex = archiveTargetDir(archive.filename().string());
  if (!dirIndex) {
    result.outcome = UnpackOutcome::Ignored;
    return result;
  }

  SplitContext ctx;
  ctx.targetFolder = folders.dirs[*dirIndex];
  ctx.errors = &result.errors;
  ctx.progress = progress;

  ScratchFolder scratch(folders.scratchParent);
  bool extracted = false;
  if (!scratch.ok()) {
    result.errors.add(ErrPathNotFound, std::string(errorDescription(ErrPathNotFound)) + " (scratch folder)");
  } else {
    lha::ExtractResult x = lha::extractAll(archive, scratch.path());
    extracted = x.ok();
    if (!extracted) {
      result.extractProblem = x.firstProblem();
      result.membersRefused = x.errors.empty();
    }
    if (!extracted)
      result.errors.add(ErrPathFileAccess, std::string(errorDescription(ErrPathFileAccess)) + " (" +
                                               archive.filename().string() + ": " + x.firstProblem() + ")");
  }

  // A failed extraction keeps the archive where it is, so it can be tried again.
  if (backup && extracted) {
    result.movedToBackup = moveReplacing(archive, folders.backupFolder);
    if (!result.movedToBackup) result.errors.add(ErrPathFileAccess);
  }

  if (scratch.ok()) {
    if (ctx.targetFolder.empty() || !fs::is_directory(ctx.targetFolder, ec)) {
      if (countPresent(scratch.path()) > 0)
        result.errors.add(ErrPathNotFound,
                          std::string(errorDescription(ErrPathNotFound)) + " (" + ctx.targetFolder + ")");
    } else {
      ctx.filesTotal = countPresent(scratch.path());
      handleAllDataFiles(scratch.path(), ctx);
      writePending(ctx);
    }
  }

  result.badDateLines = ctx.badDateLines;
  result.written = std::move(ctx.written);
  if (ctx.badDateLines > 0) {
    const std::string skipped = std::to_string(ctx.badDateLines) + " line(s) without a valid date skipped";
    if (result.errors.empty())
      result.errors.add(ErrPathFileAccess,
                        std::string(errorDescription(ErrPathFileAccess)) + " (" + skipped + ")");
    else
      result.errors.add(result.errors.number(), result.errors.description() + "; " + skipped);
  }
  return result;
}

}  // namespace sv::unpack
