// The race list of a meeting and the cumulative runner index.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/text/Cp932.h"
#include "support/TempPath.h"
#include "tavdata/DenList.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

// Overwrites the bytes at offset with the CP932 form of the text. The replaced span equals the new
// byte count, so the record keeps its length as long as the field fits inside it.
void put(std::string& rec, std::size_t offset, std::string_view utf8) {
  const std::string bytes = utf8ToCp932(utf8);
  rec.replace(offset, bytes.size(), bytes);
}

// Builds one 777-byte header line plus CR LF, 779 bytes in all, leaving every unwritten field as
// spaces. Two-digit fields are zero-padded, so race 3 gives "03" and a field of 9 runners gives
// "09".
std::string headerRecord(int raceNo, int runners, const char* distance, const char* grade, const char* name) {
  std::string r(777, ' ');
  // This prefix runs through offset 10, and the race number written next overwrites its last
  // character, so these two writes must stay in this order.
  put(r, 0, "04200201021");
  put(r, 10, raceNo < 10 ? "0" + std::to_string(raceNo) : std::to_string(raceNo));
  put(r, 12, "20020105");
  put(r, 28, name);
  put(r, 72, grade);
  put(r, 99, "05000");
  put(r, 104, "1");
  put(r, 108, distance);
  put(r, 336, runners < 10 ? "0" + std::to_string(runners) : std::to_string(runners));
  return r + "\r\n";
}

struct Folder {
  fs::path root;
  explicit Folder(const std::string& name) : root(svtest::freshTempFolder(name)) {
    fs::create_directories(root / "den");
  }
  // Keeps a trailing slash because the tests append file names straight onto the folder string.
  std::string dir(const std::string& sub) const { return (root / sub).string() + "/"; }
};

// Runner counts of races 1 to 12; they sum to 160, the last running total.
const int kFieldSizes[12] = {16, 14, 18, 9, 12, 10, 16, 18, 8, 13, 15, 11};

void writeMeeting(const Folder& f) {
  // Opened in binary so the CR LF line ends are written unchanged.
  std::ofstream out(f.root / "den" / "東京20020105.de1", std::ios::binary);
  for (int r = 1; r <= 12; ++r)
    out << headerRecord(r, kFieldSizes[r - 1], r == 1 ? "0900" : "1600", r == 11 ? "0" : " ",
                        r == 11 ? "ソ表ステークス" : "");
}

}  // namespace

TEST(DenList, ListsEveryRaceWithRunningRunnerTotals) {
  Folder f("denlist_rows");
  writeMeeting(f);
  Settings s;
  s.Dir[sv::DirSlot::Den] = f.dir("den");
  const DenListResult list = Den_List(s, "東京20020105");
  ASSERT_TRUE(list.found);
  EXPECT_TRUE(list.DenLoaded);
  ASSERT_EQ(list.rows.size(), 12u);
  // Thirteen entries: a leading zero, then one running total per race.
  ASSERT_EQ(list.RunnerCum.size(), 13u);
  int total = 0;
  for (int r = 1; r <= 12; ++r) {
    total += kFieldSizes[r - 1];
    // Entry r holds the runners of races 1 to r, e.g. RunnerCum[3] = 16 + 14 + 18 = 48.
    EXPECT_EQ(list.RunnerCum[r], total);
  }
  EXPECT_EQ(list.RunnerCum[0], 0);
  // Reading the totals straight from the file must give the same vector as the full listing.
  EXPECT_EQ(RunnerCumOfFile(s.Dir[sv::DirSlot::Den] + "東京20020105.de1"), list.RunnerCum);

  const RaceListRow& first = list.rows[0];
  EXPECT_EQ(first.Baba, "東京");
  // The "01" written in the record comes back as "1", and the distance "0900" shows as "芝 900"
  // with a space in place of the zero.
  EXPECT_EQ(first.RaceNo, "1");
  EXPECT_EQ(first.Class, "500万");
  EXPECT_EQ(first.Course, "芝 900");
  EXPECT_EQ(first.Tosu, "16");
  // Index 10 is race 11, the one given grade "0", which the listing shows as "G1".
  EXPECT_EQ(list.rows[10].Class, "G1");
  EXPECT_EQ(list.rows[10].RaceName, "ソ表ステークス");
  EXPECT_EQ(list.rows[10].Course, "芝1600");
}

TEST(DenList, MissingFileChangesNothing) {
  Folder f("denlist_missing");
  Settings s;
  s.Dir[sv::DirSlot::Den] = f.dir("den");
  const DenListResult list = Den_List(s, "東京20991231");
  EXPECT_FALSE(list.found);
  EXPECT_FALSE(list.DenLoaded);
  EXPECT_TRUE(list.rows.empty());
  // With no file the totals are empty, not a single zero.
  EXPECT_TRUE(RunnerCumOfFile(s.Dir[sv::DirSlot::Den] + "東京20991231.de1").empty());
}

TEST(DenList, RestoresCapturesUnderTheCaptureFolderOnly) {
  Folder f("denlist_capture");
  writeMeeting(f);
  fs::create_directories(f.root / "save" / "Tmp" / "keep");
  std::ofstream(f.root / "save" / "Tmp" / "Zo-52B.jra") << "old";
  std::ofstream(f.root / "save" / "東京20020105.lzh") << "archive";

  Settings s;
  s.Dir[sv::DirSlot::Den] = f.dir("den");
  s.Dir[sv::DirSlot::Save] = f.dir("save");
  std::vector<std::string> asked;
  Den_List(s, "東京20020105", [&](const std::string& key) { asked.push_back(key); });
  // The plain file under Tmp is removed while the subfolder beside it stays.
  EXPECT_FALSE(fs::exists(f.root / "save" / "Tmp" / "Zo-52B.jra"));
  EXPECT_TRUE(fs::exists(f.root / "save" / "Tmp" / "keep"));
  // The meeting key given, not one read from a cleared record.
  EXPECT_EQ(asked, std::vector<std::string>{"東京20020105"});

  // Without a capture folder nothing is cleared, wherever the program runs.
  const fs::path cwd = fs::current_path();
  fs::create_directories(f.root / "work" / "Tmp");
  std::ofstream(f.root / "work" / "Tmp" / "mine.txt") << "x";
  // Working from a folder that has its own Tmp shows whether an empty capture folder would be
  // taken relative to the working folder.
  fs::current_path(f.root / "work");
  s.Dir[sv::DirSlot::Save].clear();
  asked.clear();
  const DenListResult list =
      Den_List(s, "東京20020105", [&](const std::string& key) { asked.push_back(key); });
  // Restored right after the call so the rest of the test program runs in its own folder again.
  fs::current_path(cwd);
  EXPECT_TRUE(list.DenLoaded);
  EXPECT_TRUE(fs::exists(f.root / "work" / "Tmp" / "mine.txt"));
  // Without a capture folder the callback is not called at all.
  EXPECT_TRUE(asked.empty());
}
