// Win/place/bracket and quinella/wide odds files of both PAT editions.
#include <gtest/gtest.h>

#include "PatTestUtil.h"
#include "core/Shared.h"
#include "pat/files/PatOddsFiles.h"
#include "pat/writers/PatWriters.h"

namespace sv {
namespace {

using pattest::blankRecord;
using pattest::place;
using pattest::ScratchDir;

// Shared header values. They match the bytes the hand-built records place: 2002-03-02, 東京, meeting
// 2 day 3, race 11, odds at 15:05.
PatOddsHeaderValues header(int tosu) {
  PatOddsHeaderValues h;
  h.year = 2002;
  h.month = 3;
  h.day = 2;
  h.baba = "東京";
  h.kaiji = 2;
  h.nichi = 3;
  h.race = 11;
  h.hour = 15;
  h.minute = 5;
  h.racemei = "皐月賞";
  h.joken = "サクラ";
  h.tosu = tosu;
  return h;
}

// Win odds only; place odds follow them, so both rank the same way.
PatWakValues wakWithTan(const std::vector<std::optional<double>>& tan) {
  // Place odds are tan/3 low and tan high. A scratched runner (nullopt) stays nullopt in all
  // three, and the field size is the vector's length.
  PatWakValues v;
  v.header = header(static_cast<int>(tan.size()));
  for (auto t : tan) v.runners.push_back({t, t ? std::optional<double>(*t / 3) : std::nullopt, t});
  return v;
}

// Reads one record from the bytes, with no file involved.
pWak readWak(const std::string& bytes) {
  pWak w;
  w.readRecord(bytes);
  return w;
}

// The win file laid out byte by byte: three runners (horse 3 scratched) and two bracket odds.
std::string handWakRecord() {
  // 828 bytes. Header fields lie before byte 140 and the field size is at 140. Runners take 18
  // bytes each from 142, a two-byte number followed by three 5-byte odds. The bracket table starts
  // at 466 with 10 bytes per pair.
  std::string r = blankRecord(828);
  place(r, 0, "20020302");
  place(r, 28, pattest::kTokyo);
  place(r, 36, "02");
  place(r, 38, "03");
  place(r, 40, "11");
  place(r, 44, "15");
  place(r, 46, "05");
  place(r, 48, pattest::kSatsuki);
  place(r, 76, pattest::kSakura);
  place(r, 140, " 3");
  place(r, 142 + 1, " 1  3.5  1.2  3.5");
  place(r, 142 + 18 + 1, " 2 12.0  4.0 12.0");
  place(r, 142 + 36 + 1, " 3");
  // A scratched runner's three odds slots start at +3, +8 and +13.
  place(r, 142 + 36 + 3, pattest::kTorikeshi);
  place(r, 142 + 36 + 8, pattest::kTorikeshi);
  place(r, 142 + 36 + 13, pattest::kTorikeshi);
  // Pairs with a ≤ b over brackets 1 to 8 give 36 slots in the order 1-1, 1-2, …, 1-8, 2-2. So k =
  // 1 is 1-2 and k = 8 is 2-2, with the label at +2 and the odds at +5.
  int k = 0;
  for (int a = 1; a <= 8; ++a)
    for (int b = a; b <= 8; ++b, ++k) {
      std::string pair = std::to_string(a) + "-" + std::to_string(b);
      place(r, 466 + 10 * k + 2, pair);
    }
  place(r, 466 + 10 * 1 + 5, " 24.5");  // 1-2
  place(r, 466 + 10 * 8 + 5, "123.4");  // 2-2
  return r;
}

TEST(PatWak, HandBuiltRecordReadsEveryMemberAndMatchesTheWriter) {
  const std::string hand = handWakRecord();
  pWak w = readWak(hand);
  EXPECT_TRUE(w.loaded());
  EXPECT_EQ(w.Year(), "2002");
  EXPECT_EQ(w.Month(), " 3");
  EXPECT_EQ(w.Day(), " 2");
  EXPECT_EQ(w.Kaiji(), "2");
  EXPECT_EQ(w.Nichi(), "3");
  EXPECT_EQ(w.RaceNo(), "11");
  EXPECT_EQ(w.Tosu(), " 3");
  EXPECT_EQ(w.Baba(), "東京");
  EXPECT_EQ(w.BabaNo(), "5");
  EXPECT_EQ(w.GetOddsTime(), "15:05");
  EXPECT_EQ(w.Racemei(), "皐月賞");
  EXPECT_EQ(w.Joken(), "サクラ");
  EXPECT_EQ(w.RaceCaption(), "皐月賞");
  EXPECT_EQ(w.DateFile(), "20020302");
  EXPECT_EQ(w.DateCaption(), "東京 02年  3月  2日 2回 3日");
  // The expected name is the BabaNo 5, the last year digit 2, meeting 2, day 3, and race 11
  // written in hex as B.
  EXPECT_EQ(w.SeiFile(), "5223B");
  EXPECT_EQ(w.UmaBan(2), " 2");
  // Odds come back six wide with a trailing space. A scratched runner's odds read as ﾄﾘｹｼ.
  EXPECT_EQ(w.Tan(1), "  3.5 ");
  EXPECT_EQ(w.FukL(1), "  1.2 ");
  EXPECT_EQ(w.FukH(2), " 12.0 ");
  EXPECT_EQ(w.Tan(3), "ﾄﾘｹｼ  ");
  EXPECT_EQ(w.WakBan1(2), "1");
  EXPECT_EQ(w.WakBan2(2), "2");
  // Bracket slots are 1-based, so slot 9 is k = 8, that is 2-2. WakPairIndex ignores order, so (2,
  // 1) lands on the slot of 1-2.
  EXPECT_EQ(w.WakRen(9), "2-2");
  EXPECT_EQ(w.WakOdds(WakPairIndex(2, 1)), " 24.5 ");
  EXPECT_EQ(w.WakOdds(WakPairIndex(2, 2)), "123.4 ");
  EXPECT_EQ(w.Ninki(1), 1);
  EXPECT_EQ(w.Ninki(2), 2);
  EXPECT_EQ(w.Ninki(3), 3);  // scratched: ranked last, at the field size
  EXPECT_FALSE(w.UmaFile());

  PatWakValues v;
  v.header = header(3);
  v.runners = {{3.5, 1.2, 3.5}, {12.0, 4.0, 12.0}, {std::nullopt, std::nullopt, std::nullopt}};
  // The writer's wakOdds uses the zero-based k: [1] is 1-2 and [8] is 2-2.
  v.wakOdds[1] = 24.5;
  v.wakOdds[8] = 123.4;
  EXPECT_EQ(writePatWak(v), hand);
}

TEST(PatWak, PopularityRanksHandleTiesAndScratchedRunners) {
  struct Case {
    std::vector<std::optional<double>> tan;
    std::vector<int> ranks;
  };
  // Equal odds share a rank, and a scratched runner always ranks at the field size. In the last
  // row, runner 1 ranks 3 while rank 2 goes unused.
  const Case cases[] = {
      {{2.0, 3.5, 3.5}, {1, 2, 2}},
      {{3.5, 2.0, 3.5}, {2, 1, 2}},
      {{5.0, 4.0, std::nullopt, 3.0, 30.0, 8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0},
       {3, 2, 12, 1, 11, 4, 5, 6, 7, 8, 9, 10}},
      {{std::nullopt, 1.5, 1.5}, {3, 1, 1}},
  };
  for (const Case& c : cases) {
    pWak w = readWak(writePatWak(wakWithTan(c.tan)));
    for (std::size_t j = 0; j < c.ranks.size(); ++j) {
      EXPECT_EQ(w.Ninki(static_cast<int>(j) + 1), c.ranks[j]) << "runner " << j + 1;
      EXPECT_EQ(w.NinkiFuk(static_cast<int>(j) + 1), c.ranks[j]) << "runner " << j + 1;
    }
    // One past the field gives rank 0.
    EXPECT_EQ(w.Ninki(static_cast<int>(c.ranks.size()) + 1), 0) << "beyond the field";
  }
}

TEST(PatWak, PlaceRanksFollowTheLowPlaceOdds) {
  PatWakValues v = wakWithTan({2.0, 3.0, 4.0});
  v.runners[0].fukL = 1.9;
  v.runners[1].fukL = 1.1;
  v.runners[2].fukL = 1.1;
  pWak w = readWak(writePatWak(v));
  // Low place odds of 1.1 twice share rank 1, so 1.9 ranks 3, not 2. The win rank comes from the
  // equal win odds and is unaffected.
  EXPECT_EQ(w.NinkiFuk(1), 3);
  EXPECT_EQ(w.NinkiFuk(2), 1);
  EXPECT_EQ(w.NinkiFuk(3), 1);
  EXPECT_EQ(w.Ninki(1), 1);
}

TEST(PatWak, QuinellaIsSoldFromNineStarters) {
  const std::optional<double> x;  // scratched
  struct Case {
    std::vector<std::optional<double>> tan;
    bool uma;
  };
  std::vector<std::optional<double>> eight(8, 5.0), nine(9, 5.0), ten(10, 5.0);
  auto with = [](std::vector<std::optional<double>> v, std::size_t k, std::optional<double> o) {
    v[k] = o;
    return v;
  };
  // Eight runners give no quinella file and nine do. Scratching runner 9 or 8 of nine removes it,
  // scratching runner 1 of nine does not, and ten with the last scratched keep it.
  const Case cases[] = {
      {eight, false},
      {nine, true},
      {with(nine, 8, x), false},
      {with(nine, 7, x), false},
      {with(nine, 0, x), true},
      {with(ten, 9, x), true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readWak(writePatWak(wakWithTan(c.tan))).UmaFile(), c.uma) << c.tan.size();
}

TEST(PatWak, FieldSizeAndIndexesOutsideTheTablesGiveEmptyMembers) {
  std::string bytes = writePatWak(wakWithTan({2.0, 3.0, 4.0}));
  // 99 is not a valid field size. tosuNumber gives 0 and there is no quinella file, but the raw
  // odds are still read.
  bytes.replace(140, 2, "99");  // a field size no race has
  pWak w = readWak(bytes);
  EXPECT_EQ(w.Tosu(), "99");
  EXPECT_EQ(w.tosuNumber(), 0);
  EXPECT_FALSE(w.UmaFile());
  // Runner indexes run from 1 to 18 and bracket slots from 1 to 36. Anything outside gives empty
  // text and rank 0.
  for (int i : {-1, 0, 19, 99}) {
    EXPECT_EQ(w.Tan(i), "") << i;
    EXPECT_EQ(w.FukL(i), "") << i;
    EXPECT_EQ(w.UmaBan(i), "") << i;
    EXPECT_EQ(w.Ninki(i), 0) << i;
    EXPECT_EQ(w.NinkiFuk(i), 0) << i;
  }
  for (int i : {0, 37}) {
    EXPECT_EQ(w.WakOdds(i), "");
    EXPECT_EQ(w.WakRen(i), "");
  }
  EXPECT_EQ(w.Ninki(1), 0);  // no ranks for a field the file cannot hold
  EXPECT_EQ(w.Tan(1), "  2.0 ");
}

TEST(PatWak, FilesAreFoundWithoutRegardToCaseAndShortFilesReadAsBlanks) {
  ScratchDir dir;
  std::string bytes = writePatWak(wakWithTan({2.0, 3.0}));
  // Only the first 200 bytes are written, under a lower-case name that differs from the one
  // opened.
  ASSERT_EQ(writePatFile(dir.path(), "zo-52b.jra", bytes.substr(0, 200)), "");
  pWak w;
  ASSERT_TRUE(w.Pat_Wak(dir / "Zo-52B.JRA"));
  EXPECT_TRUE(w.loaded());
  EXPECT_EQ(w.Tan(1), "  2.0 ");
  // Runner 4 is a valid index whose bytes lie past the end of the short file, so it reads as six
  // blanks rather than empty. Runner 2 still lies within the 200 bytes and ranks normally.
  EXPECT_EQ(w.Tan(4), "      ");  // past the end of the short file
  EXPECT_EQ(w.WakOdds(36), "      ");
  EXPECT_EQ(w.Ninki(2), 2);

  // A longer file: only its first record counts.
  ASSERT_EQ(writePatFile(dir.path(), "Zo-52D.jra", bytes + std::string(5000, 'x')), "");
  ASSERT_TRUE(w.Pat_Wak(dir / "Zo-52D.jra"));
  // Only the first 828 bytes are kept, whatever follows them.
  EXPECT_EQ(w.record(), bytes);

  // A failed open leaves the reader unloaded. Odds read as blanks, ranks as 0 and the race name as
  // empty.
  EXPECT_FALSE(w.Pat_Wak(dir / "Zo-52C.jra"));
  EXPECT_FALSE(w.loaded());
  EXPECT_EQ(w.Tan(1), "      ");
  EXPECT_EQ(w.Ninki(1), 0);
  EXPECT_EQ(w.Racemei(), "");
}

TEST(PatWak, CaptionFallsBackToConditionsAndSeiFileUsesHexRaceNumbers) {
  PatWakValues v = wakWithTan({2.0});
  v.header.racemei = "";
  v.header.joken = "３歳未勝利";
  v.header.baba = "小倉";
  v.header.race = 12;
  v.header.year = 1999;
  v.header.kaiji = 1;
  v.header.nichi = 8;
  pWak w = readWak(writePatWak(v));
  // With an empty race name the caption falls back to the conditions. The file name becomes A
  // (小倉), 9 (1999), 1, 8, and C for race 12.
  EXPECT_EQ(w.RaceCaption(), "３歳未勝利");
  EXPECT_EQ(w.BabaNo(), "A");
  EXPECT_EQ(w.SeiFile(), "A918C");
  EXPECT_EQ(w.DateFile(), "19990302");
}

TEST(PatWak, SeiFileTakesOnlyDigitsFromTheFile) {
  const std::string good = writePatWak(wakWithTan({2.0}));
  // Each bad pair puts non-digits into bytes the name takes digits from: the year's last digit at
  // 3, the meeting at 36 to 37, and the day at 38 to 39. Any one of them empties the name.
  const std::pair<std::size_t, const char*> bad[] = {{36, "0/"}, {38, ".."}, {2, "0\\"}, {36, "  "}};
  for (auto [offset, bytes] : bad) {
    std::string r = good;
    r.replace(offset, 2, bytes);
    EXPECT_EQ(readWak(r).SeiFile(), "") << bytes;
  }
  EXPECT_EQ(readWak(good).SeiFile(), "5223B");
}

PatUmaValues umaValues(int tosu) {
  PatUmaValues v;
  v.header = header(tosu);
  // n runners give n(n-1)/2 pairs. Pair k gets odds k, low wide k/2 and high wide k/2 + 0.3, so
  // pair 45 of ten runners reads 45.0, 22.5 and 22.8.
  int pairs = tosu * (tosu - 1) / 2;
  for (int k = 1; k <= pairs; ++k) v.pairs.push_back({k * 1.0, k * 0.5, k * 0.5 + 0.3});
  return v;
}

TEST(PatUma, PairsAreAddressedByTheFieldIndexInBothEditions) {
  for (PatEdition e : {PatEdition::Pat98, PatEdition::Pat95}) {
    pUma u = makePatUma(e);
    u.readRecord(writePatUma(umaValues(10), e));
    EXPECT_EQ(u.edition(), e);
    EXPECT_EQ(u.Race(), "11");
    EXPECT_EQ(u.Tosu(), "10");
    struct Pair {
      int a, b, index;
      const char *label, *odds, *wideL, *wideH;
    };
    const Pair pairs[] = {
        {1, 2, 1, " 1- 2", "   1.0", "   0.5", "   0.8"},
        {2, 1, 1, " 1- 2", "   1.0", "   0.5", "   0.8"},
        {2, 3, 10, " 2- 3", "  10.0", "   5.0", "   5.3"},
        {9, 10, 45, " 9-10", "  45.0", "  22.5", "  22.8"},
    };
    for (const Pair& p : pairs) {
      // The index ignores order and starts at 1. Horse 1 has nine partners, so 2-3 is 10 and 9-10
      // is the last, 45. Index 0 and 154, past 18 runners' 153 pairs, read as empty.
      int index = UmaPairIndex(p.a, p.b, 10);
      EXPECT_EQ(index, p.index);
      EXPECT_EQ(u.UmaRen(index), p.label);
      EXPECT_EQ(u.UmaOdds(index), p.odds);
      // Only the 98 edition has wide odds. The 95 reader gives empty text for them.
      EXPECT_EQ(u.WideL(index), e == PatEdition::Pat98 ? p.wideL : "");
      EXPECT_EQ(u.WideH(index), e == PatEdition::Pat98 ? p.wideH : "");
    }
    for (int i : {0, 154}) {
      EXPECT_EQ(u.UmaOdds(i), "");
      EXPECT_EQ(u.UmaRen(i), "");
    }
  }
}

TEST(PatUma, HandBuiltRecordsOfBothEditions) {
  // PAT98/95: pairs from offset 144, 25 bytes each.
  std::string r98 = blankRecord(3971);
  place(r98, 0, "20020302");
  place(r98, 28, pattest::kTokyo);
  place(r98, 36, "0203110000");
  place(r98, 44, "1505");
  place(r98, 48, pattest::kSatsuki);
  place(r98, 76, pattest::kSatsuki);
  place(r98, 140, " 3");
  place(r98, 144 + 2, " 1- 2   5.6   2.0   2.4");
  place(r98, 144 + 25 + 2, " 1- 3  12.3   4.0   4.5");
  place(r98, 144 + 50 + 2, " 2- 3");
  place(r98, 144 + 50 + 7, pattest::kTorikeshi);
  r98.replace(36, 10, "0203110015");  // bytes 42..43 are not read
  pUma98 u98;
  u98.readRecord(r98);
  EXPECT_EQ(u98.Kaiji(), "2");
  EXPECT_EQ(u98.Nichi(), "3");
  EXPECT_EQ(u98.Race(), "11");
  EXPECT_EQ(u98.GetOddsTime(), "15:05");
  EXPECT_EQ(u98.RaceCaption(), "皐月賞");  // conditions start with the race name
  EXPECT_EQ(u98.UmaOdds(2), "  12.3");
  EXPECT_EQ(u98.WideL(2), "   4.0");
  EXPECT_EQ(u98.WideH(2), "   4.5");
  EXPECT_EQ(u98.UmaOdds(3), "ﾄﾘｹｼ  ");

  // PAT95: pairs from offset 142, 12 bytes each, no wide odds.
  std::string r95 = blankRecord(1980);
  place(r95, 0, "20020302");
  place(r95, 28, pattest::kNakayama);
  place(r95, 40, " 9");
  place(r95, 48, pattest::kSatsuki);
  place(r95, 76, pattest::kSakura);
  place(r95, 140, "18");
  place(r95, 142 + 1, " 1- 2   5.6");
  // The 153rd and last pair of 18 runners starts at 142 + 12 * 152.
  place(r95, 142 + 12 * 152 + 1, "17-18 999.9");
  pUma95 u95;
  u95.readRecord(r95);
  EXPECT_EQ(u95.Baba(), "中山");
  EXPECT_EQ(u95.Race(), " 9");
  // The 95 caption joins the race name and the conditions with a space.
  EXPECT_EQ(u95.RaceCaption(), "皐月賞 サクラ");
  EXPECT_EQ(u95.UmaBan1(153), "17");
  EXPECT_EQ(u95.UmaBan2(153), "18");
  EXPECT_EQ(u95.UmaOdds(UmaPairIndex(18, 17, 18)), " 999.9");
  EXPECT_EQ(u95.WideL(1), "");

  // The writer puts the same fields at the same bytes.
  PatUmaValues v;
  v.header = header(18);
  v.header.baba = "中山";
  v.header.race = 9;
  v.header.hour = 0;
  v.header.minute = 0;
  // 18 runners have 153 pairs, and only the first and last get odds here.
  v.pairs.resize(153);
  v.pairs[0].umaOdds = 5.6;
  v.pairs[152].umaOdds = 999.9;
  const std::string w95 = writePatUma(v, PatEdition::Pat95);
  EXPECT_EQ(w95.size(), 1980u);
  // Compares the fields placed by hand, plus the record's last two bytes.
  for (auto [offset, width] : {std::pair<std::size_t, std::size_t>{0, 8},
                               {28, 4},
                               {48, 28},
                               {140, 2},
                               {143, 11},
                               {142 + 12 * 152 + 1, 11},
                               {1978, 2}})
    EXPECT_EQ(w95.substr(offset, width), r95.substr(offset, width)) << "offset " << offset;
}

TEST(PatUma, MissingFileAndEditionOfTheSetting) {
  ScratchDir dir;
  // Setting 1 picks the 95 edition with 1980-byte records, and setting 0 picks the 98 edition with
  // 3971 bytes.
  pUma u = makePatUma(1);
  EXPECT_EQ(u.edition(), PatEdition::Pat95);
  EXPECT_EQ(u.recordLength(), 1980u);
  EXPECT_EQ(makePatUma(0).recordLength(), 3971u);
  EXPECT_FALSE(u.Pat_Uma(dir / "Uo-52B.jra"));
  EXPECT_FALSE(u.loaded());
  ASSERT_EQ(writePatFile(dir.path(), "UO-52B.JRA", writePatUma(umaValues(9), PatEdition::Pat95)), "");
  // The file was written in upper case and is still found by its mixed-case name. Nine runners
  // have 36 pairs, so index 36 is the last and reads 36.0.
  EXPECT_TRUE(u.Pat_Uma(dir / "Uo-52B.jra"));
  EXPECT_EQ(u.UmaOdds(36), "  36.0");
}

}  // namespace
}  // namespace sv
