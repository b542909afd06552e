// sample -> unpack -> meetings / races on a temporary profile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <unistd.h>

#include "cli/CliRun.h"
#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "tavdata/sample/DemoWorld.h"

namespace fs = std::filesystem;

namespace {

using svtest::cli;
using svtest::lines;
using svtest::shq;

std::vector<std::string> archivesIn(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("h", 0) == 0 && e.path().extension() == ".lzh")
      out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

TEST(SampleUnpack, SameSeedSameBytesThenMeetingsAndRacesOfTheSeason) {
  // Own folder per process: another build's run of this test may be under way.
  const fs::path root = fs::path(testing::TempDir()) / ("sample_unpack_" + std::to_string(getpid()));
  fs::remove_all(root);
  for (const char* sub : {"a", "b", "profile", "profile/den"}) fs::create_directories(root / sub);

  ASSERT_EQ(cli("sample --out " + shq(root / "a") + " --days 2 --seed 5"), 0);
  ASSERT_EQ(cli("sample --out " + shq(root / "b") + " --days 2 --seed 5"), 0);
  const auto archives = archivesIn(root / "a");
  ASSERT_EQ(archives, (std::vector<std::string>{"h020105.lzh", "h020106.lzh"}));
  for (const auto& name : archives)
    EXPECT_EQ(sv::readFileBytes(root / "a" / name), sv::readFileBytes(root / "b" / name)) << name;
  // Zero days must fail with a nonzero exit code; folder "c" is never created beforehand.
  EXPECT_NE(cli("sample --out " + shq(root / "c") + " --days 0"), 0);

  const std::string profile = shq(root / "profile");
  // DenDir is written with a trailing slash before unpack runs against the same profile.
  ASSERT_EQ(cli("config --profile " + profile + " DenDir=" + shq((root / "profile" / "den").string() + "/")),
            0);
  std::string unpackArgs;
  // Each archive path is quoted by shq and preceded by a space, so the arguments join cleanly
  // after "unpack --profile".
  for (const auto& name : archives) unpackArgs += " " + shq(root / "a" / name);
  ASSERT_EQ(cli("unpack --profile " + profile + unpackArgs), 0);

  sv::demo::DemoOptions options;
  options.days = 2;
  options.seed = 5;
  // Rebuilds the same world in this process with the same days and seed, to get the meetings that
  // unpack should have produced.
  const auto world = sv::demo::generateDemoWorld(options);
  std::multiset<std::string> expected;
  for (const auto& day : world.days)
    for (const auto& m : day.meetings)
      expected.insert(m.meetingKey() + "\t" + m.racecourseName + "\t" + m.date.slashed());

  // The meeting key comes first: it is what the other commands take.
  const std::string meetingsHeader = "開催キー\t馬場\t日付";
  std::string out;
  ASSERT_EQ(cli("meetings --profile " + profile + " 2002", &out), 0);
  auto rows = lines(out);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front(), meetingsHeader);
  // Drops the header so that only meeting rows are compared with the expected rows.
  rows.erase(rows.begin());
  EXPECT_EQ(std::multiset<std::string>(rows.begin(), rows.end()), expected);
  for (std::size_t i = 1; i < rows.size(); ++i)
    EXPECT_GE(rows[i - 1].substr(rows[i - 1].rfind('\t')), rows[i].substr(rows[i].rfind('\t')));
  // A year without meetings still exits 0 and prints only the header line.
  ASSERT_EQ(cli("meetings --profile " + profile + " 2001", &out), 0);
  EXPECT_EQ(out, meetingsHeader + "\n");

  const auto& meeting = world.days[0].meetings[0];
  ASSERT_EQ(cli("races --profile " + profile + " " + meeting.meetingKey(), &out), 0);
  const auto races = lines(out);
  // One header line plus one line per race of the first meeting on the first day.
  ASSERT_EQ(races.size(), 1 + meeting.races.size());
  EXPECT_EQ(races[0], "馬場\tR\tクラス\tレース名\tコース\t頭数");
  for (std::size_t r = 0; r < meeting.races.size(); ++r) {
    const auto cells = sv::split(races[r + 1], "\t");
    ASSERT_EQ(cells.size(), 6u) << races[r + 1];
    EXPECT_EQ(cells[0], meeting.racecourseName);
    EXPECT_EQ(cells[1], std::to_string(meeting.races[r].raceNo));
    EXPECT_EQ(cells[5], std::to_string(meeting.races[r].fieldSize())) << races[r + 1];  // "8", not "08"
  }
  // A meeting key that was never unpacked makes races fail.
  EXPECT_NE(cli("races --profile " + profile + " 東京19990101"), 0);
  fs::remove_all(root);
}
