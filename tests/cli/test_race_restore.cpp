// The race command on a meeting whose PAT files live only in its capture
// archive: a restore that fails is said, never shown as a race without odds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "cli/CliRun.h"
#include "core/FileIo.h"
#include "pat/capture/CapturePatFiles.h"
#include "platform/lha/Lha.h"
#include "support/TempPath.h"
#include "tavdata/sample/DemoWorld.h"

namespace fs = std::filesystem;
using svtest::cli;
using svtest::shq;

namespace {

std::string meetingKey() {
  sv::demo::DemoOptions o;
  o.days = 1;
  o.seed = 3;
  return sv::demo::generateDemoWorld(o).days[0].meetings[0].meetingKey();
}

// The odds columns (単勝, 複勝, 人気) of the runner rows.
std::string oddsColumns(const std::string& card) {
  std::string columns;
  for (const std::string& line : svtest::lines(card)) {
    if (line.rfind("panel", 0) == 0 || line.rfind("buttons", 0) == 0) continue;
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      cells.push_back(line.substr(start, tab - start));
    cells.push_back(line.substr(start));
    if (cells.size() > 12) columns += cells[10] + " " + cells[11] + " " + cells[12] + "\n";
  }
  return columns;
}

// A profile over one demo day whose PAT files exist only where a capture
// archive puts them: PAT's odds folder stays empty.
struct RestoreProfile {
  fs::path root;
  std::string profile, key;
  fs::path archive;

  explicit RestoreProfile(const char* tag) : root(svtest::freshTempFolder(tag)) {
    for (const char* sub : {"s", "profile", "den", "save", "odds"}) fs::create_directories(root / sub);
    EXPECT_EQ(cli("sample --out " + shq((root / "s").string()) + " --days 1 --seed 3"), 0);
    profile = shq((root / "profile").string());
    EXPECT_EQ(cli("config --profile " + profile + " " + shq("DenDir=" + (root / "den").string() + "/") + " " +
                  shq("OddsDir=" + (root / "odds").string() + "/") + " " +
                  shq("SaveDir=" + (root / "save").string() + "/")),
              0);
    EXPECT_EQ(cli("unpack --profile " + profile + " " + shq((root / "s" / "h020105.lzh").string())), 0);
    key = meetingKey();
    archive = root / "save" / (key + ".lzh");
  }
  // Packs the day's PAT files into the meeting's capture archive; its bytes.
  std::string capture() const {
    const sv::CaptureResult captured =
        sv::CapturePatFiles((root / "s" / "pat" / "odds").string() + "/", (root / "save").string() + "/");
    EXPECT_TRUE(captured.ok());
    return sv::readFileBytes(archive).value_or("");
  }
  // The archive with one more member, which the restore refuses.
  void addRefusedMember() const {
    std::vector<sv::lha::Member> members;
    ASSERT_EQ(sv::lha::readMembers(archive, members), "");
    members.push_back({"../escape.wak", "bad"});
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << sv::lha::encodeArchive(members);
  }
};

TEST(RaceRestore, AFailedRestoreIsReportedNeverShownAsARaceWithoutOdds) {
  const RestoreProfile p("cli_race_restore");
  const fs::path& root = p.root;
  const fs::path& archive = p.archive;
  const std::string& key = p.key;
  const std::string race = "race --profile " + p.profile + " " + shq(key) + " 11";
  std::string out, err;
  // No capture archive: TAV's odds only, and nothing to say.
  ASSERT_EQ(cli(race, &out, nullptr, &err), 0) << err;
  EXPECT_EQ(err, "");
  const std::string tavOdds = oddsColumns(out);

  const std::string good = p.capture();
  ASSERT_TRUE(fs::is_regular_file(archive));

  ASSERT_EQ(cli(race, &out, nullptr, &err), 0) << err;
  EXPECT_EQ(err, "");
  const std::string withOdds = oddsColumns(out);
  ASSERT_NE(withOdds, tavOdds);  // the captured PAT odds are shown

  // The race's own files restored, another member refused: a warning only.
  p.addRefusedMember();
  ASSERT_EQ(cli(race, &out, nullptr, &err), 0) << err;
  EXPECT_EQ(oddsColumns(out), withOdds);
  EXPECT_EQ(
      err.rfind("race: warning: the capture archive " + archive.string() + " was not fully restored: ", 0),
      0u)
      << err;
  EXPECT_EQ(err.find('\n'), err.size() - 1) << err;

  // A damaged archive, and a restore folder that cannot be made (a file in its place).
  struct Case {
    const char* what;
    std::string archiveBytes;
    bool restoreFolderBlocked;
  };
  const Case cases[] = {{"cut short", good.substr(0, good.size() / 2), false},
                        {"not an archive", std::string(good.size(), 'x'), false},
                        {"restore folder blocked", good, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << c.archiveBytes;
    fs::remove_all(root / "save" / "Tmp");
    if (c.restoreFolderBlocked) std::ofstream(root / "save" / "Tmp") << "";
    EXPECT_EQ(cli(race, &out, nullptr, &err), 1);
    EXPECT_NE(out, "");  // the race card is still printed
    EXPECT_EQ(oddsColumns(out), tavOdds);
    EXPECT_EQ(err.rfind("race: cannot restore the captured PAT files from " + archive.string() + ": ", 0), 0u)
        << err;
    EXPECT_NE(err.find("; the race is shown without its PAT odds\n"), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
  }
}

// The batch commands restore the archive too and report a failure the same
// way, naming the races that ran without their PAT odds.
TEST(RaceRestore, PredictAndScoreReportAFailedRestoreAsRaceDoes) {
  const RestoreProfile p("cli_batch_restore");
  ASSERT_EQ(cli("config --profile " + p.profile + " OddsType=1"), 0);  // the batch runs on PAT odds
  const std::string good = p.capture();
  for (const char* command : {"predict", "score"}) {
    SCOPED_TRACE(command);
    const std::string run = std::string(command) + " --profile " + p.profile + " " + shq(p.key);
    std::string out, err;
    std::ofstream(p.archive, std::ios::binary | std::ios::trunc) << good;
    ASSERT_EQ(cli(run, &out, nullptr, &err), 0) << err;
    EXPECT_EQ(err.find(p.archive.string()), std::string::npos) << err;
    const std::string withPatOdds = out;

    // Every race's own files restored, another member refused: a warning only.
    p.addRefusedMember();
    ASSERT_EQ(cli(run, &out, nullptr, &err), 0) << err;
    EXPECT_EQ(out, withPatOdds);
    EXPECT_EQ(err.rfind(std::string(command) + ": warning: the capture archive " + p.archive.string() +
                            " was not fully restored: ",
                        0),
              0u)
        << err;

    // An archive cut short: the races run on TAV's odds, and the status says so.
    std::ofstream(p.archive, std::ios::binary | std::ios::trunc) << good.substr(0, good.size() / 2);
    EXPECT_EQ(cli(run, &out, nullptr, &err), 1);
    EXPECT_NE(out, "");
    EXPECT_NE(out, withPatOdds);
    const std::string head =
        std::string(command) + ": cannot restore the captured PAT files from " + p.archive.string() + ": ";
    ASSERT_EQ(err.rfind(head, 0), 0u) << err;
    const std::string line = err.substr(0, err.find('\n'));
    EXPECT_NE(line.find("; races "), std::string::npos) << line;
    EXPECT_NE(line.find(" are predicted without their PAT odds"), std::string::npos) << line;
  }
}

}  // namespace
