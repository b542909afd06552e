// race / predict / score on a profile made from the demo data of one race day.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli/CliRun.h"
#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "tavdata/sample/DemoWorld.h"

namespace fs = std::filesystem;

namespace {

using svtest::cli;
using svtest::lines;
using svtest::shq;

// The number of tabs in the line; a row of n cells has n - 1 of them.
long tabs(const std::string& line) {
  return std::count(line.begin(), line.end(), '\t');
}

// All tests of the suite share one demo profile, kept in static members.
class PredictCommands : public testing::Test {
 protected:
  // Prepared by the first test that runs, so that a failed preparation fails
  // that test instead of silently skipping the suite.
  void SetUp() override {
    // attempted_ is set before preparing, so a failed preparation is not retried. The later tests
    // then fail on ready_.
    if (!attempted_) {
      attempted_ = true;
      // A failing ASSERT inside prepare only returns from prepare, which leaves ready_ false.
      prepare();
    }
    ASSERT_TRUE(ready_) << "the demo profile could not be prepared";
  }
  static void prepare() {
    // A folder of its own: ctest runs each test of the suite in its own process, side by side.
    std::string pattern = (fs::path(testing::TempDir()) / "cli_predict_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer with a unique name and creates that folder.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // Kept on the heap so that TearDownTestSuite can tell, from a null pointer, that no folder was
    // made.
    root_ = new fs::path(pattern);
    const fs::path& root = *root_;
    for (const char* sub : {"s", "profile", "den", "save", "zove"}) fs::create_directories(root / sub);
    ASSERT_EQ(cli("sample --out " + shq((root / "s").string()) + " --days 1 --seed 3"), 0);
    const std::string profile = shq((root / "profile").string());
    // The Zove folder is where predict writes its text file, which the predict test reads back.
    ASSERT_EQ(cli("config --profile " + profile + " " + shq("DenDir=" + (root / "den").string() + "/") + " " +
                  shq("RtfDir=" + (root / "den").string() + "/") + " " +
                  shq("OddsDir=" + (root / "s" / "pat" / "odds").string() + "/") + " " +
                  shq("SaveDir=" + (root / "save").string() + "/") + " " +
                  shq("Zove=" + (root / "zove").string() + "/") + " OddsType=1"),
              0);
    ASSERT_EQ(cli("unpack --profile " + profile + " " + shq((root / "s" / "h020105.lzh").string())), 0);
    ready_ = true;
  }
  static void TearDownTestSuite() {
    if (root_) fs::remove_all(*root_);
    delete root_;
    root_ = nullptr;
  }

  std::string profile() const { return "--profile " + shq((*root_ / "profile").string()) + " "; }
  // Rebuilt from the same days and seed as the sample command, so the key matches the unpacked
  // files.
  std::string key() const {
    sv::demo::DemoOptions o;
    o.days = 1;
    o.seed = 3;
    return sv::demo::generateDemoWorld(o).days[0].meetings[0].meetingKey();
  }
  static fs::path* root_;
  static bool attempted_;
  static bool ready_;
};
fs::path* PredictCommands::root_ = nullptr;
bool PredictCommands::attempted_ = false;
bool PredictCommands::ready_ = false;

TEST_F(PredictCommands, RacePrintsTheGridPanelsAndButtons) {
  std::string out;
  ASSERT_EQ(cli("race " + profile() + shq(key()) + " 11", &out), 0);
  const auto l = lines(out);
  ASSERT_GT(l.size(), 9u);
  EXPECT_EQ(l[0], "枠番\t馬番\t本紙\t穴党\tTAV\t馬名\t騎手\t斤量\t馬体\t増減\t単勝\t複勝\t人気\t指数\t差異");
  // The output has a header, one line per runner, six panel lines and a buttons line. So 24 lines
  // mean 16 runners.
  const std::size_t runners = l.size() - 1 - 7;
  for (std::size_t k = 1; k <= runners; ++k) {
    EXPECT_EQ(tabs(l[k]), 14) << l[k];
    // The second cell, the horse number, must equal the row's position: row k shows horse k.
    EXPECT_EQ(l[k].substr(l[k].find('\t') + 1, l[k].find('\t', l[k].find('\t') + 1) - l[k].find('\t') - 1),
              std::to_string(k));
  }
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(l[runners + i].rfind("panel" + std::to_string(i) + ": ", 0), 0u);
  EXPECT_EQ(l[runners + 3].rfind("panel3: 取得 ", 0), 0u) << l[runners + 3];
  EXPECT_EQ(l.back().rfind("buttons: 前のレース 次のレース 枠連", 0), 0u) << l.back();

  // Race 0 and a key with a path in it are bad input (status 2). A meeting with no files gives
  // status 1.
  EXPECT_EQ(cli("race " + profile() + shq(key()) + " 0"), 2);
  EXPECT_EQ(cli("race " + profile() + shq("../" + key()) + " 1"), 2);
  EXPECT_EQ(cli("race " + profile() + "東京19990101 1"), 1);
}

TEST_F(PredictCommands, PredictWritesAndPrintsTheText) {
  std::string out;
  ASSERT_EQ(cli("predict " + profile() + shq(key()) + " --kind ana", &out), 0);
  const auto printed = lines(out);
  // Three heading lines, then one line for each of the meeting's 12 races.
  ASSERT_EQ(printed.size(), 3u + 12u);
  EXPECT_EQ(printed[0], std::string(76, '-'));
  EXPECT_EQ(printed[3].rfind(" 1R  ", 0), 0u);
  const auto bytes = sv::readFileBytes(*root_ / "zove" / (key() + ".txt"));
  ASSERT_TRUE(bytes);
  std::string expected;
  for (const auto& line : printed) expected += line + "\r\n";
  // The saved file is CP932 with CRLF line ends and one extra blank line at the end.
  EXPECT_EQ(sv::cp932ToUtf8(*bytes), expected + "\r\n");
  EXPECT_EQ(cli("predict " + profile() + shq(key()) + " --kind other"), 2);
}

TEST_F(PredictCommands, ScorePrintsTheRowsAndPanels) {
  std::string out;
  ASSERT_EQ(cli("score " + profile() + shq(key()) + " --kind hon", &out), 0);
  const auto l = lines(out);
  ASSERT_EQ(l.size(), 1u + 12u + 6u);
  // The header and the 12 race rows have 31 cells each.
  for (std::size_t r = 0; r < 13; ++r) EXPECT_EQ(tabs(l[r]), 30) << l[r];
  EXPECT_EQ(l[0].rfind("馬場\t発走\t軸馬\t", 0), 0u) << l[0];
  // The key minus its last eight characters, the date, must be followed by the race number without
  // padding.
  EXPECT_EQ(l[1].rfind(key().substr(0, key().size() - 8) + "\t1\t", 0), 0u) << l[1];  // not " 1"
  EXPECT_EQ(l[1].find("  "), std::string::npos) << l[1];                              // no padding
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(l[12 + i].rfind("panel" + std::to_string(i) + ": ", 0), 0u);
}

}  // namespace
