// sorvanta-cli backtest: the main prediction run over a history of past races
// and scored against their real quinella payouts.
#include <unistd.h>

#include <iostream>

#include "cli/Command.h"
#include "prediction/backtest/Backtest.h"
#include "prediction/history/RaceHistory.h"

namespace {

// Printed as it stands, on standard error, for any bad option or stray positional.
constexpr const char* kUsage =
    "usage: sorvanta-cli backtest --history CSV [--from yyyy-mm-dd] [--to yyyy-mm-dd] [--kind hon]\n";
// Only the first 50 bad rows are named one per line; the rest are counted in a single "and N more"
// line, so a badly broken file does not flood the terminal.
constexpr std::size_t kNamedProblems = 50;

// A bar on standard error, redrawn at each whole percent; only on a terminal.
class ProgressBar {
 public:
  // Hidden when there are no races, which also keeps update from dividing by zero, or when
  // standard error is not a terminal, so redirected logs get no carriage returns.
  explicit ProgressBar(std::size_t total) : total_(total), shown_(total > 0 && isatty(STDERR_FILENO)) {}
  void update(std::size_t done) {
    if (!shown_) return;
    // Integer percent of the races walked: 3 of 7 done gives 300 / 7 = 42.
    const int percent = static_cast<int>(100 * done / total_);
    // Redraws only when the whole percent changes, so a long history writes at most 101 bars.
    if (percent == last_) return;
    last_ = percent;
    // The bar has 40 cells: at 42 percent, 42 * 40 / 100 = 16 '#' and 24 '.'.
    const int filled = percent * 40 / 100;
    std::cerr << "\rbacktest [" << std::string(filled, '#') << std::string(40 - filled, '.') << "] "
              << percent << "%" << std::flush;
  }
  void finish() {
    // Ends the line only if a bar was drawn, so a hidden bar leaves no blank line.
    if (shown_ && last_ >= 0) std::cerr << "\n";
  }

 private:
  std::size_t total_;
  bool shown_;
  // -1 means nothing drawn yet, so the first update draws even at 0 percent.
  int last_ = -1;
};

int runBacktest(const sv::cli::Args& args) {
  const std::string path = args.valueOr("--history", "");
  const std::string from = args.valueOr("--from", ""), to = args.valueOr("--to", "");
  const std::string kind = args.valueOr("--kind", "hon");
  // Empty --from or --to leave that end of the range open; any bad value or extra positional gives
  // the usage and status 2.
  if (path.empty() || (!from.empty() && !sv::isHistoryDate(from)) ||
      (!to.empty() && !sv::isHistoryDate(to)) || (kind != "hon" && kind != "ana") ||
      !args.positional().empty()) {
    std::cerr << kUsage;
    return 2;
  }
  // "ana" passes the check above only to be refused here, with status 1 rather than 2.
  if (kind == "ana") {
    std::cerr
        << "backtest: the long-shot prediction (馬の穴) ranks the runners by their place and pair odds, "
           "which the history does not hold; it is not backtested (only --kind hon is)\n";
    return 1;
  }
  const sv::RaceHistory history = sv::ReadRaceHistory(path);
  if (!history.opened) {
    std::cerr << "backtest: cannot read " << path << "\n";
    return 1;
  }
  if (!history.headerOk) {
    std::cerr << "backtest: " << path << " is not a race history (its first line is not the header \""
              << sv::kHistoryHeader << "\")\n";
    return 1;
  }
  // Bad rows do not stop the run: they are reported and only the rows that parsed are used.
  if (!history.problems.empty()) {
    std::cerr << "backtest: " << history.problems.size() << " bad rows left out\n";
    for (std::size_t i = 0; i < history.problems.size() && i < kNamedProblems; ++i)
      std::cerr << "  line " << history.problems[i].line << ": " << history.problems[i].reason << "\n";
    if (history.problems.size() > kNamedProblems)
      std::cerr << "  and " << history.problems.size() - kNamedProblems << " more\n";
  }

  sv::Backtest backtest;
  ProgressBar bar(history.races.size());
  long long inRange = 0;
  for (std::size_t i = 0; i < history.races.size(); ++i) {
    const sv::HistoryRace& race = history.races[i];
    if (sv::inDateRange(race, from, to)) {
      backtest.add(race);
      ++inRange;
    }
    // The bar counts every race, in range or not, so it reaches 100 percent.
    bar.update(i + 1);
  }
  bar.finish();

  // The report is printed even when no race fell in the range; that case still ends with status 1
  // below.
  for (const std::string& line : sv::BacktestReport(backtest.result())) std::cout << line << "\n";
  if (backtest.result().unpredicted > 0)
    std::cerr << "backtest: " << backtest.result().unpredicted
              << " races without two horses with odds were not predicted\n";
  if (inRange == 0) {
    std::cerr << "backtest: no race in the date range\n";
    return 1;
  }
  return 0;
}

}  // namespace

SV_CLI_COMMAND(
    "backtest",
    "backtest --history CSV [--from yyyy-mm-dd] [--to yyyy-mm-dd] [--kind hon] : the main prediction "
    "over past races, hit rate and real quinella return per verdict beside two favourite rules",
    runBacktest);
