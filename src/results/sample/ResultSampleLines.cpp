/*
 * Builds the fixed-width result lines of a demo race day from the demo world and packs them into
 * the day's results archive. sei1Line fills one header line per race in a RecordBuilder:
 * conditions, three course-record blocks, prizes, start time, payouts, laps or a jump summary,
 * commentary points and the runner table. sei2Line fills one entry line per runner from its entry
 * data, its finishing record and its first workout. resultDataFiles walks meetings and races in
 * order to collect both kinds of line and joins each set with CR LF. writeResultArchive stores
 * them under a name built from the day's date. The helpers in the anonymous namespace fill
 * repeated slot groups and look up a runner or finish by horse number.
 */
#include "results/sample/ResultSampleLines.h"

#include <algorithm>
#include <cstdio>

#include "tavdata/sample/RecordBuilder.h"

namespace sv::demo {
namespace {

// Clamps before converting so the result is always one character, e.g. 12 gives "9" and -3 gives
// "0".
std::string digit(int value) {
  return std::string(1, static_cast<char>('0' + std::clamp(value, 0, 9)));
}

// Splits tenths of a second into whole and tenth digits, e.g. 123 gives "12.3" and 5 gives "0.5".
std::string seconds(int tenths) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d.%d", tenths / 10, tenths % 10);
  return buf;
}

// Linear search by horse number; the pointer refers into race.finish and is nullptr when the horse
// has no finish entry.
const DemoFinish* finishOf(const DemoRace& race, int horseNumber) {
  for (const auto& f : race.finish)
    if (f.horseNumber == horseNumber) return &f;
  return nullptr;
}

const DemoRunner* runnerOf(const DemoRace& race, int horseNumber) {
  for (const auto& r : race.runners)
    if (r.horseNumber == horseNumber) return &r;
  return nullptr;
}

// Yields an empty name when no runner has this horse number.
std::string nameOf(const DemoRace& race, int horseNumber) {
  const DemoRunner* r = runnerOf(race, horseNumber);
  return r ? r->name : std::string();
}

// The course record of the header: an older, faster run at this course.
void putRecordBlock(RecordBuilder& b, std::size_t offset, const DemoMeeting& m, const DemoRace& race,
                    int kind) {
  static const char* const kHorses[] = {"ソルヴァレコード", "ハヤテノオー", "表街道", "サクラソニック"};
  static const char* const kRiders[] = {"表川", "十和田", "佐藤一", "ﾙｰﾍﾞﾝ"};
  // The seed mixes course code, distance, surface and kind, so the same course, distance and
  // surface always give the same three blocks. kind keeps the three blocks apart. std::stoi throws
  // if the course code is not numeric.
  DemoRng rng(mixSeed(static_cast<std::uint64_t>(std::stoi(m.racecourseCode)),
                      static_cast<std::uint64_t>(race.distance), static_cast<std::uint64_t>(race.surface),
                      static_cast<std::uint64_t>(kind)));
  putDate(b, offset, {rng.range(1985, 2001), rng.range(1, 12), rng.range(1, 28)});
  // For 1600 m on surface 1: 160000 / 170 = 941, minus 0..10, gives 931..941, passed to tavTime,
  // which elsewhere takes tenths.
  b.text(offset + 8, 4, tavTime(race.distance * 100 / (race.surface == 1 ? 170 : 164) - rng.range(0, 10)));
  b.text(offset + 12, 30, kHorses[rng.range(0, 3)]);
  // Each block is 53 bytes (date 8, time 4, name 30, weight 3, rider 8), which is why the callers
  // place blocks at 124 and 177, and then at 232 after a 2-byte course code.
  b.number(offset + 42, 3, 530 + 10 * rng.range(0, 4));
  b.text(offset + 45, 8, kRiders[rng.range(0, 3)]);
}

// Slots of a payout group: each paid combination in turn, the slots left over
// filled as the service leaves them (zeros or blanks).
void putWinOrPlace(RecordBuilder& b, std::size_t at, int slots, const std::vector<DemoPayout>& paid) {
  // Each slot is 8 bytes: a 2-digit horse number and 6-digit yen. Win's 3 slots at 381 end at 405,
  // where place's 5 slots begin and run to 445.
  for (int i = 0; i < slots; ++i) {
    const std::size_t s = at + 8 * static_cast<std::size_t>(i);
    if (i < static_cast<int>(paid.size())) {
      b.number(s, 2, paid[i].combination.at(0)).number(s + 2, 6, paid[i].yen);
    } else {
      b.text(s, 8, "00000000");
    }
  }
}

// Three 10-byte slots: two 1-digit brackets, 6-digit yen and a right-aligned 2-digit popularity.
// When the bracket pool was not sold, every slot is zeroed even if payouts exist.
void putBracket(RecordBuilder& b, std::size_t at, const std::vector<DemoPayout>& paid, bool sold) {
  for (int i = 0; i < 3; ++i) {
    const std::size_t s = at + 10 * static_cast<std::size_t>(i);
    if (sold && i < static_cast<int>(paid.size())) {
      b.number(s, 1, paid[i].combination.at(0)).number(s + 1, 1, paid[i].combination.at(1));
      b.number(s + 2, 6, paid[i].yen).right(s + 8, 2, std::to_string(paid[i].popularity));
    } else {
      b.text(s, 10, "0000000000");
    }
  }
}

// Each slot is 14 bytes (2 + 2 + 7 + 3). Quinella's 3 slots at 475 end at 517, and wide's 17 end
// at 755. With zeroFill false, unused slots are left as the builder already holds them.
void putPairs(RecordBuilder& b, std::size_t at, int slots, const std::vector<DemoPayout>& paid,
              bool zeroFill) {
  for (int i = 0; i < slots; ++i) {
    const std::size_t s = at + 14 * static_cast<std::size_t>(i);
    if (i < static_cast<int>(paid.size())) {
      b.number(s, 2, paid[i].combination.at(0)).number(s + 2, 2, paid[i].combination.at(1));
      b.right(s + 4, 7, std::to_string(paid[i].yen)).right(s + 11, 3, std::to_string(paid[i].popularity));
    } else if (zeroFill) {
      b.text(s, 14, "00000000000000");
    }
  }
}

// Commentary: the start, the far turn and the home turn, told by the runners'
// positions; jump races name their fences.
void putCommentary(RecordBuilder& b, const DemoRace& race) {
  // Runners with abnormality 1 are left out, so a scratched horse is never named as a leader.
  std::vector<const DemoFinish*> ran;
  for (const auto& f : race.finish)
    if (f.abnormality != 1) ran.push_back(&f);
  // Returning here also keeps ran.front() below from reading an empty vector.
  if (ran.empty()) return;
  // Picks the runner with the lowest nonzero position at the corner; ties keep the earlier one in
  // finish order. If no runner has a position there, the first runner who ran is named.
  auto leaderAt = [&](int corner) {
    const DemoFinish* best = ran.front();
    for (const DemoFinish* f : ran)
      if (f->corners[corner] > 0 &&
          (best->corners[corner] == 0 || f->corners[corner] < best->corners[corner]))
        best = f;
    return nameOf(race, best->horseNumber);
  };
  const std::string winner = nameOf(race, race.finish.front().horseNumber);
  struct Point {
    const char* lap;
    const char* place;
    std::string text;
  };
  std::vector<Point> points;
  if (race.jump) {
    points = {{"0", "11", leaderAt(0) + "が好スタートを切る"},
              {"2", "00", leaderAt(1) + "が先頭で１週目を回る"},
              {"0", "07", "各馬そろって水濠を越える"},
              {"0", "04", leaderAt(3) + "が先頭で直線へ、" + winner + "が差を詰める"}};
  } else {
    points = {{"0", "11", leaderAt(2) + "が好スタート、ハナを奪う"},
              {"0", "03", leaderAt(2) + "が先頭、後続は一団"},
              {"0", "04", leaderAt(3) + "が先頭で直線、" + winner + "が外から伸びる"}};
  }
  // Each point takes 113 bytes from 829 (lap 1, place 2, text 110). Nine points would end at 829 +
  // 9 * 113 = 1846, where the result sentence begins.
  for (std::size_t i = 0; i < points.size() && i < 9; ++i) {
    const std::size_t at = 829 + 113 * i;
    b.text(at, 1, points[i].lap).text(at + 1, 2, points[i].place).text(at + 3, 110, points[i].text);
  }
}

int paidPopularity(const std::vector<DemoPayout>& paid) {
  // Gives 0 when no win payout exists.
  return paid.empty() ? 0 : paid.front().popularity;
}

}  // namespace

std::string sei1Line(const DemoMeeting& m, const DemoRace& race) {
  RecordBuilder b(kSei1LineLength);
  putHead(b, m, race.raceNo);
  b.text(22, 1, "0").text(23, 1, "0");
  b.number(24, 1, race.tokubetuCode).text(25, 1, race.jump ? "1" : "0").number(26, 3, m.kaiji);
  b.text(29, 30, race.name).text(59, 14, race.shortName);
  // A negative grade code is written as a blank; otherwise it is clamped to one digit.
  b.text(73, 1, race.gradeCode < 0 ? " " : digit(race.gradeCode)).number(74, 2, race.juryoCode);
  b.text(94, 2, race.jokenFukaCode).text(96, 2, "00");
  b.text(98, 1, std::string(1, race.ageKindCode)).text(99, 1, std::string(1, race.ageCode));
  b.text(100, 5, race.classCode);
  b.number(115, 1, race.surface).number(116, 1, race.directionCode).number(117, 1, race.innerOuterCode);
  b.number(118, 1, race.railCode).number(119, 4, race.distance);
  putRecordBlock(b, 124, m, race, 0);
  putRecordBlock(b, 177, m, race, 1);
  b.text(230, 2, m.racecourseCode);
  putRecordBlock(b, 232, m, race, 2);
  b.text(285, 2, m.racecourseCode);
  // Seven 9-byte slots from 287: a 5-digit prize then "0000". Slots 6 and 7 carry 0, and the last
  // one ends at 350.
  for (int i = 0; i < 7; ++i) {
    const int prize = i < 5 ? race.prizes[static_cast<std::size_t>(i)] : 0;
    b.number(287 + 9 * static_cast<std::size_t>(i), 5, prize)
        .text(292 + 9 * static_cast<std::size_t>(i), 4, "0000");
  }
  b.number(350, 9, 0).text(359, 1, race.raceNo >= 9 ? "1" : "0");
  char start[8];
  // Formats "HH:MM" into 5 characters plus the terminator, which fits the 8-byte buffer for
  // two-digit hours and minutes.
  std::snprintf(start, sizeof start, "%02d:%02d", race.startHour, race.startMinute);
  b.text(360, 5, start);
  b.number(365, 2, race.fieldSize()).number(367, 2, race.scratchedCount());
  b.number(377, 1, race.paceCode).number(378, 1, race.weatherCode).number(379, 1, race.goingCode);

  const DemoPayouts& p = race.payouts;
  putWinOrPlace(b, 381, 3, p.win);
  putWinOrPlace(b, 405, 5, p.place);
  putBracket(b, 445, p.bracketQuinella, race.odds.bracketSold);
  putPairs(b, 475, 3, p.quinella, true);
  putPairs(b, 517, 17, p.wide, false);

  // Jump races get one summary text in 20 bytes at 755. This reads finish.front(), so a jump race
  // needs at least one finisher entry.
  if (race.jump) {
    const DemoFinish& w = race.finish.front();
    std::string text =
        std::to_string(race.distance) + "m " + tavTime(w.timeTenths) + " 上" + seconds(w.last3fTenths);
    b.text(755, 20, text);
  } else {
    // Up to 18 laps of 3 bytes from 775, each clamped to 0..999. The block ends at 775 + 54 = 829,
    // where the commentary begins.
    for (std::size_t i = 0; i < race.lapTenths.size() && i < 18; ++i)
      b.number(775 + 3 * i, 3, std::clamp(race.lapTenths[i], 0, 999));
    // Unused lap slots alternate by index: odd ones get "000" and even ones blanks, e.g. with 16
    // laps, index 16 is blank and index 17 is "000".
    for (std::size_t i = race.lapTenths.size(); i < 18; ++i) b.text(775 + 3 * i, 3, i % 2 ? "000" : "   ");
  }
  putCommentary(b, race);
  // Like the jump summary, this reads finish.front(), so every race passed here needs a non-empty
  // finish list.
  b.text(1846, 80,
         "単勝" + std::to_string(paidPopularity(p.win)) + "番人気の" +
             nameOf(race, race.finish.front().horseNumber) + "が勝利");
  putDate(b, 2326, m.date);
  putRunnerTable(b, 2474, race);
  return b.bytes();
}

std::string sei2Line(const DemoMeeting& m, const DemoRace& race, const DemoRunner& r) {
  RecordBuilder b(kSei2LineLength);
  putHead(b, m, race.raceNo);
  // The horse number is written twice, at 23 and at 25.
  b.number(22, 1, r.bracket).number(23, 2, r.horseNumber).number(25, 2, r.horseNumber);
  b.text(27, 7, r.horseCode).text(34, 30, r.name);
  b.number(64, 2, r.kigoCode).number(66, 1, r.sexCode).number(67, 2, r.age);
  b.text(69, 40, r.ownerCode).text(109, 20, r.ownerName);
  b.text(149, 1, r.blinker ? "1" : "0").number(150, 3, r.weightCarried);
  b.number(153, 3, r.bodyWeight).signedChange(156, r.bodyWeightChange);
  b.text(162, 5, r.jockeyCode).text(167, 32, r.jockeyName).text(199, 8, r.jockeyShort);
  b.number(207, 1, r.jockeyRegion).text(208, 2, r.jockeyBase).text(210, 5, "00000");
  b.number(215, 1, r.apprentice).text(216, 1, r.jockeyChanged ? "1" : "0");
  b.text(217, 5, r.trainerCode).text(222, 32, r.trainerName).text(254, 8, r.trainerShort);
  b.text(262, 2, r.trainerBase).number(264, 1, r.trainerArea);
  b.text(265, 1, " ").text(266, 1, r.forecastMark < 0 ? " " : digit(r.forecastMark));

  const DemoFinish* f = finishOf(race, r.horseNumber);
  // A runner with no finish entry falls back to a default-constructed DemoFinish, so the writes
  // below need no null checks.
  const DemoFinish none;
  if (!f) f = &none;
  b.number(267, 2, f->popularity);
  // odds.win is indexed directly by horse number, so it must hold an entry at that index. The
  // value is capped to fit 5 digits.
  b.number(269, 5, std::min(race.odds.win[static_cast<std::size_t>(r.horseNumber)], 99999));

  // lineOrder is the 1-based position of this horse in the finish vector, and stays 0 for an
  // unplaced horse.
  int lineOrder = 0;
  for (std::size_t i = 0; i < race.finish.size(); ++i)
    if (race.finish[i].horseNumber == r.horseNumber && race.finish[i].finishPos > 0)
      lineOrder = static_cast<int>(i) + 1;
  // A race with no finish entries uses 0 as the winner's time.
  const int winnerTime = race.finish.empty() ? 0 : race.finish.front().timeTenths;
  if (f->finishPos > 0) {
    b.number(274, 2, f->finishPos).text(276, 2, kStatusNormal).number(278, 2, lineOrder).text(280, 1, " ");
    b.text(282, 4, tavTime(f->timeTenths));
    if (f->marginLengths > 0) b.number(286, 2, f->marginLengths);
    if (f->marginCode >= 0) b.number(288, 1, f->marginCode);
    // Time behind the winner in tenths, clamped to 0..999, e.g. 1234 - 1221 = 13.
    b.number(289, 3, std::clamp(f->timeTenths - winnerTime, 0, 999));
    b.number(292, 3, f->first3fTenths).number(295, 3, f->last3fTenths);
  } else {
    // Scratched before the race, or did not finish: a fall for odd horse numbers.
    const bool scratched = f->abnormality == 1;
    const char* status = scratched ? kStatusScratched : (r.horseNumber % 2 ? kStatusFell : kStatusPulledUp);
    // Byte 280 gets 1 for a scratched horse and 4 for any other non-finisher; the placing and line
    // order fields are "00".
    b.text(274, 2, "00").text(276, 2, status).text(278, 2, "00").number(280, 1, scratched ? 1 : 4);
  }
  // All four corner positions are written for every runner, including those that did not finish.
  for (int c = 0; c < 4; ++c)
    b.number(298 + 2 * static_cast<std::size_t>(c), 2, f->corners[static_cast<std::size_t>(c)]);
  if (f->abnormality != 1) b.number(306, 1, f->cornerCode);

  // Only the first workout is used. A runner without workouts leaves bytes 307..383 untouched.
  if (!r.workouts.empty()) {
    const DemoWorkout& w = r.workouts.front();
    b.text(307, 1, w.finalWork ? "1" : "0").text(308, 8, w.rider);
    putDate(b, 316, w.date);
    b.text(324, 6, w.place).text(330, 2, w.course).number(332, 1, w.goingCode);
    // Seven furlong times of 6 bytes from 334, ending at 376. A non-positive time leaves its slot
    // untouched.
    for (int s = 0; s < 7; ++s) {
      const int t = w.furlongs[static_cast<std::size_t>(s)];
      if (t > 0) b.right(334 + 6 * static_cast<std::size_t>(s), 6, seconds(t));
    }
    b.text(376, 1, std::string(1, w.lane)).text(377, 6, w.ashiIro).number(383, 1, w.trendCode);
  }
  b.text(384, 40, r.trainingComment);
  putDate(b, 424, m.date);
  b.number(432, 4, r.birthYear);
  return b.bytes();
}

std::vector<DataFile> resultDataFiles(const DemoRaceDay& day) {
  std::vector<std::string> sei1, sei2;
  // For each meeting and race in order, one header line is added, then the entry lines of that
  // race's runners in vector order.
  for (const auto& m : day.meetings)
    for (const auto& race : m.races) {
      sei1.push_back(sei1Line(m, race));
      for (const auto& r : race.runners) sei2.push_back(sei2Line(m, race, r));
    }
  return {{"tav_sei1.kd2", joinCrLf(sei1)}, {"tav_sei2.kd2", joinCrLf(sei2)}};
}

void writeResultArchive(const DemoWorld&, const DemoRaceDay& day, SampleOutput& out) {
  out.writeArchive("i" + yymmdd(day.date) + ".lzh", resultDataFiles(day), day.date);
}

}  // namespace sv::demo
