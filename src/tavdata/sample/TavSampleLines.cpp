/*
 * Builds the fixed-width CP932 record lines of the TAV race-card files from the demo model. There
 * is one den1 and one odds line per race, and one den2 and one uma line per runner.
 * raceCardDataFiles collects them for a day in meeting, race and horse order and joins each file
 * with CRLF. Race lines start with the 22-byte head from putHead, a 12-byte key, the date and the
 * week code. Fields the model doesn't hold get fixed filler values.
 */
#include "tavdata/sample/TavSampleLines.h"

#include <algorithm>
#include <cstdio>

#include "tavdata/sample/RecordBuilder.h"

namespace sv::demo {
namespace {

std::string digit(int value) {
  // Values outside 0..9 are clamped, so the field is always one digit.
  return std::string(1, static_cast<char>('0' + std::clamp(value, 0, 9)));
}

std::string startText(const DemoRace& race, bool colon) {
  char buf[16];
  // Gives "10:05" with the colon and "1005" without.
  std::snprintf(buf, sizeof buf, colon ? "%02d:%02d" : "%02d%02d", race.startHour, race.startMinute);
  return buf;
}

// Date the data was made: two days before the race day.
DemoDate madeOn(const DemoMeeting& m) {
  return addDays(m.date, -2);
}

// Course, distance and race records of the header: a fixed story per
// racecourse, surface and distance.
struct RecordRun {
  DemoDate date;
  int timeTenths = 0;
  std::string horse;
  int weight = 570;
  std::string jockey;
};

// The stream is seeded only from course, distance, surface and kind, so the records are the same
// for every world seed. The course code must parse as an integer. Example time: 1600 m on turf
// gives 160000/170 = 941 tenths, minus 0..10.
RecordRun recordRun(const std::string& course, int surface, int distance, int kind) {
  static const char* const kHorses[] = {"ソルヴァレコード", "ハヤテノオー", "表街道", "サクラソニック",
                                        "ゴールドゾーン"};
  static const char* const kRiders[] = {"表川", "十和田", "佐藤一", "ﾙｰﾍﾞﾝ", "能勢"};
  DemoRng rng(mixSeed(static_cast<std::uint64_t>(std::stoi(course)), static_cast<std::uint64_t>(distance),
                      static_cast<std::uint64_t>(surface), static_cast<std::uint64_t>(kind)));
  RecordRun r;
  r.date = {rng.range(1985, 2001), rng.range(1, 12), rng.range(1, 28)};
  r.timeTenths = distance * 10 * 10 / (surface == 1 ? 170 : 164) - rng.range(0, 10);
  r.horse = kHorses[rng.range(0, 4)];
  r.weight = 530 + 10 * rng.range(0, 4);
  r.jockey = kRiders[rng.range(0, 4)];
  return r;
}

// A block is 53 bytes: date 8, time 4, horse 30, weight 3, jockey 8.
void putRecordBlock(RecordBuilder& b, std::size_t offset, const RecordRun& r) {
  putDate(b, offset, r.date);
  b.text(offset + 8, 4, tavTime(r.timeTenths));
  b.text(offset + 12, 30, r.horse);
  b.number(offset + 42, 3, r.weight);
  b.text(offset + 45, 8, r.jockey);
}

// Fields 72..104 shared by the header and the odds record.
void putConditions(RecordBuilder& b, const DemoRace& race) {
  // A blank is written when the race has no grade.
  b.text(72, 1, race.gradeCode < 0 ? " " : digit(race.gradeCode));
  b.number(73, 2, race.juryoCode);
  b.text(75, 18, "0");
  b.text(93, 2, race.jokenFukaCode);
  b.text(95, 2, "  ");
  b.text(97, 1, std::string(1, race.ageKindCode));
  b.text(98, 1, std::string(1, race.ageCode));
  b.text(99, 5, race.classCode);
}

int finishCategory(const DemoPastRun& p) {
  // Places 1..3 map to categories 0..2; any other place, including 0 for a horse that did not
  // finish, maps to 3.
  if (p.finishPos >= 1 && p.finishPos <= 3) return p.finishPos - 1;
  return 3;
}

}  // namespace

std::string lineHead(const DemoMeeting& m, int raceNo) {
  // Twelve bytes: course 2, year 4, kaiji 2, nichi 2, race 2.
  RecordBuilder b(12);
  b.text(0, 2, m.racecourseCode).number(2, 4, m.date.year).number(6, 2, m.kaiji).number(8, 2, m.nichi);
  b.number(10, 2, raceNo);
  return b.bytes();
}

std::string tavTime(int tenths) {
  if (tenths <= 0) return "    ";
  char buf[16];
  // The layout is minutes, two-digit seconds and tenths. Example: 941 gives 1, 34 and 1, which is
  // "1341". From ten minutes on, only the last four characters are kept.
  std::snprintf(buf, sizeof buf, "%d%02d%d", tenths / 600, tenths / 10 % 60, tenths % 10);
  std::string s = buf;
  if (s.size() > 4) s = s.substr(s.size() - 4);
  return s;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  // Every line, the last included, ends with CRLF.
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

std::string den1Line(const DemoMeeting& m, const DemoRace& race) {
  RecordBuilder b(kDen1LineLength);
  putHead(b, m, race.raceNo);
  b.text(22, 1, "1");
  b.number(23, 1, race.tokubetuCode);
  b.text(24, 1, race.jump ? "1" : "0");
  b.number(25, 3, m.kaiji);
  b.text(28, 30, race.name);
  b.text(58, 14, race.shortName);
  putConditions(b, race);
  b.number(104, 1, race.surface).number(105, 1, race.directionCode).number(106, 1, race.innerOuterCode);
  b.number(107, 1, race.railCode).number(108, 4, race.distance);
  putRecordBlock(b, 113, recordRun(m.racecourseCode, race.surface, race.distance, 0));
  putRecordBlock(b, 166, recordRun(m.racecourseCode, race.surface, race.distance, 1));
  b.text(219, 2, m.racecourseCode);
  // Adding the race number to the distance gives the third record a different seed from the first
  // two.
  putRecordBlock(b, 221, recordRun(m.racecourseCode, race.surface, race.distance + race.raceNo, 2));
  b.text(274, 2, m.racecourseCode);
  // Each prize takes 9 bytes: a five-digit value, then a fixed "0000".
  for (int i = 0; i < 5; ++i) b.number(276 + 9 * i, 5, race.prizes[i]).text(281 + 9 * i, 4, "0000");
  b.number(321, 9, 0);
  b.text(330, 1, race.raceNo >= 9 ? "1" : "0");
  b.text(331, 5, startText(race, true));
  // The field size counts scratched runners, and the scratched count follows it.
  b.number(336, 2, race.fieldSize()).number(338, 2, race.scratchedCount());
  b.text(340, 4, "0000").text(344, 4, "0000");
  b.number(348, 1, race.paceCode);
  putDate(b, 349, madeOn(m));
  // Each horse number owns a 10-byte slot from this offset.
  putRunnerTable(b, 497, race);
  return b.bytes();
}

std::string den2Line(const DemoMeeting& m, const DemoRace& race, const DemoRunner& r) {
  RecordBuilder b(kDen2LineLength);
  putHead(b, m, race.raceNo);
  b.number(22, 1, r.bracket).number(23, 2, r.horseNumber).text(25, 7, r.horseCode);
  b.text(32, 30, r.name);
  b.number(62, 2, r.kigoCode).number(64, 1, r.sexCode).number(65, 2, r.age);
  b.text(67, 40, r.ownerCode).text(107, 20, r.ownerName);
  b.text(147, 1, r.blinker ? "1" : "0");
  b.number(148, 3, r.weightCarried);
  b.text(151, 5, r.jockeyCode).text(156, 32, r.jockeyName).text(188, 8, r.jockeyShort);
  b.number(196, 1, r.jockeyRegion).text(197, 2, r.jockeyBase).text(199, 5, "00000");
  b.number(204, 1, r.apprentice).text(205, 1, r.jockeyChanged ? "1" : "0");
  b.text(206, 5, r.trainerCode).text(211, 32, r.trainerName).text(243, 8, r.trainerShort);
  b.text(251, 2, r.trainerBase).number(253, 1, r.trainerArea);
  b.text(254, 1, r.forecastMark < 0 ? " " : digit(r.forecastMark));
  // Up to three workouts, 117 bytes each, from byte 255.
  for (std::size_t k = 0; k < r.workouts.size() && k < 3; ++k) {
    const DemoWorkout& w = r.workouts[k];
    const std::size_t at = 255 + 117 * k;
    b.text(at, 1, w.finalWork ? "1" : "0");
    b.text(at + 1, 8, w.rider);
    putDate(b, at + 9, w.date);
    b.text(at + 17, 6, w.place).text(at + 23, 2, w.course).number(at + 25, 1, w.goingCode);
    for (int s = 0; s < 7; ++s) {
      const int t = w.furlongs[static_cast<std::size_t>(s)];
      const std::size_t slot = at + 27 + 6 * static_cast<std::size_t>(s);
      // A time is written right-aligned as "%d.%d", e.g. 820 becomes "82.0". A blank slot 0 keeps
      // the fill, and later blank slots get a full-width dash.
      if (t > 0) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%d.%d", t / 10, t % 10);
        b.right(slot, 6, buf);
      } else if (s > 0) {
        b.right(slot, 6, "－");
      }
    }
    b.text(at + 69, 1, std::string(1, w.lane));
    b.text(at + 70, 6, w.ashiIro);
    b.number(at + 76, 1, w.trendCode);
  }
  b.text(606, 1, "0");
  b.text(607, 86, r.trainingComment);
  putDate(b, 693, madeOn(m));
  b.number(701, 4, r.birthYear);
  // Without a rating the field keeps the fill.
  if (r.rating > 0) b.number(705, 3, r.rating);
  return b.bytes();
}

std::string oddsLine(const DemoMeeting& m, const DemoRace& race) {
  RecordBuilder b(kOddsLineLength);
  putHead(b, m, race.raceNo);
  b.text(22, 1, "1");
  b.text(24, 1, race.jump ? "1" : "0");
  b.number(25, 3, m.kaiji);
  putConditions(b, race);
  b.text(104, 1, race.raceNo >= 9 ? "1" : "0");
  b.text(105, 4, startText(race, false));
  b.number(109, 2, race.fieldSize()).number(111, 2, race.scratchedCount());
  putDate(b, 113, madeOn(m));
  const DemoOdds& o = race.odds;
  for (int h = 1; h <= 18; ++h) {
    const std::size_t at = 161 + 5 * static_cast<std::size_t>(h - 1);
    // Horse numbers beyond the field and zero odds, as for scratched runners, are written as "-".
    const int v = h <= race.fieldSize() ? o.win[static_cast<std::size_t>(h)] : 0;
    if (v > 0)
      b.number(at, 5, v);
    else
      b.text(at, 5, "-");
  }
  for (int i = 1; i <= 36; ++i) {
    const std::size_t at = 251 + 5 * static_cast<std::size_t>(i - 1);
    const int v = o.bracketSold ? o.bracketQuinella[static_cast<std::size_t>(i)] : 0;
    if (v > 0)
      b.number(at, 5, std::min(v, 99999));
    else
      b.text(at, 5, "-");
  }
  for (int i = 1; i <= 153; ++i) {
    const std::size_t at = 431 + 7 * static_cast<std::size_t>(i - 1);
    const int v = o.quinellaSold ? o.quinella[static_cast<std::size_t>(i)] : 0;
    // Quinella odds of 100000 or more do not fit in the 7-byte field and are written as "*".
    if (v >= 100000)
      b.text(at, 7, "*");
    else if (v > 0)
      b.number(at, 7, v);
    else
      b.text(at, 7, "-");
  }
  return b.bytes();
}

std::string umaLine(const DemoMeeting& m, const DemoRace& race, const DemoRunner& r) {
  RecordBuilder b(kUmaLineLength);
  b.text(0, 7, r.horseCode).text(7, 30, r.name);
  // Birth month and day come from the five-digit serial. Example: serial 1120 gives month
  // 1+1120%12 = 5 and day 1+1120%28 = 1.
  b.number(77, 4, r.birthYear).number(81, 2, 1 + std::stoi(r.horseCode.substr(2)) % 12);
  b.number(83, 2, 1 + std::stoi(r.horseCode.substr(2)) % 28);
  b.number(85, 2, r.coatCode).text(87, 2, "01").text(89, 3, r.sanchiCode);
  b.number(92, 2, r.kigoCode).number(94, 1, r.sexCode).number(95, 2, r.age);
  const std::string pedigree[3] = {r.sireName, r.damName, r.damSireName};
  for (int i = 0; i < 3; ++i) {
    const std::size_t at = 97 + 41 * static_cast<std::size_t>(i);
    // Each pedigree code is derived from the horse code and the position, modulo 10^7, so it fits
    // seven digits.
    b.number(at, 7, (std::stoll(r.horseCode) * 7 + i * 1234567) % 10000000).text(at + 7, 34, pedigree[i]);
  }
  b.text(343, 40, r.ownerName).text(383, 20, r.ownerName);
  b.text(423, 40, r.breederName).text(463, 20, r.breederName);
  b.text(488, 5, r.trainerCode).text(525, 8, r.trainerShort).text(533, 2, r.trainerBase);
  b.number(535, 1, r.trainerArea).text(536, 8, r.trainerBase == "51" ? "美浦" : "栗東");
  b.number(569, 6, r.prizeMoney).text(575, 4, "0000");
  b.number(579, 6, r.prizeMoney + r.prizeMoney / 3).text(585, 4, "0000");
  b.number(589, 6, 0).text(595, 4, "0000");
  b.number(599, 6, 0).text(605, 4, "0000");
  b.number(609, 6, r.prizeMoney / 10).text(615, 4, "0000");
  b.number(619, 1, 1 + static_cast<int>(r.strength % 3));
  for (int i = 0; i < 4; ++i)
    b.number(620 + static_cast<std::size_t>(i), 1, static_cast<int>((r.strength + i) % 4));
  putDate(b, 624, madeOn(m));

  // Win-place records from the past runs.
  int counters[944] = {};
  auto bump = [&](std::size_t groupStart, int width, int category) {
    counters[groupStart + static_cast<std::size_t>(width * category)]++;
  };
  for (const auto& p : r.history) {
    const int c = finishCategory(p);
    bump(632, 3, c);
    // The running style is the quarter of the field at the fourth corner, e.g. 10th of 16 gives
    // 9*4/16 = 2; without a fourth corner it is 2.
    const int style =
        std::clamp(p.corners[3] > 0 ? (p.corners[3] - 1) * 4 / std::max(1, p.fieldSize) : 2, 0, 3);
    bump(664, 2, style);
    std::size_t course = p.directionCode == 2 ? 704
                         : p.surface == 1     ? (p.directionCode == 0 ? 672 : 680)
                                              : (p.directionCode == 0 ? 688 : 696);
    bump(course, 2, c);
    bump((p.surface == 1 ? 720 : 752) + 8 * static_cast<std::size_t>(std::clamp(p.goingCode, 0, 3)), 2, c);
    // Bands are 200 m wide from 1000 m and clamped to 0..7, e.g. 1800 m gives band 4.
    const int band = std::clamp((p.distance - 1000) / 200, 0, 7);
    bump((p.surface == 1 ? 816 : 880) + 8 * static_cast<std::size_t>(band), 2, c);
  }
  for (std::size_t at = 632; at < 656; at += 3) b.number(at, 3, counters[at]);
  for (std::size_t at = 656; at < 944; at += 2) b.number(at, 2, counters[at]);

  // Up to five past runs, 590 bytes each, from byte 1064.
  for (std::size_t i = 0; i < r.history.size() && i < 5; ++i) {
    const DemoPastRun& p = r.history[i];
    const std::size_t s = 1064 + 590 * i;
    b.text(s, 2, p.racecourseCode)
        .number(s + 6, 2, p.kaiji)
        .number(s + 8, 2, p.nichi)
        .number(s + 10, 2, p.raceNo);
    putDate(b, s + 12, p.date);
    b.text(s + 20, 2, p.weekCode).text(s + 22, 1, "0").text(s + 23, 1, "0");
    b.text(s + 24, 1, p.gradeCode >= 0 ? "3" : "0").text(s + 25, 1, "0").number(s + 26, 3, p.kaiji);
    b.text(s + 59, 14, p.raceName);
    b.text(s + 73, 1, p.gradeCode < 0 ? " " : digit(p.gradeCode)).text(s + 74, 2, "01");
    b.text(s + 94, 2, "00").text(s + 98, 1, "3").text(s + 99, 1, "0");
    b.text(s + 100, 5, p.classCode);
    b.number(s + 115, 1, p.surface)
        .number(s + 116, 1, p.directionCode)
        .text(s + 117, 1, "0")
        .text(s + 118, 1, "0");
    b.number(s + 119, 4, p.distance).number(s + 123, 2, p.fieldSize).text(s + 125, 2, "00");
    b.text(s + 127, 1, "1").number(s + 128, 1, p.weatherCode).number(s + 129, 1, p.goingCode);
    b.number(s + 151, 1, p.bracket).number(s + 152, 2, p.horseNumber).number(s + 154, 2, p.horseNumber);
    b.text(s + 241, 1, "0").number(s + 242, 3, p.weightCarried).number(s + 245, 3, p.bodyWeight);
    b.signedChange(s + 248, p.bodyWeightChange).text(s + 251, 3, "000");
    b.text(s + 291, 8, p.jockeyShort).text(s + 346, 8, r.trainerShort).text(s + 357, 1, " ");
    b.number(s + 359, 2, p.popularity).number(s + 361, 5, p.winOddsTenths);
    // Abnormal runs write "33" in all three placing fields with the abnormality code, and skip
    // time, margin and corners.
    if (p.abnormality != 0) {
      b.text(s + 366, 2, "33")
          .text(s + 368, 2, "33")
          .text(s + 370, 2, "33")
          .number(s + 372, 1, p.abnormality);
    } else {
      b.number(s + 366, 2, p.finishPos).number(s + 368, 2, p.finishPos).number(s + 370, 2, p.finishPos);
      b.text(s + 372, 1, "0").text(s + 374, 4, tavTime(p.timeTenths));
      b.number(s + 378, 2, p.marginLengths).text(s + 380, 1, p.marginCode < 0 ? " " : digit(p.marginCode));
      // The margin field is derived from the placing, e.g. 4th gives 6.
      b.number(s + 381, 3, std::max(0, (p.finishPos - 1) * 2)).text(s + 384, 3, "360");
      b.number(s + 387, 3, p.last3fTenths);
      for (int c = 0; c < 4; ++c)
        if (p.corners[static_cast<std::size_t>(c)] > 0)
          b.number(s + 390 + 2 * static_cast<std::size_t>(c), 2, p.corners[static_cast<std::size_t>(c)]);
    }
    b.text(s + 398, 1, "2");
    b.text(s + 516, 30, p.otherHorse).text(s + 546, 4, tavTime(p.timeTenths));
    // Short key of the same run.
    const std::size_t k = 4014 + 23 * i;
    b.text(k, 2, p.racecourseCode)
        .number(k + 6, 2, p.kaiji)
        .number(k + 8, 2, p.nichi)
        .number(k + 10, 2, p.raceNo);
    putDate(b, k + 12, p.date);
    b.text(k + 20, 1, "0").number(k + 21, 2, p.horseNumber);
  }
  (void)race;
  return b.bytes();
}

std::vector<DataFile> raceCardDataFiles(const DemoRaceDay& day) {
  // Scratched runners still get den2 and uma lines.
  std::vector<std::string> den1, den2, uma, ods;
  for (const auto& m : day.meetings)
    for (const auto& race : m.races) {
      den1.push_back(den1Line(m, race));
      ods.push_back(oddsLine(m, race));
      for (const auto& r : race.runners) {
        den2.push_back(den2Line(m, race, r));
        uma.push_back(umaLine(m, race, r));
      }
    }
  return {{"tav_den1.kd2", joinCrLf(den1)},
          {"tav_den2.kd2", joinCrLf(den2)},
          {"tav_uma.kd2", joinCrLf(uma)},
          {"tav_ods.kd2", joinCrLf(ods)}};
}

void putDate(RecordBuilder& b, std::size_t offset, const DemoDate& d) {
  // Eight bytes as yyyymmdd.
  b.number(offset, 4, d.year).number(offset + 4, 2, d.month).number(offset + 6, 2, d.day);
}

void putHead(RecordBuilder& b, const DemoMeeting& m, int raceNo) {
  // The race record's own fields start at byte 22, after the key, the date at 12 and the week code
  // at 20.
  b.raw(0, lineHead(m, raceNo), 12);
  putDate(b, 12, m.date);
  b.text(20, 2, m.weekCode);
}

void putRunnerTable(RecordBuilder& b, std::size_t offset, const DemoRace& race) {
  for (const auto& r : race.runners) {
    // The horse number picks the slot, so the table follows horse numbers, with scratched runners
    // included.
    const std::size_t at = offset + 10 * static_cast<std::size_t>(r.horseNumber - 1);
    b.number(at, 1, r.bracket).number(at + 1, 2, r.horseNumber).text(at + 3, 7, r.horseCode);
  }
}

}  // namespace sv::demo
