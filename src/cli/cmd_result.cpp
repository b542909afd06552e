// sorvanta-cli result: the payouts and the runners in finishing order of one
// race, from the result files of the profile's result folder.
#include <iostream>

#include "cli/Command.h"
#include "core/FileIo.h"
#include "core/Settings.h"
#include "results/ResultRows.h"

namespace {

// "1481" (minutes, seconds, tenths) as "1:48.1" and " 583" as "58.3"; other
// texts (a run that did not finish) as they are.
std::string readableTime(const std::string& stored) {
  const std::string t = sv::cli::readableCell(stored);
  // Only texts of three or four digits are reformatted; anything else, such as a run that did not
  // finish, is returned after readableCell.
  if (t.find_first_not_of("0123456789") != std::string::npos || t.size() < 3 || t.size() > 4) return t;
  // For "1481": tenths "1", seconds "48" and minutes "1" give "1:48.1"; " 583" becomes "583" and
  // then "58.3".
  const std::string tenths = t.substr(t.size() - 1), seconds = t.substr(t.size() - 3, 2);
  if (t.size() == 3) return seconds + "." + tenths;
  return t.substr(0, 1) + ":" + seconds + "." + tenths;
}

int runResult(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  int race = 0;
  // At most four digits keeps stoi in range.
  if (pos.size() == 2 && !pos[1].empty() && pos[1].size() <= 4 &&
      pos[1].find_first_not_of("0123456789") == std::string::npos)
    race = std::stoi(pos[1]);
  // pos[0] is read only when race is at least 1, which needs two positionals, so the short-circuit
  // keeps the index valid.
  if (race < 1 || pos[0].find('/') != std::string::npos)
    return sv::cli::badInput("result",
                             "a meeting key and a race from 1 are required (result --profile P "
                             "MEETINGKEY RACE)");
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "result", profile)) return 2;
  sv::Settings settings;
  if (!sv::cli::loadProfileSettings(profile, "result", settings)) return 1;
  const std::string& folder = settings.Dir[sv::DirSlot::Sei];
  sv::ResultRace result = sv::loadResultRace(folder, pos[0], race);
  if (!result.filesFound) {
    std::cerr << "result: no result files " << pos[0] << ".se1 and .se2 in the result folder '" << folder
              << "'\n";
    return 1;
  }
  // The number of records in the .se1 file is taken as the meeting's race count.
  const int races = sv::tavSei1::recordCount(sv::joinPath(folder, pos[0] + ".se1"));
  if (race > races)
    return sv::cli::badInput("result", pos[0] + " has results of races 1 to " + std::to_string(races) +
                                           ", not " + std::to_string(race));
  sv::cli::printRow({"式別", "馬番", "人気", "配当"});
  for (const auto& p : sv::payoutRows(result.header))
    sv::cli::printRow({p.group, sv::cli::readableCell(p.numbers), p.popularity, p.payout});
  // A blank line separates the payout table from the runner table.
  std::cout << '\n';
  const auto& titles = sv::kRunnerColumnTitles;
  sv::cli::printRow(std::vector<std::string>(titles.begin(), titles.end()));
  for (const auto& row : sv::runnerRows(result.runners)) {
    std::vector<std::string> cells;
    for (int c = 0; c < sv::kRunnerColumns; ++c)
      cells.push_back(c == sv::kTimeColumn ? readableTime(row[c]) : sv::cli::readableCell(row[c]));
    sv::cli::printRow(cells);
  }
  // Errors come after both tables, with status 1.
  if (!result.errors.empty()) {
    std::cerr << result.errors.message("成績 ERR ") << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

SV_CLI_COMMAND("result",
               "result --profile P MEETINGKEY RACE : the payouts, a blank line, then the runners in "
               "finishing order, of race RACE of a meeting (each with its header row)",
               runResult);
