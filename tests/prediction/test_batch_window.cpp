// The batch window's marks, the bets they become and its comma output.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "prediction/scoring/BatchCsv.h"
#include "prediction/scoring/BatchMarks.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// Predicted race with axis 3 and pairs in slots 1 to 3; slot j gets quinella odds 10*j.0, wide
// odds j.1-j.9 and bracket odds j5.5, so slot 3 has 30.0, 3.1-3.9 and 35.5.
BatchRace race(const std::string& no, int tosu, bool shortNine = false) {
  BatchRace r;
  r.OdzFile = true;
  r.RaceNo = no;
  r.RaceName = "テスト";
  r.Tosu = tosu;
  r.ShortNine = shortNine;
  r.Uma1 = "3";
  r.Tan = "4.5";
  r.Fuk = "1.2-1.8";
  const char* pairs[] = {"", " 3- 5", " 3- 7", " 1- 3", "", "", "", "", ""};
  const char* brackets[] = {"", "2-3", "2-4", "1-2", "", "", "", "", ""};
  for (int j = 1; j <= 3; ++j) {
    r.UmaRen[j] = pairs[j];
    r.WakRen[j] = brackets[j];
    r.UmaOdds[j] = std::to_string(10 * j) + ".0";
    r.WideOdds[j] = std::to_string(j) + ".1-" + std::to_string(j) + ".9";
    r.WakOdds[j] = std::to_string(j) + "5.5";
  }
  return r;
}

BatchRec batch() {
  BatchRec rec;
  rec.Baba = "中山";
  rec.Stem = "中山20020105";
  rec.Caption = "中山 02年 01月 05日 1回 1日";
  // Fourteen runners give horse pairs; eight, and nine with ShortNine, give bracket pairs.
  rec.races = {race(" 9", 14), race("10", 8), race("11", 9, true)};
  rec.Count = 3;
  // TavOddsLoaded enables the tooltips; the tooltip test clears it to see them vanish.
  rec.TavOddsLoaded = true;
  return rec;
}

TEST(BatchMarks, RowAndCellPressesCycleTheMarks) {
  const BatchRec rec = batch();
  const BatchScore s = ScoreBatch(rec, rec.Count);
  BatchMarks m;
  m.reset(3);
  // Column 1 is the race number, 2 the axis and 3 to 5 the pairs; pressing column 1 steps the
  // row's pair cells through Quinella, Wide and back to None.
  m.press(s.grid, 1, 1, false);  // the race number marks the row's pairs
  EXPECT_EQ(m.at(1, 1), BetMark::Quinella);
  for (int c = 3; c <= 5; ++c) EXPECT_EQ(m.at(1, c), BetMark::Quinella) << c;
  EXPECT_EQ(m.at(1, 6), BetMark::None);  // blank pair cell
  EXPECT_EQ(m.at(1, 2), BetMark::None);  // the axis is not a pair
  m.press(s.grid, 1, 1, false);
  EXPECT_EQ(m.at(1, 4), BetMark::Wide);
  m.press(s.grid, 1, 1, false);
  EXPECT_EQ(m.at(1, 4), BetMark::None);

  m.press(s.grid, 2, 4, false);
  EXPECT_EQ(m.at(2, 4), BetMark::Quinella);
  m.press(s.grid, 2, 4, true);  // right button clears
  EXPECT_EQ(m.at(2, 4), BetMark::None);
  // The header row, a blank pair cell and a non-bet column all ignore presses.
  m.press(s.grid, 0, 4, false);   // header
  m.press(s.grid, 2, 7, false);   // blank
  m.press(s.grid, 2, 11, false);  // not a bet column
  EXPECT_EQ(m.at(2, 7), BetMark::None);
  EXPECT_EQ(m.at(2, 11), BetMark::None);

  // markAllPairs marks the pair cells of every row but leaves the axis column alone.
  m.markAllPairs(s.grid, BetMark::Wide);
  EXPECT_EQ(m.at(3, 3), BetMark::Wide);
  EXPECT_EQ(m.at(3, 2), BetMark::None);
}

TEST(BatchMarks, MarkedCellsBecomeBetsOfTheirRace) {
  const BatchRec rec = batch();
  const BatchScore s = ScoreBatch(rec, rec.Count);
  BatchMarks m;
  m.reset(3);
  // On the axis column Quinella stands for a win bet and Wide for a place bet.
  m.set(1, 2, BetMark::Quinella);  // axis: win
  m.set(1, 3, BetMark::Quinella);  // quinella 3-5
  m.set(1, 4, BetMark::Wide);      // wide 3-7
  m.set(2, 3, BetMark::Quinella);  // 8 runners: bracket pair 2-3 with bracket odds
  // Column 5 is the third slot, so race 11's bet uses WakRen[3] 1-2 and WakOdds[3] 35.5.
  m.set(3, 5, BetMark::Wide);      // 9 runners, horse 9 scratched: brackets too
  m.set(2, 2, BetMark::Wide);      // axis: place
  const std::vector<MarkedBet> bets = batchBets(rec, s.grid, m);
  struct Want {
    int row, column;
    const char *race, *type, *n1, *n2, *odds;
  };
  // Bets come out ordered by row then column, so (2, 2), set last, precedes (2, 3); race numbers
  // are trimmed, " 9" becoming 9.
  const Want want[] = {
      {1, 2, "9", "単勝", "3", "", "4.5"},       {1, 3, "9", "馬連", "3", "5", "10.0"},
      {1, 4, "9", "ﾜｲﾄﾞ", "3", "7", "2.1-2.9"}, {2, 2, "10", "複勝", "3", "", "1.2-1.8"},
      {2, 3, "10", "枠連", "2", "3", "15.5"},    {3, 5, "11", "枠連", "1", "2", "35.5"},
  };
  ASSERT_EQ(bets.size(), std::size(want));
  for (std::size_t i = 0; i < bets.size(); ++i) {
    const BetRequest& b = bets[i].bet;
    SCOPED_TRACE(i);
    EXPECT_EQ(bets[i].row, want[i].row);
    EXPECT_EQ(bets[i].column, want[i].column);
    EXPECT_EQ(b.venue, "中山");
    EXPECT_EQ(b.race, want[i].race);
    EXPECT_EQ(b.betType, want[i].type);
    EXPECT_EQ(b.number1, want[i].n1);
    EXPECT_EQ(b.number2, want[i].n2);
    EXPECT_EQ(b.odds, want[i].odds);
    EXPECT_EQ(b.other, rec.Caption);
  }
}

TEST(BatchMarks, TooltipsFollowTheOddsInHand) {
  BatchRec rec = batch();
  const BatchScore s = ScoreBatch(rec, rec.Count);
  EXPECT_EQ(batchTooltip(rec, s.grid, 1, 2), "３番　単勝４．５　複勝１．２－１．８");
  EXPECT_EQ(batchTooltip(rec, s.grid, 1, 3), "　３－　５　馬連１０．０　ワイド１．１－１．９");
  // An eight-runner race shows the bracket pair and its bracket odds.
  EXPECT_EQ(batchTooltip(rec, s.grid, 2, 3), "２－３　枠連１５．５");  // 8 runners with TAV odds
  EXPECT_EQ(batchTooltip(rec, s.grid, 1, 7), "");                         // blank cell
  rec.TavOddsLoaded = false;
  EXPECT_EQ(batchTooltip(rec, s.grid, 1, 2), "");
}

// A reader of RFC 4180 lines: quoted fields may hold commas and doubled quotes.
std::vector<std::string> parseCsvLine(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char ch = line[i];
    if (quoted) {
      if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (ch == '"') {
        quoted = false;
      } else {
        field += ch;
      }
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      fields.push_back(field);
      field.clear();
    } else {
      field += ch;
    }
  }
  fields.push_back(field);
  return fields;
}

TEST(BatchCsv, FieldsAreQuotedOnlyWhenNeeded) {
  // Only a comma, a quote or a line break forces quoting, and inner quotes are doubled.
  EXPECT_EQ(csvField("中山"), "中山");
  EXPECT_EQ(csvField("a,b"), "\"a,b\"");
  EXPECT_EQ(csvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  EXPECT_EQ(csvField("two\r\nlines"), "\"two\r\nlines\"");
}

TEST(BatchCsv, ARaceNameWithACommaAndAQuoteReadsBack) {
  BatchRec rec = batch();
  rec.races[0].RaceName = "若駒S,\"特別\"";
  rec.races[0].UmaHaito[1] = "1,230";
  BatchScore s = ScoreBatch(rec, rec.Count);
  // The payout cell is set with a separator so the CSV can be seen dropping it.
  s.grid.setText(1, 13, "1,230");
  const auto lines = batchCsvLines(s.grid, "本紙予想");
  ASSERT_EQ(lines.size(), 5u);  // header, three races, caption
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const auto fields = parseCsvLine(lines[i]);
    // Each of the 31 cells ends with a comma, so the reader sees a 32nd, empty field.
    ASSERT_EQ(fields.size(), 32u) << lines[i];  // 31 cells, each followed by a comma
    EXPECT_EQ(fields[31], "");
  }
  const auto row = parseCsvLine(lines[1]);
  EXPECT_EQ(row[30], " 9R 若駒S,\"特別\"");
  EXPECT_EQ(row[3], " 3- 5 ");  // pair cells end with a blank
  EXPECT_EQ(row[13], "1230");   // payouts without separators
  EXPECT_EQ(row[0], "中山");
  EXPECT_EQ(parseCsvLine(lines[0])[3], "１点 ");
  EXPECT_EQ(lines.back(), "本紙予想");
}

class CsvFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("sv_batch_csv_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Owner rights are restored so remove_all can clear a folder the read-only test left
    // unwritable; the error_code form keeps TearDown from throwing if changing Txt fails.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    std::error_code ec;
    if (fs::exists(dir_ / "Txt")) fs::permissions(dir_ / "Txt", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_);
  }
  std::string profile() const { return dir_.string() + "/"; }
  fs::path dir_;
};

TEST_F(CsvFolder, WritesIntoAFolderItCreates) {
  const CsvWriteResult r = writeBatchCsv(profile(), "中山20020105", {"中山,1,", "本紙予想"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.path, profile() + "Txt/中山20020105.csv");
  // Output is CP932 with CR LF after every line, including the last.
  EXPECT_EQ(readFileBytes(r.path).value_or(""), utf8ToCp932("中山,1,\r\n本紙予想\r\n"));
}

TEST_F(CsvFolder, AFailedWriteLeavesTheOldFileAndNoOther) {
  // A folder at the target path cannot be replaced by a file, so the write must fail.
  fs::create_directories(dir_ / "Txt" / "中山20020105.csv");  // cannot be replaced by a file
  const CsvWriteResult r = writeBatchCsv(profile(), "中山20020105", {"x"});
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(fs::is_directory(dir_ / "Txt" / "中山20020105.csv"));
  int entries = 0;
  // Counting regular files under Txt shows that no temporary file remains.
  for (const auto& e : fs::recursive_directory_iterator(dir_ / "Txt")) entries += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 0);  // no temporary file left behind
}

TEST_F(CsvFolder, AReadOnlyFolderReportsFailureAndGetsNoFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  fs::create_directories(dir_ / "Txt");
  // Read and execute only: the folder can be listed but takes no new file.
  fs::permissions(dir_ / "Txt", fs::perms::owner_read | fs::perms::owner_exec);
  const CsvWriteResult r = writeBatchCsv(profile(), "中山20020105", {"x"});
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(fs::is_empty(dir_ / "Txt"));
}

TEST_F(CsvFolder, ANameThatIsNotAFileStemIsRefused) {
  const CsvWriteResult r = writeBatchCsv(profile(), "../escape", {"x"});
  EXPECT_FALSE(r.ok());
  EXPECT_FALSE(fs::exists(dir_ / "escape.csv"));
}

}  // namespace
}  // namespace sv
