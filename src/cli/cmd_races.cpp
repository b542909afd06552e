// sorvanta-cli meetings / races: the meeting list of a year and the race
// list of a meeting, as the main window shows them.
#include <iostream>

#include "cli/Command.h"
#include "core/Settings.h"
#include "racecard/MeetingList.h"
#include "tavdata/DenList.h"

namespace {

sv::Settings loadProfileSettings(const sv::cli::Args& args) {
  sv::Settings settings;
  sv::loadSettings(sv::cli::profileFolder(args), settings, nullptr);
  return settings;
}

int runMeetings(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  if (pos.size() != 1 || pos[0].size() != 4 || pos[0].find_first_not_of("0123456789") != std::string::npos) {
    std::cerr << "usage: sorvanta-cli meetings --profile P YEAR\n";
    return 2;
  }
  const sv::Settings settings = loadProfileSettings(args);
  const sv::MeetingListResult list = sv::ListMeetings(settings.Dir[1], pos[0]);
  for (const auto& row : list.rows) std::cout << row.Baba << "\t" << row.Date << "\n";
  if (!list.errors.empty()) {
    std::cerr << list.errors.message("ERR ") << "\n";
    return 1;
  }
  return 0;
}

int runRaces(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  if (pos.size() != 1 || pos[0].empty() || pos[0].find('/') != std::string::npos) {
    std::cerr << "usage: sorvanta-cli races --profile P MEETINGKEY (e.g. 東京20020105)\n";
    return 2;
  }
  sv::Settings settings = loadProfileSettings(args);
  // Listing only: the captured PAT files of the meeting are left alone.
  settings.Dir[7].clear();
  const sv::DenListResult list = sv::Den_List(settings, pos[0]);
  if (!list.found) {
    std::cerr << "races: no race card file for " << pos[0] << " in " << settings.Dir[1] << "\n";
    return 1;
  }
  for (const auto& r : list.rows)
    std::cout << r.Baba << "\t" << r.RaceNo << "\t" << r.Class << "\t" << r.RaceName << "\t" << r.Course
              << "\t" << r.Tosu << "\n";
  return 0;
}

}  // namespace

SV_CLI_COMMAND("meetings",
               "meetings --profile P YEAR : the meetings of a year, newest first (racecourse, tab, date)",
               runMeetings);
SV_CLI_COMMAND(
    "races",
    "races --profile P MEETINGKEY : the races of a meeting (racecourse, race, class, name, course, "
    "runners; tab-separated)",
    runRaces);
