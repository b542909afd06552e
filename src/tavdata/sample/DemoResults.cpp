/*
 * Draws a demo race's result after pricing. Popularity ranks come from race.odds.win, and the
 * finishing order is drawn by strength without replacement. Then come the running time, margins
 * and an occasional dead heat, corner positions and the winner's furlong laps. race.finish holds
 * the finishers in order, then non-finishers, then scratched runners, and the corner and lap steps
 * rely on that order: finish[0] is the winner.
 */
#include "tavdata/sample/DemoResults.h"

#include <algorithm>

namespace sv::demo::detail {

void drawResult(DemoRng& rng, DemoRace& race) {
  const int n = race.fieldSize();
  // Win popularity: rank of the win odds among the priced runners.
  std::vector<int> popularity(n + 1, 0);
  for (int i = 0; i < n; ++i) {
    const int oi = race.odds.win[race.runners[i].horseNumber];
    if (oi == 0) continue;
    int rank = 1;
    for (int j = 0; j < n; ++j) {
      const int oj = race.odds.win[race.runners[j].horseNumber];
      // Ties in the odds go to the lower runner index, so ranks are distinct; unpriced runners
      // keep 0.
      if (oj != 0 && (oj < oi || (oj == oi && j < i))) ++rank;
    }
    popularity[race.runners[i].horseNumber] = rank;
  }

  std::vector<int> remaining, nonFinishers, scratched;
  // Each running runner fails to finish with a chance of 1 in 200.
  for (int i = 0; i < n; ++i) {
    if (race.runners[i].scratched)
      scratched.push_back(i);
    else if (rng.range(0, 199) == 0)
      nonFinishers.push_back(i);
    else
      remaining.push_back(i);
  }
  std::vector<int> order;
  while (!remaining.empty()) {
    std::vector<std::int64_t> w;
    for (int i : remaining) w.push_back(race.runners[i].strength);
    // Each draw picks among the runners left, with chance proportional to strength.
    const int pick = rng.weighted(w);
    order.push_back(remaining[pick]);
    remaining.erase(remaining.begin() + pick);
  }

  const double speed = race.jump ? 14.2 : race.surface == 1 ? 16.6 : 16.0;
  int time = static_cast<int>(race.distance * 10 / speed) + race.goingCode * 5 + rng.range(-8, 8);
  // Four per cent of races with four or more finishers tie places k and k+1, for k from 1 to 3.
  // With k at 2, the third finisher keeps placing 2 and the running time, and the next finisher
  // gets placing 4.
  const int deadHeatAt = rng.percent(4) && order.size() >= 4 ? rng.range(1, 3) : 0;  // places k and k+1
  int last3f = (race.jump ? 390 : race.surface == 1 ? 345 : 370) + rng.range(-15, 15);
  int placing = 0;
  for (std::size_t p = 0; p < order.size(); ++p) {
    const DemoRunner& r = race.runners[order[p]];
    DemoFinish f;
    f.horseNumber = r.horseNumber;
    f.popularity = popularity[r.horseNumber];
    if (p == 0) {
      placing = 1;
      f.marginCode = -1;
    } else if (static_cast<int>(p) == deadHeatAt) {
      f.marginCode = 6;  // same placing as the runner in front
    } else {
      // Placing follows list position, so the place after a dead heat is skipped.
      placing = static_cast<int>(p) + 1;
      const int g = rng.range(0, 99);
      int gapTenths;
      if (g < 10)
        f.marginCode = 0, gapTenths = 0;
      else if (g < 20)
        f.marginCode = 1, gapTenths = 0;
      else if (g < 35)
        f.marginCode = 2, gapTenths = 1;
      else if (g < 55)
        f.marginCode = 3, gapTenths = 1;
      else if (g < 70)
        f.marginLengths = 1, f.marginCode = -1, gapTenths = 2;
      else if (g < 82)
        f.marginLengths = 1, f.marginCode = 3, gapTenths = 3;
      else if (g < 97)
        f.marginLengths = rng.range(2, 5), f.marginCode = -1, gapTenths = f.marginLengths * 2;
      else
        f.marginCode = 7, gapTenths = rng.range(20, 40);
      // Time and last three furlongs only grow down the order.
      time += gapTenths;
      last3f += rng.range(0, 4);
    }
    f.finishPos = placing;
    f.timeTenths = time;
    f.last3fTenths = last3f;
    f.first3fTenths = (race.jump ? 400 : 350) + rng.range(-10, 15);
    f.cornerCode = rng.range(0, 4);
    race.finish.push_back(f);
  }
  for (int i : nonFinishers) {
    DemoFinish f;
    f.horseNumber = race.runners[i].horseNumber;
    f.abnormality = 4;
    f.popularity = popularity[f.horseNumber];
    race.finish.push_back(f);
  }
  for (int i : scratched) {
    DemoFinish f;
    f.horseNumber = race.runners[i].horseNumber;
    f.abnormality = 1;
    race.finish.push_back(f);
  }
  // Positions at the corners: the final order with noise, fewer corners on
  // short courses, sharper towards the finish.
  const int corners = race.distance <= 1400 ? 2 : 4;
  const int runnersIn = static_cast<int>(order.size() + nonFinishers.size());
  for (int c = 4 - corners; c < 4; ++c) {
    std::vector<std::pair<int, int>> key;  // (noisy key, finish index)
    // Keys are spaced 10 per finishing place. Noise is ±60 at the first corner and shrinks to ±24
    // at the last, so early positions can be up to 12 places off.
    for (int f = 0; f < runnersIn; ++f) key.push_back({f * 10 + rng.range(-60 + c * 12, 60 - c * 12), f});
    std::sort(key.begin(), key.end());
    // Corner positions cover finishers and non-finishers, the first runnersIn entries of
    // race.finish; scratched runners are left out.
    for (int pos = 0; pos < runnersIn; ++pos) race.finish[key[pos].second].corners[c] = pos + 1;
  }
  // Furlong laps of the winner.
  if (!order.empty()) {
    // One lap per 200 m, rounded up: 1700 m gives 9 laps, and the first lap is scaled to the 100 m
    // left over.
    const int laps = (race.distance + 199) / 200;
    int left = race.finish[0].timeTenths;
    for (int l = 0; l < laps; ++l) {
      // Each lap is an even share of the time left plus noise, at least 105; the last lap takes
      // the rest.
      int lap = l == laps - 1 ? left : std::max(105, left / (laps - l) + rng.range(-6, 6));
      if (l == 0 && race.distance % 200 != 0) lap = lap * (race.distance % 200) / 200;
      race.lapTenths.push_back(lap);
      left -= lap;
    }
    // A remainder is left only when the single lap was also the scaled first lap.
    if (left != 0) race.lapTenths.back() += left;
  }
}

}  // namespace sv::demo::detail
