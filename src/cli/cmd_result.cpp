// sorvanta-cli result: the payouts and the runners in finishing order of one
// race, from the result files of the profile's result folder.
#include <iostream>

#include "cli/Command.h"
#include "core/Settings.h"
#include "results/ResultRows.h"

namespace {

bool parseRace(const std::string& text, int& race) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    return false;
  race = std::stoi(text);
  return race >= 1;
}

int runResult(const sv::cli::Args& args) {
  const auto& pos = args.positional();
  int race = 0;
  if (pos.size() != 2 || !parseRace(pos[1], race)) {
    std::cerr << "usage: sorvanta-cli result --profile P MEETINGKEY RACE\n";
    return 2;
  }
  sv::Settings settings;
  sv::loadSettings(sv::cli::profileFolder(args), settings, nullptr);
  const std::string& folder = settings.Dir[2];
  sv::ResultRace result = sv::loadResultRace(folder, pos[0], race);
  if (!result.filesFound) {
    std::cerr << "result: no result files " << pos[0] << ".se1 and .se2 in the result folder '" << folder
              << "'\n";
    return 1;
  }
  for (const auto& p : sv::payoutRows(result.header))
    std::cout << p.group << '\t' << p.numbers << '\t' << p.popularity << '\t' << p.payout << '\n';
  for (const auto& row : sv::runnerRows(result.runners)) {
    for (std::size_t c = 0; c < row.size(); ++c) std::cout << (c ? "\t" : "") << row[c];
    std::cout << '\n';
  }
  if (!result.errors.empty()) {
    std::cerr << result.errors.message("成績 ERR ") << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

SV_CLI_COMMAND("result",
               "result --profile P MEETINGKEY RACE : payouts, then the runners in finishing order, of race "
               "record RACE of a meeting (tab-separated)",
               runResult);
