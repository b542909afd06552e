/*
 * Builds a runner's past runs by stepping back from the meeting date two to six weeks at a time
 * and pushing each run onto r.history, so the latest run comes first. Each run gets a random
 * course, distance and field. Its placing is biased by the runner's strength, and its body weight
 * is chained backwards from today's weight. Runners in newcomer races get no past runs.
 */
#include "tavdata/sample/DemoHistory.h"

#include <algorithm>
#include <iterator>

#include "core/Shared.h"
#include "tavdata/sample/DemoTables.h"

namespace sv::demo::detail {

void makeHistory(DemoRng& rng, const DemoMeeting& m, const DemoRace& race, DemoRunner& r) {
  if (race.classCode == "00001") return;  // newcomers have no past runs
  // Class 00003 draws one to five runs; other classes draw two to five.
  const int runs = rng.range(race.classCode == "00003" ? 1 : 2, 5);
  DemoDate date = m.date;
  // Weight before today's change. Each run's change is subtracted after that run is written, so
  // the weights chain back in time.
  int weight = r.bodyWeight - r.bodyWeightChange;
  for (int k = 0; k < runs; ++k) {
    DemoPastRun p;
    // Two to six weeks earlier, on the Saturday or the Sunday of that weekend.
    date = addDays(date, -7 * rng.range(2, 6));
    // Day 0 (1970-01-01) is a Thursday, so a remainder of 2 marks a Saturday. The half-chance
    // shift moves a Saturday to its Sunday and any other day one day back.
    const bool saturday = daysFromCivil(date.year, date.month, date.day) % 7 == 2;
    if (rng.percent(50)) date = addDays(date, saturday ? 1 : -1);
    p.date = date;
    const Course& c = kCourses[rng.range(0, 9)];
    p.racecourseCode = c.code;
    p.kaiji = rng.range(1, 5);
    p.nichi = rng.range(1, 8);
    p.raceNo = rng.range(1, 12);
    p.weekCode = daysFromCivil(date.year, date.month, date.day) % 7 == 2 ? "01" : "02";
    p.raceName = rng.percent(30) ? kSpecialNames[rng.range(0, std::size(kSpecialNames) - 1)] : "未勝利";
    p.classCode = race.classCode;
    p.surface = rng.range(0, 1);
    p.distance = 1000 + 200 * rng.range(0, 7);
    p.directionCode = c.direction;
    p.weatherCode = rng.percent(70) ? 0 : rng.range(1, 3);
    p.goingCode = rng.percent(75) ? 0 : rng.range(1, 3);
    p.fieldSize = rng.range(8, 18);
    p.horseNumber = rng.range(1, p.fieldSize);
    p.bracket = UmaToWak(p.horseNumber, p.fieldSize);
    // Stronger horses placed better in the past too.
    const int quality = static_cast<int>(r.strength / 60);  // 0..15
    // A quality of 10 subtracts 5, so a draw of 4 clamps to first.
    p.finishPos = std::clamp(rng.range(1, p.fieldSize) - quality / 2, 1, p.fieldSize);
    p.popularity = std::clamp(p.finishPos + rng.range(-3, 3), 1, p.fieldSize);
    // A favourite (popularity 1) gets 22 to 34 tenths; popularity 10 gets 814 to 2014.
    p.winOddsTenths = 14 + p.popularity * p.popularity * rng.range(8, 20);
    // One run in a hundred is a non-finish: placing 0 and no time, margin or corners.
    if (rng.range(0, 99) == 0) {
      p.abnormality = 4;
      p.finishPos = 0;
    } else {
      const double speed = p.surface == 1 ? 16.6 : 16.0;
      // For 1600 m on surface 1, 16000 / 16.6 truncates to 963 tenths, and two tenths are added
      // per place behind.
      p.timeTenths = static_cast<int>(p.distance * 10 / speed) + p.finishPos * 2 + rng.range(-5, 5);
      p.marginLengths = p.finishPos == 1 ? 0 : rng.range(0, 2);
      p.marginCode = p.finishPos == 1 ? -1 : rng.range(0, 4);
      p.last3fTenths = (p.surface == 1 ? 345 : 370) + rng.range(-10, 20);
      // Short courses fill only the last two corner slots.
      const int corners = p.distance <= 1400 ? 2 : 4;
      for (int c2 = 4 - corners; c2 < 4; ++c2)
        p.corners[c2] = std::clamp(p.finishPos + rng.range(-4, 4), 1, p.fieldSize);
    }
    p.jockeyShort =
        rng.percent(70) ? r.jockeyShort : kJockeys[rng.range(0, std::size(kJockeys) - 1)].shortName;
    p.weightCarried = r.weightCarried + 10 * rng.range(-2, 1);
    // Changes are even, from -8 to 8, because division truncates toward zero: -7 becomes -6.
    p.bodyWeightChange = rng.range(-8, 8) / 2 * 2;
    p.bodyWeight = weight;
    weight -= p.bodyWeightChange;
    p.otherHorse = horseName(rng);
    r.history.push_back(p);
  }
}

}  // namespace sv::demo::detail
