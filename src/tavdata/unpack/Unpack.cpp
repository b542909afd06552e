#include "tavdata/unpack/Unpack.h"

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>

#include "core/FileIo.h"
#include "core/Settings.h"
#include "platform/lha/Lha.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/tavDen1.h"
#include "tavdata/records/tavDen2.h"
#include "tavdata/records/tavOdds.h"
#include "tavdata/unpack/ArchiveRouting.h"

namespace sv::unpack {
namespace fs = std::filesystem;

namespace {

constexpr std::size_t kDateOffset = 12;
constexpr std::size_t kDateWidth = 8;

// Line length (without CR LF) of each per-meeting file kind; the readers take
// record k at a fixed offset, so one line of another length would shift every
// later race of its meeting. 0: not checked (no reader uses the file).
std::size_t lineLengthOf(std::string_view extension) {
  if (extension == ".de1") return tavDen1::kRecordLength - 2;
  if (extension == ".de2") return tavDen2::kRecordLength - 2;
  if (extension == ".ods") return tavOdds::kRecordLength - 2;
  if (extension == ".uma") return 5164;  // horse records
  if (extension == ".se1") return 2754;  // result header records
  if (extension == ".se2") return 472;   // result entry records
  return 0;
}

// Lines of a data file split on CR LF, read in pieces so that no whole file
// is held at once. An empty final line is no record (as splitCrLf). Bytes of
// a line beyond keep are counted but not kept.
class LineReader {
 public:
  LineReader(const fs::path& path, std::size_t keep) : fd_(openRegularFile(path)), keep_(keep) {
    if (fd_ < 0) error_ = errno;
  }
  ~LineReader() {
    if (fd_ >= 0) ::close(fd_);
  }
  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;
  int error() const { return error_; }

  // The next line and its full length; false at the end or on an error.
  bool next(std::string& line, std::size_t& length) {
    if (!primed_) {
      haveAhead_ = readLine(ahead_, aheadLength_);
      primed_ = true;
    }
    if (!haveAhead_) return false;
    line.swap(ahead_);
    length = aheadLength_;
    haveAhead_ = readLine(ahead_, aheadLength_);
    return haveAhead_ || length > 0;  // an empty final line is no record
  }

 private:
  // Reads one line; false at the end of the file with nothing read. Bytes
  // are taken in runs up to the next CR, not one by one.
  bool readLine(std::string& out, std::size_t& length) {
    out.clear();
    length = 0;
    bool any = false, sawCr = false;
    for (;;) {
      if (pos_ == end_ && !fill()) {
        if (sawCr) append(out, length, "\r", 1);
        return any;
      }
      any = true;
      if (sawCr) {  // a CR ended the previous piece
        sawCr = false;
        if (buf_[pos_] == '\n') {
          ++pos_;
          return true;
        }
        append(out, length, "\r", 1);
      }
      const char* start = buf_ + pos_;
      const void* cr = std::memchr(start, '\r', end_ - pos_);
      if (!cr) {
        append(out, length, start, end_ - pos_);
        pos_ = end_;
        continue;
      }
      const std::size_t run = static_cast<const char*>(cr) - start;
      append(out, length, start, run);
      pos_ += run + 1;
      sawCr = true;
    }
  }
  void append(std::string& out, std::size_t& length, const char* bytes, std::size_t n) {
    if (length < keep_) out.append(bytes, std::min(n, keep_ - length));
    length += n;
  }
  bool fill() {
    if (fd_ < 0) return false;
    for (;;) {
      ssize_t n = ::read(fd_, buf_, sizeof buf_);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) error_ = errno;
      if (n <= 0) return false;
      pos_ = 0;
      end_ = static_cast<std::size_t>(n);
      return true;
    }
  }

  int fd_;
  int error_ = 0;
  std::size_t keep_;
  char buf_[256 * 1024];
  std::size_t pos_ = 0, end_ = 0;
  std::string ahead_;
  std::size_t aheadLength_ = 0;
  bool primed_ = false, haveAhead_ = false;
};

// Lines longer than any record are not kept whole.
constexpr std::size_t kLongestKept = 8192;

// The per-meeting files of one archive. A meeting whose lines come again later
// is appended to. A meeting with a line of the wrong length is refused as a
// whole: none of its files from this archive is written.
class MeetingFiles {
 public:
  void add(const std::string& meeting, std::string_view extension, std::string_view line) {
    auto [it, inserted] = index_.try_emplace(meeting + std::string(extension), files_.size());
    if (inserted) files_.push_back({meeting, std::string(extension), {}});
    std::string& bytes = files_[it->second].bytes;
    bytes.append(line);
    bytes.append("\r\n");
  }
  void refuse(const std::string& meeting) { refused_.insert(meeting); }
  const std::set<std::string>& refused() const { return refused_; }

  // Queues the files of every meeting not refused for writing.
  void queue(SplitContext& ctx) {
    for (auto& f : files_)
      if (!refused_.count(f.meeting))
        ctx.pending.emplace_back(joinPath(ctx.targetFolder, f.meeting + f.extension), std::move(f.bytes));
    files_.clear();
    index_.clear();
  }

 private:
  struct File {
    std::string meeting, extension, bytes;
  };
  std::vector<File> files_;
  std::map<std::string, std::size_t> index_;
  std::set<std::string> refused_;
};

// Writes the queued files together, each replacing its older version
// atomically; when one cannot be written, none is (the meetings of an archive
// are replaced together or not at all).
void writePending(SplitContext& ctx) {
  const std::vector<std::string> errors = writeFilesAtomic(ctx.pending, std::nullopt, true);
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

// The data file of the scratch folder (name matched without regard to case);
// nullopt when the archive did not hold it.
std::optional<fs::path> dataFile(const fs::path& scratch, std::string_view name, SplitContext& ctx) {
  auto path = findFileNoCase(scratch, name);
  if (path) reportProgress(ctx, name);
  return path;
}

void readFailed(SplitContext& ctx, std::string_view name, int error) {
  ctx.errors->add(ErrPathFileAccess, std::string(errorDescription(ErrPathFileAccess)) + " (" +
                                         std::string(name) + ": " + fileErrorText(error) + ")");
  ctx.failed = true;
}

// Files a line under its meeting; false when the line has no valid date.
bool fileLine(MeetingFiles& files, std::string_view line, std::size_t length, std::string_view extension,
              SplitContext& ctx) {
  const std::string name = meetingFileName(line, "");
  if (name.empty()) {
    ++ctx.badDateLines;
    return false;
  }
  const std::size_t wanted = lineLengthOf(extension);
  if (wanted != 0 && length != wanted) {
    ++ctx.wrongLengthLines;
    files.refuse(name);
    return true;
  }
  files.add(name, extension, line);
  return true;
}

void splitByMeeting(const fs::path& scratch, std::string_view name, std::string_view extension,
                    MeetingFiles& files, SplitContext& ctx) {
  auto path = dataFile(scratch, name, ctx);
  if (!path) return;
  LineReader reader(*path, kLongestKept);
  std::string line;
  std::size_t length = 0;
  while (reader.next(line, length)) fileLine(files, line, length, extension, ctx);
  if (reader.error() != 0) readFailed(ctx, name, reader.error());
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
// entry line, whose meeting names both files. One without the other, or
// files of different line counts, cannot be paired: nothing of them is written.
void splitEntriesAndHorses(const fs::path& scratch, MeetingFiles& files, SplitContext& ctx) {
  auto entriesPath = dataFile(scratch, "tav_den2.kd2", ctx);
  auto horsesPath = dataFile(scratch, "tav_uma.kd2", ctx);
  if (!entriesPath && !horsesPath) return;
  if (!entriesPath || !horsesPath) {
    ctx.errors->add(ErrFileNotFound,
                    std::string("File not found: ") + (entriesPath ? "tav_uma.kd2" : "tav_den2.kd2"));
    ctx.failed = true;
    return;
  }
  LineReader entries(*entriesPath, kLongestKept), horses(*horsesPath, kLongestKept);
  std::string entry, horse;
  std::size_t entryLength = 0, horseLength = 0;
  for (;;) {
    const bool haveEntry = entries.next(entry, entryLength);
    const bool haveHorse = horses.next(horse, horseLength);
    if (!haveEntry || !haveHorse) {
      if (haveEntry != haveHorse) {
        ctx.errors->add(ErrSubscript, std::string(errorDescription(ErrSubscript)) +
                                          " (tav_den2.kd2 and tav_uma.kd2 have different numbers of lines)");
        ctx.failed = true;
      }
      break;
    }
    if (!fileLine(files, entry, entryLength, ".de2", ctx)) continue;
    const std::string meeting = meetingFileName(entry, "");
    const std::size_t wanted = lineLengthOf(".uma");
    if (horseLength != wanted) {
      ++ctx.wrongLengthLines;
      files.refuse(meeting);
    } else {
      files.add(meeting, ".uma", horse);
    }
  }
  if (entries.error() != 0) readFailed(ctx, "tav_den2.kd2", entries.error());
  if (horses.error() != 0) readFailed(ctx, "tav_uma.kd2", horses.error());
}

// A master file goes whole to its fixed name, written completely and renamed
// into place, so the older file stays until the new one is complete.
void moveMasterFile(const fs::path& scratch, const DataFile& f, SplitContext& ctx) {
  auto path = dataFile(scratch, f.name, ctx);
  if (!path) return;
  FileRead read = readRegularFile(*path);
  if (!read.ok()) {
    readFailed(ctx, f.name, read.error);
    return;
  }
  ctx.pending.emplace_back(joinPath(ctx.targetFolder, f.extension), std::move(read.bytes));
}

// Every known data file of the scratch folder, in name order, into one batch.
void handleAllDataFiles(const fs::path& scratch, SplitContext& ctx) {
  MeetingFiles files;
  splitByMeeting(scratch, "tav_den1.kd2", ".de1", files, ctx);
  splitEntriesAndHorses(scratch, files, ctx);     // tav_den2.kd2, tav_uma.kd2
  moveMasterFile(scratch, kMasterFiles[0], ctx);  // tav_kis.kd2
  splitByMeeting(scratch, kOtherFiles[0].name, kOtherFiles[0].extension, files, ctx);  // tav_kod.kd2
  moveMasterFile(scratch, kMasterFiles[1], ctx);                                       // tav_kyu.kd2
  for (std::size_t i = 1; i < std::size(kOtherFiles); ++i)  // tav_ods.kd2, tav_sei1.kd2, tav_sei2.kd2
    splitByMeeting(scratch, kOtherFiles[i].name, kOtherFiles[i].extension, files, ctx);
  ctx.refusedMeetings.assign(files.refused().begin(), files.refused().end());
  files.queue(ctx);
}

void writeUnlessFailed(SplitContext& ctx) {
  if (ctx.failed)
    ctx.pending.clear();  // a damaged or incomplete archive changes no meeting
  else
    writePending(ctx);
}

// A private scratch folder, removed with everything in it when done. Scratch
// folders that killed unpacks left behind are removed first.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& parent) {
    std::error_code ec;
    fs::path base = parent.empty() ? fs::temp_directory_path(ec) : fs::path(parent);
    if (!parent.empty()) fs::create_directories(base, ec);
    path_ = makeScratchFolder(base, "sorvanta-unpack-");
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
  if (!ec) {
    syncFolder(folder);
    return true;
  }
  if (ec != std::errc::cross_device_link) return false;
  // Another file system: copy beside the target, rename over it, then remove the original.
  FileRead read = readRegularFile(file, std::size_t{1} << 31);
  if (!read.ok() || !writeFileAtomic(target, read.bytes).empty()) return false;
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
  MeetingFiles files;
  splitByMeeting(scratch, "tav_den1.kd2", ".de1", files, ctx);
  splitEntriesAndHorses(scratch, files, ctx);
  files.queue(ctx);
  writeUnlessFailed(ctx);
}

void SplitOtherFiles(const fs::path& scratch, SplitContext& ctx) {
  MeetingFiles files;
  for (const auto& f : kOtherFiles) splitByMeeting(scratch, f.name, f.extension, files, ctx);
  files.queue(ctx);
  writeUnlessFailed(ctx);
}

void MoveMasterFile(const fs::path& scratch, SplitContext& ctx) {
  for (const auto& f : kMasterFiles) moveMasterFile(scratch, f, ctx);
  writeUnlessFailed(ctx);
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
  bool extracted = false, membersIntact = false;
  if (!scratch.ok()) {
    result.errors.add(ErrPathNotFound, std::string(errorDescription(ErrPathNotFound)) + " (scratch folder)");
  } else {
    lha::ExtractResult x = lha::extractAll(archive, scratch.path(), folders.extractLimits);
    extracted = x.ok();
    if (!extracted) {
      result.extractProblem = x.firstProblem();
      result.membersRefused = x.errors.empty();
    }
    membersIntact = x.errors.empty();  // refused (unsafe) members alone do not stop the others
    if (!extracted)
      result.errors.add(ErrPathFileAccess, std::string(errorDescription(ErrPathFileAccess)) + " (" +
                                               archive.filename().string() + ": " + x.firstProblem() + ")");
  }

  // A failed extraction keeps the archive where it is, so it can be tried again.
  if (backup && extracted) {
    result.movedToBackup = moveReplacing(archive, folders.backupFolder);
    if (!result.movedToBackup) result.errors.add(ErrPathFileAccess);
  }

  // A member that could not be extracted may hold records of any meeting of
  // the archive: no meeting is changed, and the message names that member's error.
  if (scratch.ok() && membersIntact) {
    if (ctx.targetFolder.empty() || !fs::is_directory(ctx.targetFolder, ec)) {
      if (countPresent(scratch.path()) > 0)
        result.errors.add(ErrPathNotFound,
                          std::string(errorDescription(ErrPathNotFound)) + " (" + ctx.targetFolder + ")");
    } else {
      ctx.filesTotal = countPresent(scratch.path());
      handleAllDataFiles(scratch.path(), ctx);
      writeUnlessFailed(ctx);
    }
  }

  result.badDateLines = ctx.badDateLines;
  result.wrongLengthLines = ctx.wrongLengthLines;
  result.refusedMeetings = ctx.refusedMeetings;
  result.written = std::move(ctx.written);
  auto note = [&](const std::string& text) {
    if (result.errors.empty())
      result.errors.add(ErrPathFileAccess,
                        std::string(errorDescription(ErrPathFileAccess)) + " (" + text + ")");
    else
      result.errors.add(result.errors.number(), result.errors.description() + "; " + text);
  };
  if (ctx.badDateLines > 0) note(std::to_string(ctx.badDateLines) + " line(s) without a valid date skipped");
  if (ctx.wrongLengthLines > 0) {
    std::string text =
        std::to_string(ctx.wrongLengthLines) + " line(s) of the wrong length; meetings not updated:";
    constexpr std::size_t kNamed = 5;
    for (std::size_t i = 0; i < result.refusedMeetings.size() && i < kNamed; ++i)
      text += " " + result.refusedMeetings[i];
    if (result.refusedMeetings.size() > kNamed) text += " …";
    note(text);
  }
  return result;
}

}  // namespace sv::unpack
