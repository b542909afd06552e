// Bet logs of both PAT editions, the log directory and the account files.
#include <gtest/gtest.h>

#include "PatTestUtil.h"
#include "core/Shared.h"
#include "pat/files/PatBetLog.h"
#include "pat/files/PatFileNames.h"
#include "pat/writers/PatWriters.h"

namespace sv {
namespace {

using pattest::blankRecord;
using pattest::place;
using pattest::ScratchDir;

// ---- layouts ----------------------------------------------------------------

std::string handLog(PatEdition e) {
  // Builds a log record by hand so that the reader and the writer are both checked against a
  // layout fixed in the test. Pat95 records are 1003 bytes and Pat98 records are 1009 bytes, and
  // both end in CR LF.
  const bool is95 = e == PatEdition::Pat95;
  std::string r = blankRecord(is95 ? 1003 : 1009);
  place(r, 0, "200203021005");
  place(r, 12, "0012");
  place(r, 16, "ABCDEF");
  // Entries are 19 bytes each from offset 22. The first two match the two entries of logValues
  // field for field, which the writer comparison at the end relies on.
  place(r, 22, "0011051110005001001");       // win on horse 5, Tokyo race 11, 1,000 yen, accepted
  place(r, 22 + 19, "0022100330305000211");  // bracket 3-5, Kokura race 3, advance sale, refused
  // Entries 3 to 50 are unused but still carry zeros at offsets 9 and 17 inside the entry. The
  // writer emits them too, or the byte comparison at the end would fail.
  for (int k = 2; k < 50; ++k) {
    place(r, 22 + 19 * k + 9, "0000");
    place(r, 22 + 19 * k + 17, "00");
  }
  // The 50 entries end at 22 + 19 × 50 = 972, so the Pat95 tail starts right there. Pat98 leaves
  // six more bytes before its tail at 978.
  const std::size_t tail = is95 ? 972 : 978;
  // The tail holds the fields read by LogBetKei (6 bytes), LogBetZan (3), LogZanKin (9) and
  // LogUketuke (8). These 26 bytes end three blanks before the CR LF in both editions, for example
  // 978 + 26 = 1004 against CR at 1007.
  place(r, tail, "000012");
  place(r, tail + 6, "048");
  place(r, tail + 9, "000012345");
  place(r, tail + 18, "12345678");
  return r;
}

// Writer input for the same record as handLog. Stakes and totals are counted in hundreds of yen,
// so stake 10 prints as 1,000 and stake 2 as 200.
PatLogValues logValues() {
  PatLogValues v;
  v.year = 2002;
  v.month = 3;
  v.day = 2;
  v.hour = 10;
  v.minute = 5;
  v.num = 12;
  v.bet = "ABCDEF";
  v.entries = {{'1', 5, 11, PatBetKind::Tan, 0, 5, 10, "01"},
               {'2', 10, 3, PatBetKind::WakRen, 3, 5, 2, "11"}};
  v.betKeiHundreds = 12;
  v.betZan = 48;
  v.zanKinHundreds = 12345;
  v.uketuke = "12345678";
  return v;
}

// Reads the hand-built record in each edition and checks every accessor, then requires writePatLog
// to reproduce the record byte for byte.
TEST(PatLog, HandBuiltLogsOfBothEditionsReadTheirOwnTails) {
  for (PatEdition e : {PatEdition::Pat98, PatEdition::Pat95}) {
    const std::string hand = handLog(e);
    pLog log = makePatLog(static_cast<int>(e));
    ASSERT_EQ(log.edition(), e);
    log.readRecord(hand);
    EXPECT_EQ(log.LogDate(), "20020302");
    EXPECT_EQ(log.LogDateTime(), "2002年 03月 02日 10時 05分");
    EXPECT_EQ(log.LogNum(), "0012");
    EXPECT_EQ(log.LogBet(), "ABCDEF");
    EXPECT_EQ(log.LogBetKei(), "000012");
    EXPECT_EQ(log.LogBetZan(), "048");
    EXPECT_EQ(log.LogUketuke(), "12345678");
    // LogZanKin turns the stored 12345 hundreds into 1,234,500 yen. LogMoto adds back the 12
    // hundreds of LogBetKei: 1,234,500 + 1,200 = 1,235,700.
    EXPECT_EQ(log.LogZanKin(), 1234500);
    EXPECT_EQ(log.LogMoto(), 1235700);

    EXPECT_EQ(log.LogNo(1), " 1");
    EXPECT_EQ(log.LogBaba(1), "東京");
    EXPECT_EQ(log.LogMaeuri(1), "51");
    EXPECT_EQ(log.LogRace(1), "11");
    EXPECT_EQ(log.LogKind(1), "単勝");
    EXPECT_EQ(log.LogRen1(1), "00");
    EXPECT_EQ(log.LogRen2(1), "05");
    EXPECT_EQ(log.LogUma(1), "05");
    // LogRen is five characters wide: a single horse is right-aligned, and a pair is joined by a
    // dash as in " 3-5 ".
    EXPECT_EQ(log.LogRen(1), "   05");
    EXPECT_EQ(log.LogMoney(1), "    1,000");
    // The last two entry bytes pick the mark: "01" gives ○ here, and "11" gives × for the second
    // entry.
    EXPECT_EQ(log.LogKeka(1), "○");

    EXPECT_EQ(log.LogBaba(2), "小倉");
    EXPECT_EQ(log.LogMaeuri(2), "A2");
    EXPECT_EQ(log.LogRace(2), " 3");
    EXPECT_EQ(log.LogKind(2), "枠連");
    EXPECT_EQ(log.LogRen(2), " 3-5 ");
    EXPECT_EQ(log.LogMoney(2), "      200");
    EXPECT_EQ(log.LogKeka(2), "×");

    // An unused entry.
    EXPECT_EQ(log.LogKind(3), "");
    EXPECT_EQ(log.LogRen(3), "");
    EXPECT_EQ(log.LogKeka(3), "");
    // LogUma reports the zero digits of the unused slot rather than an empty string.
    EXPECT_EQ(log.LogUma(3), "00");
    EXPECT_EQ(log.stakeYen(3), 0);

    EXPECT_EQ(writePatLog(logValues(), e), hand) << static_cast<int>(e);
  }
}

// Checks how the bet kind shapes the text. The UmaRen stake of 150 hundreds prints as 15,000, and
// the unknown kind 6 empties the kind and pair text while money and mark stay.
TEST(PatLog, EntryMembersFollowTheBetKind) {
  PatLogValues v = logValues();
  v.entries = {
      {'1', 5, 1, PatBetKind::Fuk, 0, 12, 1, "00"},
      {'1', 6, 12, PatBetKind::UmaRen, 3, 7, 150, "01"},
      {'1', 9, 9, PatBetKind::Wide, 3, 7, 1, "31"},
      {'1', 3, 2, PatBetKind::Tan, 4, 0, 1, "01"},
      {'1', 4, 2, static_cast<PatBetKind>(6), 1, 2, 1, "01"},
  };
  pLog log = makePatLog(0);
  log.readRecord(writePatLog(v, PatEdition::Pat98));
  struct Row {
    int i;
    const char *kind, *ren, *uma, *money, *keka, *baba;
  };
  // Marks follow the last entry value: "00" gives none, "01" gives ○ and "31" gives ×. The
  // racecourse follows each entry's second value. Row 4 has its single horse in the first slot and
  // still prints 04.
  const Row rows[] = {
      {1, "複勝", "   12", "12", "      100", "", "東京"},
      {2, "馬連", "03-07", "03", "   15,000", "○", "中山"},
      {3, "ﾜｲﾄﾞ", "03-07", "03", "      100", "×", "阪神"},
      {4, "単勝", "   04", "04", "      100", "○", "福島"},
      {5, "", "", "01", "      100", "○", "新潟"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(log.LogKind(r.i), r.kind) << r.i;
    EXPECT_EQ(log.LogRen(r.i), r.ren) << r.i;
    EXPECT_EQ(log.LogUma(r.i), r.uma) << r.i;
    EXPECT_EQ(log.LogMoney(r.i), r.money) << r.i;
    EXPECT_EQ(log.LogKeka(r.i), r.keka) << r.i;
    EXPECT_EQ(log.LogBaba(r.i), r.baba) << r.i;
  }
  // Entry numbers outside 1 to 50 give empty text.
  for (int i : {0, 51}) {
    EXPECT_EQ(log.LogNo(i), "");
    EXPECT_EQ(log.LogMoney(i), "");
    EXPECT_EQ(log.LogMaeuri(i), "");
  }
}

// Only a real calendar date gives text. 2000-02-29 passes as a leap day, while 2002-02-29, month
// 13, a non-digit and blanks all give an empty string.
TEST(PatLog, DateTimeOfAHeaderThatIsNoDateIsEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {"200202281759", "2002年 02月 28日 17時 59分"},
      {"200002290000", "2000年 02月 29日 00時 00分"},
      {"200202290000", ""},
      {"200213011000", ""},
      {"20020301 A00", ""},
      {"            ", ""},
  };
  for (auto [head, text] : cases) {
    std::string r = writePatLog(logValues(), PatEdition::Pat98);
    // Only the 12-byte date-time header is overwritten, so the rest stays a valid Pat98 record.
    r.replace(0, 12, head);
    pLog log = makePatLog(0);
    log.readRecord(r);
    EXPECT_EQ(log.LogDateTime(), text) << head;
  }
}

// A failed Pat_Log leaves the reader unloaded. The file is then written in upper case while
// patLogFileName(0) gives mixed case, and the test expects the read to succeed anyway.
TEST(PatLog, MissingLogLeavesTheReaderEmpty) {
  ScratchDir dir;
  pLog log = makePatLog(1);
  EXPECT_FALSE(log.Pat_Log(dir / "Lg-00.jra"));
  EXPECT_FALSE(log.loaded());
  EXPECT_EQ(log.LogKind(1), "");
  ASSERT_EQ(writePatFile(dir.path(), "LG-00.JRA", writePatLog(logValues(), PatEdition::Pat95)), "");
  EXPECT_TRUE(log.Pat_Log(dir / patLogFileName(0)));
  EXPECT_EQ(log.LogKind(1), "単勝");
}

// ---- matching bets with odds and results ------------------------------------------

// Tokyo (PAT 5), race 11, twelve runners; horses 5 and 7 dead-heat for the win.
struct RaceFiles {
  // wak is default-built, while uma and sei start as edition-0 readers that tokyo11Files replaces
  // for the requested edition.
  pWak wak;
  pUma uma = makePatUma(0);
  pSei sei = makePatSei(0);
};

PatOddsHeaderValues tokyo11(int tosu) {
  PatOddsHeaderValues h;
  h.year = 2002;
  h.month = 3;
  h.day = 2;
  h.baba = "東京";
  h.kaiji = 2;
  h.nichi = 3;
  h.race = 11;
  h.tosu = tosu;
  return h;
}

PatWakValues tokyo11Wak() {
  PatWakValues v;
  v.header = tokyo11(12);
  // Runner h has win odds 1.5h and place odds 0.5h, so horse 5 wins at 7.5 and horse 12 places at
  // 6.0.
  for (int h = 1; h <= 12; ++h) v.runners.push_back({h * 1.5, h * 0.5, h * 0.7});
  // Each of the 36 bracket slots holds 10 + slot. WakPairIndex counts from 1, so pair 3-4 with
  // index 17 reads slot 16 and shows 26.0.
  for (int k = 0; k < 36; ++k) v.wakOdds[k] = 10.0 + k;
  return v;
}

PatUmaValues tokyo11Uma() {
  PatUmaValues v;
  v.header = tokyo11(12);
  // There are 66 = 12 × 11 / 2 pairs, and pair k has quinella odds 2k and wide odds k. So index 40
  // (5-7) gives 80.0 and index 56 (7-12) gives 56.0.
  for (int k = 1; k <= 66; ++k) v.pairs.push_back({k * 2.0, k * 1.0, k * 1.2});
  return v;
}

PatSeiValues tokyo11Sei() {
  PatSeiValues v;
  v.header.year = 2002;
  v.header.month = 3;
  v.header.day = 2;
  v.header.baba = "東京";
  v.header.kaiji = 2;
  v.header.nichi = 3;
  v.header.race = 11;
  // Horses 5 and 7 share first place and 12 is third, so two win slots are filled and the third
  // stays empty. Payouts are per 100 yen.
  v.finishers = {{1, 5, "", ""}, {1, 7, "", ""}, {3, 12, "", ""}};
  v.tan = {{5, 350}, {7, 420}};
  v.fuk = {{5, 150}, {7, 160}, {12, 1230}};
  v.wakRen = {{3, 4, 1230}};
  v.umaRen = {{5, 7, 4560}};
  v.wide = {{5, 7, 1200}, {5, 12, 3450}, {7, 12, 12340}};
  return v;
}

// Writes each file with the writers and reads it back, so the look-ups run on real record bytes of
// the chosen edition.
RaceFiles tokyo11Files(PatEdition e = PatEdition::Pat98) {
  RaceFiles f;
  f.uma = makePatUma(e);
  f.sei = makePatSei(e);
  f.wak.readRecord(writePatWak(tokyo11Wak()));
  f.uma.readRecord(writePatUma(tokyo11Uma(), e));
  f.sei.readRecord(writePatSei(tokyo11Sei(), e));
  return f;
}

pLog logOf(std::vector<PatLogEntryValues> entries, PatEdition e = PatEdition::Pat98) {
  PatLogValues v = logValues();
  v.entries = std::move(entries);
  pLog log = makePatLog(e);
  log.readRecord(writePatLog(v, e));
  return log;
}

// Builds an accepted bet (mark "01") on racecourse 5, race 11, unless told otherwise. a and b are
// the two horse or bracket numbers, and stake is in hundreds of yen.
PatLogEntryValues bet(PatBetKind kind, int a, int b, long long stake, int race = 11, int baba = 5) {
  return {'1', baba, race, kind, a, b, stake, "01"};
}

// LogSei must run before LogSeiText, LogHaito and LogBackMoney, which report the last look-up. The
// refund is payout times stake, for example 350 × 10 = 3,500 and 4,560 × 3 = 13,680.
TEST(PatLog, WonBetsOfEveryKindFindTheirOddsAndPayouts) {
  RaceFiles f = tokyo11Files();
  pLog log = logOf({
      bet(PatBetKind::Tan, 0, 5, 10),    // dead heat: the first win slot
      bet(PatBetKind::Tan, 0, 7, 1),     // dead heat: the second win slot
      bet(PatBetKind::Fuk, 0, 12, 2),    // third in the place list
      bet(PatBetKind::WakRen, 3, 4, 1),  //
      bet(PatBetKind::UmaRen, 5, 7, 3),  //
      bet(PatBetKind::Wide, 7, 12, 1),   // the third wide result
  });
  struct Row {
    int i;
    const char* odds;
    const char* matched;
    long long haito, back;
    const char* teki;
  };
  const Row rows[] = {
      {1, "      7.5 ", "05", 350, 3500, "的中     350円"},
      {2, "     10.5 ", "07", 420, 420, "的中     420円"},
      {3, "      6.0 ", "12", 1230, 2460, "的中   1,230円"},
      {4, "     26.0 ", "3-4", 1230, 1230, "的中   1,230円"},
      {5, "      80.0", "05-07", 4560, 13680, "的中   4,560円"},
      {6, "      56.0", "07-12", 12340, 12340, "的中  12,340円"},
  };
  // These indices tie the odds expected in the rows to the tables built above.
  EXPECT_EQ(WakPairIndex(3, 4), 17);
  EXPECT_EQ(UmaPairIndex(5, 7, 12), 40);
  EXPECT_EQ(UmaPairIndex(7, 12, 12), 56);
  for (const Row& r : rows) {
    EXPECT_EQ(log.LogOdds(r.i, f.wak, f.uma), r.odds) << r.i;
    ASSERT_TRUE(log.LogSei(r.i, f.sei)) << r.i;
    EXPECT_EQ(log.LogSeiText(), r.matched) << r.i;
    EXPECT_EQ(log.LogHaito(), r.haito) << r.i;
    EXPECT_EQ(log.LogBackMoney(), r.back) << r.i;
    EXPECT_EQ(log.LogTeki(r.i, f.sei), r.teki) << r.i;
  }
}

TEST(PatLog, LostBetsAndEmptyResultSlotsPayNothing) {
  RaceFiles f = tokyo11Files();
  pLog log = logOf({
      bet(PatBetKind::Tan, 0, 12, 1),     // third: no win
      bet(PatBetKind::Fuk, 0, 3, 1),      //
      bet(PatBetKind::WakRen, 4, 3, 1),   // stored the other way round
      bet(PatBetKind::UmaRen, 5, 12, 1),  //
      bet(PatBetKind::Wide, 3, 7, 1),     //
      bet(PatBetKind::Tan, 0, 0, 1),      // no horse: must not match the empty third win slot
      bet(PatBetKind::UmaRen, 0, 0, 1),   // nor an empty quinella slot
  });
  // All seven bets miss, and after each miss the refund reads zero. The test expects no match for
  // brackets given as 4-3 against the result 3-4.
  for (int i = 1; i <= 7; ++i) {
    EXPECT_FALSE(log.LogSei(i, f.sei)) << i;
    EXPECT_EQ(log.LogBackMoney(), 0) << i;
    EXPECT_EQ(log.LogTeki(i, f.sei), "") << i;
  }
  // A refused bet still matches the result: the caller decides what it lists.
  pLog refused = logOf({{'1', 5, 11, PatBetKind::Tan, 0, 5, 1, "11"}});
  EXPECT_EQ(refused.LogKeka(1), "×");
  EXPECT_TRUE(refused.LogSei(1, f.sei));
}

// Odds and results apply only when the entry's racecourse and race match the header of the files.
// Race 10 or racecourse code 6 yields nothing.
TEST(PatLog, ResultsAndOddsOfAnotherRaceAreNeverUsed) {
  RaceFiles f = tokyo11Files();
  pLog log = logOf({
      bet(PatBetKind::Tan, 0, 5, 1, 10),        // Tokyo race 10
      bet(PatBetKind::UmaRen, 5, 7, 1, 11, 6),  // Nakayama race 11
      bet(PatBetKind::Tan, 0, 5, 1),            // the race of the files
  });
  for (int i : {1, 2}) {
    EXPECT_EQ(log.LogOdds(i, f.wak, f.uma), "") << i;
    EXPECT_FALSE(log.LogSei(i, f.sei)) << i;
  }
  EXPECT_TRUE(log.LogSei(3, f.sei));
  EXPECT_EQ(log.LogBackMoney(), 350);
  // A reader that read nothing holds no race.
  pWak noWak;
  pUma noUma = makePatUma(0);
  pSei noSei = makePatSei(0);
  EXPECT_EQ(log.LogOdds(3, noWak, noUma), "");
  EXPECT_FALSE(log.LogSei(3, noSei));
  EXPECT_EQ(log.LogBackMoney(), 0);  // cleared by the failed look-up
}

// Win 25, place 19 and bracket 0 lie outside the tables, 13 exceeds the field of 12, and the same
// horse twice forms no pair. The last pair 11-12, index 66, gives 2 × 66 = 132.0.
TEST(PatLog, HorseNumbersOutsideTheTablesGiveNoOdds) {
  RaceFiles f = tokyo11Files();
  pLog log = logOf({
      bet(PatBetKind::Tan, 0, 25, 1),
      bet(PatBetKind::Fuk, 0, 19, 1),
      bet(PatBetKind::WakRen, 0, 9, 1),
      bet(PatBetKind::UmaRen, 5, 13, 1),  // 13 is not in the field of 12
      bet(PatBetKind::Wide, 7, 7, 1),
      bet(PatBetKind::UmaRen, 11, 12, 1),
  });
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(log.LogOdds(i, f.wak, f.uma), "") << i;
  EXPECT_EQ(log.LogOdds(6, f.wak, f.uma), "     132.0");

  // A quinella file claiming a field larger than its table.
  std::string bytes = writePatUma(tokyo11Uma(), PatEdition::Pat98);
  // Puts 40 into the two bytes the test treats as the field size. Pair 11-12 is then checked
  // against a 66-entry table and must give no odds.
  bytes.replace(140, 2, "40");
  pUma big = makePatUma(0);
  big.readRecord(bytes);
  EXPECT_EQ(log.LogOdds(6, f.wak, big), "");
}

// Pat95 has no wide odds, so the wide bet gets four blanks rather than an empty string, and it
// finds no wide payout. The quinella on the same pair still pays 4,560.
TEST(PatLog, Pat95ResultsHaveNoWideSoNoWideBetWins) {
  RaceFiles f = tokyo11Files(PatEdition::Pat95);
  pLog log = logOf({bet(PatBetKind::Wide, 5, 7, 1), bet(PatBetKind::UmaRen, 5, 7, 1)}, PatEdition::Pat95);
  EXPECT_EQ(log.LogOdds(1, f.wak, f.uma), "    ");  // the edition has no wide odds
  EXPECT_FALSE(log.LogSei(1, f.sei));
  EXPECT_EQ(log.LogOdds(2, f.wak, f.uma), "      80.0");
  EXPECT_TRUE(log.LogSei(2, f.sei));
  EXPECT_EQ(log.LogBackMoney(), 4560);
}

// ---- log directory and account files --------------------------------------------------

TEST(PatLogDirectory, HandBuiltDirectoryListsTheUsedEntries) {
  // A directory record of 2623 bytes: a 16-byte header, then 100 entries of 26 bytes from offset
  // 23, each with its date eight bytes in. Entry 100 ends on the CR LF.
  std::string r = blankRecord(2623);
  place(r, 0, "2002030220020302");
  place(r, 23 + 8, "20020302");
  place(r, 23 + 26 + 8, "20020303");
  place(r, 23 + 26 * 3 + 8, "20020302");
  place(r, 23 + 26 * 99 + 8, "19991231");
  PatLogDirectory d;
  d.readRecord(r);
  // Entries count from 1. Entry 3 is never filled, and the fourth, at 23 + 26 × 3, holds the
  // repeated date.
  EXPECT_TRUE(d.used(1));
  EXPECT_FALSE(d.used(3));
  EXPECT_EQ(d.Year(100), "1999");
  EXPECT_EQ(d.Month(2), "03");
  EXPECT_EQ(d.Day(2), "03");
  // Numbers 0 and 101 fall outside 1 to 100 and give nothing.
  EXPECT_EQ(d.Year(101), "");
  EXPECT_FALSE(d.used(0));
  // dates() lists only the used entries in order, so a repeated date appears twice.
  EXPECT_EQ(d.dates(), (std::vector<std::string>{"20020302", "20020303", "20020302", "19991231"}));

  // The writer takes 100 slots, where empty strings mark unused entries. Only bytes from offset 23
  // on are compared, so the header stays unchecked.
  std::vector<std::string> dates(100);
  dates[0] = "20020302";
  dates[1] = "20020303";
  dates[3] = "20020302";
  dates[99] = "19991231";
  std::string w = writePatLogDirectory(dates);
  EXPECT_EQ(w.substr(23), r.substr(23));
}

TEST(PatAccountFile, HandBuiltAccountGivesBalancesAndTheRacingDay) {
  // An account record of 653 bytes: date at 0, available balance in hundreds of yen at 15, bank
  // balance in yen at 24, racecourse code at 58, then kaiji at 64, nichi at 66 and weekday at 68.
  std::string r = blankRecord(653);
  place(r, 0, "20020302");
  place(r, 15, "000012345");
  place(r, 24, "01234567");
  place(r, 58, "10");
  place(r, 64, "02");
  place(r, 66, "03");
  place(r, 68, "7");
  PatAccountFile a;
  a.readRecord(r);
  EXPECT_EQ(a.date(), "20020302");
  EXPECT_EQ(a.Month(), "03");
  EXPECT_EQ(a.Available(), "000012345");
  // availableYen multiplies 12345 by 100, while bankHundreds truncates 1,234,567 to 12345.
  EXPECT_EQ(a.availableYen(), 1234500);
  EXPECT_EQ(a.Bank(), "01234567");
  EXPECT_EQ(a.bankHundreds(), 12345);
  EXPECT_EQ(a.bankYen(), 1234567);
  EXPECT_EQ(a.BabaCode(), "10");
  // The decimal code 10 shows as hex A and names 小倉, the same racecourse that the A in Uo-A21
  // gives in the capture tests.
  EXPECT_EQ(a.BabaHex(), "A");
  EXPECT_EQ(a.BabaName(), "小倉");
  EXPECT_EQ(a.Kaiji(), "02");
  EXPECT_EQ(a.Nichi(), "03");
  EXPECT_EQ(a.Weekday(), "7");

  PatAccountValues v;
  v.year = 2002;
  v.month = 3;
  v.day = 2;
  v.availableHundreds = 12345;
  v.bankYen = 1234567;
  v.baba = 10;
  v.kaiji = 2;
  v.nichi = 3;
  v.weekday = 7;
  // Writing the same values must give back the hand record byte for byte.
  EXPECT_EQ(writePatAccount(v), r);
}

// Only single-letter names from a to h qualify, so Uy-i and Uy-ab are skipped. The two files found
// sort by letter whatever their case.
TEST(PatAccountFile, AccountFilesAreFoundInLetterOrderWithoutRegardToCase) {
  ScratchDir dir;
  for (const char* name : {"Uy-c.jra", "UY-A.JRA", "Uy-i.jra", "Uy-ab.jra"})
    ASSERT_EQ(writePatFile(dir.path(), name, writePatAccount({})), "");
  auto files = findPatAccountFiles(dir.path());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].filename().string(), "UY-A.JRA");
  EXPECT_EQ(files[1].filename().string(), "Uy-c.jra");
  PatAccountFile a;
  EXPECT_TRUE(a.read(files[1]));
  // loaded() is false after a failed read even though the previous read succeeded.
  EXPECT_FALSE(a.read(dir / "Uy-b.jra"));
  EXPECT_FALSE(a.loaded());
}

// Numbers go in as single characters, with 10 to 12 written as A to C. Racecourse 11, race 16, log
// number 100 and account letter i are out of range and give an empty name.
TEST(PatFileNames, NamesOfTheRaceFiles) {
  EXPECT_EQ(patWakFileName(5, 2, 11), "Zo-52B.jra");
  EXPECT_EQ(patUmaFileName(10, 1, 1), "Uo-A11.jra");
  EXPECT_EQ(patTkgFileName(6, 8, 12), "Ut-68C.jra");
  EXPECT_EQ(patDenFileName(1, 1, 10), "De-11A.jra");
  EXPECT_EQ(patSeiFileName(5, 2002, 2, 3, 11), "Ks-5223B.jra");
  EXPECT_EQ(patWakFileName(11, 1, 1), "");
  EXPECT_EQ(patWakFileName(5, 1, 16), "");
  EXPECT_EQ(patLogFileName(7), "Lg-07.jra");
  EXPECT_EQ(patLogFileName(100), "");
  EXPECT_EQ(patAccountFileName('h'), "Uy-h.jra");
  EXPECT_EQ(patAccountFileName('i'), "");
}

}  // namespace
}  // namespace sv
