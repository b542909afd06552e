#pragma once
// What the main window's meeting list and race list show,, taken
// from the race-card folder.
#include <string>
#include <vector>

#include "core/AppState.h"

namespace sv {

struct MeetingRow {
  std::string racecourse;  // column "馬場"
  std::string date;        // column "年月日", yyyy/mm/dd
};

struct MeetingListing {
  std::vector<MeetingRow> rows;
  std::string error;  // message to show with the warning icon, empty when none
};

// ListMeetings: the meetings of a year, newest first.
MeetingListing listMeetingsOfYear(AppState& state, const std::string& year);

struct RaceRow {
  std::vector<std::string> cells;  // 馬場, 発走, クラス, レース名, 距離, 頭数
};

struct RaceListing {
  std::vector<RaceRow> rows;
  std::string error;
};

// Den_List: the races of a meeting.
RaceListing listRacesOfMeeting(AppState& state, const std::string& meetingKey);

}  // namespace sv
