// What the results, horse detail and news windows show: the race looked up
// by its number in the result file, the window height, stepping between the
// runners of one race, and the distance words.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RecordFixture.h"
#include "results/HorseDetail.h"
#include "results/NewsRows.h"
#include "results/ResultView.h"
#include "results/records/TavSei1.h"
#include "results/records/TavSei2.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using test::RecordBuilder;

class ResultFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sv_result_view_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Result files holding races (race number, field size) in this order; the
  // runners' horse numbers are 1..field size, named "<race>-<horse>".
  void write(const std::vector<std::pair<int, int>>& races) {
    std::ofstream se1(dir_ / "東京20020303.se1", std::ios::binary);
    std::ofstream se2(dir_ / "東京20020303.se2", std::ios::binary);
    for (auto [race, tosu] : races) {
      RecordBuilder h(tavSei1::kRecordLength);
      h.put(0, "04").put(10, (race < 10 ? "0" : "") + std::to_string(race)).put(365, "0" + std::to_string(tosu));
      se1 << h.line();
      for (int u = 1; u <= tosu; ++u) {
        RecordBuilder r(tavSei2::kRecordLength);
        r.put(22, "1").put(23, "0" + std::to_string(u)).put(34, std::to_string(race) + "-" + std::to_string(u));
        se2 << r.line();
      }
    }
  }

  RaceRef ref(int raceNo) const {
    RaceRef r;
    r.meetingKey = "東京20020303";
    r.raceIndex = raceNo;
    r.raceNo = raceNo;
    return r;
  }

  std::string folder() const { return dir_.string() + "/"; }

  fs::path dir_;
};

TEST_F(ResultFiles, RaceIsFoundByItsNumberNeverByPosition) {
  write({{1, 3}, {2, 2}, {4, 2}});  // race 3 has no result yet
  const ResultView four = loadResultView(folder(), ref(4));
  ASSERT_TRUE(four.raceFound);
  EXPECT_EQ(four.fieldSize, 2);
  ASSERT_EQ(four.runners.size(), 2u);
  EXPECT_EQ(four.runners[0][2], "4-1");
  EXPECT_EQ(four.runners[1][2], "4-2");

  const ResultView three = loadResultView(folder(), ref(3));
  EXPECT_TRUE(three.filesFound);
  EXPECT_FALSE(three.raceFound);
  EXPECT_TRUE(three.runners.empty());
  EXPECT_TRUE(three.payouts.empty());
  EXPECT_TRUE(three.errors.empty());

  const ResultView one = loadResultView(folder(), ref(1));
  ASSERT_EQ(one.runners.size(), 3u);
  EXPECT_EQ(one.runners[0][2], "1-1");
  EXPECT_EQ(one.panels[0], "東京1R");
}

TEST_F(ResultFiles, MissingFilesShowNothingAndSayNothing) {
  const ResultView v = loadResultView(folder(), ref(1));
  EXPECT_FALSE(v.filesFound);
  EXPECT_FALSE(v.raceFound);
  EXPECT_TRUE(v.errors.empty());
}

TEST(ResultWindow, HeightHoldsTheField) {
  struct Case {
    int tosu, height;
  };
  const Case cases[] = {{16, 6545 - 2 * 300}, {1, 6545 - 17 * 300}, {17, 6545 - 300},
                        {18, 6545},           {0, 6545},           {-3, 6545}};
  for (const Case& c : cases) EXPECT_EQ(resultWindowHeightTwips(c.tosu, 300), c.height) << c.tosu;
}

TEST(HorseDetail, SteppingStaysInsideTheRace) {
  struct Case {
    int horse, step, field, expected;
  };
  const Case cases[] = {
      {1, -1, 10, 10}, {10, +1, 10, 1}, {5, +1, 10, 6}, {5, -1, 10, 4},
      {1, -1, 0, 1},  // unknown field size: stay
      {3, +1, 0, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stepHorse(c.horse, c.step, c.field), c.expected) << c.horse << " " << c.step << " " << c.field;
  EXPECT_EQ(clampHorse(16, 10), 10);  // a number left from a bigger race
  EXPECT_EQ(clampHorse(0, 10), 1);
  EXPECT_EQ(clampHorse(7, 10), 7);
}

TEST(NewsRows, DistanceWords) {
  EXPECT_EQ(distanceWord(1400), "短距離");
  EXPECT_EQ(distanceWord(1401), "マイル");
  EXPECT_EQ(distanceWord(1800), "マイル");
  EXPECT_EQ(distanceWord(2200), "中距離");
  EXPECT_EQ(distanceWord(2201), "長距離");
}

}  // namespace
}  // namespace sv
