#pragma once
// How the PAT start answers the question PAT asks after login: fetch the
// vote results (or the betting guide) now, or not. It depends on the day,
// the time of day and how old PAT's account file is. Local time throughout,
// as PAT's own hours are.
#include <ctime>
#include <optional>
#include <string>

namespace sv {

struct LocalDateTime {
  int year = 2000, month = 1, day = 1;
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  int hour = 0, minute = 0, second = 0;
};

LocalDateTime localDateTimeOf(std::time_t t);

// True on a Sunday from April to December: the races start earlier then.
bool isEarlyDay(const LocalDateTime& now);

// Today at PAT's opening time: 7:00 from April to December, 9:00 from January to March.
std::time_t openingTimeOf(const LocalDateTime& now);

// True when the account file was written before today's opening time (its
// vote results are out of date); false without an account file.
bool isVoteLogStale(std::optional<std::time_t> accountFileTime, const LocalDateTime& now);

// The newest file time among PAT's account files "Uy-?.jra" (name case
// ignored) in the PAT folder; nullopt when there is none.
std::optional<std::time_t> newestAccountFileTime(const std::string& patFolder);

enum class PostLoginAnswer {
  Decline,      // "{ENTER}": no download
  FetchAndWait  // "{TAB}{ENTER}{TAB}{ENTER}", then wait for the communication to end
};

// Start modes: 0 and 1 log in (the answer depends on the weekday), 6 fetches
// the betting guide, 2 to 5 and above 6 fetch the vote results.
inline constexpr int kPatModeLogin = 0;
inline constexpr int kPatModeFetchGuide = 6;

PostLoginAnswer postLoginAnswer(int mode, const LocalDateTime& now, bool earlyDay, bool voteLogStale);

}  // namespace sv
