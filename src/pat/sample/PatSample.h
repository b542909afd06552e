#pragma once
// Demo PAT files of the last race day of a demo world, as PAT would have left
// them after the day: in its odds folder the win/place/bracket ("Zo-"),
// quinella/wide ("Uo-"), result ("Ks-"), body-weight ("Ut-") and race card
// ("De-") files of every race; in its program folder three bet logs with won,
// lost and refused bets, the log directory and one account file per
// racecourse bet on. Everything agrees with the world's odds and results.
//
// One set per PAT edition, laid out as two PAT installations:
//   pat/odds, pat/prog      PAT98/95 (setting PatType 0)
//   pat95/odds, pat95/prog  PAT95 (setting PatType 1; no wide odds, results or bets)
#include <string>
#include <vector>

#include "pat/files/PatEdition.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/SampleOutput.h"

namespace sv::demo {

// Folders of the sample, relative to the output folder.
std::string patOddsFolder(PatEdition edition);     // "pat/odds" or "pat95/odds"
std::string patProgramFolder(PatEdition edition);  // "pat/prog" or "pat95/prog"

struct PatSampleFile {
  std::string path;  // relative to the output folder
  std::string bytes;
  DemoDate date;  // file time: this day at hour:minute, local time
  int hour = 17, minute = 0;
};

// The files of one race day for one edition (pure; the same day and seed give the same files).
std::vector<PatSampleFile> patSampleFiles(const DemoRaceDay& day, std::uint64_t seed, PatEdition edition);

// Day writer of the sample command: writes both editions' files when `day` is
// the world's last race day, nothing for the other days.
void writePatSample(const DemoWorld& world, const DemoRaceDay& day, SampleOutput& out);

}  // namespace sv::demo
