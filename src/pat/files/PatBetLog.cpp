/*
 * Reads PAT's fixed-length records by offset. pLog, PatLogDirectory and PatAccountFile each load
 * one record through RecordBuffer's readFile or readBytes with their own length, and every
 * accessor then slices record_ with field at a fixed offset and width. In pLog the header sits at
 * the start, 50 bet entries of 19 characters begin at 22, and a tail of totals starts at 972 or
 * 978 depending on the edition. LogOdds and LogSei use the readers they are given only when those
 * hold the entry's racecourse and race. LogSei keeps its match in seiText_, haito_ and backMoney_
 * for LogTeki, and loading a new record clears that state.
 */
#include "pat/files/PatBetLog.h"

#include <cstdio>

#include "core/FileIo.h"
#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "pat/files/PatFileNames.h"
#include "pat/files/PatRecord.h"
#include "tavdata/codes/CodeTables.h"

namespace sv {
namespace {

// Entry i starts at 22 + 19 × (i − 1): entry 1 at 22 and entry 50 at 953, so the entries end at
// 972, where the Pat95 tail begins.
constexpr std::size_t kEntryBase = 22, kEntrySize = 19;

bool validDate(long long y, long long m, long long d) {
  // The month is checked before it indexes kDays, so m − 1 stays within 0..11.
  if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int last = kDays[m - 1];
  // Gregorian leap rule: 2000 gets 29 days in February, 1900 gets 28.
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) last = 29;
  return d <= last;
}

bool allDigits(std::string_view text) {
  std::string t = trim(text);
  // Digits are checked on the trimmed text, and text that trims to nothing is rejected.
  if (t.empty()) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

// ---- pLog -----------------------------------------------------------------------

std::size_t pLog::recordLength() const {
  // The length follows edition_, so a reader built by makePatLog reads the length of its own
  // edition.
  return edition_ == PatEdition::Pat95 ? pLog95::kRecordLength : pLog98::kRecordLength;
}

bool pLog::Pat_Log(const std::filesystem::path& yomi) {
  // State is cleared before the read, so a failed read cannot leave an earlier match behind.
  seiText_.clear();
  haito_ = 0;
  backMoney_ = 0;
  return readFile(yomi, recordLength());
}

void pLog::readRecord(std::string_view bytes) {
  // Loading from bytes clears the same LogSei state as Pat_Log.
  readBytes(bytes, recordLength());
  seiText_.clear();
  haito_ = 0;
  backMoney_ = 0;
}

std::string pLog::LogDate() const {
  return field(record_, 0, 8);
}

std::string pLog::LogDateTime() const {
  // The first 12 characters are taken as yyyy, mm, dd, hh and mi.
  std::string parts[5] = {field(record_, 0, 4), field(record_, 4, 2), field(record_, 6, 2),
                          field(record_, 8, 2), field(record_, 10, 2)};
  // Any part with a non-digit makes the result empty, so nothing is formatted from it.
  for (const auto& p : parts)
    if (!allDigits(p)) return {};
  long long y = patrec::fieldNumber(parts[0]), mo = patrec::fieldNumber(parts[1]),
            d = patrec::fieldNumber(parts[2]);
  long long h = patrec::fieldNumber(parts[3]), mi = patrec::fieldNumber(parts[4]);
  // "200202300905" is rejected because February has no day 30.
  if (!validDate(y, mo, d) || h > 23 || mi > 59) return {};
  char buf[96];
  // For example "200203021005" becomes "2002年 03月 02日 10時 05分".
  std::snprintf(buf, sizeof buf, "%04lld年 %02lld月 %02lld日 %02lld時 %02lld分", y, mo, d, h, mi);
  return buf;
}

std::string pLog::LogNum() const {
  return field(record_, 12, 4);
}
std::string pLog::LogBet() const {
  return field(record_, 16, 6);
}

std::size_t pLog::tailOffset() const {
  // The Pat95 tail starts 6 characters earlier, matching its record length of 1003 against 1009.
  return edition_ == PatEdition::Pat95 ? 972 : 978;
}
std::string pLog::LogBetKei() const {
  return field(record_, tailOffset(), 6);
}
std::string pLog::LogBetZan() const {
  return field(record_, tailOffset() + 6, 3);
}
std::string pLog::LogUketuke() const {
  // Tail layout from its start: total stake 6 characters, remaining count 3 at +6, balance 9 at
  // +9, receipt number 8 at +18.
  return field(record_, tailOffset() + 18, 8);
}
long long pLog::LogZanKin() const {
  // The balance is stored in hundreds, so "000012345" gives 1234500 yen.
  return patrec::fieldNumber(field(record_, tailOffset() + 9, 9)) * 100;
}
long long pLog::LogMoto() const {
  // For example a total stake of "000050" (5000 yen) and a balance of 12000 yen give 17000.
  return patrec::fieldNumber(LogBetKei()) * 100 + LogZanKin();
}

std::size_t pLog::entryOffset(int i) const {
  // Out-of-range i gives 0. No entry can start there because entries begin at 22, so callers treat
  // 0 as "no entry".
  return i >= 1 && i <= kEntries ? kEntryBase + kEntrySize * static_cast<std::size_t>(i - 1) : 0;
}

std::string pLog::entryField(int i, std::size_t offset, std::size_t width) const {
  std::size_t o = entryOffset(i);
  return o ? field(record_, o + offset, width) : std::string();
}

// Entry layout within its 19 characters: number 0–2, sale kind 3, racecourse 4–5, race 6–7, kind
// 8, first number 9–10, second number 11–12, stake 13–16, state 17–18.
PatBetKind pLog::betKind(int i) const {
  std::string k = entryField(i, 8, 1);
  // Only '1'..'5' map to a kind; the cast relies on the enum values 1..5 equalling those digits.
  if (k.size() == 1 && k[0] >= '1' && k[0] <= '5') return static_cast<PatBetKind>(k[0] - '0');
  return PatBetKind::None;
}
int pLog::babaCode(int i) const {
  return static_cast<int>(patrec::fieldNumber(entryField(i, 4, 2)));
}
std::string pLog::saleKind(int i) const {
  return entryField(i, 3, 1);
}
int pLog::raceNumber(int i) const {
  return static_cast<int>(patrec::fieldNumber(entryField(i, 6, 2)));
}
long long pLog::stakeYen(int i) const {
  // The stake is stored in hundreds, so "0003" gives 300 yen.
  return patrec::fieldNumber(entryField(i, 13, 4)) * 100;
}
std::string pLog::stateCode(int i) const {
  return entryField(i, 17, 2);
}

std::string pLog::LogNo(int i) const {
  return entryOffset(i) ? RightAlign(entryField(i, 0, 3), 1, 2) : std::string();
}
std::string pLog::LogBaba(int i) const {
  return entryOffset(i) ? PatBabaName(std::to_string(babaCode(i))) : std::string();
}
std::string pLog::LogMaeuri(int i) const {
  if (!entryOffset(i)) return {};
  char hex[32];
  // A negative code is clamped to 0. Code 10 gives "A", and with sale kind "1" the result is "A1".
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(babaCode(i) < 0 ? 0 : babaCode(i)));
  return hex + saleKind(i);
}
std::string pLog::LogRace(int i) const {
  return entryOffset(i) ? RightAlign(entryField(i, 6, 2), 1, 2) : std::string();
}

std::string pLog::LogKind(int i) const {
  switch (betKind(i)) {
    case PatBetKind::Tan:
      return "単勝";
    case PatBetKind::Fuk:
      return "複勝";
    case PatBetKind::WakRen:
      return "枠連";
    case PatBetKind::UmaRen:
      return "馬連";
    case PatBetKind::Wide:
      return "ﾜｲﾄﾞ";
    case PatBetKind::None:
      break;
  }
  return {};
}

std::string pLog::LogRen1(int i) const {
  return entryField(i, 9, 2);
}
std::string pLog::LogRen2(int i) const {
  return entryField(i, 11, 2);
}
std::string pLog::LogUma(int i) const {
  // A single-horse bet stores the horse in whichever of the two fields is not "00".
  return LogRen1(i) == "00" ? LogRen2(i) : LogRen1(i);
}

std::string pLog::LogRen(int i) const {
  switch (betKind(i)) {
    case PatBetKind::Tan:
    case PatBetKind::Fuk:
      // Padding keeps every form 5 characters wide, like "03-07".
      return "   " + LogUma(i);
    case PatBetKind::WakRen:
      // Bracket numbers use only the last character of each two-digit field, so "03" and "05" give
      // " 3-5 ".
      return " " + patrec::lastChar(LogRen1(i)) + "-" + patrec::lastChar(LogRen2(i)) + " ";
    case PatBetKind::UmaRen:
    case PatBetKind::Wide:
      return LogRen1(i) + "-" + LogRen2(i);
    case PatBetKind::None:
      break;
  }
  return {};
}

std::string pLog::LogMoney(int i) const {
  return entryOffset(i) ? RightAlign(patrec::thousands(stakeYen(i)), 0, 9) : std::string();
}

std::string pLog::LogKeka(int i) const {
  std::string s = stateCode(i);
  // Any other state, including "00", gives an empty string.
  if (s == "01") return "○";
  if (s == "11" || s == "31") return "×";
  return {};
}

bool pLog::holdsRace(int i, std::string_view babaName, std::string_view race) const {
  // The name must be non-empty, so an unknown code never matches a reader whose name is also
  // empty.
  std::string name = PatBabaName(std::to_string(babaCode(i)));
  // The race is compared as a number, so "05" and "5" both match race 5.
  return !name.empty() && name == babaName && patrec::fieldNumber(race) == raceNumber(i);
}

std::string pLog::LogOdds(int i, const pWak& wak, const pUma& uma) const {
  const PatBetKind kind = betKind(i);
  std::string odds;
  switch (kind) {
    case PatBetKind::Tan:
    case PatBetKind::Fuk:
    case PatBetKind::WakRen: {
      // Win, place and bracket odds come from the pWak reader; quinella and wide odds come from
      // pUma.
      if (!wak.loaded() || !holdsRace(i, wak.Baba(), wak.RaceNo())) return {};
      if (kind == PatBetKind::WakRen) {
        long long a = patrec::fieldNumber(LogRen1(i)), b = patrec::fieldNumber(LogRen2(i));
        // Both bracket numbers must be 1..8 before they form a pair index.
        if (a < 1 || a > 8 || b < 1 || b > 8) return {};
        odds = wak.WakOdds(WakPairIndex(static_cast<int>(a), static_cast<int>(b)));
      } else {
        long long h = patrec::fieldNumber(LogUma(i));
        // The horse must be 1..pWak::kRunners before it indexes the tables.
        if (h < 1 || h > pWak::kRunners) return {};
        odds = kind == PatBetKind::Tan ? wak.Tan(static_cast<int>(h)) : wak.FukL(static_cast<int>(h));
      }
      break;
    }
    case PatBetKind::UmaRen:
    case PatBetKind::Wide: {
      if (!uma.loaded() || !holdsRace(i, uma.Baba(), uma.Race())) return {};
      const int n = uma.tosuNumber();
      long long a = patrec::fieldNumber(LogRen1(i)), b = patrec::fieldNumber(LogRen2(i));
      // The bounds are the runner count of the uma reader, and a pair of identical numbers is
      // rejected.
      if (a < 1 || a > n || b < 1 || b > n || a == b) return {};
      int index = UmaPairIndex(static_cast<int>(a), static_cast<int>(b), n);
      odds = kind == PatBetKind::UmaRen ? uma.UmaOdds(index) : uma.WideL(index);
      break;
    }
    case PatBetKind::None:
      return {};
  }
  return "    " + odds;
}

bool pLog::LogSei(int i, const pSei& sei) {
  seiText_.clear();
  haito_ = 0;
  backMoney_ = 0;
  const PatBetKind kind = betKind(i);
  if (!sei.loaded() || kind == PatBetKind::None) return false;
  if (!holdsRace(i, sei.Baba(), sei.Race())) return false;

  // The number of payout slots tried, picked by kind − 1: win 3, place 5, bracket 3, quinella 3,
  // wide 6.
  const int places = "35336"[static_cast<int>(kind) - 1] - '0';
  // The target is LogRen trimmed: "05", "3-5" or "03-07".
  const std::string wanted = trim(LogRen(i));
  // Normalizes a pair from its first and last two characters, so "0307" becomes "03-07".
  auto pairText = [](const std::string& pair) {
    return patrec::twoDigits(patrec::fieldNumber(charLeft(pair, 2))) + "-" +
           patrec::twoDigits(patrec::fieldNumber(charRight(pair, 2)));
  };
  for (int n = 1; n <= places; ++n) {
    std::string slotText;
    switch (kind) {
      case PatBetKind::Tan:
        slotText = sei.Tan(n);
        break;
      case PatBetKind::Fuk:
        slotText = sei.Fuk(n);
        break;
      case PatBetKind::WakRen:
        slotText = sei.WakRen(n);
        break;
      case PatBetKind::UmaRen:
        slotText = sei.UmaRen(n);
        break;
      case PatBetKind::Wide:
        slotText = sei.WideRen(n);
        break;
      case PatBetKind::None:
        break;
    }
    // An empty payout slot is no result: it never matches a bet.
    if (trim(slotText).empty()) continue;
    std::string result;
    long long payout = 0;
    switch (kind) {
      case PatBetKind::Tan:
        // Single horses are rewritten as two digits, so a slot "5" matches a bet on "05".
        result = patrec::twoDigits(patrec::fieldNumber(slotText));
        payout = sei.tanHaitoYen(n);
        break;
      case PatBetKind::Fuk:
        result = patrec::twoDigits(patrec::fieldNumber(slotText));
        payout = sei.fukHaitoYen(n);
        break;
      case PatBetKind::WakRen:
        // A bracket slot is compared exactly as stored against the trimmed form, such as "3-5".
        result = slotText;
        payout = sei.wakHaitoYen(n);
        break;
      case PatBetKind::UmaRen:
        result = pairText(slotText);
        payout = sei.umaHaitoYen(n);
        break;
      case PatBetKind::Wide:
        result = pairText(slotText);
        payout = sei.wideHaitoYen(n);
        break;
      case PatBetKind::None:
        break;
    }
    // The first matching slot wins; later slots are not examined.
    if (result != wanted) continue;
    seiText_ = result;
    haito_ = payout;
    // The stake in hundreds times the payout per 100 yen: a stake of "0003" and a payout of 450
    // give 1350.
    backMoney_ = patrec::fieldNumber(entryField(i, 13, 4)) * payout;
    return true;
  }
  return false;
}

std::string pLog::LogTeki(int i, const pSei& sei) {
  if (!LogSei(i, sei)) return {};
  // The payout shown is the amount per 100 yen, not backMoney_.
  return "的中" + RightAlign(patrec::thousands(haito_), 0, 8) + "円";
}

pLog makePatLog(PatEdition edition) {
  // The result is returned as a pLog. pLog98 and pLog95 only set edition_, so the copy keeps the
  // layout choice.
  if (edition == PatEdition::Pat95) return pLog95();
  return pLog98();
}
pLog makePatLog(int patType) {
  return makePatLog(patEditionOf(patType));
}

// ---- log directory ------------------------------------------------------------------

bool PatLogDirectory::read(const std::filesystem::path& path) {
  return readFile(path, kRecordLength);
}

void PatLogDirectory::readRecord(std::string_view bytes) {
  readBytes(bytes, kRecordLength);
}

namespace {
std::size_t directoryEntry(int k) {
  // Entry k's date is at 23 + 26 × (k − 1) + 8: entry 1 at 31 and entry 100 at 2605, ending at
  // 2613 within the 2623-character record.
  return k >= 1 && k <= PatLogDirectory::kEntries ? 23 + 26 * static_cast<std::size_t>(k - 1) + 8 : 0;
}
}  // namespace

std::string PatLogDirectory::Year(int k) const {
  std::size_t o = directoryEntry(k);
  return o ? field(record_, o, 4) : std::string();
}
std::string PatLogDirectory::Month(int k) const {
  std::size_t o = directoryEntry(k);
  return o ? field(record_, o + 4, 2) : std::string();
}
std::string PatLogDirectory::Day(int k) const {
  std::size_t o = directoryEntry(k);
  return o ? field(record_, o + 6, 2) : std::string();
}
bool PatLogDirectory::used(int k) const {
  // Only the year decides whether an entry is used; the month and day are not checked.
  return !trim(Year(k)).empty();
}

std::vector<std::string> PatLogDirectory::dates() const {
  std::vector<std::string> out;
  for (int k = 1; k <= kEntries; ++k)
    if (used(k)) out.push_back(Year(k) + Month(k) + Day(k));
  return out;
}

// ---- account file -------------------------------------------------------------------

bool PatAccountFile::read(const std::filesystem::path& path) {
  return readFile(path, kRecordLength);
}

void PatAccountFile::readRecord(std::string_view bytes) {
  readBytes(bytes, kRecordLength);
}

std::string PatAccountFile::Year() const {
  return field(record_, 0, 4);
}
std::string PatAccountFile::Month() const {
  return field(record_, 4, 2);
}
std::string PatAccountFile::Day() const {
  return field(record_, 6, 2);
}
std::string PatAccountFile::date() const {
  return field(record_, 0, 8);
}
std::string PatAccountFile::Available() const {
  return field(record_, 15, 9);
}
std::string PatAccountFile::Bank() const {
  return field(record_, 24, 8);
}
long long PatAccountFile::availableYen() const {
  return patrec::fieldNumber(Available()) * 100;
}
long long PatAccountFile::bankHundreds() const {
  // Only the first 6 of Bank's 8 characters are read.
  return patrec::fieldNumber(charLeft(Bank(), 6));
}
long long PatAccountFile::bankYen() const {
  return patrec::fieldNumber(Bank());
}
std::string PatAccountFile::BabaCode() const {
  return field(record_, 58, 2);
}
int PatAccountFile::babaNumber() const {
  return static_cast<int>(patrec::fieldNumber(BabaCode()));
}
std::string PatAccountFile::BabaHex() const {
  char hex[32];
  // For example code "10" gives "A"; a negative code gives "0".
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(babaNumber() < 0 ? 0 : babaNumber()));
  return hex;
}
std::string PatAccountFile::BabaName() const {
  return PatBabaName(std::to_string(babaNumber()));
}
std::string PatAccountFile::Kaiji() const {
  return field(record_, 64, 2);
}
std::string PatAccountFile::Nichi() const {
  return field(record_, 66, 2);
}
std::string PatAccountFile::Weekday() const {
  return field(record_, 68, 1);
}

std::vector<std::filesystem::path> findPatAccountFiles(const std::filesystem::path& patFolder) {
  std::vector<std::filesystem::path> out;
  // Letters are tried from a to h and missing files are skipped, so the result follows letter
  // order.
  for (char c : kPatAccountLetters)
    if (auto p = findFileNoCase(patFolder, patAccountFileName(c))) out.push_back(*p);
  return out;
}

}  // namespace sv
