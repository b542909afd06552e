/*
 * Generates the whole demo season in memory. generateDemoWorld clamps the options and hands them
 * to a Generator, which walks race days, then meetings, then races, then runners. Each meeting
 * draws from its own random stream, seeded from (seed, day, meeting). A race takes its fixed
 * fields from a plan table picked by race number and adds random details and runners. It then
 * derives win probabilities from runner strength. Next it calls priceRace, drawResult, payOut and
 * makeHistory in that order on the same stream, so reordering any random draw changes every later
 * value in that meeting.
 */
#include "tavdata/sample/DemoWorld.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "core/Shared.h"
#include "tavdata/sample/DemoHistory.h"
#include "tavdata/sample/DemoMarket.h"
#include "tavdata/sample/DemoResults.h"
#include "tavdata/sample/DemoTables.h"

namespace sv::demo {

// Counts every runner flagged scratched; the count is at most two because makeRace marks at most
// two.
int DemoRace::scratchedCount() const {
  return static_cast<int>(std::count_if(runners.begin(), runners.end(), [](auto& r) { return r.scratched; }));
}

std::string DemoMeeting::meetingKey() const {
  // The name and the eight date digits are joined with no separator.
  return racecourseName + date.yyyymmdd();
}

namespace {

using namespace detail;

class Generator {
 public:
  explicit Generator(const DemoOptions& o) : opt_(o) {}

  DemoWorld run() {
    DemoWorld world;
    world.options = opt_;
    // Counts how many four-weekend blocks each racecourse has appeared in; kaiji is derived from
    // this count.
    std::map<std::string, int> blocksSeen;  // kaiji counting per racecourse
    int lastBlock = -1;
    // Even d is the Saturday and odd d the Sunday of weekend d/2; a block is four weekends.
    // Example: d=9 gives weekend 4 and block 1, so the date is firstDay+29 and the block has 2
    // courses.
    for (int d = 0; d < opt_.days; ++d) {
      const int weekend = d / 2;
      const int block = weekend / 4;
      const DemoDate date = addDays(opt_.firstDay, weekend * 7 + d % 2);
      const auto& group = kGroups[block % kGroupCount];
      const int courses = (block % 3 == 1) ? 2 : 3;
      // Blocks only grow with d, so this check bumps each racecourse once per block, on the first
      // day of that block.
      if (block != lastBlock) {
        for (int c = 0; c < courses; ++c) blocksSeen[group[c]]++;
        lastBlock = block;
      }
      DemoRaceDay day;
      day.date = date;
      for (int c = 0; c < courses; ++c) {
        DemoMeeting m;
        const Course& course = courseByCode(group[c]);
        m.racecourseCode = course.code;
        m.racecourseName = course.name;
        m.date = date;
        m.weekCode = d % 2 == 0 ? "01" : "02";
        // Kaiji cycles 1..5 per racecourse: the 3rd block seen gives 3 and the 6th gives 1 again.
        m.kaiji = (blocksSeen[group[c]] - 1) % 5 + 1;
        // Nichi runs 1..8 inside a block. Example: weekend 5 on Sunday gives (5%4)*2+1+1 = 4.
        m.nichi = (weekend % 4) * 2 + d % 2 + 1;
        DemoRng rng(mixSeed(opt_.seed, static_cast<std::uint64_t>(d), static_cast<std::uint64_t>(c)));
        // Each meeting owns 12*18 horse serials, and makeRunner adds (raceNo-1)*18+h-1. Example:
        // d=1, c=2 gives base 5*216 = 1080. Bases stay distinct because c<3, raceNo≤12 and h≤18.
        const int serialBase = (d * 3 + c) * 12 * 18;
        for (int r = 1; r <= opt_.racesPerMeeting; ++r)
          m.races.push_back(makeRace(rng, m, course, r, serialBase));
        day.meetings.push_back(std::move(m));
      }
      world.days.push_back(std::move(day));
    }
    return world;
  }

 private:
  const DemoOptions& opt_;

  DemoRace makeRace(DemoRng& rng, const DemoMeeting& m, const Course& course, int raceNo, int serialBase) {
    DemoRace race;
    race.raceNo = raceNo;
    // Indexing with (raceNo-1)%12 stays within the 12 plans; racesPerMeeting is clamped to 12.
    const RacePlan& plan = kPlans[(raceNo - 1) % 12];
    race.classCode = plan.classCode;
    race.ageKindCode = plan.ageKind;
    race.ageCode = plan.age;
    race.juryoCode = plan.juryo;
    race.surface = plan.surface;
    // Only plans of 1400 m or more shift, by -200, 0 or +200 m.
    race.distance = plan.distance + 200 * rng.range(-1, 1) * (plan.distance >= 1400 ? 1 : 0);
    race.directionCode = course.direction;
    race.innerOuterCode = rng.percent(80) ? 0 : 1;
    race.railCode = rng.range(0, 3);
    // Gives "04" half the time, "21" a quarter and "13" a quarter.
    race.jokenFukaCode = rng.percent(50) ? "04" : (rng.percent(50) ? "21" : "13");
    if (plan.special) {
      race.name = kSpecialNames[rng.range(0, std::size(kSpecialNames) - 1)];
      race.tokubetuCode = 1;
      // The 25% draw is taken only for race 11, so other races consume one draw fewer from the
      // stream. A race that upgrades becomes graded, with grade 0..2, class "00004", tokubetu 3
      // and juryo 0.
      if (raceNo == 11 && rng.percent(25)) {
        race.gradeCode = rng.range(0, 2);
        race.tokubetuCode = 3;
        race.classCode = "00004";
        race.juryoCode = 0;
      }
    } else {
      race.name = plan.name;
    }
    // Race 4 is a jump race on the odd days of a meeting.
    if (raceNo == 4 && m.nichi % 2 == 1) {
      // These settings come after the special block and the distance draw above, so they override
      // the plan's values for the jump race.
      race.jump = true;
      race.name = "障害４歳以上未勝利";
      race.ageKindCode = '9';
      race.ageCode = '4';
      race.classCode = "00003";
      race.surface = 1;
      race.distance = 3000 + 100 * rng.range(0, 4);
      race.innerOuterCode = 4;
      race.juryoCode = 3;
    }
    // 21 bytes is seven characters when each takes three UTF-8 bytes, as full-width text does.
    race.shortName = race.name.substr(0, std::min<std::size_t>(race.name.size(), 21));
    // Race 1 starts at 10:05 and later races follow every 30 minutes, with 45 more minutes from
    // race 6 on. Example: race 6 gives 605+150+45 = 800 minutes, which is 13:20.
    const int minutes = 10 * 60 + 5 + (raceNo - 1) * 30 + (raceNo >= 6 ? 45 : 0);
    race.startHour = minutes / 60;
    race.startMinute = minutes % 60;
    race.weatherCode = rng.percent(70) ? 0 : rng.range(1, 3);
    // Weather 2 or 3 always gives a wet going of 1..3; otherwise going is 0 with 85% chance and 1
    // otherwise.
    race.goingCode = race.weatherCode >= 2 ? rng.range(1, 3) : (rng.percent(85) ? 0 : 1);
    race.paceCode = rng.range(0, 2);
    const int base = race.classCode == "00004" ? 3500
                                               : (race.classCode == "16000"   ? 1800
                                                  : race.classCode == "10000" ? 1400
                                                  : race.classCode == "05000" ? 1000
                                                                              : 500);
    // No grade (-1) boosts by 1, grade 0 by 8, grades 1..2 by 4. Example: class "00004" with grade
    // 0 gives prizes 28000, 11200, 7000, 4200, 2800.
    const int gradeBoost = race.gradeCode == 0 ? 8 : race.gradeCode >= 1 ? 4 : 1;
    race.prizes = {base * gradeBoost, base * gradeBoost * 2 / 5, base * gradeBoost / 4,
                   base * gradeBoost * 3 / 20, base * gradeBoost / 10};

    // The options are already clamped so that 2 ≤ min ≤ max ≤ 18.
    const int n = rng.range(opt_.minRunners, opt_.maxRunners);
    for (int h = 1; h <= n; ++h) race.runners.push_back(makeRunner(rng, m, race, h, n, serialBase));
    // Scratched runners now and then, never more than two.
    if (rng.percent(15)) race.runners[rng.range(0, n - 1)].scratched = true;
    if (rng.percent(3)) race.runners[rng.range(0, n - 1)].scratched = true;
    // The total covers starters only. It is zero only when every runner is scratched, and then
    // every probability stays 0.
    std::int64_t total = 0;
    for (auto& r : race.runners) {
      if (r.scratched) continue;
      total += r.strength;
    }
    for (auto& r : race.runners)
      r.winProbability = r.scratched || total == 0 ? 0.0 : static_cast<double>(r.strength) / total;

    // The pools are staked before the result is drawn, and payOut needs both the stakes and the
    // result. History is made last, after the race itself is complete.
    const PoolStakes stakes = priceRace(rng, race);
    drawResult(rng, race);
    payOut(race, stakes);
    for (auto& r : race.runners) makeHistory(rng, m, race, r);
    return race;
  }

  DemoRunner makeRunner(DemoRng& rng, const DemoMeeting& m, const DemoRace& race, int h, int n,
                        int serialBase) {
    DemoRunner r;
    r.horseNumber = h;
    // UmaToWak maps the horse number and the field size to the bracket.
    r.bracket = UmaToWak(h, n);
    const bool young = race.ageKindCode == '2';
    // Races of age kind '2' hold only 3-year-olds; other races draw ages 4..7. The birth year
    // follows from the meeting year.
    r.age = young ? 3 : rng.range(4, 7);
    r.birthYear = m.date.year - r.age;
    // The code is two digits of birth year plus a five-digit serial. Example: birth year 1998,
    // base 1080, race 3, horse 5 gives serial 1120 and the code "9801120".
    r.horseCode =
        digits(r.birthYear % 100, 2) + digits((serialBase + (race.raceNo - 1) * 18 + h - 1) % 100000, 5);
    r.name = horseName(rng);
    r.sexCode = young ? rng.range(0, 1) : (rng.percent(10) ? 2 : rng.range(0, 1));
    r.kigoCode = rng.percent(85) ? 0 : std::array<int, 6>{3, 4, 5, 6, 20, 22}[rng.range(0, 5)];
    r.coatCode = kCoats[rng.range(0, std::size(kCoats) - 1)];
    r.sanchiCode = kSanchi[rng.range(0, std::size(kSanchi) - 1)];
    const int owner = rng.range(0, std::size(kOwners) - 1);
    // The owner code is the table index spread by 37, e.g. index 2 gives "100074".
    r.ownerCode = digits(100000 + owner * 37, 6);
    r.ownerName = kOwners[owner];
    r.breederName = kBreeders[rng.range(0, std::size(kBreeders) - 1)];
    r.sireName = kSires[rng.range(0, std::size(kSires) - 1)];
    r.damName = horseName(rng);
    r.damSireName = kSires[rng.range(0, std::size(kSires) - 1)];
    const int j = rng.range(0, std::size(kJockeys) - 1);
    r.jockeyCode = digits(1001 + j, 5);
    r.jockeyName = kJockeys[j].full;
    r.jockeyShort = kJockeys[j].shortName;
    // An even jockey index means region 2 and base "51"; an odd index means region 1 and base
    // "50". Indexes 18 and 19 get apprentice levels 1 and 2.
    r.jockeyRegion = j % 2 == 0 ? 2 : 1;
    r.jockeyBase = r.jockeyRegion == 2 ? "51" : "50";
    r.apprentice = j >= 18 && j < 20 ? j - 17 : 0;
    r.jockeyChanged = rng.percent(8);
    const int t = rng.range(0, std::size(kTrainers) - 1);
    r.trainerCode = digits(2001 + t, 5);
    r.trainerName = kTrainers[t].full;
    r.trainerShort = kTrainers[t].shortName;
    r.trainerBase = t % 2 == 0 ? "51" : "50";
    // An odd trainer index gives area 1; otherwise t%4==0 gives 2 and t%4==2 gives 3.
    r.trainerArea = t % 2 == 0 ? (t % 4 == 0 ? 2 : 3) : 1;
    // Handicaps (juryo 2) draw 48..58 kg, with a half kilo 30% of the time. Other races use 540,
    // or for juryo 1 use 530 for sex 1 and 550 for the rest. Jumps add 50, and each apprentice
    // level takes off 10.
    const int baseWeight = race.juryoCode == 1 ? (r.sexCode == 1 ? 530 : 550) : 540;
    r.weightCarried = race.juryoCode == 2 ? rng.range(48, 58) * 10 + (rng.percent(30) ? 5 : 0)
                                          : baseWeight + (race.jump ? 50 : 0) - r.apprentice * 10;
    r.bodyWeight = rng.range(400, 540);
    // Integer division truncates toward zero, so the result is even in -12..12; for example -7
    // becomes -6.
    r.bodyWeightChange = rng.range(-12, 12) / 2 * 2;
    r.blinker = rng.percent(12);
    r.forecastMark = rng.percent(40) ? rng.range(0, 4) : -1;
    r.rating = race.classCode == "00004" ? rng.range(700, 999) : 0;
    r.prizeMoney = rng.range(0, 3000);
    const int x = rng.range(3, 30);
    // Squaring 3..30 gives strengths 9..900, so strong horses dominate the share. The public
    // weight is strength scaled by 65..135%, never below 1.
    r.strength = static_cast<std::int64_t>(x) * x;
    r.publicWeight = std::max<std::int64_t>(1, r.strength * rng.range(65, 135) / 100);
    r.trainingComment = kTrainingComments[rng.range(0, std::size(kTrainingComments) - 1)];
    const int works = rng.range(1, 3);
    for (int k = 0; k < works; ++k) {
      DemoWorkout w;
      // Workout k falls 3+7k+0..2 days before the race, so the first one is the latest and is the
      // one flagged final.
      w.date = addDays(m.date, -(3 + 7 * k + rng.range(0, 2)));
      w.rider = rng.percent(60) ? r.jockeyShort : "助手";
      w.place = kWorkPlaces[r.trainerBase == "51" ? 0 : 1][1];
      w.course = std::string(1, "WPCB"[rng.range(0, 3)]);
      w.goingCode = rng.percent(80) ? 0 : rng.range(1, 3);
      // six is the six-furlong time in tenths, and the shorter splits are scaled from it. Example:
      // 820 gives 820, 650, 520, 380, 250. Slot 0 is always blank, slot 1 is blank 40% of the
      // time, and slot 6 is the last furlong, 11.8..13.5 s.
      const int six = rng.range(780, 880);
      const int slots[7] = {
          0, six, six * 65 / 82, six * 52 / 82, six * 38 / 82, six * 25 / 82, rng.range(118, 135)};
      for (int s = 0; s < 7; ++s) w.furlongs[s] = (s == 1 && rng.percent(40)) ? 0 : slots[s];
      // The index is drawn from 0..10 over eleven characters, the last being a blank.
      w.lane = "0123456789 "[rng.range(0, 10)];
      w.ashiIro = kAshiIro[rng.range(0, std::size(kAshiIro) - 1)];
      w.trendCode = rng.range(0, 5);
      w.finalWork = k == 0;
      r.workouts.push_back(w);
    }
    return r;
  }
};

}  // namespace

DemoWorld generateDemoWorld(const DemoOptions& options) {
  // The clamps keep fields within the 18 horse numbers the odds arrays hold and races within the
  // 12 plans. Generator keeps a reference to this local copy, which lives until run returns.
  DemoOptions o = options;
  o.days = std::max(0, o.days);
  o.minRunners = std::clamp(o.minRunners, 2, 18);
  o.maxRunners = std::clamp(o.maxRunners, o.minRunners, 18);
  o.racesPerMeeting = std::clamp(o.racesPerMeeting, 1, 12);
  Generator g(o);
  return g.run();
}

}  // namespace sv::demo
