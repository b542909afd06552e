/*
 * Decodes the fixed-offset fields of two per-race odds records: win, place and bracket odds
 * (pWak), and quinella and wide odds (pUma). Both build on the header accessors of pOddsHeader and
 * read straight from record_ on each call. Loading goes through RecordBuffer::readFile or
 * readBytes, after which pWak recomputes its win and place popularity ranks; Ninki and NinkiFuk
 * return those stored ranks and are not derived again on access. pUma branches on edition_ for
 * every pair offset, and makePatUma returns pUma95 or pUma98 sliced to pUma, since those
 * subclasses only choose the edition. The index helpers return offset 0 for an index outside their
 * table, and every accessor turns that 0 into an empty string.
 */
#include "pat/files/PatOddsFiles.h"

#include <cstdio>

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "pat/files/PatRecord.h"
#include "tavdata/codes/CodeTables.h"

namespace sv {
namespace {

// Compares after trimming, so padding around the marker text in a fixed-width field still counts
// as scratched.
bool isScratched(const std::string& odds) {
  return trim(odds) == kPatScratched;
}

// Gives the race number its character in the result-file stem, for example 9 → "9", 11 → "B", 12 →
// "C".
std::string hexNumber(long long value) {
  char buf[32];
  // Negative values are clamped to 0 before the unsigned cast, so a negative number is never
  // printed as a huge wrapped hex value.
  std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(value < 0 ? 0 : value));
  return buf;
}

}  // namespace

// ---- common header ----------------------------------------------------------

std::string pOddsHeader::Year() const {
  return field(record_, 0, 4);
}
std::string pOddsHeader::Month() const {
  return RightAlign(field(record_, 4, 2), 1, 2);
}
std::string pOddsHeader::Day() const {
  return RightAlign(field(record_, 6, 2), 1, 2);
}
std::string pOddsHeader::Kaiji() const {
  // The 2-byte field keeps only its last character, so "02" becomes "2".
  return patrec::lastChar(field(record_, 36, 2));
}
std::string pOddsHeader::Nichi() const {
  return patrec::lastChar(field(record_, 38, 2));
}
std::string pOddsHeader::Tosu() const {
  return field(record_, 140, 2);
}
std::string pOddsHeader::Baba() const {
  return SjisMidPair(field(record_, 28, 4), 1, 2);
}
std::string pOddsHeader::GetOddsTime() const {
  return field(record_, 44, 2) + ":" + field(record_, 46, 2);
}
std::string pOddsHeader::Racemei() const {
  return trim(field(record_, 48, 28));
}
std::string pOddsHeader::Joken() const {
  return trim(field(record_, 76, 64));
}
std::string pOddsHeader::raceField() const {
  return field(record_, 40, 2);
}

int pOddsHeader::tosuNumber() const {
  long long n = patrec::fieldNumber(Tosu());
  // Anything outside 0..18 becomes 0, including text with no number in it. Every loop bounded by
  // this value therefore stays inside the 18-runner tables and the rank arrays.
  return n >= 0 && n <= 18 ? static_cast<int>(n) : 0;
}

// ---- pWak ---------------------------------------------------------------------

namespace {
// There are 18 runner entries of 18 bytes, starting right after the 142-byte header. They end at
// 142 + 18 × 18 = 466, where 36 bracket entries of 10 bytes begin and run to byte 826 of the
// 828-byte record.
constexpr std::size_t kRunnerBase = 142, kRunnerSize = 18;
constexpr std::size_t kWakBase = 466, kWakSize = 10;
}  // namespace

bool pWak::Pat_Wak(const std::filesystem::path& yomi) {
  // The ranks are cleared before reading, so a missing file leaves every rank at 0 instead of the
  // previous race's ranks.
  ninki_.fill(0);
  ninkiFuk_.fill(0);
  if (!readFile(yomi, kRecordLength)) return false;
  computeRanks();
  return true;
}

void pWak::readRecord(std::string_view bytes) {
  readBytes(bytes, kRecordLength);
  // Ranks are derived from record_ only here and in Pat_Wak, so every way of replacing the record
  // has to recompute them.
  computeRanks();
}

std::string pWak::RaceNo() const {
  return raceField();
}
std::string pWak::BabaNo() const {
  return PatBabaCode(Baba());
}

std::string pWak::RaceCaption() const {
  std::string name = Racemei();
  return name.empty() ? Joken() : name;
}

std::string pWak::DateFile() const {
  // Each part is parsed to a number and padded to at least two digits. For example "2002", " 3", "
  // 2" gives "2002" + "03" + "02" = "20020302", which is compared with the race's date label.
  return patrec::twoDigits(patrec::fieldNumber(Year())) + patrec::twoDigits(patrec::fieldNumber(Month())) +
         patrec::twoDigits(patrec::fieldNumber(Day()));
}

std::string pWak::DateCaption() const {
  // Only the last two characters of the year are shown, so "2002" gives "02".
  return Baba() + " " + charRight(Year(), 2) + "年 " + Month() + "月 " + Day() + "日 " + Kaiji() + "回 " +
         Nichi() + "日";
}

std::string pWak::SeiFile() const {
  // The stem becomes part of a path: only digits from the file are taken.
  auto digit = [](const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; };
  // Only the last digit of the year is used. For example year "2002", meeting "2", day "2" and
  // race "11" give BabaNo + "222B".
  const std::string year = patrec::lastChar(Year()), kaiji = Kaiji(), nichi = Nichi();
  if (!digit(year) || !digit(kaiji) || !digit(nichi)) return {};
  return BabaNo() + year + kaiji + nichi + hexNumber(patrec::fieldNumber(RaceNo()));
}

bool pWak::UmaFile() const {
  int n = tosuNumber();
  // A field of fewer than nine runners has no quinella file.
  if (n < 9) return false;
  // With exactly nine runners, a scratch marker in entry 8 or entry 9 also gives false.
  if (n == 9 && (isScratched(Tan(8)) || isScratched(Tan(9)))) return false;
  return true;
}

namespace {
std::size_t runnerOffset(int i) {
  // Offset 0 marks an index outside 1..18; no real entry lies there. For example runner 1 → 142
  // and runner 18 → 142 + 18 × 17 = 448.
  return i >= 1 && i <= pWak::kRunners ? kRunnerBase + kRunnerSize * static_cast<std::size_t>(i - 1) : 0;
}
std::size_t wakOffset(int i) {
  // Pair 1 → 466 and pair 36 → 466 + 10 × 35 = 816; 0 outside 1..36.
  return i >= 1 && i <= pWak::kWakPairs ? kWakBase + kWakSize * static_cast<std::size_t>(i - 1) : 0;
}
}  // namespace

std::string pWak::UmaBan(int i) const {
  std::size_t o = runnerOffset(i);
  // Byte 0 of each runner entry is skipped. The entry holds horse number (2 bytes), win odds (5),
  // place low (5) and place high (5), for 1 + 2 + 5 + 5 + 5 = 18 bytes.
  return o ? field(record_, o + 1, 2) : std::string();
}
std::string pWak::Tan(int i) const {
  std::size_t o = runnerOffset(i);
  return o ? field(record_, o + 3, 5) + " " : std::string();
}
std::string pWak::FukL(int i) const {
  std::size_t o = runnerOffset(i);
  return o ? field(record_, o + 8, 5) + " " : std::string();
}
std::string pWak::FukH(int i) const {
  std::size_t o = runnerOffset(i);
  return o ? field(record_, o + 13, 5) + " " : std::string();
}
std::string pWak::WakBan1(int i) const {
  std::size_t o = wakOffset(i);
  // In a 10-byte bracket entry, the two bracket digits sit at +2 and +4 and the 5-byte odds at +5.
  return o ? field(record_, o + 2, 1) : std::string();
}
std::string pWak::WakBan2(int i) const {
  std::size_t o = wakOffset(i);
  return o ? field(record_, o + 4, 1) : std::string();
}
std::string pWak::WakRen(int i) const {
  return wakOffset(i) ? WakBan1(i) + "-" + WakBan2(i) : std::string();
}
std::string pWak::WakOdds(int i) const {
  std::size_t o = wakOffset(i);
  return o ? field(record_, o + 5, 5) + " " : std::string();
}
int pWak::Ninki(int i) const {
  // The rank arrays have kRunners + 1 slots so that runner numbers index them directly; slot 0 is
  // never written.
  return i >= 1 && i <= kRunners ? ninki_[i] : 0;
}
int pWak::NinkiFuk(int i) const {
  return i >= 1 && i <= kRunners ? ninkiFuk_[i] : 0;
}

void pWak::computeRanks() {
  ninki_.fill(0);
  ninkiFuk_.fill(0);
  const int n = tosuNumber();  // never more than the 18 entries of the record
  // Each odds field is decoded once; a runner's rank is 1 + the priced runners
  // with lower odds, a scratched runner ranks last (the field size).
  auto rank = [n](auto oddsOf, std::array<int, kRunners + 1>& out) {
    std::array<bool, kRunners + 1> scratched{};
    std::array<double, kRunners + 1> value{};
    // Only the first n entries are decoded; ranks of entries past the field size stay 0 from the
    // fill above.
    for (int i = 1; i <= n; ++i) {
      const std::string odds = oddsOf(i);
      scratched[i] = isScratched(odds);
      if (!scratched[i]) value[i] = leadingNumber(odds);
    }
    for (int j = 1; j <= n; ++j) {
      if (scratched[j]) {
        out[j] = n;
        continue;
      }
      // Equal odds share a rank and push the next runner down. For example, odds 2.5, 3.1 and 2.5
      // give ranks 1, 3 and 1.
      int r = 1;
      for (int i = 1; i <= n; ++i)
        if (i != j && !scratched[i] && value[i] < value[j]) ++r;
      out[j] = r;
    }
  };
  rank([this](int i) { return Tan(i); }, ninki_);
  // Place popularity is ranked on the low end of each runner's place odds.
  rank([this](int i) { return FukL(i); }, ninkiFuk_);
}

// ---- pUma -----------------------------------------------------------------------

std::size_t pUma::recordLength() const {
  // Any edition other than Pat95 uses the PAT98 record length.
  return edition_ == PatEdition::Pat95 ? pUma95::kRecordLength : pUma98::kRecordLength;
}

bool pUma::Pat_Uma(const std::filesystem::path& yomi) {
  return readFile(yomi, recordLength());
}
void pUma::readRecord(std::string_view bytes) {
  readBytes(bytes, recordLength());
}

std::string pUma::Race() const {
  return raceField();
}

std::string pUma::RaceCaption() const {
  // The raw bytes of the race-name field (48..75) are compared with the first 28 bytes of the
  // condition field. When they match, the condition alone is shown so the name does not appear
  // twice.
  if (fieldBytes(record_, 76, 28) == fieldBytes(record_, 48, 28)) return Joken();
  return trim(Racemei() + " " + Joken());
}

std::size_t pUma::pairOffset(int i) const {
  if (i < 1 || i > kPairs) return 0;
  std::size_t k = static_cast<std::size_t>(i - 1);
  // PAT95 pairs are 12 bytes from 142, and pair 153 ends at 142 + 12 × 152 + 12 = 1978 of 1980.
  // PAT98 pairs are 25 bytes from 144, and pair 153 ends at 144 + 25 × 152 + 25 = 3969 of 3971.
  return edition_ == PatEdition::Pat95 ? 142 + 12 * k : 144 + 25 * k;
}

std::string pUma::UmaBan1(int i) const {
  std::size_t o = pairOffset(i);
  if (!o) return {};
  // Field positions inside a pair entry sit one byte later in the PAT98 layout than in the PAT95
  // layout.
  return field(record_, o + (edition_ == PatEdition::Pat95 ? 1 : 2), 2);
}
std::string pUma::UmaBan2(int i) const {
  std::size_t o = pairOffset(i);
  if (!o) return {};
  return field(record_, o + (edition_ == PatEdition::Pat95 ? 4 : 5), 2);
}
std::string pUma::UmaRen(int i) const {
  return pairOffset(i) ? UmaBan1(i) + "-" + UmaBan2(i) : std::string();
}
std::string pUma::UmaOdds(int i) const {
  std::size_t o = pairOffset(i);
  if (!o) return {};
  return field(record_, o + (edition_ == PatEdition::Pat95 ? 6 : 7), 6);
}
std::string pUma::WideL(int i) const {
  std::size_t o = pairOffset(i);
  // A 12-byte PAT95 pair entry holds no wide odds, so the wide members are empty for every index
  // in that edition.
  if (!o || edition_ == PatEdition::Pat95) return {};
  return field(record_, o + 13, 6);
}
std::string pUma::WideH(int i) const {
  std::size_t o = pairOffset(i);
  if (!o || edition_ == PatEdition::Pat95) return {};
  return field(record_, o + 19, 6);
}

pUma makePatUma(PatEdition edition) {
  // The subclass adds no data, so returning it as pUma keeps only the edition it set.
  if (edition == PatEdition::Pat95) return pUma95();
  return pUma98();
}
pUma makePatUma(int patType) {
  return makePatUma(patEditionOf(patType));
}

}  // namespace sv
