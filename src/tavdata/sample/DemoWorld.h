#pragma once
// A deterministic in-memory racing season for demo data, tests and benchmarks.
//
// generateDemoWorld() builds race days -> meetings -> races -> runners, the
// betting pools and odds that follow from the public's view of the runners,
// a finishing order drawn from the runners' true probabilities, payouts from
// the pools, and up to five past runs of every horse before the race day.
// The parts live beside this file: DemoRng (random streams), DemoCalendar,
// DemoTables, DemoMarket (pools, odds, payouts), DemoResults, DemoHistory.
// Every writer of demo files (race cards, odds, results, horses, PAT files)
// reads this model, so they all tell the same story.
//
// Determinism: only integer arithmetic and the basic floating-point
// operations (+ - * /) are used, with our own generator and our own mapping
// to ranges, so the same options give the same world on every machine.
// Every meeting draws from its own stream (seed, day, meeting), so asking
// for more days never changes the days already generated.
//
// Texts are UTF-8. They contain awkward characters on purpose (a second
// Shift-JIS byte 0x5C as in ソ and 表, half-width katakana, NEC row-13
// characters such as ① and ㈱) so that every reader meets them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tavdata/sample/DemoCalendar.h"
#include "tavdata/sample/DemoRng.h"

namespace sv::demo {

// One training workout as the race card shows it.
struct DemoWorkout {
  DemoDate date;
  std::string rider;              // short name, up to 4 characters
  std::string place;              // up to 3 characters, e.g. 美浦
  std::string course;             // one character code, e.g. "W"
  int goingCode = 0;              // 0 良 .. 3 不
  std::array<int, 7> furlongs{};  // tenths of a second per slot; 0 = blank slot
  char lane = ' ';                // '0' inner rail .. '9' outer rail, ' ' unknown
  std::string ashiIro;            // how the horse went, up to 3 characters (half-width katakana allowed)
  int trendCode = 0;              // 1..5 (CnvYajirushi), 0 = none
  bool finalWork = false;         // 追切り (code 1) or 前回 (code 0)
};

// One past run of a horse before the race day (horse history).
struct DemoPastRun {
  DemoDate date;
  std::string racecourseCode;  // two digits, e.g. "05"
  int kaiji = 1, nichi = 1, raceNo = 1;
  std::string weekCode;   // "01" Saturday, "02" Sunday
  std::string raceName;   // short race name
  std::string classCode;  // five digits, e.g. "05000"
  int gradeCode = -1;     // -1 none, 0 G1, 1 G2, 2 G3
  int surface = 1;        // 0 dirt, 1 turf
  int distance = 1600;    // metres
  int directionCode = 0;  // 0 right, 1 left, 2 straight
  int weatherCode = 0;    // 0 晴 .. 5
  int goingCode = 0;      // 0 良 .. 3 不
  int fieldSize = 16;
  int bracket = 1, horseNumber = 1;
  int popularity = 1;
  int winOddsTenths = 0;  // 0 when unknown
  int finishPos = 1;      // 1.. ; 0 when the horse did not finish
  int abnormality = 0;    // 0 normal, 4 競走中止
  int timeTenths = 0;     // race time in tenths of a second; 0 when not finished
  int marginLengths = 0;  // whole lengths behind the horse in front
  int marginCode =
      -1;  // fraction code for CnvChakusa (0 ハナ .. 7 大差); -1 none (the winner, whole lengths)
  int last3fTenths = 0;
  std::array<int, 4> corners{};  // positions at corners 1..4; 0 = not passed
  std::string jockeyShort;
  int weightCarried = 550;   // tenths of kg
  int bodyWeight = 470;      // kg
  int bodyWeightChange = 0;  // kg
  std::string otherHorse;    // the winner, or the runner-up when this horse won
};

struct DemoRunner {
  int horseNumber = 1;    // 1..18
  int bracket = 1;        // 1..8 (JRA rule)
  std::string horseCode;  // seven digits
  std::string name;       // full-width katakana, up to 9 characters
  int sexCode = 0;        // 0 牡, 1 牝, 2 ｾﾝ
  int age = 3;
  int birthYear = 1999;
  int kigoCode = 0;        // horse marks code (CnvKigo), 0 none
  int coatCode = 3;        // CnvKeiro code
  std::string sanchiCode;  // three digits (CnvSanchi)
  std::string ownerCode;   // digits
  std::string ownerName;   // up to 10 characters, may hold ㈱
  std::string breederName;
  std::string sireName, damName, damSireName;
  std::string jockeyCode;   // five digits
  std::string jockeyName;   // full name
  std::string jockeyShort;  // up to 4 characters
  int jockeyRegion = 2;     // CnvTozai: 1 西, 2 東
  std::string jockeyBase;   // training centre code, "50" 栗東 / "51" 美南
  int apprentice = 0;       // CnvMinarai: 0 none, 1 ☆, 2 △, 3 ▲
  bool jockeyChanged = false;
  std::string trainerCode;  // five digits
  std::string trainerName;
  std::string trainerShort;  // up to 4 characters
  std::string trainerBase;   // "50" / "51"
  int trainerArea = 2;       // CnvChokBetu: 1 栗, 2 南, 3 北
  int weightCarried = 550;   // tenths of kg (550 = 55.0)
  int bodyWeight = 470;      // kg
  int bodyWeightChange = 0;  // kg, signed
  bool blinker = false;
  int forecastMark = -1;   // CnvYosou code 0..4, -1 none
  int rating = 0;          // tenths, 0 = none
  int prizeMoney = 0;      // earned so far, in units of 10,000 yen
  bool scratched = false;  // 出走取消: no odds, no result
  // Ability: a positive integer; the true chance to win is strength / total
  // strength of the starters. publicWeight is the crowd's view (strength
  // with noise) from which the pools are staked.
  std::int64_t strength = 0;
  std::int64_t publicWeight = 0;
  double winProbability = 0.0;        // strength share among the starters (0 when scratched)
  std::string trainingComment;        // up to 43 characters, may hold ① and half-width katakana
  std::vector<DemoWorkout> workouts;  // 1..3, latest first
  std::vector<DemoPastRun> history;   // 0..5, latest first
};

// Odds of one race, as tenths (123 = 12.3). 0 means "not sold" or "no odds"
// (scratched runner, or a pair that holds one).
struct DemoOdds {
  std::array<int, 19> win{};  // [horse number]
  std::array<int, 19> placeLow{}, placeHigh{};
  std::array<int, 37> bracketQuinella{};  // [WakPairIndex 1..36]
  std::array<int, 154> quinella{};        // [UmaPairIndex18 1..153]
  std::array<int, 154> wideLow{}, wideHigh{};
  bool bracketSold = true;   // bracket quinella sold (always, in the demo)
  bool quinellaSold = true;  // quinella and wide sold (fields of 9 or more)
};

// Pool totals in yen.
struct DemoPools {
  std::int64_t win = 0, place = 0, bracketQuinella = 0, quinella = 0, wide = 0;
};

// One paid combination: horse numbers (win, place: one; pairs: two, smaller
// first) or bracket numbers (bracket quinella), the payout per 100 yen and
// the popularity rank of the combination in its pool.
struct DemoPayout {
  std::vector<int> combination;
  int yen = 0;
  int popularity = 0;
};

struct DemoPayouts {
  std::vector<DemoPayout> win, place, bracketQuinella, quinella, wide;
};

// Result of one runner. finishPos is the official placing; runners in a
// dead heat share it and the next placing is skipped (1, 2, 2, 4).
struct DemoFinish {
  int horseNumber = 0;
  int finishPos = 0;      // 0 when not placed (scratched or did not finish)
  int abnormality = 0;    // CnvIjo code: 0 normal, 1 出走取消, 4 競走中止
  int timeTenths = 0;     // race time; 0 when not finished
  int marginLengths = 0;  // behind the runner in front
  int marginCode = -1;    // CnvChakusa fraction code; -1 none (the winner, whole lengths); 6 同着 dead heat
  int last3fTenths = 0;
  int first3fTenths = 0;
  std::array<int, 4> corners{};  // positions at corners 1..4 (0 when the course has fewer corners)
  int cornerCode = 2;            // CnvCorner: running position in the field 0..4
  int popularity = 0;            // win popularity rank (0 when scratched)
};

struct DemoRace {
  int raceNo = 1;             // 1..12
  std::string name;           // race name (full), may hold ソ, 表, ①
  std::string shortName;      // up to 7 characters
  std::string classCode;      // five digits for CnvClass
  int gradeCode = -1;         // -1 none, 0 G1, 1 G2, 2 G3 (CnvGrade)
  int tokubetuCode = 0;       // CnvTokubetu: 0 一般, 1 特別, 3 重賞
  int juryoCode = 1;          // CnvJuryo: 0 別定, 1 馬齢, 2 ﾊﾝﾃﾞ, 3 定量
  std::string jokenFukaCode;  // two digits (CnvJokenFuka), e.g. "04" (混)
  char ageKindCode = '3';     // CnvJokenAgeKind
  char ageCode = '3';         // CnvJokenAge
  bool jump = false;          // jump race (HeichiJump 1)
  int surface = 1;            // 0 ダ, 1 芝
  int directionCode = 0;      // CnvRightLeft
  int innerOuterCode = 0;     // CnvUchiSoto
  int railCode = 0;           // CnvCouse
  int distance = 1600;
  int startHour = 10, startMinute = 0;
  int weatherCode = 0;              // CnvTenki
  int goingCode = 0;                // CnvBabaJotai
  int paceCode = 1;                 // CnvPace
  std::array<int, 5> prizes{};      // prize money of places 1..5 in units of 10,000 yen
  std::vector<DemoRunner> runners;  // by horse number 1..n
  DemoPools pools;
  DemoOdds odds;
  std::vector<DemoFinish> finish;  // in finishing order (placed first, then non-finishers, then scratched)
  DemoPayouts payouts;
  std::vector<int> lapTenths;  // furlong laps of the winner (sum = winning time)
  int fieldSize() const { return static_cast<int>(runners.size()); }
  int scratchedCount() const;
};

struct DemoMeeting {
  std::string racecourseCode;  // two digits, "00".."09" (CnvBaba)
  std::string racecourseName;  // e.g. 東京 (the first part of the meeting key)
  DemoDate date;
  std::string weekCode;            // "01" Saturday, "02" Sunday (CnvWeek)
  int kaiji = 1;                   // meeting number of the year
  int nichi = 1;                   // day of the meeting
  std::vector<DemoRace> races;     // 12
  std::string meetingKey() const;  // racecourse name + yyyymmdd, e.g. 東京20020105
};

struct DemoRaceDay {
  DemoDate date;
  std::vector<DemoMeeting> meetings;  // two or three racecourses
};

struct DemoOptions {
  std::uint64_t seed = 1;
  int days = 2;                   // race days (Saturdays and Sundays)
  DemoDate firstDay{2002, 1, 5};  // a Saturday
  int racesPerMeeting = 12;
  int minRunners = 8;
  int maxRunners = 18;
};

struct DemoWorld {
  DemoOptions options;
  std::vector<DemoRaceDay> days;
};

DemoWorld generateDemoWorld(const DemoOptions& options);

}  // namespace sv::demo
