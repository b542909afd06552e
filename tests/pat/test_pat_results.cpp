// Result files of both PAT editions and the body-weight file.
#include <gtest/gtest.h>

#include "PatTestUtil.h"
#include "pat/files/PatResultFiles.h"
#include "pat/writers/PatWriters.h"

namespace sv {
namespace {

using pattest::blankRecord;
using pattest::place;
using pattest::ScratchDir;

PatRaceHeaderValues raceHeader() {
  PatRaceHeaderValues h;
  h.year = 2002;
  h.month = 3;
  h.day = 2;
  h.baba = "東京";
  h.kaiji = 2;
  h.nichi = 3;
  h.race = 11;
  return h;
}

// The same values as raceHeader: the date at 0, the track at 8, then meeting, day and race in two
// digits each from 16.
void placeRaceHeader(std::string& r) {
  place(r, 0, "20020302");
  place(r, 8, pattest::kTokyo);
  place(r, 16, "020311");
}

// A dead heat for the win: horses 5 and 7 share first place.
PatSeiValues deadHeatResult() {
  // Each finisher is place, horse, name and margin. The dead heat gives two win payouts.
  PatSeiValues v;
  v.header = raceHeader();
  v.tenki = "晴";
  v.babajoutai = "良";
  v.racemei = "皐月賞";
  v.joken = "サクラ";
  v.finishers = {{1, 5, "ソ", ""}, {1, 7, "サクラ", "同着"}, {3, 12, "サクラ", "1/2"}};
  v.tan = {{5, 350}, {7, 420}};
  v.fuk = {{5, 150}, {7, 160}, {12, 1230}};
  v.wakRen = {{3, 4, 1230}};
  v.umaRen = {{5, 7, 4560}};
  v.wide = {{5, 7, 1200}, {5, 12, 3450}, {7, 12, 12340}};
  return v;
}

std::string handSei98() {
  // 714 bytes. Finishers lie 40 bytes apart from 90, with place and horse in 4 bytes, the name at
  // +4 and the margin at +22. Win payouts start at 375 in 10-byte slots, place payouts at 405,
  // bracket at 455, quinella at 492, and wide at 534 in 14-byte slots.
  std::string r = blankRecord(714);
  placeRaceHeader(r);
  place(r, 22, "\x90\xb0");  // 晴
  place(r, 26, "\x97\xc7");  // 良
  place(r, 34, pattest::kSatsuki);
  place(r, 62, pattest::kSakura);
  place(r, 90, " 1 5");
  place(r, 94, pattest::kSo);
  place(r, 130, " 1 7");
  place(r, 134, pattest::kSakura);
  place(r, 152, "\x93\xaf\x92\x85");  // 同着
  place(r, 170, " 312");
  place(r, 174, pattest::kSakura);
  place(r, 192, "1/2");
  place(r, 375, " 5     350 7     420");
  place(r, 405, " 5     150 7     16012    1230");
  place(r, 455, " 3-4    1230");
  place(r, 492, " 5- 7    4560");
  place(r, 534, " 5- 7    1200 ");
  place(r, 548, " 5-12    3450 ");
  place(r, 562, " 7-12   12340 ");
  return r;
}

TEST(PatSei, HandBuiltPat98RecordReadsEveryMemberAndMatchesTheWriter) {
  const std::string hand = handSei98();
  pSei98 s;
  s.readRecord(hand);
  EXPECT_EQ(s.Year(), "2002");
  EXPECT_EQ(s.Month(), " 3");
  EXPECT_EQ(s.Day(), " 2");
  EXPECT_EQ(s.Baba(), "東京");
  EXPECT_EQ(s.Kaiji(), "2");
  EXPECT_EQ(s.Nichi(), "3");
  EXPECT_EQ(s.Race(), "11");
  EXPECT_EQ(s.Tenki(), "晴");
  EXPECT_EQ(s.Babajoutai(), "良");
  EXPECT_EQ(s.RaceCaption(), "皐月賞 サクラ");
  EXPECT_EQ(s.Kakutei(2), " 1");
  EXPECT_EQ(s.Uma(3), "12");
  EXPECT_EQ(s.Bamei(1), "ソ");
  EXPECT_EQ(s.Chakusa(2), "同着");
  EXPECT_EQ(s.Tan(1), " 5");
  EXPECT_EQ(s.Tan(2), " 7");
  EXPECT_EQ(s.TanHaito(2), "420");
  // The third win slot is blank. Tan gives its two raw spaces, while TanHaito gives empty text.
  EXPECT_EQ(s.Tan(3), "  ");
  EXPECT_EQ(s.TanHaito(3), "");  // empty slot
  EXPECT_EQ(s.Fuk(3), "12");
  // Payouts come back with thousands commas, and wideHaitoYen gives the plain number.
  EXPECT_EQ(s.FukHaito(3), "1,230");
  EXPECT_EQ(s.WakRen(1), "3-4");
  EXPECT_EQ(s.WakHaito(1), "1,230");
  EXPECT_EQ(s.UmaRen(1), " 5- 7");
  EXPECT_EQ(s.UmaHaito(1), "4,560");
  EXPECT_EQ(s.WideRen(3), " 7-12");
  EXPECT_EQ(s.WideHaito(3), "12,340");
  EXPECT_EQ(s.WideHaito(4), "");
  EXPECT_EQ(s.wideHaitoYen(3), 12340);
  EXPECT_EQ(writePatSei(deadHeatResult(), PatEdition::Pat98), hand);
}

TEST(PatSei, HandBuiltPat95RecordHasFiveQuinellasAndNoWide) {
  // 576 bytes. Finishers keep the 40-byte spacing, so finisher 5 starts at 250, and the margin
  // stays at +22. Payouts sit one byte lower than in the 98 edition, with five 14-byte quinella
  // slots from 490 and no wide.
  std::string r = blankRecord(576);
  placeRaceHeader(r);
  place(r, 34, pattest::kSatsuki);
  place(r, 90, " 1 5");
  place(r, 112, "\x93\xaf\x92\x85");  // margin of 16 bytes at 22
  place(r, 250, " 5 9");              // finisher 5
  place(r, 374, " 5     350 7     420");
  place(r, 404, " 5     150");
  place(r, 454, " 3-4    1230");
  place(r, 490, "  5- 7    4560");
  place(r, 490 + 14 * 4, "  9-12  123450");
  pSei95 s;
  s.readRecord(r);
  EXPECT_EQ(s.finisherCount(), 5);
  EXPECT_EQ(s.Chakusa(1), "同着");
  EXPECT_EQ(s.Uma(5), " 9");
  EXPECT_EQ(s.Uma(6), "");
  EXPECT_EQ(s.TanHaito(2), "420");
  EXPECT_EQ(s.WakHaito(1), "1,230");
  EXPECT_EQ(s.UmaRen(1), " 5- 7");
  EXPECT_EQ(s.UmaHaito(1), "4,560");
  EXPECT_EQ(s.UmaRen(5), " 9-12");
  EXPECT_EQ(s.UmaHaito(5), "123,450");
  for (int i = 1; i <= 6; ++i) {
    EXPECT_EQ(s.WideRen(i), "");
    EXPECT_EQ(s.WideHaito(i), "");
  }

  PatSeiValues v;
  v.header = raceHeader();
  v.racemei = "皐月賞";
  v.finishers = {{1, 5, "", "同着"}, {}, {}, {}, {5, 9, "", ""}};
  v.tan = {{5, 350}, {7, 420}};
  v.fuk = {{5, 150}};
  v.wakRen = {{3, 4, 1230}};
  v.umaRen = {{5, 7, 4560}, {}, {}, {}, {9, 12, 123450}};
  std::string w = writePatSei(v, PatEdition::Pat95);
  ASSERT_EQ(w.size(), 576u);
  pSei95 fromWriter;
  fromWriter.readRecord(w);
  for (int i = 1; i <= 5; ++i) {
    // Quinella slots 2 to 4 were left empty, so they read as five blanks with an empty payout.
    EXPECT_EQ(fromWriter.UmaRen(i), i == 1 || i == 5 ? s.UmaRen(i) : "     ") << i;
    EXPECT_EQ(fromWriter.UmaHaito(i), i == 1 || i == 5 ? s.UmaHaito(i) : "") << i;
  }
  // The header and the payout bytes from 374 to 489 must match the hand record exactly.
  EXPECT_EQ(w.substr(0, 90), r.substr(0, 90));
  EXPECT_EQ(w.substr(374, 116), r.substr(374, 116));
}

TEST(PatSei, IndexesOutsideTheEditionTablesGiveEmptyTexts) {
  for (PatEdition e : {PatEdition::Pat98, PatEdition::Pat95}) {
    pSei s = makePatSei(e);
    s.readRecord(writePatSei(deadHeatResult(), e));
    for (int i : {0, -3}) {
      EXPECT_EQ(s.Kakutei(i), "");
      EXPECT_EQ(s.Tan(i), "");
      EXPECT_EQ(s.UmaRen(i), "");
    }
    // Each table ends at its own count. Three win slots, five place slots and three bracket slots
    // are the limits tested here.
    EXPECT_EQ(s.Kakutei(s.finisherCount() + 1), "");
    EXPECT_EQ(s.Tan(4), "");
    EXPECT_EQ(s.Fuk(6), "");
    EXPECT_EQ(s.WakRen(4), "");
    EXPECT_EQ(s.UmaRen(s.umaRenCount() + 1), "");
    EXPECT_EQ(s.WideRen(s.wideCount() + 1), "");
    EXPECT_EQ(s.Fuk(3), "12");
  }
  EXPECT_EQ(makePatSei(0).recordLength(), 714u);
  EXPECT_EQ(makePatSei(1).recordLength(), 576u);
}

TEST(PatSei, MissingFileLeavesTheReaderEmpty) {
  ScratchDir dir;
  pSei s = makePatSei(0);
  EXPECT_FALSE(s.Pat_Sei(dir / "Ks-5223B.jra"));
  EXPECT_FALSE(s.loaded());
  EXPECT_EQ(s.TanHaito(1), "");
  // The written name differs in case from the opened one, and it carries this race's file name,
  // 5223B.
  ASSERT_EQ(writePatFile(dir.path(), "KS-5223b.jra", writePatSei(deadHeatResult(), PatEdition::Pat98)), "");
  EXPECT_TRUE(s.Pat_Sei(dir / "Ks-5223B.jra"));
  EXPECT_EQ(s.TanHaito(1), "350");
}

TEST(PatTkg, HandBuiltRecordGivesWeightsChangesAndSigns) {
  // 270 bytes. The start time is at 22, the distance at 26, the name at 30, the conditions at 58
  // and the field size at 86. Runners take 10-byte entries from 88, with the sign code at +8.
  std::string r = blankRecord(270);
  placeRaceHeader(r);
  place(r, 22, "1540");
  place(r, 26, "2000");
  place(r, 30, pattest::kSatsuki);
  place(r, 58, pattest::kSakura);
  place(r, 86, " 6");
  place(r, 88, " 10470 41 ");
  place(r, 98, " 20512122 ");
  place(r, 108, " 30480  3 ");
  place(r, 118, " 40466  7 ");
  place(r, 128, " 50   ");
  place(r, 134, "  6 ");  // code 6: no sign
  place(r, 138, " 60452  9 ");
  pTkg t;
  t.readRecord(r);
  EXPECT_EQ(t.Tosu(), " 6");
  EXPECT_EQ(t.Kyori(), "2000");
  EXPECT_EQ(t.StartTime(), "15:40");
  EXPECT_EQ(t.RaceCaption(), "皐月賞 サクラ");
  struct Row {
    int i;
    const char *uma, *batai, *zogen, *sign;
  };
  // Sign code 1 gives +, 2 gives - and 7 gives 初, while codes 3 and 6 give no sign. Entry 5 has a
  // blank weight.
  const Row rows[] = {{1, " 1", "470", "4", "+"}, {2, " 2", "512", "12", "-"}, {3, " 3", "480", "", ""},
                      {4, " 4", "466", "", "初"}, {5, " 5", "   ", "", ""},    {6, " 6", "452", "", ""}};
  for (const Row& row : rows) {
    EXPECT_EQ(t.Uma(row.i), row.uma) << row.i;
    EXPECT_EQ(t.Batai(row.i), row.batai) << row.i;
    EXPECT_EQ(t.Zogen(row.i), row.zogen) << row.i;
    EXPECT_EQ(t.PlsMns(row.i), row.sign) << row.i;
  }
  for (int i : {0, 19}) {
    EXPECT_EQ(t.Uma(i), "");
    EXPECT_EQ(t.PlsMns(i), "");
  }

  PatTkgValues v;
  v.header = raceHeader();
  v.startHour = 15;
  v.startMinute = 40;
  v.kyori = 2000;
  v.racemei = "皐月賞";
  v.joken = "サクラ";
  v.tosu = 6;
  // Each runner is horse, weight, change and sign code, matching the rows above.
  v.runners = {{1, 470, 4, 1}, {2, 512, 12, 2}, {3, 480, 0, 3}, {4, 466, 0, 7}, {5, 0, 0, 6}, {6, 452, 0, 9}};
  std::string w = writePatTkg(v);
  // Entry 5 and 6 of the hand record differ from the writer only in bytes not read.
  pTkg fromWriter;
  fromWriter.readRecord(w);
  for (const Row& row : rows) {
    EXPECT_EQ(fromWriter.Batai(row.i), row.batai) << row.i;
    EXPECT_EQ(fromWriter.Zogen(row.i), row.zogen) << row.i;
    EXPECT_EQ(fromWriter.PlsMns(row.i), row.sign) << row.i;
  }
  // The first 128 bytes, everything before entry 5, must match byte for byte.
  EXPECT_EQ(w.substr(0, 128), r.substr(0, 128));
}

TEST(PatTkg, SignCodesAreReadAsNumbers) {
  // Any code other than 1, 2 or 7 gives no sign, including a blank, a letter and 0.
  const std::pair<char, const char*> codes[] = {{'1', "+"},  {'2', "-"}, {'3', ""}, {'6', ""},
                                                {'7', "初"}, {' ', ""},  {'x', ""}, {'0', ""}};
  for (auto [code, sign] : codes) {
    // A record written from default values, with only entry 1's code byte replaced.
    std::string r = writePatTkg({});
    r[88 + 8] = code;
    pTkg t;
    t.readRecord(r);
    EXPECT_EQ(t.PlsMns(1), sign) << code;
  }
}

}  // namespace
}  // namespace sv
