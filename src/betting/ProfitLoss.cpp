/*
 * Builds the PAT profit-and-loss report for one date. LoadPatInfo fills days_ from the account
 * files, and CalcSoneki, BankText and statusPanels all read that state, so it must be loaded or
 * set first. CalcSoneki finds the bet logs modified on the date and reads each one with its own
 * log reader. For logs dated on the first account day, it looks up odds and results through
 * readers cached per race. On other days it lists only each bet's mark. Stakes, payouts and
 * balances build up into per-ticket blocks and a closing summary.
 */
#include "betting/ProfitLoss.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <map>

#include "betting/BetList.h"
#include "betting/BetText.h"
#include "core/FileIo.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/SortWork.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "pat/files/PatBetLog.h"
#include "pat/files/PatFileNames.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

const std::string kCrLf = "\r\n";

std::string money(long long value, int width) {
  return RightAlign(bettext::groupedNumber(value), 0, width);
}

// 1 (Sunday) .. 7 (Saturday) of a yyyymmdd date; 0 when it is not a date.
int weekdayOf(std::string_view yyyymmdd) {
  // c_encoding gives 0 for Sunday, so adding 1 maps the week onto 1 to 7.
  auto date = parseBetDate(yyyymmdd);
  if (!date) return 0;
  using namespace std::chrono;
  year_month_day ymd{year{date->year}, month{static_cast<unsigned>(date->month)},
                     day{static_cast<unsigned>(date->day)}};
  return static_cast<int>(weekday{sys_days{ymd}}.c_encoding()) + 1;
}

// A file time is turned into a local calendar date in the same yy/mm/dd form as the requested
// date, so the two can be compared as text.
std::string localYySlash(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return BetDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday}.yySlash();
}

// The linear search keeps tallies in order of first appearance; a new kind starts at 0 bets and 0
// hits.
void tally(std::vector<BetTypeTally>& tallies, const std::string& kind, bool won) {
  auto it = std::find_if(tallies.begin(), tallies.end(), [&](const BetTypeTally& t) { return t.kind == kind; });
  if (it == tallies.end()) it = tallies.insert(tallies.end(), BetTypeTally{kind, 0, 0});
  ++it->bets;
  if (won) ++it->hits;
}

}  // namespace

ProfitLoss::ProfitLoss(std::string patFolder, std::string oddsFolder, int patType)
    : patFolder_(std::move(patFolder)), oddsFolder_(std::move(oddsFolder)), patType_(patType) {}

void ProfitLoss::LoadPatInfo() {
  // Reset first so that repeated loads do not append. bank and available are overwritten by each
  // readable file, so the last file wins, and both stay empty when no file can be read.
  days_ = PatDays{};
  for (const fs::path& path : findPatAccountFiles(patFolder_)) {
    PatAccountFile account;
    if (!account.read(path)) continue;
    PatDay d;
    d.date = account.date();
    // Together with venue, this code is matched against each bet's LogMaeuri to find which account
    // day the bet belongs to.
    d.saleKind = leadingInteger(account.Weekday()) == weekdayOf(d.date) ? "1" : "2";
    d.venue = account.BabaHex();
    d.day = charRight(account.Nichi(), 1);
    d.caption = account.BabaName() + toFullWidth(std::to_string(leadingInteger(account.Nichi()))) + "日";
    days_.days.push_back(std::move(d));
    days_.bank = account.Bank();
    days_.available = account.Available();
  }
}

std::optional<std::vector<std::string>> ProfitLoss::RefreshDates() const {
  auto path = findFileNoCase(patFolder_, kPatLogDirectoryName);
  if (!path) return std::nullopt;
  PatLogDirectory directory;
  directory.read(*path);
  SortWork work;
  int rows = 0;
  // SortWork rows are 1-based, and only used entries are stored, so rows ends up as their count.
  for (int k = 1; k <= PatLogDirectory::kEntries; ++k) {
    if (!directory.used(k)) continue;
    work.set(1, ++rows, directory.Year(k) + "年" + directory.Month(k) + "月" + directory.Day(k) + "日");
  }
  work.sortDesc(rows, 1, 1);
  std::vector<std::string> items{kBetHistoryCaption};
  std::string previous;
  // After the descending sort, equal dates sit next to each other, so comparing with the previous
  // item drops duplicates; empty texts are skipped.
  for (int r = 1; r <= rows; ++r) {
    std::string date = work.text(1, r);
    if (date.empty() || date == previous) continue;
    items.push_back(date);
    previous = date;
  }
  return items;
}

std::vector<PatLogFile> ProfitLoss::ListLogFiles(const BetDate& date) const {
  const std::string wanted = date.yySlash();
  SortWork work;
  int rows = 0;
  // Each of the names 00 to 99 is looked up without regard to case. Paths that fail stat or are
  // not regular files are skipped.
  for (int n = 0; n <= 99; ++n) {
    auto path = findFileNoCase(patFolder_, patLogFileName(n));
    if (!path) continue;
    struct stat st {};
    if (::stat(path->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (localYySlash(st.st_mtime) != wanted) continue;
    ++rows;
    work.set(1, rows, static_cast<double>(st.st_mtime));
    work.set(2, rows, path->string());
  }
  work.sortAsc(rows, 1, 2);
  std::vector<PatLogFile> files;
  for (int r = 1; r <= rows; ++r) {
    // The time comes back from the number that was stored as a double in the sort work.
    files.push_back(PatLogFile{static_cast<std::time_t>(work.number(1, r)), fs::path(work.text(2, r))});
  }
  return files;
}

std::string ProfitLoss::BankText(long long net) const {
  const long long bank = leadingInteger(days_.bank);
  const long long available = leadingInteger(days_.available);
  // bank is in yen and available is in hundreds. For example, a bank of 50,000 and an available of
  // 520 give (520 - 500) × 100 = 2,000. A bank of 0 gives 0.
  const long long previous = bank != 0 ? (available - bank / 100) * 100 : 0;
  auto line = [](const char* label, long long value) {
    return std::string(label) + std::string(35, ' ') + money(value, 10) + "円";
  };
  return std::string(58, '-') + kCrLf + line("銀行口座高", bank) + kCrLf +
         line("購入可能額", available * 100) + kCrLf + line("前日収支高", previous) + kCrLf +
         line("総合収支高", net + previous);
}

std::vector<std::string> ProfitLoss::statusPanels() const {
  std::vector<std::string> panels;
  for (const PatDay& d : days_.days) panels.push_back(d.caption);
  // The limit is converted from hundreds to yen, while the bank balance is shown as stored.
  panels.push_back("限度額 " + bettext::groupedNumber(leadingInteger(days_.available) * 100) + "円");
  panels.push_back("ﾛｯｸ高 " + bettext::groupedNumber(leadingInteger(days_.bank)) + "円");
  return panels;
}

ProfitLossReport ProfitLoss::CalcSoneki(std::string_view dateText) const {
  ProfitLossReport report;
  auto date = parseBetDate(dateText);
  std::vector<PatLogFile> files;
  if (date) files = ListLogFiles(*date);
  // Only logs whose LogDate equals the first account day's date get odds and results.
  const std::string dayKey = days_.days.empty() ? std::string() : days_.days.front().date;
  // An unparsable date or a date with no logs leaves logsFound false, and the text is only the
  // message.
  if (files.empty()) {
    report.text = kNoBetLogMessage;
    return report;
  }
  report.logsFound = true;

  // Readers of this computation only; a bet is judged against the files of its own race.
  // Each race's files are read once per computation.
  struct RaceFiles {
    pWak wak;
    pUma uma;
    pSei sei;
  };
  // Every reader is built fresh from patType_. none stays empty and stands in for bets that match
  // no account day.
  auto emptyRaceFiles = [this] { return RaceFiles{pWak(), makePatUma(patType_), makePatSei(patType_)}; };
  std::map<std::string, RaceFiles> races;
  pLog log = makePatLog(patType_);
  const RaceFiles none = emptyRaceFiles();

  long long stakes = 0, paid = 0, funds = 0;
  std::string details;
  std::string balanceText;
  bool lastIsRacingDay = false;

  for (std::size_t f = 0; f < files.size(); ++f) {
    // One log reader is reused for every file. When a file does not load, it still gets its header
    // and closing block, with no bet lines.
    log.Pat_Log(files[f].path);
    long long fileStake = 0, filePaid = 0;
    std::string lines;
    const bool racingDay = log.LogDate() == dayKey;
    if (log.loaded()) {
      for (int e = 1; e <= pLog::kEntries; ++e) {
        // Only an accepted bet costs its stake: PAT's vote total and balance
        // leave refused ones ("×") out, and so must the subtotal.
        if (log.LogKeka(e) == "○") fileStake += amountValue(log.LogMoney(e));
        std::string text = log.LogNo(e) + " " + log.LogBaba(e) + " " + log.LogRace(e) + "R " +
                           log.LogKind(e) + " " + log.LogRen(e);
        if (racingDay) {
          // On the racing day, refused bets are left out entirely; on other days any entry with a
          // mark is listed.
          if (log.LogKeka(e) != "○") continue;
          const PatDay* day = nullptr;
          for (const PatDay& d : days_.days) {
            if (d.venue + d.saleKind == log.LogMaeuri(e)) {
              day = &d;
              break;
            }
          }
          // A bet of no account day gets no odds and no result.
          const RaceFiles* files = &none;
          if (day) {
            // The tail is made of the venue, the day character, the race number in hexadecimal and
            // ".jra". It names the Zo-, Uo- and result files and also keys the cache, so each race
            // is read once.
            std::string tail = day->venue + day->day + patRaceHex(log.raceNumber(e)) + ".jra";
            auto it = races.find(tail);
            if (it == races.end()) {
              RaceFiles loaded = emptyRaceFiles();
              loaded.wak.Pat_Wak(joinPath(oddsFolder_, "Zo-" + tail));
              loaded.uma.Pat_Uma(joinPath(oddsFolder_, "Uo-" + tail));
              // Without the win odds file the result file is unknown: the race has no result.
              if (loaded.wak.loaded())
                loaded.sei.Pat_Sei(joinPath(oddsFolder_, "Ks-" + loaded.wak.SeiFile() + ".jra"));
              // The entry is cached even when the files failed to load, so a missing race is not
              // tried again within this computation.
              it = races.emplace(tail, std::move(loaded)).first;
            }
            files = &it->second;
          }
          const std::string odds = log.LogOdds(e, files->wak, files->uma);
          const bool won = log.LogSei(e, files->sei);
          // The payout is added only for a won bet, and LogBackMoney is read after LogSei for the
          // same entry.
          if (won) filePaid += log.LogBackMoney();
          tally(report.tallies, log.LogKind(e), won);
          const std::string teki = log.LogTeki(e, files->sei);
          lines +=
              " " + text + " " + odds + "    " + log.LogMoney(e) + " " + log.LogKeka(e) + " " + teki + kCrLf;
        } else {
          if (log.LogKeka(e).empty()) continue;
          // Ten spaces stand in for the odds column that only the racing day fills.
          lines +=
              " " + text + std::string(10, ' ') + "    " + log.LogMoney(e) + " " + log.LogKeka(e) + kCrLf;
        }
      }
    }
    stakes += fileStake;
    paid += filePaid;
    // The funds come from the first file only and are the starting point of the racing-day
    // balance.
    if (f == 0) funds = log.LogMoto();
    // On the racing day every payout is known: the balance runs on from the
    // funds before the first vote, so that each ticket's balance follows from
    // the one before and the last one is the computed balance of the summary.
    // PAT's own balance after a vote holds no winnings of races run later.
    const long long balance = racingDay ? funds + paid - stakes : log.LogZanKin() + filePaid;
    // For example, funds of 10,000, stakes of 1,500 and a payout of 2,400 give a balance of
    // 10,900. The last file's text is reused in the summary on other days.
    balanceText = money(balance, 11);
    std::string closing = std::string(58, '-') + kCrLf + "小計" + money(fileStake, 10) + "円";
    if (racingDay) {
      closing += "    払戻" + money(filePaid, 10) + "円" + "    残高" + balanceText + "円" + kCrLf;
    } else {
      closing += std::string(25, ' ') + "残高" + balanceText + "円" + kCrLf;
    }
    details += kCrLf + std::string(58, '=') + kCrLf + " " + log.LogDateTime() + " 受付番号" + log.LogNum() +
               "(" + log.LogUketuke() + ")" + kCrLf + std::string(58, '=') + kCrLf + lines + closing;
    // Only the last file decides which form the summary takes.
    lastIsRacingDay = racingDay;
  }

  std::string netText, bankText, fundsText;
  // A racing day shows the net result, the account block and the computed funds. Otherwise the net
  // shows as 0, the funds are the last file's balance and the account block stays empty.
  if (lastIsRacingDay) {
    const long long net = paid - stakes;
    netText = money(net, 11);
    bankText = BankText(net);
    fundsText = money(funds + paid - stakes, 11);
  } else {
    netText = std::string(11, ' ') + "0";
    fundsText = " " + balanceText;
  }
  const std::string dots = bettext::repeat("･", 58);
  // The remaining bet count comes from the last log read.
  std::string summary = dots + kCrLf + "購入" + money(stakes, 10) + "円" + "    回収" + money(paid, 10) +
                        "円" + "    収支" + netText + "円" + kCrLf + "BET残高" + "    " +
                        RightAlign(log.LogBetZan(), 0, 3) + "枚" + "    収支計算残高" + std::string(12, ' ') +
                        fundsText + "円" + kCrLf + bankText + kCrLf + dots;
  report.text = details + kCrLf + summary;
  report.stakes = stakes;
  report.paid = paid;
  report.racingDay = lastIsRacingDay;
  return report;
}

std::optional<std::string> betTextPath(const std::string& profileFolder, std::string_view dateText) {
  auto date = parseBetDate(dateText);
  if (!date) return std::nullopt;
  return joinPath(joinPath(profileFolder, "Txt/"), "BET" + date->yyyymmdd() + ".txt");
}

std::optional<std::string> SaveBetText(const std::string& profileFolder, std::string_view dateText,
                                       std::string_view reportText, std::string* error) {
  auto date = parseBetDate(dateText);
  if (!date) {
    if (error) *error = "not a date: " + std::string(dateText);
    return std::nullopt;
  }
  const std::string folder = joinPath(profileFolder, "Txt/");
  createFolderPath(folder);
  // betTextPath parses the same text that succeeded above, so it has a value here.
  const std::string path = *betTextPath(profileFolder, dateText);
  // The report is split at CR LF into lines; writeTextFileCp932 returns an empty text on success
  // and an error text otherwise.
  std::string written = writeTextFileCp932(path, split(reportText, "\r\n"));
  if (!written.empty()) {
    if (error) *error = written;
    return std::nullopt;
  }
  return path;
}

}  // namespace sv
