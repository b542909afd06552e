#pragma once
// Profit and loss of a day bet through PAT: every vote PAT logged, what each
// bet cost, which bets won and what they paid back, the day's totals and the
// account balances, as the plain text the bet history window shows and saves.
// The computation reads the PAT files with readers of its own, so the race
// card's readers and flags are never touched.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/BetDate.h"
#include "betting/BetMessage.h"

namespace sv {

inline constexpr const char* kNoBetLogMessage = "投票履歴ファイルが見つかりませんでした";
inline constexpr const char* kBetHistoryCaption = "投票履歴";

// One racecourse day of the PAT account (one account file).
struct PatDay {
  std::string date;      // yyyymmdd
  std::string saleKind;  // "1" when the record's weekday code is the weekday of date, else "2"
  std::string venue;     // PAT racecourse code in hexadecimal
  std::string day;       // last character of the day of the meeting
  std::string caption;   // racecourse name + day in full-width digits + "日": 東京２日
};

struct PatDays {
  std::vector<PatDay> days;  // at most 8, letters a..h in order
  std::string bank;          // bank balance field of the last account read (8 characters, yen)
  std::string available;     // available amount of the last account read (9 characters, hundreds)
};

struct PatLogFile {
  std::time_t time = 0;  // modification time
  std::filesystem::path path;
};

// Bets of one bet type listed on the racing day and how many of them won.
struct BetTypeTally {
  std::string kind;  // "単勝", "馬連", ...
  int bets = 0;
  int hits = 0;
};

struct ProfitLossReport {
  bool logsFound = false;           // false: text is the "no bet log" message
  std::string text;                 // the report, lines joined by CR LF
  std::optional<BetMessage> error;  // "Bet P/L" + number + " " + description
  // The figures of the summary: stakes ("購入") and paid back ("回収") in yen.
  long long stakes = 0;
  long long paid = 0;
  bool racingDay = false;            // the last log is of the account's racing day
  std::vector<BetTypeTally> tallies;  // in order of first appearance
};

class ProfitLoss {
 public:
  // patFolder: the PAT folder (bet logs, log directory, account files);
  // oddsFolder: the folder of the files PAT saves (odds and results).
  ProfitLoss(std::string patFolder, std::string oddsFolder, int patType);

  // Fills PatDays from the account files.
  void LoadPatInfo();
  const PatDays& patDays() const { return days_; }
  void setPatDays(PatDays days) { days_ = std::move(days); }

  // Items of the date list: "投票履歴" then the log directory's dates as
  // "yyyy年mm月dd日", newest first, each once. nullopt when the log directory
  // is missing (the window keeps its items).
  std::optional<std::vector<std::string>> RefreshDates() const;

  // The bet logs ("Lg-00.jra" .. "Lg-99.jra") whose file time falls on the date
  // (local time), in time order.
  std::vector<PatLogFile> ListLogFiles(const BetDate& date) const;

  // The report of a date (yyyy年mm月dd日, yyyy/mm/dd or yyyymmdd).
  ProfitLossReport CalcSoneki(std::string_view dateText) const;

  // Account block of the report for the day's net result.
  std::string BankText(long long net) const;

  // Status bar panels: one caption per account day, then "限度額 ..." and "ﾛｯｸ高 ...".
  std::vector<std::string> statusPanels() const;

 private:
  std::string patFolder_;
  std::string oddsFolder_;
  int patType_ = 0;
  PatDays days_;
};

// Where the report of a date is saved: profileFolder + "Txt/BET" + yyyymmdd +
// ".txt"; nullopt when dateText is not a date.
std::optional<std::string> betTextPath(const std::string& profileFolder, std::string_view dateText);

// Writes the report to profileFolder + "Txt/BET" + yyyymmdd + ".txt" (CP932,
// the text followed by CR LF), creating the folder and replacing an older
// report of that date (the caller asks first) through a temporary file, so a
// failed write keeps the older report. Returns the path written, or nullopt
// with error set.
std::optional<std::string> SaveBetText(const std::string& profileFolder, std::string_view dateText,
                                       std::string_view reportText, std::string* error = nullptr);

}  // namespace sv
