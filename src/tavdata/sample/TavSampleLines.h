#pragma once
// The TAV data files of a demo race day: the record lines of race card
// headers (777 bytes), entries (741), horses (5164) and odds (1502), each a
// record of the per-meeting files without its CR LF, and the ".kd2" files
// that hold them in the archives (lines of all meetings of the day, in
// meeting and race order, each followed by CR LF).
#include <string>
#include <vector>

#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/RecordBuilder.h"

namespace sv::demo {

inline constexpr std::size_t kDen1LineLength = 777;
inline constexpr std::size_t kDen2LineLength = 741;
inline constexpr std::size_t kUmaLineLength = 5164;
inline constexpr std::size_t kOddsLineLength = 1502;

std::string den1Line(const DemoMeeting& meeting, const DemoRace& race);
std::string den2Line(const DemoMeeting& meeting, const DemoRace& race, const DemoRunner& runner);
std::string umaLine(const DemoMeeting& meeting, const DemoRace& race, const DemoRunner& runner);
std::string oddsLine(const DemoMeeting& meeting, const DemoRace& race);

// The first twelve bytes every TAV line starts with: racecourse code, year,
// meeting number, day, race number.
std::string lineHead(const DemoMeeting& meeting, int raceNo);

// Shared pieces of the header lines of race cards and results:
// a date as yyyymmdd at offset,
void putDate(RecordBuilder& b, std::size_t offset, const DemoDate& d);
// the line head, the race date and the weekday code (bytes 0..21),
void putHead(RecordBuilder& b, const DemoMeeting& m, int raceNo);
// the runner table at offset: bracket (1), horse number (2), horse code (7) per runner.
void putRunnerTable(RecordBuilder& b, std::size_t offset, const DemoRace& race);

// Tenths of a second as the TAV time text "mss t" ("1332" for 1:33.2).
std::string tavTime(int tenths);

// One file inside an archive: its name and its bytes.
struct DataFile {
  std::string name;
  std::string bytes;
};

// tav_den1.kd2, tav_den2.kd2, tav_uma.kd2 and tav_ods.kd2 of one race day.
std::vector<DataFile> raceCardDataFiles(const DemoRaceDay& day);

// Joins record lines with CR LF after each.
std::string joinCrLf(const std::vector<std::string>& lines);

}  // namespace sv::demo
