// Reading a race history: rows with scratches and dead heats, and the bad
// rows that are left out with their line and reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "prediction/history/RaceHistory.h"

namespace sv {
namespace {

const std::string kHeader(kHistoryHeader);

TEST(RaceHistory, ReadsScratchesDeadHeatsAndSeveralQuinellaPayouts) {
  HistoryRace race;
  // Horse 3 scratched; a dead heat for second gives two winning quinella pairs.
  ASSERT_EQ(
      ParseHistoryRow("2021-10-23,04,5,5,11,ダ,1200,15,13.7 10.6 - 31.0 78.1 14.1 4.8 33.7 3.6 4.4 98.0 12.2 "
                      "40.3 12.0 31.5,15,1/7,,15:3150,1-8:2970 4-8:1110,1-15:11130 7-15:5060,1-15:6450\r",
                      race),
      "");
  EXPECT_EQ(race.date, "2021-10-23");
  EXPECT_EQ(race.year(), 2021);
  EXPECT_EQ(race.course, 4);
  EXPECT_EQ(race.race, 11);
  EXPECT_EQ(race.surface, "ダ");
  EXPECT_EQ(race.runners, 15);
  EXPECT_EQ(race.winText[1], "13.7");
  EXPECT_EQ(race.winTenths[1], 137);
  EXPECT_EQ(race.winText[3], "");
  EXPECT_EQ(race.winTenths[3], 0);
  EXPECT_EQ(race.winTenths[15], 315);
  EXPECT_EQ(race.first, std::vector<int>{15});
  EXPECT_EQ(race.second, (std::vector<int>{1, 7}));
  EXPECT_TRUE(race.third.empty());
  EXPECT_EQ(race.quinellaPaid(15, 1), 11130);
  EXPECT_EQ(race.quinellaPaid(7, 15), 5060);
  EXPECT_EQ(race.quinellaPaid(1, 7), 0);
}

TEST(RaceHistory, NamesWhatIsWrongWithABadRow) {
  const std::string good =
      "2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7,4,5:310,,5-7:430,";
  HistoryRace race;
  ASSERT_EQ(ParseHistoryRow(good, race), "");
  const struct {
    std::string row;
    std::string reason;
  } cases[] = {
      {"2019-02-17,08,1,6,10,芝,1800,7", "8 columns instead of 16"},
      {good + ",extra", "17 columns instead of 16"},
      {"2019-2-17" + good.substr(10), "bad date \"2019-2-17\""},
      {"2019-02-17,08,1,6,10,芝,1800,19," + good.substr(good.find(",17.3") + 1), "bad field size \"19\""},
      {"2019-02-17,08,1,6,10,芝,1800,8," + good.substr(good.find(",17.3") + 1), "7 win odds for 8 runners"},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 x 3.1 23.6 2.7,5,7,4,5:310,,5-7:430,",
       "bad win odds \"x\" of horse 4"},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 0.0 3.1 23.6 2.7,5,7,4,5:310,,5-7:430,",
       "bad win odds \"0.0\" of horse 4"},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,8,7,4,5:310,,5-7:430,",
       "bad first placing \"8\""},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7/,4,5:310,,5-7:430,",
       "bad second placing \"7/\""},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,,7,4,5:310,,5-7:430,", "no winner"},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7,4,5:310,,5-5:430,",
       "bad quinella payout \"5-5:430\""},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7,4,5:310,,5-7:,",
       "bad quinella payout \"5-7:\""},
      {"2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7,4,5:310,,,", "no quinella payout"},
  };
  for (const auto& c : cases) {
    HistoryRace r;
    EXPECT_EQ(ParseHistoryRow(c.row, r), c.reason) << c.row;
  }
}

TEST(RaceHistory, LeavesBadRowsOutAndNamesTheirLines) {
  const std::string text =
      kHeader + "\r\n" +
      "2019-02-17,08,1,6,10,芝,1800,7,17.3 13.5 3.9 7.0 3.1 23.6 2.7,5,7,4,5:310,,5-7:430,\r\n" +
      "garbage\r\n" + "\r\n" + "2019-02-17,08,1,6,11,芝,1800,2,1.5 2.5,2,1,,2:250,,1-2:150,\r\n" +
      "2019-02-17,08,1,6,12,芝,1800,2,1.5 2.5,3,1,,2:250,,1-2:150,";
  const RaceHistory h = ParseRaceHistory(text);
  EXPECT_TRUE(h.headerOk);
  ASSERT_EQ(h.races.size(), 2u);
  EXPECT_EQ(h.races[0].line, 2);
  EXPECT_EQ(h.races[1].line, 5);
  ASSERT_EQ(h.problems.size(), 2u);
  EXPECT_EQ(h.problems[0].line, 3);
  EXPECT_EQ(h.problems[0].reason, "1 columns instead of 16");
  EXPECT_EQ(h.problems[1].line, 6);
  EXPECT_EQ(h.problems[1].reason, "bad first placing \"3\"");

  const RaceHistory noHeader = ParseRaceHistory("2019-02-17,08,1,6,10\n");
  EXPECT_FALSE(noHeader.headerOk);
  EXPECT_FALSE(ReadRaceHistory("/nonexistent/history.csv").opened);
}

TEST(RaceHistory, ReadsTheCommittedExcerptWhole) {
  const RaceHistory h = ReadRaceHistory(std::string(SORVANTA_TEST_DATA) + "/history/jra-excerpt.csv");
  ASSERT_TRUE(h.opened);
  EXPECT_TRUE(h.headerOk);
  EXPECT_TRUE(h.problems.empty());
  EXPECT_EQ(h.races.size(), 266u);
  int deadHeats = 0, jumps = 0, small = 0, scratched = 0;
  for (const HistoryRace& r : h.races) {
    deadHeats += r.first.size() > 1 || r.second.size() > 1 || r.third.size() > 1;
    jumps += r.surface == "障";
    small += r.runners <= 8;
    for (int i = 1; i <= r.runners; ++i)
      if (r.winTenths[i] == 0) {
        ++scratched;
        break;
      }
  }
  EXPECT_GT(deadHeats, 20);
  EXPECT_GT(jumps, 20);
  EXPECT_GT(small, 20);
  EXPECT_GT(scratched, 20);
}

}  // namespace
}  // namespace sv
