#pragma once
// Readers of the files PAT keeps in its own folder: the bet log of one vote
// ("Lg-nn.jra", pLog98 / pLog95), the date directory of the logs ("Lg-file.jra")
// and the account files ("Uy-a.jra" .. "Uy-h.jra").
//
// A bet is matched only against the odds and result readers handed to
// LogOdds / LogSei, and only when those readers hold the bet's racecourse and
// race, so a bet is never judged by another race's files.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pat/files/PatEdition.h"
#include "pat/files/PatOddsFiles.h"
#include "pat/files/PatResultFiles.h"

namespace sv {

// Bet kinds of a log entry.
enum class PatBetKind { None = 0, Tan = 1, Fuk = 2, WakRen = 3, UmaRen = 4, Wide = 5 };

// Bet log of one vote. Use through this class; pLog98 / pLog95 only pick the layout.
class pLog : public patrec::RecordBuffer {
 public:
  // An empty reader of the PAT98/95 edition; makePatLog picks the edition of the setting.
  pLog() : pLog(PatEdition::Pat98) {}
  static constexpr int kEntries = 50;

  PatEdition edition() const { return edition_; }
  std::size_t recordLength() const;

  // Reads the file (name looked up without regard to case). False, with an
  // empty record, when it is missing. Clears the LogSei state.
  bool Pat_Log(const std::filesystem::path& yomi);
  void readRecord(std::string_view bytes);

  // Header and edition tail.
  std::string LogDate() const;      // yyyymmdd as stored
  std::string LogDateTime() const;  // "2002年 03月 02日 10時 05分"; empty when not a date
  std::string LogNum() const;       // vote number as stored
  std::string LogBet() const;       // as stored
  std::string LogBetKei() const;    // total stake of the vote in hundreds, as stored
  std::string LogBetZan() const;    // remaining bet count, as stored
  std::string LogUketuke() const;   // receipt number, as stored
  long long LogZanKin() const;      // balance after the vote, yen
  long long LogMoto() const;        // funds before the vote (total stake + balance), yen

  // Entry i (1..50); outside that range every member is empty (numbers 0).
  std::string LogNo(int i) const;      // RightAlign mode 1 width 2
  std::string LogBaba(int i) const;    // racecourse name
  std::string LogMaeuri(int i) const;  // racecourse code in hexadecimal + sale kind ("A1")
  std::string LogRace(int i) const;    // RightAlign mode 1 width 2
  std::string LogKind(int i) const;    // 単勝 複勝 枠連 馬連 ﾜｲﾄﾞ, empty for other codes
  std::string LogRen1(int i) const;    // as stored
  std::string LogRen2(int i) const;
  std::string LogUma(int i) const;    // LogRen1, or LogRen2 when LogRen1 is "00"
  std::string LogRen(int i) const;    // "   05", " 3-5 ", "03-07"
  std::string LogMoney(int i) const;  // stake in yen "#,##0", right-aligned in 9
  std::string LogKeka(int i) const;   // "○" for state 01, "×" for 11 and 31

  // Plain values of entry i.
  PatBetKind betKind(int i) const;
  int babaCode(int i) const;          // PAT racecourse number, 0 when blank
  std::string saleKind(int i) const;  // "1" or "2", as stored
  int raceNumber(int i) const;
  long long stakeYen(int i) const;
  std::string stateCode(int i) const;  // "00", "01", "11", "31" as stored

  // Odds of bet i from the odds readers of its race: four blanks + the odds
  // text. Empty when the needed reader is not loaded, holds another race, or
  // the bet's numbers are outside its tables.
  std::string LogOdds(int i, const pWak& wak, const pUma& uma) const;

  // True when bet i won in the result `sei` (which must hold the bet's race).
  // Sets LogBackMoney, the payout and the matched result text; clears them first.
  bool LogSei(int i, const pSei& sei);
  long long LogBackMoney() const { return backMoney_; }  // stake in hundreds × payout
  long long LogHaito() const { return haito_; }          // payout per 100 yen of the last hit
  const std::string& LogSeiText() const { return seiText_; }
  // "的中" + payout "#,##0" right-aligned in 8 + "円" when LogSei(i) is true, else empty.
  std::string LogTeki(int i, const pSei& sei);

 protected:
  explicit pLog(PatEdition edition) : edition_(edition) {}

 private:
  std::size_t entryOffset(int i) const;  // 0 outside 1..50
  std::string entryField(int i, std::size_t offset, std::size_t width) const;
  std::size_t tailOffset() const;  // where the total stake starts
  bool holdsRace(int i, std::string_view babaName, std::string_view race) const;

  PatEdition edition_;
  std::string seiText_;
  long long haito_ = 0;
  long long backMoney_ = 0;
};

class pLog98 : public pLog {
 public:
  static constexpr std::size_t kRecordLength = 1009;
  pLog98() : pLog(PatEdition::Pat98) {}
};

class pLog95 : public pLog {
 public:
  static constexpr std::size_t kRecordLength = 1003;
  pLog95() : pLog(PatEdition::Pat95) {}
};

// The bet-log reader of the edition of the setting PatType (0 → pLog98, 1 → pLog95).
pLog makePatLog(int patType);
pLog makePatLog(PatEdition edition);

// The date directory "Lg-file.jra": 100 entries, each with a date or unused.
class PatLogDirectory : public patrec::RecordBuffer {
 public:
  static constexpr std::size_t kRecordLength = 2623;
  static constexpr int kEntries = 100;

  bool read(const std::filesystem::path& path);
  void readRecord(std::string_view bytes);

  // Entry k (1..100): year (4), month (2), day (2) as stored; empty outside.
  std::string Year(int k) const;
  std::string Month(int k) const;
  std::string Day(int k) const;
  bool used(int k) const;  // the year is not blank
  // The dates yyyymmdd of the used entries, in entry order (duplicates kept).
  std::vector<std::string> dates() const;
};

// One account file "Uy-x.jra": one racecourse day of the PAT account.
class PatAccountFile : public patrec::RecordBuffer {
 public:
  static constexpr std::size_t kRecordLength = 653;

  bool read(const std::filesystem::path& path);
  void readRecord(std::string_view bytes);

  std::string Year() const;        // as stored
  std::string Month() const;       // as stored
  std::string Day() const;         // as stored
  std::string date() const;        // yyyymmdd as stored
  std::string Available() const;   // amount available for betting, 9 characters, hundreds
  std::string Bank() const;        // bank balance, 8 characters, yen
  long long availableYen() const;  // Available × 100
  long long bankHundreds() const;  // the number in the first 6 characters of Bank
  long long bankYen() const;       // the number in Bank
  std::string BabaCode() const;    // PAT racecourse code, 2 decimal characters
  int babaNumber() const;          // its value
  std::string BabaHex() const;     // the code in hexadecimal ("A" for 10)
  std::string BabaName() const;    // racecourse name
  std::string Kaiji() const;       // meeting number, as stored
  std::string Nichi() const;       // day of the meeting, as stored
  std::string Weekday() const;     // "1" Sunday .. "7" Saturday
};

// The account files present in the PAT folder, letters a..h in order, at most 8.
std::vector<std::filesystem::path> findPatAccountFiles(const std::filesystem::path& patFolder);

}  // namespace sv
