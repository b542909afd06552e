// The demo season: deterministic, plausible odds and results.
#include <gtest/gtest.h>

#include <set>

#include "tavdata/sample/DemoWorld.h"

using namespace sv::demo;

namespace {

// A digest of the whole world, to compare runs.
std::uint64_t digest(const DemoWorld& w) {
  // Mixes each meeting key, race name, runner field, odds list, finish and wide payout by xor then
  // multiply, in the FNV-1a manner. A change in any of these parts changes the digest.
  std::uint64_t h = 1469598103934665603ULL;
  auto add = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
  auto addText = [&](const std::string& s) {
    for (unsigned char c : s) add(c);
  };
  for (const auto& d : w.days)
    for (const auto& m : d.meetings) {
      addText(m.meetingKey());
      for (const auto& r : m.races) {
        addText(r.name);
        for (const auto& x : r.runners) {
          addText(x.name);
          addText(x.horseCode);
          add(static_cast<std::uint64_t>(x.strength));
          add(x.history.size());
        }
        for (int v : r.odds.win) add(static_cast<std::uint64_t>(v));
        for (int v : r.odds.quinella) add(static_cast<std::uint64_t>(v));
        for (const auto& f : r.finish) add(static_cast<std::uint64_t>(f.finishPos * 1000 + f.timeTenths));
        for (const auto& p : r.payouts.wide) add(static_cast<std::uint64_t>(p.yen));
      }
    }
  return h;
}

}  // namespace

TEST(DemoWorld, SameSeedSameWorldAndMoreDaysKeepEarlierDays) {
  DemoOptions o;
  o.seed = 42;
  o.days = 3;
  const auto a = generateDemoWorld(o);
  const auto b = generateDemoWorld(o);
  EXPECT_EQ(digest(a), digest(b));
  o.days = 5;
  auto c = generateDemoWorld(o);
  // The five-day world cut to three days must match, so generating more days leaves the earlier
  // days unchanged.
  c.days.resize(3);
  EXPECT_EQ(digest(a), digest(c));
  o.seed = 43;
  o.days = 3;
  // Seed 43 must give a different world than seed 42.
  EXPECT_NE(digest(a), digest(generateDemoWorld(o)));
}

TEST(DemoWorld, CalendarMeetingsAndFields) {
  DemoOptions o;
  o.days = 20;
  const auto w = generateDemoWorld(o);
  ASSERT_EQ(w.days.size(), 20u);
  // The calendar starts on Saturday 5 and Sunday 6 January 2002, then skips to the next Saturday,
  // the 12th.
  EXPECT_EQ(w.days[0].date.yyyymmdd(), "20020105");
  EXPECT_EQ(w.days[1].date.yyyymmdd(), "20020106");
  EXPECT_EQ(w.days[2].date.yyyymmdd(), "20020112");
  std::set<std::string> keys;
  for (const auto& d : w.days) {
    ASSERT_GE(d.meetings.size(), 2u);
    ASSERT_LE(d.meetings.size(), 3u);
    for (const auto& m : d.meetings) {
      // insert returns false for a repeat, so each meeting key is unique across all days.
      EXPECT_TRUE(keys.insert(m.meetingKey()).second) << m.meetingKey();
      EXPECT_GE(m.nichi, 1);
      EXPECT_LE(m.nichi, 8);
      ASSERT_EQ(m.races.size(), 12u);
      for (const auto& r : m.races) {
        ASSERT_GE(r.fieldSize(), 8);
        ASSERT_LE(r.fieldSize(), 18);
        for (int h = 1; h <= r.fieldSize(); ++h) {
          // Horse numbers run from 1 in runner order, and each horse code has seven characters.
          EXPECT_EQ(r.runners[h - 1].horseNumber, h);
          EXPECT_EQ(r.runners[h - 1].horseCode.size(), 7u);
        }
        EXPECT_EQ(r.finish.size(), r.runners.size());
        for (const auto& x : r.runners)
          for (const auto& p : x.history) {
            // Each past run lies strictly before the meeting and on a weekend. With day 0 a
            // Thursday, remainder 2 is a Saturday with week code 01 and remainder 3 a Sunday with
            // 02.
            const long long day = daysFromCivil(p.date.year, p.date.month, p.date.day);
            EXPECT_LT(day, daysFromCivil(m.date.year, m.date.month, m.date.day));
            EXPECT_EQ(p.weekCode, day % 7 == 2 ? "01" : "02");  // 1970-01-01 was a Thursday
            EXPECT_TRUE(day % 7 == 2 || day % 7 == 3);
          }
      }
    }
  }
  EXPECT_EQ(w.days[0].meetings[0].meetingKey(), "中山20020105");
}

TEST(DemoWorld, OddsFollowThePoolsAndPayoutsFollowTheResult) {
  DemoOptions o;
  o.days = 6;
  const auto w = generateDemoWorld(o);
  int scratched = 0, deadHeats = 0, races = 0;
  for (const auto& d : w.days)
    for (const auto& m : d.meetings)
      for (const auto& r : m.races) {
        ++races;
        // Sum of 1/odds over the win pool is about 1 / (1 - takeout).
        double book = 0;
        for (const auto& x : r.runners) {
          // Win odds are indexed by horse number and held in tenths, so 10 is 1.0 and 10.0 / t is
          // its share of the book. A scratched horse has win and low place odds of 0.
          const int t = r.odds.win[x.horseNumber];
          if (x.scratched) {
            EXPECT_EQ(t, 0);
            EXPECT_EQ(r.odds.placeLow[x.horseNumber], 0);
            ++scratched;
            continue;
          }
          ASSERT_GE(t, 10);
          book += 10.0 / t;
          EXPECT_LE(r.odds.placeLow[x.horseNumber], r.odds.placeHigh[x.horseNumber]);
        }
        // These bounds allow a takeout between about 17% (1 - 1/1.2) and 26% (1 - 1/1.35).
        EXPECT_GT(book, 1.2);
        EXPECT_LT(book, 1.35);
        // Exactly one placing 1 unless a dead heat; the winner's payout is its odds.
        ASSERT_FALSE(r.payouts.win.empty());
        if (r.payouts.win.size() == 1) {
          // A single winner pays its odds in tenths times 10, so odds 35 pay 350.
          EXPECT_EQ(r.payouts.win[0].yen, r.odds.win[r.payouts.win[0].combination[0]] * 10);
        }
        EXPECT_GE(r.payouts.place.size(), 2u);
        if (r.odds.quinellaSold) {
          EXPECT_GE(r.payouts.quinella.size(), 1u);
          EXPECT_GE(r.payouts.wide.size(), 3u);
        }
        EXPECT_GE(r.payouts.bracketQuinella.size(), 1u);
        for (const auto& f : r.finish) deadHeats += f.marginCode == 6;
        int lapSum = 0;
        for (int l : r.lapTenths) lapSum += l;
        // The laps, in tenths, add up to the first finisher's time.
        EXPECT_EQ(lapSum, r.finish[0].timeTenths);
      }
  EXPECT_GT(scratched, 0);
  EXPECT_GT(races, 100);
  (void)deadHeats;
}
