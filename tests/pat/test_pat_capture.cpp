// Capture of PAT's files into per-racecourse, per-date archives, and their
// restore byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "core/FileIo.h"
#include "pat/PatTestUtil.h"
#include "pat/capture/CapturePatFiles.h"
#include "pat/capture/ExtractSaved.h"
#include "pat/writers/PatWriters.h"
#include "platform/lha/Lha.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// A copy name gives the racecourse, a full-width form of the character just before the race, a
// two-digit race number and an extension set by the prefix: Zo wak, Uo uma, Ut tkg, De de1, Ks
// sei.
TEST(PatCaptureName, CopyNamesFromPatFileNames) {
  const std::pair<const char*, const char*> cases[] = {
      {"Zo-52B.jra", "東京２日11.wak"},
      {"zo-52b.JRA", "東京２日11.wak"},  // the case of PAT's names does not matter
      {"Uo-A21.jra", "小倉２日01.uma"},
      {"Ut-123.jra", "札幌２日03.tkg"},
      {"De-5A1.jra", "東京Ａ日01.de1"},
      {"Ks-5223B.jra", "東京３日11.sei"},
      {"KS-6121c.jra", "中山１日12.sei"},
  };
  for (const auto& [file, copy] : cases) {
    const auto name = patCaptureNameOf(file);
    ASSERT_TRUE(name) << file;
    EXPECT_EQ(name->copyName, copy) << file;
  }
  // Rejected names: a wrong extension, racecourse 0, too few or too many characters, an unknown
  // prefix, race G, race 0, a Ks name of ordinary length, a slash, and the log and account files.
  for (const char* other : {"Zo-52B.txt", "Zo-02B.jra", "Zo-5.jra", "Xx-52B.jra", "Zo-52G.jra", "Zo-50B.jra",
                            "Zo-52BBB.jra", "Ks-52B.jra", "Zo-52/.jra", "Lg-01.jra", "Uy-a.jra"})
    EXPECT_FALSE(patCaptureNameOf(other)) << other;
}

// The first eight characters must form a real date and anything after them is ignored. 2004-02-29
// passes as a leap day, while path-like text is refused.
TEST(PatCaptureName, RecordDateMustBeARealDate) {
  EXPECT_EQ(patRecordDate("20020302xyz"), "20020302");
  EXPECT_EQ(patRecordDate("20040229"), "20040229");
  for (const char* bad : {"20030229", "20021301", "20020300", "2002030", "../../x", "2002-3-2", ""})
    EXPECT_FALSE(patRecordDate(bad)) << bad;
}

class Capture : public ::testing::Test {
 protected:
  // The save folder is not created here, so capture has to create it itself.
  void SetUp() override {
    odds = (dir / "PAT odds").string() + "/";
    save = (dir / "save folder").string() + "/";  // a blank in the path splits nothing
    fs::create_directories(odds);
  }

  PatOddsHeaderValues oddsHeader(const char* baba, int day, int race) {
    PatOddsHeaderValues h;
    h.year = 2002, h.month = 3, h.day = day, h.baba = baba, h.nichi = 2, h.race = race, h.tosu = 4;
    return h;
  }
  PatRaceHeaderValues raceHeader(const char* baba, int day, int race) {
    PatRaceHeaderValues h;
    h.year = 2002, h.month = 3, h.day = day, h.baba = baba, h.nichi = 3, h.race = race;
    return h;
  }
  // Keeps the bytes of every file written, for comparison against archives and originals. Writing
  // the same name again replaces the expected bytes.
  void put(const std::string& name, const std::string& bytes) {
    ASSERT_EQ(writePatFile(odds, name, bytes), "");
    written[name] = bytes;
  }
  void putWak(const std::string& name, const char* baba, int day, int race, double firstOdds = 2.5) {
    PatWakValues v;
    v.header = oddsHeader(baba, day, race);
    v.runners = {{firstOdds, 1.1, 1.3}, {3.0, 1.2, 1.5}, {8.0, 2.0, 3.0}, {20.0, 4.0, 6.0}};
    put(name, writePatWak(v));
  }
  void putSei(const std::string& name, const char* baba, int day, int race) {
    PatSeiValues v;
    v.header = raceHeader(baba, day, race);
    v.finishers = {{1, 2, "ウマ", ""}};
    put(name, writePatSei(v, PatEdition::Pat98));
  }

  // Extracts one archive by its stem into the restore folder and returns every file there by name.
  // It expects the archive to exist and the extraction to succeed.
  std::map<std::string, std::string> restore(const std::string& stem) {
    const ExtractSavedResult r = ExtractSaved(save, stem);
    EXPECT_TRUE(r.archiveFound) << stem;
    EXPECT_EQ(r.resultCode, 0) << r.problem;
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(restoreFolderOf(save)))
      out[e.path().filename().string()] = *readFileBytes(e.path());
    return out;
  }

  pattest::ScratchDir dir;
  std::string odds, save;
  std::map<std::string, std::string> written;
};

// Archives are grouped by racecourse and by the date inside each record, not by the file name.
// Zo-621 holds day 9, so it forms 中山20020309.lzh together with the race card of that day.
TEST_F(Capture, OneArchivePerRacecourseAndDateRestoredByteForByte) {
  putWak("Zo-52B.jra", "東京", 2, 11);
  putWak("zo-521.jra", "東京", 2, 1);
  putSei("Ks-5223B.jra", "東京", 2, 11);
  putSei("Ks-5213B.jra", "東京", 2, 11);  // another meeting digit, the same copy name
  putWak("Zo-611.jra", "中山", 2, 1);
  putWak("Zo-621.jra", "中山", 9, 1);  // a week later: its own archive
  {
    PatTkgValues t;
    t.header = raceHeader("中山", 9, 1);
    put("De-621.jra", writePatDen(t));  // a race card alone with the odds of the same day
  }

  const CaptureResult r = CapturePatFiles(odds, save);
  EXPECT_EQ(r.archives,
            (std::vector<std::string>{"東京20020302.lzh", "中山20020302.lzh", "中山20020309.lzh"}));
  // Ks-5223B and Ks-5213B share the copy name 東京３日11.sei. The test expects one problem naming
  // Ks-5223B and that copy name, with the bytes of Ks-5213B in the archive.
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_NE(r.problems[0].find("Ks-5223B.jra"), std::string::npos) << r.problems[0];
  EXPECT_NE(r.problems[0].find("東京３日11.sei"), std::string::npos) << r.problems[0];

  const auto tokyo = restore("東京20020302");
  EXPECT_EQ(tokyo, (std::map<std::string, std::string>{{"東京２日11.wak", written["Zo-52B.jra"]},
                                                       {"東京２日01.wak", written["zo-521.jra"]},
                                                       {"東京３日11.sei", written["Ks-5213B.jra"]}}));
  EXPECT_EQ(restore("中山20020302"),
            (std::map<std::string, std::string>{{"中山１日01.wak", written["Zo-611.jra"]}}));
  EXPECT_EQ(restore("中山20020309"),
            (std::map<std::string, std::string>{{"中山２日01.wak", written["Zo-621.jra"]},
                                                {"中山２日01.de1", written["De-621.jra"]}}));
  // PAT's own files are left as they were.
  for (const auto& [name, bytes] : written) EXPECT_EQ(readFileBytes(fs::path(odds) / name), bytes) << name;
  // No scratch copy is left in the save folder.
  std::vector<std::string> inSave;
  for (const auto& e : fs::directory_iterator(save)) inSave.push_back(e.path().filename().string());
  std::sort(inSave.begin(), inSave.end());
  EXPECT_EQ(inSave,
            (std::vector<std::string>{"Tmp", "中山20020302.lzh", "中山20020309.lzh", "東京20020302.lzh"}));
}

TEST_F(Capture, CapturingAgainReplacesThatDaysMembersAndKeepsTheRest) {
  putWak("Zo-52B.jra", "東京", 2, 11, 2.5);
  putWak("Zo-521.jra", "東京", 2, 1);
  ASSERT_TRUE(CapturePatFiles(odds, save).ok());
  fs::remove(fs::path(odds) / "Zo-521.jra");
  putWak("Zo-52B.jra", "東京", 2, 11, 9.9);  // PAT downloaded again
  ASSERT_TRUE(CapturePatFiles(odds, save).ok());
  const auto tokyo = restore("東京20020302");
  ASSERT_EQ(tokyo.size(), 2u);
  EXPECT_EQ(tokyo.at("東京２日11.wak"), written["Zo-52B.jra"]);
  EXPECT_EQ(tokyo.at("東京２日01.wak"), written["Zo-521.jra"]);
}

TEST_F(Capture, FailuresWarnAndLoseNothing) {
  putWak("Zo-52B.jra", "東京", 2, 11);
  std::string undated = written["Zo-52B.jra"];
  // Replacing the eight date bytes with path-like text makes the record undated.
  undated.replace(0, 8, "../../x/");
  put("Zo-531.jra", undated);
  fs::create_directories(save);
  const std::string damaged = "not an archive at all";
  std::ofstream(fs::path(save) / "東京20020302.lzh", std::ios::binary) << damaged;

  // The undated file and the damaged archive are reported in that order. Neither stops the other,
  // no archive is produced, and the damaged archive keeps its bytes.
  const CaptureResult r = CapturePatFiles(odds, save);
  EXPECT_TRUE(r.archives.empty());
  ASSERT_EQ(r.problems.size(), 2u);
  EXPECT_NE(r.problems[0].find("Zo-531.jra"), std::string::npos) << r.problems[0];
  EXPECT_NE(r.problems[1].find("東京20020302.lzh"), std::string::npos) << r.problems[1];
  EXPECT_EQ(readFileBytes(fs::path(save) / "東京20020302.lzh"), damaged);
  for (const auto& [name, bytes] : written) EXPECT_EQ(readFileBytes(fs::path(odds) / name), bytes) << name;
  // The header text ../../x/ must not lead to any file or folder named from x in the scratch
  // folder.
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_FALSE(e.path().filename().string().starts_with("x"));

  // An empty save folder is refused outright, with a problem explaining why.
  const CaptureResult unset = CapturePatFiles(odds, "");
  EXPECT_TRUE(unset.refused);
  EXPECT_FALSE(unset.problems.empty());
}

}  // namespace
}  // namespace sv
