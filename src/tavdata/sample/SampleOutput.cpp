/*
 * Writes demo output under one folder. Each file goes through writeFileAtomic, and its relative
 * path is recorded either in written or, with the error text, in errors. Archives are LHA-encoded
 * from DataFile name/bytes pairs, each stamped at noon of a given date, so equal inputs give equal
 * archive bytes.
 */
#include "tavdata/sample/SampleOutput.h"

#include <filesystem>
#include <system_error>

#include "core/FileIo.h"
#include "platform/lha/Lha.h"

namespace sv::demo {
namespace fs = std::filesystem;

bool SampleOutput::writeFile(const std::string& relativePath, const std::string& bytes) {
  const fs::path path = fs::path(folder_) / fs::path(relativePath);
  std::error_code ec;
  // A failure to create the folders is not recorded here; the write that follows reports it.
  fs::create_directories(path.parent_path(), ec);
  std::string error = writeFileAtomic(path, bytes);
  if (!error.empty()) {
    errors_.push_back(relativePath + ": " + error);
    return false;
  }
  written_.push_back(relativePath);
  return true;
}

bool SampleOutput::writeArchive(const std::string& relativePath, const std::vector<DataFile>& files,
                                const DemoDate& stamp) {
  std::vector<lha::Member> members;
  // The day count is turned into seconds and twelve hours are added. Every member gets this one
  // stamp and mode 0100644, octal.
  const std::time_t noon =
      static_cast<std::time_t>(daysFromCivil(stamp.year, stamp.month, stamp.day) * 86400LL + 12 * 3600LL);
  for (const auto& f : files) members.push_back({f.name, f.bytes, noon, 0100644});
  return writeFile(relativePath, lha::encodeArchive(members));
}

std::string yymmdd(const DemoDate& date) {
  // Drops the century, e.g. 20020105 becomes "020105".
  return date.yyyymmdd().substr(2);
}

void writeRaceCardArchive(const DemoWorld&, const DemoRaceDay& day, SampleOutput& out) {
  // Example: a day of 2002-01-05 gives "h020105.lzh".
  out.writeArchive("h" + yymmdd(day.date) + ".lzh", raceCardDataFiles(day), day.date);
}

}  // namespace sv::demo
