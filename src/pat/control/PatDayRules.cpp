/*
 * Decides how to answer PAT's post-login download prompt from the local date, time and age of
 * PAT's account files. localDateTimeOf breaks a time_t into local fields. The month picks the
 * opening hour: 7:00 from April to December, 9:00 from January to March. newestAccountFileTime
 * finds the latest modification time among the account files, and isVoteLogStale compares it with
 * today's opening time. postLoginAnswer combines the start mode, the time, and the earlyDay and
 * voteLogStale flags, which the caller works out first.
 */
#include "pat/control/PatDayRules.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace sv {
namespace {

int secondsOfDay(const LocalDateTime& t) {
  // Seconds since midnight; for example 9:30:15 gives 32400 + 1800 + 15 = 34215.
  return t.hour * 3600 + t.minute * 60 + t.second;
}

// now within [fromHour:00:00, 17:00:00], both ends included.
bool withinWindow(const LocalDateTime& now, int fromHour) {
  const int s = secondsOfDay(now);
  // With fromHour 9 the window is 32400..61200, so 17:00:00 is inside and 17:00:01 (61201) is
  // outside.
  return s >= fromHour * 3600 && s <= 17 * 3600;
}

bool winterMonth(int month) {
  return month >= 1 && month <= 3;
}

char lower(char c) {
  // Folds only ASCII A–Z; every other byte is returned unchanged.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isAccountFileName(const std::string& name) {
  if (name.size() != 8) return false;
  // '?' accepts any single character. Only the name is lowered, so the pattern must stay
  // lower-case; "UY-C.JRA" matches.
  const std::string pattern = "uy-?.jra";
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (pattern[i] == '?') continue;
    if (lower(name[i]) != pattern[i]) return false;
  }
  return true;
}

}  // namespace

LocalDateTime localDateTimeOf(std::time_t t) {
  std::tm tm{};
  // localtime_r fills tm with a 0-based month and years since 1900, which the lines below convert.
  localtime_r(&t, &tm);
  LocalDateTime out;
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.weekday = tm.tm_wday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  return out;
}

bool isEarlyDay(const LocalDateTime& now) {
  // Weekday 0 is Sunday.
  return now.weekday == 0 && !winterMonth(now.month);
}

std::time_t openingTimeOf(const LocalDateTime& now) {
  std::tm tm{};
  tm.tm_year = now.year - 1900;
  tm.tm_mon = now.month - 1;
  tm.tm_mday = now.day;
  tm.tm_hour = winterMonth(now.month) ? 9 : 7;
  // tm{} zeroes the minutes and seconds, so the result is exactly the opening hour. tm_isdst -1
  // lets mktime decide daylight saving.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

bool isVoteLogStale(std::optional<std::time_t> accountFileTime, const LocalDateTime& now) {
  // Without an account file this is false, so nothing is treated as stale.
  return accountFileTime && *accountFileTime < openingTimeOf(now);
}

std::optional<std::time_t> newestAccountFileTime(const std::string& patFolder) {
  namespace fs = std::filesystem;
  std::optional<std::time_t> newest;
  std::error_code ec;
  // An empty folder gives nullopt without touching the filesystem.
  if (patFolder.empty()) return newest;
  // With the error_code overload, a missing or unreadable folder gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(fs::path(patFolder), ec)) {
    std::error_code e2;
    if (!entry.is_regular_file(e2) || !isAccountFileName(entry.path().filename().string())) continue;
    struct stat st {};
    // stat supplies st_mtime as a time_t; entries that stat cannot read are skipped.
    if (::stat(entry.path().c_str(), &st) != 0) continue;
    const std::time_t t = st.st_mtime;
    if (!newest || t > *newest) newest = t;
  }
  return newest;
}

PostLoginAnswer postLoginAnswer(int mode, const LocalDateTime& now, bool earlyDay, bool voteLogStale) {
  auto voteResult = [&](int fromHour) {
    return withinWindow(now, fromHour) && voteLogStale ? PostLoginAnswer::FetchAndWait
                                                       : PostLoginAnswer::Decline;
  };
  // Mode 6 fetches whenever the time is inside the window, whether or not the log is stale. The
  // window starts at 7 on early days and at 9 otherwise.
  if (mode == kPatModeFetchGuide)
    return withinWindow(now, earlyDay ? 7 : 9) ? PostLoginAnswer::FetchAndWait : PostLoginAnswer::Decline;
  if (mode == 0 || mode == 1) {
    // Modes 0 and 1 can fetch only on Saturday or Sunday.
    const bool weekend = now.weekday == 0 || now.weekday == 6;
    if (!weekend) return PostLoginAnswer::Decline;
    return voteResult(earlyDay ? 7 : 9);
  }
  // Other modes always use a 9:00 start. On a Sunday in May at 8:00 with a stale log, mode 1 gives
  // FetchAndWait and mode 3 gives Decline.
  return voteResult(9);
}

}  // namespace sv
