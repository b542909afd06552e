// The meeting list: meetings of a year from the race card folder, newest first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/SortWork.h"
#include "core/text/Utf8.h"
#include "racecard/MeetingList.h"
#include "support/TempPath.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

fs::path freshFolder(const std::string& name) {
  return svtest::freshTempFolder(name);
}

// Creates an empty file, since ListMeetings reads only the names.
void touch(const fs::path& p) {
  std::ofstream(p) << "";
}

// One string per row (course, date, key), so a whole list compares in one assertion.
std::vector<std::string> rowsOf(const MeetingListResult& r) {
  std::vector<std::string> out;
  for (const auto& row : r.rows) out.push_back(row.Baba + " " + row.Date + " " + row.MeetingKey);
  return out;
}

}  // namespace

// Only files ending .de1 count: the .de2, the text file and a folder named like a meeting are all
// left out, and the year argument keeps only keys of that year.
TEST(MeetingList, YearFilterAndNewestFirstWithSameDayMeetingsSideBySide) {
  const fs::path dir = freshFolder("meetings_order");
  for (const char* f : {"東京20020302.de1", "京都20020302.de1", "中山20010105.de1", "東京20020105.de1",
                        "阪神20020105.de1", "東京20020302.de2", "notes.txt"})
    touch(dir / f);
  fs::create_directories(dir / "小倉20020601.de1");  // a folder, not a file

  const auto r2002 = ListMeetings(dir.string() + "/", "2002");
  EXPECT_TRUE(r2002.errors.empty());
  // Selection sort, descending, over the folder in name order: equal dates keep
  // the order that sort gives them.
  EXPECT_EQ(rowsOf(r2002),
            (std::vector<std::string>{"京都 2002/03/02 京都20020302", "東京 2002/03/02 東京20020302",
                                      "東京 2002/01/05 東京20020105", "阪神 2002/01/05 阪神20020105"}));
  EXPECT_EQ(rowsOf(ListMeetings(dir.string() + "/", "2001")),
            (std::vector<std::string>{"中山 2001/01/05 中山20010105"}));
  EXPECT_TRUE(ListMeetings(dir.string() + "/", "2003").rows.empty());
}

// A real folder, a missing subfolder and an empty string all give no rows and no error.
TEST(MeetingList, MissingOrEmptyFolderGivesAnEmptyListWithoutError) {
  const fs::path dir = freshFolder("meetings_empty");
  for (const std::string& folder : {dir.string() + "/", dir.string() + "/none/", std::string()}) {
    const auto r = ListMeetings(folder, "2002");
    EXPECT_TRUE(r.rows.empty()) << folder;
    EXPECT_TRUE(r.errors.empty()) << folder;
  }
}

// There are 1001 candidates: 1000 Tokyo keys 20020000 to 20020999 plus one Sapporo file with a
// capital .DE1. Sorted newest first and cut to 999 rows, the list loses the two smallest Tokyo
// keys while Sapporo's 20020801 stays.
TEST(MeetingList, UpperCaseExtensionAndAtMost999Rows) {
  const fs::path dir = freshFolder("meetings_many");
  touch(dir / "札幌20020801.DE1");
  for (int i = 0; i < 1000; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "東京2002%04d.de1", i);
    touch(dir / name);
  }
  const auto r = ListMeetings(dir.string() + "/", "2002");
  ASSERT_EQ(r.rows.size(), kMaxMeetingRows);
  EXPECT_EQ(r.rows.front().MeetingKey, "東京20020999");
  EXPECT_EQ(r.rows.back().MeetingKey, "東京20020002");  // 20020000 and 20020001 cut off
  EXPECT_EQ(r.rows.back().Baba, "東京");
  bool sapporo = false;
  for (const auto& row : r.rows) sapporo |= row.Baba == "札幌";
  EXPECT_TRUE(sapporo);
}

// Ten courses times three dates give 30 files with ties on every date. The expected order is
// rebuilt by sorting the names as the folder lists them, then sorting a SortWork table descending
// on column 1 (charMid of the name) and column 2 (the name).
TEST(MeetingList, OrderIsTheWorkTableSortOfTheFolderInNameOrder) {
  const fs::path dir = freshFolder("meetings_ties");
  const char* courses[] = {"札幌", "函館", "福島", "新潟", "東京", "中山", "中京", "京都", "阪神", "小倉"};
  const char* dates[] = {"20020105", "20020302", "20020106"};
  std::vector<std::string> names;
  for (const char* c : courses)
    for (const char* d : dates) names.push_back(std::string(c) + d + ".de1");
  std::sort(names.begin(), names.end());
  SortWork work;
  int row = 0;
  for (const auto& n : names) {
    touch(dir / n);
    ++row;
    work.set(1, row, SortCell(charMid(n, 2)));
    work.set(2, row, SortCell(n));
  }
  work.sortDesc(row, 1, 2);
  const auto r = ListMeetings(dir.string() + "/", "2002");
  ASSERT_EQ(static_cast<int>(r.rows.size()), row);
  for (int i = 1; i <= row; ++i)
    EXPECT_EQ(r.rows[static_cast<std::size_t>(i - 1)].MeetingKey + ".de1", work.text(2, i));
}
