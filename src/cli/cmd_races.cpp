// sorvanta-cli meetings / races: the meeting list of a year and the race
// list of a meeting, as the main window shows them.
#include <iostream>

#include "cli/Command.h"
#include "core/Settings.h"
#include "racecard/MeetingList.h"
#include "tavdata/DenList.h"

namespace {

int runMeetings(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  // Exactly four digits, as in "2002"; anything else gives status 2.
  if (pos.size() != 1 || pos[0].size() != 4 || pos[0].find_first_not_of("0123456789") != std::string::npos)
    return sv::cli::badInput("meetings", "a year of four digits is required (meetings --profile P YEAR)");
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "meetings", profile)) return 2;
  sv::Settings settings;
  if (!sv::cli::loadProfileSettings(profile, "meetings", settings)) return 1;
  const sv::MeetingListResult list = sv::ListMeetings(settings.Dir[sv::DirSlot::Den], pos[0]);
  sv::cli::printRow({"開催キー", "馬場", "日付"});
  // Rows in the order ListMeetings gives them, under a fixed header row.
  for (const auto& row : list.rows) sv::cli::printRow({row.MeetingKey, row.Baba, row.Date});
  // Errors come after the rows printed so far, with status 1.
  if (!list.errors.empty()) {
    std::cerr << list.errors.message("ERR ") << "\n";
    return 1;
  }
  return 0;
}

int runRaces(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  // An empty key or one holding '/' is refused.
  if (pos.size() != 1 || pos[0].empty() || pos[0].find('/') != std::string::npos)
    return sv::cli::badInput("races",
                             "a meeting key is required (races --profile P MEETINGKEY, e.g. 東京20020105)");
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "races", profile)) return 2;
  sv::Settings settings;
  if (!sv::cli::loadProfileSettings(profile, "races", settings)) return 1;
  // Listing only: the captured PAT files of the meeting are left alone.
  settings.Dir[sv::DirSlot::Save].clear();
  const sv::DenListResult list = sv::Den_List(settings, pos[0]);
  if (!list.found) {
    std::cerr << "races: no race card file for " << pos[0] << " in " << settings.Dir[sv::DirSlot::Den] << "\n";
    return 1;
  }
  sv::cli::printRow({"馬場", "R", "クラス", "レース名", "コース", "頭数"});
  for (const auto& r : list.rows)
    sv::cli::printRow({r.Baba, sv::cli::readableCell(r.RaceNo), r.Class, r.RaceName, r.Course,
                       std::to_string(std::atoi(r.Tosu.c_str()))});
  return 0;
}

}  // namespace

SV_CLI_COMMAND(
    "meetings",
    "meetings --profile P YEAR : the meetings of a year, newest first (meeting key, racecourse, date)",
    runMeetings);
SV_CLI_COMMAND(
    "races",
    "races --profile P MEETINGKEY : the races of a meeting (racecourse, race, class, name, course, "
    "runners)",
    runRaces);
