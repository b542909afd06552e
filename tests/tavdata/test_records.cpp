// Race card header, entry and odds records over byte-built fixtures.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "support/TempPath.h"
#include "tavdata/records/RecordFile.h"
#include "tavdata/records/tavDen1.h"
#include "tavdata/records/tavDen2.h"
#include "tavdata/records/tavOdds.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

// Puts CP932 bytes (given as UTF-8 text) at a byte offset of a record.
void put(std::string& rec, std::size_t offset, std::string_view utf8) {
  const std::string bytes = utf8ToCp932(utf8);
  // The replaced span equals the new byte count, so the record length stays fixed when the field
  // fits.
  rec.replace(offset, bytes.size(), bytes);
}

// A full 779-byte header record of spaces; each put writes one field at its byte offset, and the
// expectations of the next test show how each field reads back.
std::string den1Fixture() {
  std::string r(779, ' ');
  put(r, 0, "04");
  put(r, 2, "2002");
  put(r, 6, "01");
  put(r, 8, "02");
  put(r, 10, "11");
  put(r, 12, "20020105");
  put(r, 20, "01");
  put(r, 22, "1");
  put(r, 23, "1");
  put(r, 24, "0");
  put(r, 25, "001");
  // A name of double-byte characters whose second bytes are 0x5C (ソ, 表),
  // directly followed by the short name: the fields after it must not shift.
  put(r, 28, "ソ表ステークス");
  put(r, 58, "ソ表Ｓ");
  put(r, 72, " ");
  put(r, 73, "01");
  put(r, 93, "04");
  put(r, 97, "3");
  put(r, 98, "3");
  put(r, 99, "05000");
  put(r, 104, "1");
  put(r, 105, "1");
  put(r, 106, "0");
  put(r, 107, "2");
  put(r, 108, "0900");
  // Course record block at 113, distance block at 166, race block at 221.
  put(r, 113, "20011201");
  // "1332" comes back unchanged as the course record time.
  put(r, 121, "1332");
  put(r, 125, "ソルヴァレコード");
  // Three digits with one implied decimal: "570" reads as 57.0.
  put(r, 155, "570");
  // Twelve bytes go into the field that ends where the next block starts at 166. The date written
  // there next overwrites the tail, so the jockey reads back as "表川騎手", and the order of these two
  // writes matters.
  put(r, 158, "表川騎手長い");
  put(r, 166, "19990505");
  put(r, 208, "550");
  put(r, 219, "05");
  put(r, 233, "ハヤテノオー");
  put(r, 274, "00");
  // Prize fields are nine bytes each from 276 up to 321. "005100000" reads as "   510" and
  // "123456789" as "12,345", so the last four digits are dropped rather than rounded, and the text
  // is right-aligned in six columns.
  put(r, 276, "005100000");
  put(r, 285, "123456789");
  // 321 is just past the fifth prize field, which is why Syokin(6) comes back empty.
  put(r, 321, "000000001");
  put(r, 330, "1");
  put(r, 331, "15:25");
  put(r, 336, "16");
  put(r, 338, "01");
  put(r, 340, "0130");
  put(r, 344, "0140");
  put(r, 348, "2");
  put(r, 349, "20020103");
  // Runner slots are ten bytes each from 497: bracket, two-digit number, then the seven-character
  // code at 500, so runner 16 starts at 497 + 150. Slot 29 would start at 777, where the line text
  // ends.
  put(r, 497, "101");
  put(r, 500, "9912345");
  put(r, 497 + 10 * 15, "816");
  put(r, 500 + 10 * 15, "9854321");
  return r;
}

}  // namespace

TEST(tavDen1, MembersOfOneHeaderRecord) {
  const std::string rec = den1Fixture();
  // The race name really holds 0x5C second bytes.
  ASSERT_EQ(rec.substr(28, 4), std::string("\x83\x5C\x95\x5C"));
  const tavDen1 d(rec);
  // Pairs of actual and expected text, checked in one loop so that each failure names its case
  // index.
  const std::pair<std::string, std::string> cases[] = {
      {d.BabaCode(), "04"},
      {d.Baba(), "東京"},
      {d.BabaCodeJra(), "5"},
      {d.BabaNo(), "5"},
      {d.Kaiji(), "1"},
      {d.Nichi(), "2"},
      {d.RaceNo(), "11"},
      {d.Year(), "2002"},
      {d.Month(), "01"},
      {d.Day(), "05"},
      {d.Week(), "土"},
      {d.Tokubetu(), "特別　"},
      {d.HeichiJump(), "0"},
      {d.Kai(), "001"},
      {d.RaceName(), "ソ表ステークス"},
      {d.RaceNameRyaku(), "ソ表Ｓ"},
      {d.Grade(), "  "},
      {d.Juryo(), "馬齢"},
      {d.JokenFuka(), "(混)"},
      {d.JokenAgeKind(), "サラ３歳以上"},
      {d.JokenAge(), "３歳以上"},
      {d.ClassNews(), "500万"},
      {d.Class(), "500万"},
      {d.SibaDirt(), "芝"},
      {d.RightLeft(), "左　"},
      {d.UchiSoto(), "内"},
      {d.Couse(), "C "},
      {d.Kyori(), " 900"},
      {d.CouseRecDate(), "2001/12/01"},
      {d.CouseRecTime(), "1332"},
      {d.CouseRecBamei(), "ソルヴァレコード              "},
      {d.CouseRecKinryo(), "57.0"},
      {d.CouseRecKisi(), "表川騎手"},
      {d.KyoriRecDate(), "1999/05/05"},
      {d.KyoriRecKinryo(), "55.0"},
      {d.KyoriRecBa(), "05"},
      {d.RaceRecBamei(), "ハヤテノオー                  "},
      {d.RaceRecBa(), "京都"},
      {d.Syokin(1), "   510"},
      {d.Syokin(2), "12,345"},
      {d.Syokin(6), ""},
      {d.FukaSyokin(), "000000001"},
      {d.MaeuriCode(), "1"},
      {d.Maeuri(), "前売"},
      {d.StartTime(), "15:25"},
      {d.Tosu(), "16"},
      {d.Torikesi(), "01"},
      {d.YosoTime(1), "0130"},
      {d.YosoTime(2), "0140"},
      {d.Pace(), "S"},
      {d.MakeYear() + d.MakeMonth() + d.MakeDay(), "20020103"},
      {d.Wak(1) + "|" + d.Uma(1) + "|" + d.UmaCode(1), "1|01|9912345"},
      {d.Wak(16) + "|" + d.Uma(16) + "|" + d.UmaCode(16), "8|16|9854321"},
      {d.Uma(29), ""},
      {d.JraDate(), "2002/01/05"},
      {d.DateLabel(), "20020105"},
      {d.JraBabaDate(), "東京20020105"},
      {d.BetName(), "02年01月05日"},
      {d.Caption(), "東京 02年 01月 05日 1回 2日"},
      {d.Label(), "ソ表ステークス 500万 芝  900"},
      {d.Record(), "1332　ｿﾙｳﾞｧﾚｺｰﾄﾞ               57.0 表川騎手"},
      {d.PatFile(), "52B.jra"},
      {d.PatFileSei(), "5212B.jra"},
      {d.PatBackUp(), "東京２日11"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  EXPECT_EQ(d.LuckeyNumber(), 0);
}

TEST(tavDen1, GradeReplacesClassAndHexNamesAboveNine) {
  std::string rec = den1Fixture();
  put(rec, 0, "03");  // 小倉
  put(rec, 8, "10");
  put(rec, 10, "12");
  // Grade "0" replaces the class text in Class() while ClassNews() keeps "500万".
  put(rec, 72, "0");
  const tavDen1 d(rec);
  EXPECT_EQ(d.Class(), "G1");
  EXPECT_EQ(d.ClassNews(), "500万");
  // Racecourse, day 10 and race 12 each take one hex digit in the file name, giving "AAC"; the
  // backup label shows the day as the full-width "Ａ".
  EXPECT_EQ(d.PatFile(), "AAC.jra");
  EXPECT_EQ(d.PatBackUp(), "小倉Ａ日12");
  put(rec, 10, "01");
  // The leading zero of "01" is dropped.
  EXPECT_EQ(tavDen1(rec).RaceNo(), "1");
}

TEST(tavDen1, ReadPastTheEndLeavesNotLoaded) {
  const fs::path dir = svtest::freshTempFolder("den1_read");
  const std::string path = (dir / "東京20020105.de1").string();
  std::string first = den1Fixture(), second = den1Fixture();
  put(second, 10, "12");
  // Each fixture is exactly 779 bytes, so the second record starts at byte 779 with no separator.
  std::ofstream(path, std::ios::binary) << first << second;

  tavDen1 d;
  // Record numbers start at 1.
  EXPECT_TRUE(d.Den_Read(path, 2));
  EXPECT_EQ(d.RaceNo(), "12");
  EXPECT_FALSE(d.Den_Read(path, 3));  // past the end: not loaded, old record kept
  EXPECT_EQ(d.RaceNo(), "12");
  // Record 0 is refused like one past the end.
  EXPECT_FALSE(d.Den_Read(path, 0));
  EXPECT_FALSE(d.Den_Read((dir / "missing.de1").string(), 1));
  EXPECT_TRUE(d.Den_Read(path, 1));
  EXPECT_EQ(d.RaceNo(), "11");
}

namespace {

std::string den2Fixture() {
  std::string r(743, ' ');
  // The 20-byte prefix follows the header layout, so Baba, Kaiji, Nichi, RaceNo and Week read back
  // as they would from a header record.
  put(r, 0, "05200201021120020106");
  put(r, 20, "02");
  put(r, 22, "3");
  put(r, 23, "05");
  put(r, 25, "9912345");
  put(r, 32, "ソニックボーイ");  // double-byte name, half-width on output
  put(r, 62, "22");
  put(r, 64, "1");
  put(r, 65, "04");
  put(r, 67, "100185");
  put(r, 107, "㈱ソルヴァＨＤ");
  put(r, 147, "1");
  // "575" reads as 57.5; weights ending in zero are checked in the next test.
  put(r, 148, "575");
  put(r, 151, "01009");
  put(r, 156, "十和田　和也");
  put(r, 188, "十和田");
  put(r, 196, "2");
  put(r, 197, "51");
  put(r, 199, "00000");
  put(r, 204, "3");
  put(r, 205, "1");
  put(r, 206, "02007");
  put(r, 211, "表　武志");
  put(r, 243, "表");
  put(r, 251, "50");
  put(r, 253, "1");
  put(r, 254, "0");
  // Workout 1 only: final workout, furlong slots "66.5", blank, "－", "52.0".
  const std::size_t w = 255;
  put(r, w, "1");
  put(r, w + 1, "ﾙｰﾍﾞﾝ騎手");
  put(r, w + 9, "20011230");
  put(r, w + 17, "美浦南");
  put(r, w + 23, "W ");
  put(r, w + 25, "0 ");
  // Six furlong slots of six bytes start at w + 27. ChokyoHaron(1) joins only the four holding
  // times and drops the blank slot at w + 33 and the "－" at w + 39.
  put(r, w + 27, "  66.5");
  put(r, w + 39, "    －");
  put(r, w + 45, "  52.0");
  put(r, w + 51, "  38.1");
  put(r, w + 57, "  12.9");
  put(r, w + 69, "3");
  // Reads back as its first three characters, "強目一".
  put(r, w + 70, "強目一杯");
  put(r, w + 117 + 76, "4");      // trend code of workout 2
  put(r, w + 2 * 117 + 76, "2");  // trend code of workout 3
  put(r, 606, "0");
  put(r, 607, "動き軽快①ｼﾏｲ一杯");
  put(r, 693, "20020104");
  put(r, 701, "1998");
  put(r, 705, "825");
  return r;
}

}  // namespace

TEST(tavDen2, MembersOfOneEntryRecord) {
  const tavDen2 e(den2Fixture());
  const std::pair<std::string, std::string> cases[] = {
      {e.Baba(), "中山"},
      {e.Kaiji(), "1"},
      {e.Nichi(), "2"},
      {e.RaceNo(), "11"},
      {e.Week(), "日"},
      {e.Wak(), "3"},
      {e.Uma(), "05"},
      {e.UmaCode(), "9912345"},
      {e.Bamei(), "ｿﾆｯｸﾎﾞｰｲ                "},
      {e.Kigo(), "L"},
      {e.KigoBlood(), "(外)"},
      {e.Sex(), "牝"},
      {e.Age(), "4"},
      {e.Banusi(), "㈱ソルヴァＨＤ"},
      {e.Blinker(), "B"},
      {e.Kinryo(), "57.5"},
      {e.KisiCode(), "01009"},
      {e.KisiFullName(), "十和田　和也"},
      {e.Kisi(), "十和田"},
      {e.KisiEastWeat(), "東"},
      {e.KisiSyozokuBa(), "美南"},
      {e.KisiSyozokuKyusya(), "00000"},
      {e.KisiMinarai(), "▲"},
      {e.KisiNorikawari(), "*"},
      {e.Chok(), "表　武志"},
      {e.ChokRyaku(), "表"},
      {e.ChokSyozok(), "栗東"},
      {e.ChokBetu(), "栗"},
      {e.Yosou(), "◎"},
      {e.ChokyoOikiri(1), "追切り"},
      {e.ChokyoKisi(1), "ﾙｰﾍﾞ"},
      {e.ChokyoDate(1), "01/12/30"},
      {e.ChokyoDate(2), ""},
      {e.ChokyoBasyo(1), "美浦南"},
      {e.ChokyoCorse(1), "W"},
      {e.ChokyoBajotai(1), "0"},
      {e.ChokyoIchi(1), "３分目"},
      {e.ChokyoAshiIro(1), "強目一"},
      {e.ChokyoHaron(1), "  66.5-  52.0-  38.1-  12.9"},
      {e.ChokyoHaron(2), ""},
      {e.ChokyoZenkai(), "美浦南0 W ﾙｰﾍﾞ 強目一   38.1-  12.9-      "},
      {e.ChokyoYajirushi(), "良化平行"},
      {e.ChokyoText(), "動き軽快①ｼﾏｲ一杯" + std::string(86 - 17, ' ')},
      {e.BirthYear(), "1998"},
      {e.Rathing(), "82.5"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(cases[i].first, cases[i].second) << "case " << i;
  // One workout is counted; only the first block holds a date.
  EXPECT_EQ(e.Chokyo(), 1);
}

TEST(tavDen2, WeightAgeRatingAndWorkoutEdges) {
  struct Case {
    const char* kinryo;
    const char* want;
  } kinryo[] = {{"560", "56"}, {"575", "57.5"}, {"550", "55"}};
  for (auto c : kinryo) {
    std::string r = den2Fixture();
    put(r, 148, c.kinryo);
    EXPECT_EQ(tavDen2(r).Kinryo(), c.want);
  }
  std::string r = den2Fixture();
  put(r, 65, "10");
  // A blank rating field gives an empty string.
  put(r, 705, "   ");
  // Changing the first byte of workout 1 from "1" to "2" loses the "追切り" mark, and a year written
  // into the date of workout 2 raises the count to two.
  put(r, 255, "2");
  put(r, 255 + 117 + 9, "2001");
  EXPECT_EQ(tavDen2(r).Age(), "10");
  EXPECT_EQ(tavDen2(r).Rathing(), "");
  EXPECT_EQ(tavDen2(r).ChokyoOikiri(1), "");
  EXPECT_EQ(tavDen2(r).Chokyo(), 2);
  // There are only three workout blocks, so workout 4 is empty.
  EXPECT_EQ(tavDen2(r).ChokyoOikiri(4), "");
}

namespace {

// An odds record with the given win entries (5 bytes each) for runners 1..n.
std::string oddsFixture(const std::vector<std::string>& win) {
  // 1504 bytes: 18 win entries of 5 bytes from 161, then 36 bracket pairs of 5 bytes from 251,
  // then 153 runner pairs of 7 bytes from 431, ending at 1502 with two spare bytes. 36 = 8 × 9 / 2
  // counts same-bracket pairs, and 153 = 18 × 17 / 2.
  std::string r(1504, ' ');
  put(r, 0, "04200201021120020105");
  put(r, 20, "01");
  put(r, 99, "05000");
  put(r, 105, "0945");
  // Runner count, zero-padded to two digits at 109.
  put(r, 109, win.size() < 10 ? "0" + std::to_string(win.size()) : std::to_string(win.size()));
  // Slots beyond the given runners are marked "-".
  for (int i = 0; i < 18; ++i) put(r, 161 + 5 * i, i < static_cast<int>(win.size()) ? win[i] : "-    ");
  for (int i = 0; i < 36; ++i) put(r, 251 + 5 * i, "-    ");
  for (int i = 0; i < 153; ++i) put(r, 431 + 7 * i, "-      ");
  return r;
}

}  // namespace

TEST(tavOdds, OddsTextsOfWinPlaceBracketQuinellaAndWide) {
  struct WinCase {
    const char* entry;
    const char* tan;
    const char* fuk;
  } wins[] = {
      {"00123", "  12.3", "   1.2"},
      {"00045", "   4.5", "   1.4"},
      {"*    ", "  50.0", "  10.0"},
      {"  *  ", "  50.0", "  10.0"},
      {"-    ", "      ", "      "},
      {"01234", " 123.4", "  12.3"},  // 100.0 and more keep their digits in the place value
      {"10000", "1000.0", " 100.0"},  // never 0.0
      {"00010", "   1.0", "   1.1"},
  };
  // Win entries carry one implied decimal, so "00123" is 12.3. Each case reads runner 1's win and
  // place texts.
  for (const auto& c : wins) {
    const tavOdds o(oddsFixture({c.entry, "00100"}));
    EXPECT_EQ(o.Tan(1), c.tan) << c.entry;
    EXPECT_EQ(o.FukL(1), c.fuk) << c.entry;
  }

  std::string r = oddsFixture({"00123", "00456"});
  // Pair indexes start at 1, so slot idx sits at 251 + 5 × (idx − 1).
  put(r, 251 + 5 * (WakPairIndex(3, 5) - 1), "00789");
  // "*" in a bracket slot reads as 100.0, whereas "*" in a win slot reads as 50.0.
  put(r, 251, "*    ");
  // Seven-digit pair entries also carry one decimal: "0001234" is 123.4, with wide odds 23.4.
  put(r, 431, "0001234");                                   // pair 1-2
  put(r, 431 + 7 * (UmaPairIndex18(1, 3) - 1), "*      ");  // pair 1-3
  put(r, 431 + 7 * (UmaPairIndex18(17, 18) - 1), "0123456");
  const tavOdds o(r);
  EXPECT_EQ(o.WakOdds(WakPairIndex(3, 5)), "  78.9");
  EXPECT_EQ(o.WakOdds(1), " 100.0");
  EXPECT_EQ(o.WakOdds(2), "      ");
  EXPECT_EQ(o.UmaOdds(1), " 123.4");
  EXPECT_EQ(o.WideL(1), "  23.4");
  EXPECT_EQ(o.UmaOdds(UmaPairIndex18(1, 3)), "1000.0");
  EXPECT_EQ(o.WideL(UmaPairIndex18(1, 3)), " 100.0");
  EXPECT_EQ(o.UmaOdds(153), "12345.6");  // too wide for the column; marked "*" by the service
  EXPECT_EQ(o.UmaOdds(3), "      ");
  EXPECT_EQ(o.WideL(3), "      ");
  // Runner 0 and pair 154 lie outside the record and give empty strings.
  EXPECT_EQ(o.Tan(0), "");
  EXPECT_EQ(o.UmaOdds(154), "");
  // "0945" at 105 comes back as "09:45".
  EXPECT_EQ(o.StartTime(), "09:45");
  EXPECT_EQ(o.ClassNews(), "500万");
  EXPECT_EQ(o.Baba(), "東京");
  EXPECT_EQ(o.RaceNo(), "11");
}

TEST(tavOdds, PairLabels) {
  const tavOdds o(oddsFixture({"00123"}));
  EXPECT_EQ(o.WakRen(WakPairIndex(3, 5)), "3-5");
  EXPECT_EQ(o.WakBan1(WakPairIndex(3, 5)), "3");
  EXPECT_EQ(o.WakBan2(WakPairIndex(3, 5)), "5");
  // Slot 36 is the same-bracket pair 8-8.
  EXPECT_EQ(o.WakRen(36), "8-8");
  // Runner numbers are padded to two columns in pair labels.
  EXPECT_EQ(o.UmaRen(1), " 1- 2");
  EXPECT_EQ(o.UmaRen(153), "17-18");
  EXPECT_EQ(o.UmaBan1(UmaPairIndex18(3, 12)), " 3");
  EXPECT_EQ(o.UmaBan2(UmaPairIndex18(3, 12)), "12");
}

TEST(tavOdds, RanksShareTiesAndPutUnpricedRunnersLast) {
  struct Case {
    std::vector<std::string> win;
    std::vector<int> ninki;
  } cases[] = {
      {{"00025", "00040", "00025", "00101"}, {1, 3, 1, 4}},
      {{"00025", "-    ", "00040"}, {1, 3, 2}},  // the scratched runner after every priced one
      {{"-    ", "00040", "-    ", "00012"}, {3, 2, 3, 1}},
  };
  // Ties share a rank and the next rank skips, so win odds 2.5, 4.0, 2.5 and 10.1 rank 1, 3, 1, 4.
  // Unpriced runners all take one rank past the priced ones (3 when two are priced), and a runner
  // past the field gives 0.
  for (const auto& c : cases) {
    const tavOdds o(oddsFixture(c.win));
    ASSERT_EQ(o.CurTosu(), static_cast<int>(c.win.size()));
    for (std::size_t k = 0; k < c.win.size(); ++k)
      EXPECT_EQ(o.Ninki(static_cast<int>(k + 1)), c.ninki[k]) << "runner " << k + 1;
    EXPECT_EQ(o.Ninki(static_cast<int>(c.win.size()) + 1), 0);
  }
  // Place ranks from the place texts: 12.3 and 12.5 both give 1.2.
  const tavOdds o(oddsFixture({"00123", "00125", "00350", "-    "}));
  EXPECT_EQ(o.NinkiFuk(1), 1);
  EXPECT_EQ(o.NinkiFuk(2), 1);
  EXPECT_EQ(o.NinkiFuk(3), 3);
  // The unpriced fourth runner ranks after the three priced ones.
  EXPECT_EQ(o.NinkiFuk(4), 4);
}

TEST(tavOdds, QuinellaFlagFollowsFieldSize) {
  // Eight priced runners leave the flag off and nine set it. Scratching either the last or the
  // eighth of nine clears it again, so the count of priced runners decides, not which slot is
  // empty.
  std::vector<std::string> eight(8, "00100"), nine(9, "00100");
  EXPECT_FALSE(tavOdds(oddsFixture(eight)).UmaFile());
  EXPECT_TRUE(tavOdds(oddsFixture(nine)).UmaFile());
  nine[8] = "-    ";
  EXPECT_FALSE(tavOdds(oddsFixture(nine)).UmaFile());
  nine[8] = "00100";
  nine[7] = "-    ";
  EXPECT_FALSE(tavOdds(oddsFixture(nine)).UmaFile());
}

TEST(tavOdds, ReadRunsConvOddsAndPastTheEndIsNotLoaded) {
  const fs::path dir = svtest::freshTempFolder("ods_read");
  const std::string path = (dir / "東京20020105.ods").string();
  // Two records back to back; the second has three runners.
  std::ofstream(path, std::ios::binary)
      << oddsFixture({"00030", "00020"}) << oddsFixture({"00050", "00020", "00010"});
  tavOdds o;
  EXPECT_TRUE(o.Tav_Odds(path, 2));
  EXPECT_EQ(o.CurTosu(), 3);
  // Runner 3's "00010" (1.0) is the lowest price, so it ranks first.
  EXPECT_EQ(o.Ninki(3), 1);
  // Runner 1's "00050" is kept as "   5.0".
  EXPECT_EQ(o.KeptTan(1), "   5.0");
  EXPECT_FALSE(o.Tav_Odds(path, 3));
  // A failed read leaves the last loaded record in place.
  EXPECT_EQ(o.CurTosu(), 3);
  EXPECT_FALSE(o.Tav_Odds((dir / "none.ods").string(), 1));
}

TEST(RecordFile, CountRoundsToNearestAndAShortLastRecordIsRead) {
  const fs::path dir = svtest::freshTempFolder("record_file");
  // The count rounds the byte size to the nearest whole record: 779 × 12 + 389 stays at 12 and one
  // byte more gives 13; 300 bytes give 0 and 400 give 1.
  const struct {
    std::size_t bytes;
    long long count;
  } cases[] = {{0, 0},   {779, 1}, {779 * 12, 12}, {779 * 12 + 389, 12}, {779 * 12 + 390, 13},
               {300, 0}, {400, 1}};
  for (const auto& c : cases) {
    const std::string path = (dir / ("f" + std::to_string(c.bytes))).string();
    std::ofstream(path, std::ios::binary) << std::string(c.bytes, 'x');
    EXPECT_EQ(fixedRecordCount(path, 779), c.count) << c.bytes;
  }
  const std::string path = (dir / "short").string();
  // 779 + 3 bytes: the second record is only "bcd" and is still returned.
  std::ofstream(path, std::ios::binary) << std::string(779, 'a') << "bcd";
  EXPECT_EQ(readFixedRecord(path, 779, 2), std::optional<std::string>("bcd"));
  EXPECT_EQ(readFixedRecord(path, 779, 3), std::nullopt);
  // A missing file counts as zero records.
  EXPECT_EQ(fixedRecordCount((dir / "missing").string(), 779), 0);
}

TEST(RecordText, ThousandsOfTheExtremes) {
  // The fuzzer reached the smallest long long through a rounded amount.
  EXPECT_EQ(sv::rec::thousands(LLONG_MIN), "-9,223,372,036,854,775,808");
  EXPECT_EQ(sv::rec::thousands(LLONG_MAX), "9,223,372,036,854,775,807");
  EXPECT_EQ(sv::rec::thousands(-1234), "-1,234");
}
