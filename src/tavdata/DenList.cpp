/*
 * Reads a meeting's race card header file as fixed-length records and turns them into race-list
 * rows and cumulative runner counts. forEachHeaderRecord reads the whole file once, takes the
 * record count from fixedRecordCount, slices each record and hands it to a visitor, so all three
 * public functions decode the file the same way. Den_List also clears the capture restore folder
 * and may start archive extraction, but only after the header file has been read.
 */
#include "tavdata/DenList.h"

#include <filesystem>
#include <system_error>

#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "tavdata/records/RecordFile.h"
#include "tavdata/records/tavDen1.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

// Deletes the regular files directly inside folder (not its subfolders).
void emptyFolderFiles(const fs::path& folder) {
  // Errors are collected in error codes and ignored, so a missing or unreadable folder simply
  // leaves nothing deleted.
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::error_code e2;
    // Symbolic links are left in place, and a file that fails to delete is skipped without
    // stopping the loop.
    if (entry.is_regular_file(e2) && !entry.is_symlink(e2)) fs::remove(entry.path(), e2);
  }
}

// Calls visit for every record of a race card header file, in order. False
// when the file cannot be read.
template <typename Visit>
bool forEachHeaderRecord(const std::string& path, Visit visit) {
  auto bytes = readFileBytes(fs::path(path));
  if (!bytes) return false;
  // The count comes from the file path, not from the bytes already read, so it can differ from
  // bytes->size() divided by the record length.
  const long long count = fixedRecordCount(path, tavDen1::kRecordLength);
  for (long long r = 0; r < count; ++r) {
    const std::size_t start = static_cast<std::size_t>(r) * tavDen1::kRecordLength;
    // A record that starts past the end of the bytes becomes an empty record, and substr shortens
    // a partial last record instead of throwing.
    const std::string_view record = start < bytes->size()
                                        ? std::string_view(*bytes).substr(start, tavDen1::kRecordLength)
                                        : std::string_view();
    visit(tavDen1{std::string(record)});
  }
  return true;
}

}  // namespace

std::vector<int> RunnerCumOfFile(const std::string& headerFilePath) {
  // RunnerCum[r] holds the runners of races 1..r. For field sizes 12, 16 and 10 the vector becomes
  // {0, 12, 28, 38}.
  std::vector<int> cum{0};
  int total = 0;
  const bool read = forEachHeaderRecord(headerFilePath, [&](const tavDen1& den) {
    total += static_cast<int>(leadingNumber(den.Tosu()));
    cum.push_back(total);
  });
  // An unreadable file gives an empty vector, not {0}, so callers can tell it apart from a file
  // with no records.
  return read ? cum : std::vector<int>{};
}

std::vector<std::string> RaceNumbersOfFile(const std::string& headerFilePath) {
  std::vector<std::string> numbers;
  // The read result is ignored, because an unreadable file makes no visits and leaves the list
  // empty anyway.
  forEachHeaderRecord(headerFilePath, [&](const tavDen1& den) { numbers.push_back(trim(den.RaceNo())); });
  return numbers;
}

DenListResult Den_List(const Settings& setting, const std::string& meetingKey,
                       const ExtractSavedFn& extractSaved) {
  DenListResult out;
  const std::string path = joinPath(setting.Dir[DirSlot::Den], meetingKey + ".de1");
  std::error_code ec;
  // found stays false when the folder setting is empty or the file is not a regular file, and
  // nothing else is touched.
  if (setting.Dir[DirSlot::Den].empty() || !fs::is_regular_file(fs::path(path), ec)) return out;
  out.found = true;
  std::vector<int> cum{0};
  int total = 0;
  const bool read = forEachHeaderRecord(path, [&](const tavDen1& den) {
    total += static_cast<int>(leadingNumber(den.Tosu()));
    cum.push_back(total);
    out.rows.push_back({den.Baba(), den.RaceNo(), trim(toHalfWidth(den.Class())), den.RaceName(),
                        den.SibaDirt() + den.Kyori(), den.Tosu()});
  });
  // When the read fails, found is true but RunnerCum and DenLoaded keep their defaults and the
  // capture folders are left alone.
  if (!read) return out;
  out.RunnerCum = std::move(cum);
  // The capture restore folder: only under a capture-archive folder that is set.
  const std::string& saveDir = setting.Dir[DirSlot::Save];
  if (!saveDir.empty()) {
    // The Tmp folder is emptied whether or not the meeting has an archive.
    emptyFolderFiles(fs::path(joinPath(saveDir, "Tmp")));
    if (extractSaved && fs::is_regular_file(fs::path(joinPath(saveDir, meetingKey + ".lzh")), ec))
      extractSaved(meetingKey);
  }
  // DenLoaded is set only after the capture steps, so it marks that every stage ran.
  out.DenLoaded = true;
  return out;
}

}  // namespace sv
