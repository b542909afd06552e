#pragma once
// PAT files for the betting tests, built byte by byte: a blank record with
// fields written at their offsets in CP932.
#include <sys/time.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/FileIo.h"
#include "core/text/Cp932.h"

namespace sv::test {

class Record {
 public:
  explicit Record(std::size_t length) : bytes_(length, ' ') {}
  Record& put(std::size_t offset, std::string_view utf8) {
    std::string b = utf8ToCp932(utf8);
    bytes_.replace(offset, b.size(), b);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Account file "Uy-x.jra".
inline Record accountRecord(std::string_view yyyymmdd, std::string_view available9, std::string_view bank8,
                            std::string_view baba2, std::string_view nichi2, std::string_view weekday1) {
  Record r(653);
  r.put(0, yyyymmdd)
      .put(15, available9)
      .put(24, bank8)
      .put(58, baba2)
      .put(64, "01")
      .put(66, nichi2)
      .put(68, weekday1);
  return r;
}

// A bet log entry of 19 bytes.
struct LogEntry {
  std::string no, sale, baba, race, kind, ren1, ren2, stake, state;
};

// Bet log of the PAT98/95 edition (1009 bytes).
inline Record log98Record(std::string_view yyyymmddhhmm, std::string_view num,
                          const std::vector<LogEntry>& entries, std::string_view betKei6,
                          std::string_view betZan3, std::string_view zanKin9, std::string_view uketuke8) {
  Record r(1009);
  r.put(0, yyyymmddhhmm).put(12, num);
  std::size_t o = 22;
  for (const LogEntry& e : entries) {
    r.put(o, e.no).put(o + 3, e.sale).put(o + 4, e.baba).put(o + 6, e.race).put(o + 8, e.kind);
    r.put(o + 9, e.ren1).put(o + 11, e.ren2).put(o + 13, e.stake).put(o + 17, e.state);
    o += 19;
  }
  r.put(978, betKei6).put(984, betZan3).put(987, zanKin9).put(996, uketuke8);
  return r;
}

inline void writeFile(const std::filesystem::path& folder, std::string_view name, const Record& r) {
  std::filesystem::create_directories(folder);
  writeFileAtomic(folder / std::string(name), r.bytes());
}

// Sets a file's modification time to a local date and time.
inline void setLocalTime(const std::filesystem::path& path, int y, int mo, int d, int h, int mi) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_isdst = -1;
  std::time_t t = std::mktime(&tm);
  struct timeval times[2] = {{t, 0}, {t, 0}};
  ::utimes(path.c_str(), times);
}

}  // namespace sv::test
