#pragma once
// The result files of a demo race day: result header lines (2,754 bytes) and
// result entry lines (472 bytes), each a record of the per-meeting ".se1" /
// ".se2" files without its CR LF, and the results archive that holds them.
// Everything follows the demo world: placings, times and corners from its
// finishing order, payouts from its pools.
#include <string>
#include <vector>

#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/SampleOutput.h"
#include "tavdata/sample/TavSampleLines.h"

namespace sv::demo {

inline constexpr std::size_t kSei1LineLength = 2754;
inline constexpr std::size_t kSei2LineLength = 472;

// Status codes of a runner's result: a normal run, and the non-runs.
inline constexpr const char* kStatusNormal = "10";
inline constexpr const char* kStatusFell = "31";
inline constexpr const char* kStatusPulledUp = "33";
inline constexpr const char* kStatusScratched = "34";

std::string sei1Line(const DemoMeeting& meeting, const DemoRace& race);
std::string sei2Line(const DemoMeeting& meeting, const DemoRace& race, const DemoRunner& runner);

// tav_sei1.kd2 and tav_sei2.kd2 of one race day: one header line per race,
// then the entry lines of every race in race order (runners by horse number).
std::vector<DataFile> resultDataFiles(const DemoRaceDay& day);

// The results archive of a day: "i" + yymmdd + ".lzh".
void writeResultArchive(const DemoWorld& world, const DemoRaceDay& day, SampleOutput& out);

}  // namespace sv::demo
