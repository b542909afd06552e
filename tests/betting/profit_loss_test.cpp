/*
 * Builds a throwaway PAT folder and odds folder for each test and checks ProfitLoss against them.
 * The fixture writes an account record, race 11 odds and results, two vote logs of the racing day
 * and one log of the day before. loaded() then reads them through LoadPatInfo. The tests compare
 * the whole report text for several dates, the account days and status panels, and the order of
 * the log files. They also check the date list read from Lg-file.jra, the saved text file, and the
 * chart series against the reports.
 */
#include <gtest/gtest.h>

#include "PatFixture.h"
#include "betting/BetPlan.h"
#include "betting/ProfitLoss.h"
#include "betting/ProfitLossSeries.h"
#include "core/text/Utf8.h"

namespace sv {
namespace {

namespace fs = std::filesystem;
using test::LogEntry;
using test::Record;

// Puts CRLF between lines but not after the last, as the report does; the leading "" in the
// expected lists therefore makes the text start with CRLF.
std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\r\n" : "") + lines[i];
  return out;
}

class ProfitLossTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep parallel runs and separate tests out of each other's
    // files; remove_all clears anything a crashed earlier run left behind.
    root_ = fs::temp_directory_path() / ("sv-pnl-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(pat());
    fs::create_directories(odds());
  }
  void TearDown() override { fs::remove_all(root_); }

  fs::path pat() const { return root_ / "pat"; }
  fs::path odds() const { return root_ / "odds"; }

  // The racing day of the account: Tokyo, 2 March 2002 (a Saturday), day 2 of meeting 1.
  void writeAccount() {
    // The later expectations show how these fields come back: "00098700" as 銀行口座高 98,700,
    // "000001234" as 購入可能額 123,400 (hundreds of yen), "05" and "02" as 東京２日, and "7" as the
    // Saturday code.
    test::writeFile(pat(), "Uy-a.jra",
                    test::accountRecord("20020302", "000001234", "00098700", "05", "02", "7"));
  }

  // Win/place and quinella odds and the result of Tokyo race 11; nothing for race 12.
  void writeRace11() {
    Record wak(828);
    wak.put(0, "20020302").put(28, "東京").put(36, "01").put(38, "02").put(40, "11").put(140, "12");
    // The odds written here, 4.5 for horse 3 and 12.3 for pair 3-9, are the values shown in the
    // odds column of the race 11 report lines.
    wak.put(142 + 2 * 18 + 1, "03").put(142 + 2 * 18 + 3, "  4.5");
    test::writeFile(odds(), "Zo-52B.jra", wak);
    Record uma(3971);
    uma.put(0, "20020302").put(28, "東京").put(36, "01").put(38, "02").put(40, "11").put(140, "12");
    const std::size_t pair39 = 144 + 25 * 26;  // pair 3-9 of a field of 12
    uma.put(pair39 + 2, "03").put(pair39 + 5, "09").put(pair39 + 7, "  12.3");
    test::writeFile(odds(), "Uo-52B.jra", uma);
    Record sei(714);
    sei.put(0, "20020302").put(8, "東京").put(16, "01").put(18, "02").put(20, "11");
    sei.put(375, "03").put(377, "     450");    // win: horse 3 pays 450
    sei.put(405, "03").put(407, "     150");    // place
    sei.put(492, "03-09").put(498, "   1230");  // quinella 3-9 pays 1,230
    // Only race 11 gets a result file, so only race 11 bets can be judged winners.
    test::writeFile(odds(), "Ks-5212B.jra", sei);
  }

  // Two votes of the racing day; the later one is in the lower slot. PAT's
  // vote totals and balances leave the refused bet out, and the balance of
  // the second vote holds no winnings of the first (race 11 had not run yet).
  void writeRacingDayLogs() {
    // The report shows the stake "0005" as 500 yen and the vote balance "000001054" as 105,400.
    // The row with status "11" is missing from the report, and its stake is missing from the
    // subtotal 1,500, which equals "000015" hundreds.
    auto a = test::log98Record("200203020930", "0001",
                               {
                                   {"001", "1", "05", "11", "4", "03", "09", "0005", "01"},  // quinella, won
                                   {"002", "1", "05", "11", "1", "00", "03", "0010", "01"},  // win, won
                                   {"003", "1", "05", "12", "2", "00", "07", "0003", "11"},  // place, refused
                               },
                               "000015", "047", "000001054", "A0000001");
    test::writeFile(pat(), "Lg-05.jra", a);
    // The file times match the vote times, so the earlier vote, in the higher slot Lg-05, is
    // expected first when logs are listed.
    test::setLocalTime(pat() / "Lg-05.jra", 2002, 3, 2, 9, 30);
    auto b = test::log98Record("200203021005", "0002",
                               {
                                   // Race 12 has no odds file: the race 11 result must not judge it.
                                   {"001", "1", "05", "12", "4", "03", "09", "0012", "01"},
                                   // Advance sale of a day the account does not know: no odds, no result.
                                   {"002", "2", "05", "11", "4", "03", "09", "0001", "01"},
                               },
                               "000013", "045", "000001041", "A0000002");
    test::writeFile(pat(), "Lg-00.jra", b);
    test::setLocalTime(pat() / "Lg-00.jra", 2002, 3, 2, 10, 5);
  }

  void writeOtherDayLog() {
    // The 1 March report lists only the first two rows, and its 購入 of 200 counts only the row
    // marked ○. Its balance of 110,000 comes from "000001100".
    auto c = test::log98Record("200203011500", "0003",
                               {
                                   {"001", "1", "05", "11", "1", "00", "05", "0002", "01"},
                                   {"002", "1", "05", "11", "2", "00", "06", "0001", "31"},
                                   {"003", "1", "05", "12", "4", "01", "02", "0003", "00"},
                               },
                               "000002", "050", "000001100", "B0000001");
    test::writeFile(pat(), "Lg-01.jra", c);
    test::setLocalTime(pat() / "Lg-01.jra", 2002, 3, 1, 15, 0);
  }

  ProfitLoss loaded() {
    // LoadPatInfo runs before the object is returned, so every test sees the account and log data
    // already read.
    ProfitLoss pl(pat().string() + "/", odds().string() + "/", 0);
    pl.LoadPatInfo();
    return pl;
  }

  fs::path root_;
};

TEST_F(ProfitLossTest, ReportOfTheRacingDay) {
  writeAccount();
  writeRace11();
  writeRacingDayLogs();
  writeOtherDayLog();
  ProfitLoss pl = loaded();
  // The payouts come from the result file times the units bet: the quinella pays 1,230 × 5 = 6,150
  // and the win pays 450 × 10 = 4,500, together 10,650.
  ProfitLossReport report = pl.CalcSoneki("2002年03月02日");
  EXPECT_TRUE(report.logsFound);
  EXPECT_FALSE(report.error);
  const std::string expected = joinLines({
      "",
      "==========================================================",
      " 2002年 03月 02日 09時 30分 受付番号0001(A0000001)",
      "==========================================================",
      "  1 東京 11R 馬連 03-09       12.3          500 ○ 的中   1,230円",
      "  2 東京 11R 単勝    03       4.5         1,000 ○ 的中     450円",
      "----------------------------------------------------------",
      "小計     1,500円    払戻    10,650円    残高    116,050円",
      "",
      "==========================================================",
      " 2002年 03月 02日 10時 05分 受付番号0002(A0000002)",
      "==========================================================",
      "  1 東京 12R 馬連 03-09         1,200 ○ ",
      "  2 東京 11R 馬連 03-09           100 ○ ",
      "----------------------------------------------------------",
      "小計     1,300円    払戻         0円    残高    114,750円",
      "",
      "･･････････････････････････････････････････････････････････",
      "購入     2,800円    回収    10,650円    収支      7,850円",
      "BET残高    045枚    収支計算残高                114,750円",
      "----------------------------------------------------------",
      "銀行口座高                                       98,700円",
      "購入可能額                                      123,400円",
      "前日収支高                                       24,700円",
      "総合収支高                                       32,550円",
      "･･････････････････････････････････････････････････････････",
  });
  // The figures chain together as follows. The first balance is 105,400 + 10,650 = 116,050, and
  // the second is 104,100 + 10,650 = 114,750. 購入 is 1,500 + 1,300 = 2,800, and 収支 is 10,650 −
  // 2,800 = 7,850. 前日収支高 is 123,400 − 98,700 = 24,700, and 総合収支高 is 24,700 + 7,850 = 32,550.
  EXPECT_EQ(report.text, expected);

  // The same date written as the bet-file date box writes it.
  EXPECT_EQ(pl.CalcSoneki("2002/03/02").text, expected);
}

TEST_F(ProfitLossTest, ReportOfADayThatIsNotTheAccountsRacingDay) {
  writeAccount();
  writeRace11();
  writeRacingDayLogs();
  writeOtherDayLog();
  // 1 March is not the account's racing day, so the report has no odds or payout column and no
  // bank-account block.
  ProfitLossReport report = loaded().CalcSoneki("2002年03月01日");
  EXPECT_EQ(report.text, joinLines({
                             "",
                             "==========================================================",
                             " 2002年 03月 01日 15時 00分 受付番号0003(B0000001)",
                             "==========================================================",
                             "  1 東京 11R 単勝    05                    200 ○",
                             "  2 東京 11R 複勝    06                    100 ×",
                             "----------------------------------------------------------",
                             "小計       200円                         残高    110,000円",
                             "",
                             "･･････････････････････････････････････････････････････････",
                             "購入       200円    回収         0円    収支           0円",
                             "BET残高    050枚    収支計算残高                 110,000円",
                             "",
                             "･･････････････････････････････････････････････････････････",
                         }));
}

TEST_F(ProfitLossTest, DayWithoutLogs) {
  writeAccount();
  writeRacingDayLogs();
  // With no log for the date, logsFound is false and the text is only the fixed message.
  ProfitLossReport report = loaded().CalcSoneki("2002年03月03日");
  EXPECT_FALSE(report.logsFound);
  EXPECT_EQ(report.text, "投票履歴ファイルが見つかりませんでした");
}

TEST_F(ProfitLossTest, AccountDaysDatesAndLogFiles) {
  writeAccount();
  // This second account record, for 3 March, makes a second day: its "10" venue shows as "A" and
  // 小倉, and its weekday code "3" yields sale kind 2.
  test::writeFile(pat(), "Uy-c.jra",
                  test::accountRecord("20020303", "000001500", "00100000", "10", "03", "3"));
  writeRacingDayLogs();
  writeOtherDayLog();
  ProfitLoss pl = loaded();
  const PatDays& days = pl.patDays();
  ASSERT_EQ(days.days.size(), 2u);
  EXPECT_EQ(days.days[0].date, "20020302");
  EXPECT_EQ(days.days[0].saleKind, "1");  // Saturday, weekday code 7
  EXPECT_EQ(days.days[0].venue, "5");
  EXPECT_EQ(days.days[0].day, "2");
  EXPECT_EQ(days.days[0].caption, "東京２日");
  EXPECT_EQ(days.days[1].saleKind, "2");  // a Sunday recorded with code 3
  EXPECT_EQ(days.days[1].venue, "A");
  EXPECT_EQ(days.days[1].caption, "小倉３日");
  // The limits shown are 150,000 and 100,000, which are the amounts of the Uy-c record, not of
  // Uy-a.
  EXPECT_EQ(pl.statusPanels(),
            (std::vector<std::string>{"東京２日", "小倉３日", "限度額 150,000円", "ﾛｯｸ高 100,000円"}));

  auto files = pl.ListLogFiles(BetDate{2002, 3, 2});
  ASSERT_EQ(files.size(), 2u);
  EXPECT_EQ(files[0].path.filename(), "Lg-05.jra");
  EXPECT_EQ(files[1].path.filename(), "Lg-00.jra");

  // Before Lg-file.jra exists there is no date list to refresh, so the result is empty.
  EXPECT_FALSE(pl.RefreshDates());
  Record dir(2623);
  const char* dates[] = {"20020301", "20020302", "", "20020302", "20011231"};
  for (int k = 0; k < 5; ++k) dir.put(23 + 26 * static_cast<std::size_t>(k) + 8, dates[k]);
  test::writeFile(pat(), "Lg-file.jra", dir);
  // The input order was 0301, 0302, empty, 0302, 1231; the result drops the empty entry and the
  // duplicate and lists the dates newest first, after the heading.
  EXPECT_EQ(*pl.RefreshDates(),
            (std::vector<std::string>{"投票履歴", "2002年03月02日", "2002年03月01日", "2001年12月31日"}));
}

TEST_F(ProfitLossTest, AccountSummary) {
  // With no account file yet, the summary is a warning.
  EXPECT_EQ(tPlan().Pat_Info(pat().string()),
            (BetMessage{BetMessage::Icon::Warning, "投票結果ファイルがありません"}));
  writeAccount();
  test::writeFile(pat(), "Uy-c.jra",
                  test::accountRecord("20020303", "000001500", "00100000", "05", "03", "1"));
  // Each account day is listed with its caption. The amounts come from the Uy-c record, and 前日収支高
  // is 150,000 − 100,000 = 50,000.
  EXPECT_EQ(tPlan().Pat_Info(pat().string()), (BetMessage{BetMessage::Icon::Information,
                                                          "2002年03月02日  東京２日\r\n"
                                                          "2002年03月03日  東京３日\r\n"
                                                          "\r\n"
                                                          "銀行口座高       100,000円\r\n"
                                                          "購入可能額       150,000円\r\n"
                                                          "前日収支高        50,000円"}));
}

TEST_F(ProfitLossTest, SavedReport) {
  const fs::path profile = root_ / "profile";
  fs::create_directories(profile);
  std::string error;
  // The file goes under profile/Txt as BET plus the year, month and day, with the text converted
  // to CP932 and a CRLF added after the last line.
  auto path = SaveBetText(profile.string(), "2002年03月02日", "一行目\r\n二行目", &error);
  ASSERT_TRUE(path) << error;
  EXPECT_EQ(fs::path(*path), profile / "Txt" / "BET20020302.txt");
  EXPECT_EQ(*readFileBytes(*path), utf8ToCp932("一行目\r\n二行目\r\n"));
  // A second save of the date replaces the first (the window asks first).
  EXPECT_EQ(betTextPath(profile.string(), "2002/03/02"), *path);
  // The slash form of the date maps to the same file, and this save overwrites it rather than
  // appending.
  ASSERT_TRUE(SaveBetText(profile.string(), "2002/03/02", "改", &error));
  EXPECT_EQ(*readFileBytes(*path), utf8ToCp932("改\r\n"));
}

TEST_F(ProfitLossTest, ChartPointsAreTheDailyFiguresOfTheReport) {
  writeAccount();
  writeRace11();
  writeRacingDayLogs();
  writeOtherDayLog();
  Record dir(2623);
  // 28 February is listed but has no log, so the series holds two days, oldest first.
  const char* dates[] = {"20020302", "20020301", "20020228"};  // no log of 28 February
  for (int k = 0; k < 3; ++k) dir.put(23 + 26 * static_cast<std::size_t>(k) + 8, dates[k]);
  test::writeFile(pat(), "Lg-file.jra", dir);
  ProfitLoss pl = loaded();

  const ProfitLossSeries series = profitLossSeries(pl);
  ASSERT_EQ(series.days.size(), 2u);
  long long balance = 0;
  const char* expected[] = {"2002/03/01", "2002/03/02"};
  for (std::size_t i = 0; i < series.days.size(); ++i) {
    const DayFigures& d = series.days[i];
    EXPECT_EQ(d.date, expected[i]);
    const ProfitLossReport report = pl.CalcSoneki(d.date);
    EXPECT_EQ(d.stake, report.stakes) << d.date;
    EXPECT_EQ(d.paid, report.paid) << d.date;
    // The balance is a running sum of payout minus stake: on 1 March it is 0 − 200 = −200, and on
    // 2 March it is −200 + 10,650 − 2,800 = 7,650.
    balance += report.paid - report.stakes;
    EXPECT_EQ(d.balance, balance) << d.date;
  }
  // The racing day's summary line: 購入 2,800 回収 10,650.
  EXPECT_EQ(series.days[1].stake, 2800);
  EXPECT_EQ(series.days[1].paid, 10650);
  EXPECT_EQ(series.days[0].stake, 200);  // another day's log: no payouts
  EXPECT_EQ(series.days[0].paid, 0);

  // Bets listed on the racing day: quinella 1 of 3 won, win 1 of 1.
  ASSERT_EQ(series.rates.size(), 2u);
  EXPECT_EQ(series.rates[0].kind, "馬連");
  EXPECT_EQ(series.rates[0].bets, 3);
  EXPECT_EQ(series.rates[0].hits, 1);
  EXPECT_EQ(series.rates[1].kind, "単勝");
  EXPECT_EQ(series.rates[1].hits, 1);
  EXPECT_DOUBLE_EQ(series.rates[1].rate(), 100.0);
}

TEST_F(ProfitLossTest, NoAccountFileTreatsEveryLogAsAnotherDay) {
  writeRace11();
  writeRacingDayLogs();
  ProfitLoss pl = loaded();
  // Without an account file no log can belong to the racing day, so even race 11's results pay
  // nothing.
  const ProfitLossReport report = pl.CalcSoneki("2002/03/02");
  ASSERT_TRUE(report.logsFound);
  EXPECT_FALSE(report.racingDay);
  EXPECT_EQ(report.paid, 0);
  EXPECT_EQ(report.text.find("的中"), std::string::npos);
}

}  // namespace
}  // namespace sv
