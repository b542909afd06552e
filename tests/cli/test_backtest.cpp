// sorvanta-cli backtest over the committed history excerpt.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/CliRun.h"

namespace fs = std::filesystem;

namespace {

using svtest::cli;
using svtest::lines;
using svtest::shq;

// SORVANTA_TEST_DATA must be defined at build time as the test data folder.
const std::string kExcerpt = std::string(SORVANTA_TEST_DATA) + "/history/jra-excerpt.csv";

// Runs the CLI and returns its exit status; standard output and standard error separately.
int cliBoth(const std::string& arguments, std::string& out, std::string& err) {
  const std::string errFile =
      (fs::path(testing::TempDir()) / ("backtest_err_" + std::to_string(getpid()))).string();
  // cli appends its own "2>/dev/null" when given no err pointer. The trailing "#" turns that into
  // a shell comment, so this redirection to errFile is the one that takes effect.
  const int status = cli(arguments + " 2>" + shq(errFile) + " #", &out);
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  err = text.str();
  std::remove(errFile.c_str());
  return status;
}

TEST(BacktestCommand, ReportsEveryVerdictAndTheTotalsOverTheExcerpt) {
  std::string out, err;
  ASSERT_EQ(cliBoth("backtest --history " + shq(kExcerpt), out, err), 0) << err;
  const auto rows = lines(out);
  ASSERT_GE(rows.size(), 4u);
  EXPECT_EQ(rows.front(),
            "verdict\traces\thit%\treturn%\ttop5_hit%\ttop5_return%\tfavourite_hit%\tfavourite_return%");
  // rfind with position 0 only matches at the start, so this checks the last row begins with the
  // 合計 label and the race count 266.
  EXPECT_EQ(rows.back().rfind("合計\t266\t", 0), 0u) << rows.back();
  EXPECT_EQ(rows[rows.size() - 2].rfind("見送以外\t", 0), 0u);
  EXPECT_TRUE(err.empty()) << err;  // no bad rows, no progress bar off a terminal
}

TEST(BacktestCommand, DateRangeSelectsTheRaces) {
  std::string out, err;
  // The excerpt holds the 36 races of 2020-02-16 and the 24 of 2012-05-27.
  ASSERT_EQ(cliBoth("backtest --history " + shq(kExcerpt) + " --from 2020-02-16 --to 2020-02-16", out, err),
            0);
  EXPECT_EQ(lines(out).back().rfind("合計\t36\t", 0), 0u) << out;
  ASSERT_EQ(cliBoth("backtest --history " + shq(kExcerpt) + " --to 2012-12-31", out, err), 0);
  EXPECT_EQ(lines(out).back().rfind("合計\t24\t", 0), 0u) << out;
  // A range with no races is a run failure, status 1, while the malformed arguments further down
  // give status 2.
  EXPECT_EQ(cliBoth("backtest --history " + shq(kExcerpt) + " --from 2030-01-01", out, err), 1);
  EXPECT_NE(err.find("no race in the date range"), std::string::npos) << err;
}

TEST(BacktestCommand, BadRowsAreCountedAndNamedNotFatal) {
  const fs::path file = fs::path(testing::TempDir()) / ("backtest_bad_" + std::to_string(getpid()) + ".csv");
  {
    std::ifstream in(kExcerpt);
    std::ofstream outFile(file);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
      ++n;
      if (n == 3) outFile << "2019-01-05,06,1,1,1,ダ,1200,16,1.0\n";  // becomes line 3
      outFile << line << "\n";
    }
  }
  std::string out, err;
  ASSERT_EQ(cliBoth("backtest --history " + shq(file.string()), out, err), 0);
  // The total is still 266, so the bad row was skipped and no good row was lost with it.
  EXPECT_EQ(lines(out).back().rfind("合計\t266\t", 0), 0u);
  EXPECT_NE(err.find("1 bad rows left out"), std::string::npos) << err;
  EXPECT_NE(err.find("line 3: 9 columns instead of 16"), std::string::npos) << err;
  fs::remove(file);
}

TEST(BacktestCommand, RefusesWhatItCannotDo) {
  std::string out, err;
  // The long-shot prediction needs pair odds the history does not hold.
  EXPECT_EQ(cliBoth("backtest --history " + shq(kExcerpt) + " --kind ana", out, err), 1);
  EXPECT_NE(err.find("not backtested"), std::string::npos) << err;
  EXPECT_TRUE(out.empty());
  // A file that is not a history, a missing file, bad arguments.
  EXPECT_EQ(cliBoth("backtest --history " + shq(std::string(SORVANTA_TEST_DATA) + "/lha/lh5.lzh"), out, err),
            1);
  EXPECT_NE(err.find("is not a race history"), std::string::npos) << err;
  EXPECT_EQ(cliBoth("backtest --history /nonexistent/history.csv", out, err), 1);
  // Leaving out --history, a month of 13 and an unknown kind are all argument errors, status 2;
  // unreadable or missing input files give 1.
  EXPECT_EQ(cliBoth("backtest", out, err), 2);
  EXPECT_EQ(cliBoth("backtest --history " + shq(kExcerpt) + " --from 2020-13-01", out, err), 2);
  EXPECT_EQ(cliBoth("backtest --history " + shq(kExcerpt) + " --kind xyz", out, err), 2);
}

}  // namespace
