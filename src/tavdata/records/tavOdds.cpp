/*
 * Decodes one odds record. Race identity and conditions take the first 121 bytes. After them come
 * 18 five-byte win/place entries at 161, 36 five-byte bracket entries at 251 and 153 seven-byte
 * horse-pair entries at 431, ending at 1502. The constructor and Tav_Odds both call ConvOdds after
 * taking new bytes. ConvOdds caches the win and place texts of runners 1..starters and their
 * popularity ranks. KeptTan, KeptFuk, Ninki, NinkiFuk and UmaFile read only that cache, so
 * ConvOdds must follow every change of rec_. The bracket and horse-pair labels are built once and
 * shared by all records.
 */
#include "tavdata/records/tavOdds.h"

#include <algorithm>
#include <cmath>

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {
namespace {

constexpr std::size_t kWinStart = 161, kBracketStart = 251, kPairStart = 431;
// Six spaces match the width of texts such as "  50.0", so a runner with "-" still fills its
// column.
const std::string kNoOdds = "      ";

// The number formed by a text, right-aligned to four characters.
std::string num4(std::string_view text) {
  return RightAlign(text, 1, 4);
}

// Popularity ranks from odds texts: a priced runner ranks 1 + the number of
// priced runners with a lower value (equal values share a rank); a runner
// without odds (blank text) ranks after every priced runner.
void rankTexts(const std::array<std::string, 19>& texts, int n, std::array<int, 19>& ranks) {
  // Index 0 and every index past n stay 0.
  ranks.fill(0);
  int priced = 0;
  // The number of priced runners is counted first because each unpriced runner ranks just after
  // all of them.
  for (int k = 1; k <= n; ++k) priced += !trim(texts[k]).empty();
  for (int k = 1; k <= n; ++k) {
    if (trim(texts[k]).empty()) {
      ranks[k] = priced + 1;
      continue;
    }
    const double v = leadingNumber(texts[k]);
    int rank = 1;
    for (int m = 1; m <= n; ++m)
      if (m != k && !trim(texts[m]).empty() && leadingNumber(texts[m]) < v) ++rank;
    ranks[k] = rank;
  }
}

}  // namespace

tavOdds::tavOdds(std::string record) : rec_(std::move(record)) {
  ConvOdds();
}

bool tavOdds::Tav_Odds(const std::string& path, long long index) {
  auto bytes = readFixedRecord(path, kRecordLength, index);
  if (!bytes) return false;
  rec_ = std::move(*bytes);
  ConvOdds();
  return true;
}

namespace {

// The pair labels are the same for every record: built once.
const std::array<std::string, 37>& bracketPairLabels() {
  // A function-local static is built on the first call only, and the language makes that first
  // build thread-safe.
  static const std::array<std::string, 37> labels = [] {
    std::array<std::string, 37> t{};
    for (int a = 1; a <= 8; ++a)
      for (int b = a; b <= 8; ++b) t[WakPairIndex(a, b)] = std::to_string(a) + "-" + std::to_string(b);
    return t;
  }();
  return labels;
}

const std::array<std::string, 154>& horsePairLabels() {
  static const std::array<std::string, 154> labels = [] {
    std::array<std::string, 154> t{};
    for (int a = 1; a <= 17; ++a)
      for (int b = a + 1; b <= 18; ++b) t[UmaPairIndex18(a, b)] = PairLabel2(a, b);
    return t;
  }();
  return labels;
}

}  // namespace

void tavOdds::ConvOdds() {
  tosu_ = static_cast<int>(leadingNumber(f(109, 2)));
  // The starter count from bytes 109–110 is clamped so the loop stays inside the 19-slot arrays.
  const int n = std::clamp(tosu_, 0, 18);
  // Clearing both caches first keeps runners past n from an earlier record from surviving.
  keptTan_.fill({});
  keptFuk_.fill({});
  for (int k = 1; k <= n; ++k) {
    keptTan_[k] = Tan(k);
    keptFuk_[k] = FukL(k);
  }
  rankTexts(keptTan_, n, ninki_);
  rankTexts(keptFuk_, n, ninkiFuk_);
}

std::string tavOdds::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
}

std::string tavOdds::BabaCode() const {
  return f(0, 2);
}
std::string tavOdds::Baba() const {
  return CnvBaba(f(0, 2));
}
std::string tavOdds::Kaiji() const {
  return rec::lastChar(f(6, 2));
}
std::string tavOdds::Nichi() const {
  return rec::lastChar(f(8, 2));
}
std::string tavOdds::RaceNo() const {
  return rec::plainNum(f(10, 2));
}
std::string tavOdds::Year() const {
  return f(12, 4);
}
std::string tavOdds::Month() const {
  return f(16, 2);
}
std::string tavOdds::Day() const {
  return f(18, 2);
}
std::string tavOdds::Week() const {
  return CnvWeek(f(20, 2));
}
std::string tavOdds::Place() const {
  return f(22, 1);
}
std::string tavOdds::HeichiJumpCode() const {
  return f(24, 1);
}
std::string tavOdds::Kai() const {
  return f(25, 3);
}
std::string tavOdds::Grade() const {
  return CnvGrade(f(72, 1));
}
std::string tavOdds::Juryo() const {
  return CnvJuryo(f(73, 2));
}
std::string tavOdds::JuryoSyosai() const {
  return CnvArea(f(75, 18));
}
std::string tavOdds::JokenFuka() const {
  return CnvJokenFuka(f(93, 2));
}
std::string tavOdds::JokenFuka2() const {
  return f(95, 2);
}
std::string tavOdds::JokenAgeKind() const {
  return CnvJokenAgeKind(f(97, 1));
}
std::string tavOdds::JokenAge() const {
  return CnvJokenAge(f(98, 1));
}
std::string tavOdds::ClassNews() const {
  return CnvClass(f(99, 5));
}
std::string tavOdds::MaeuriCode() const {
  return f(104, 1);
}
std::string tavOdds::Maeuri() const {
  return CnvMaeuri(f(104, 1));
}
std::string tavOdds::StartTime() const {
  const std::string t = f(105, 4);
  return charLeft(t, 2) + ":" + charRight(t, 2);
}
std::string tavOdds::Tosu() const {
  return f(109, 2);
}
std::string tavOdds::Torikesi() const {
  return f(111, 2);
}
std::string tavOdds::MakeYear() const {
  return f(113, 4);
}
std::string tavOdds::MakeMonth() const {
  return f(117, 2);
}
std::string tavOdds::MakeDay() const {
  return f(119, 2);
}

std::string tavOdds::winEntry(int i) const {
  return f(kWinStart + 5 * static_cast<std::size_t>(i - 1), 5);
}
std::string tavOdds::pairEntry(int i) const {
  return f(kPairStart + 7 * static_cast<std::size_t>(i - 1), 7);
}

std::string tavOdds::Tan(int i) const {
  if (i < 1 || i > 18) return {};
  const std::string e = winEntry(i);
  const std::string t = trim(e);
  if (t == "*") return "  50.0";
  if (t == "-") return kNoOdds;
  // "*" gives the fixed "  50.0". Otherwise the first four characters form the number and the
  // fifth is the decimal: "00123" gives "  12" + "." + "3".
  return num4(charLeft(e, 4)) + "." + charMid(e, 4, 1);
}

std::string tavOdds::FukL(int i) const {
  if (i < 1 || i > 18) return {};
  const std::string e = winEntry(i);
  const std::string head = charLeft(e, 3);
  const std::string t = trim(head);
  if (t == "*") return "  10.0";
  if (t == "-") return kNoOdds;
  // A head of "000" is written "   1." plus the fourth character. Otherwise "01234" gives
  // num4("012") + ".3", that is "  12.3".
  if (head == "000") return "   1." + charMid(e, 3, 1);
  // The number formed by the first three characters: the win value divided
  // by ten, so that 100.0 and more do not lose their leading digits.
  return num4(head) + "." + charMid(e, 3, 1);
}

std::string tavOdds::WakOdds(int i) const {
  if (i < 1 || i > 36) return {};
  const std::string e = f(kBracketStart + 5 * static_cast<std::size_t>(i - 1), 5);
  const std::string t = trim(e);
  // The layout is that of Tan, but "*" gives " 100.0".
  if (t == "*") return " 100.0";
  if (t == "-") return kNoOdds;
  return num4(charLeft(e, 4)) + "." + charMid(e, 4, 1);
}

std::string tavOdds::UmaOdds(int i) const {
  if (i < 1 || i > 153) return {};
  const std::string e = pairEntry(i);
  const std::string t = trim(e);
  if (t == "*") return "1000.0";
  if (t == "-") return kNoOdds;
  const std::string tail = charRight(e, 6);
  // Only the last six of the seven bytes are used: five digits and the decimal. "0001234" gives
  // tail "001234", which gives " 123.4".
  return num4(charLeft(tail, 5)) + "." + charRight(tail, 1);
}

std::string tavOdds::WideL(int i) const {
  if (i < 1 || i > 153) return {};
  const std::string e = pairEntry(i);
  const std::string t = trim(charLeft(e, 3));
  if (t == "*") return " 100.0";
  if (t == "-") return kNoOdds;
  const std::string tail = charRight(e, 6);
  // "*" and "-" are checked on the first three bytes. The value comes from tail characters 3–4
  // plus the last one: "0001234" gives "  23.4".
  return num4(charMid(tail, 3, 2)) + "." + charRight(tail, 1);
}

std::string tavOdds::WakRen(int i) const {
  return i >= 1 && i <= 36 ? bracketPairLabels()[i] : std::string();
}
std::string tavOdds::WakBan1(int i) const {
  return charLeft(WakRen(i), 1);
}
std::string tavOdds::WakBan2(int i) const {
  return charRight(WakRen(i), 1);
}
std::string tavOdds::UmaRen(int i) const {
  return i >= 1 && i <= 153 ? horsePairLabels()[i] : std::string();
}
std::string tavOdds::UmaBan1(int i) const {
  // Both numbers are cut from the two-character ends of the PairLabel2 label.
  return charLeft(UmaRen(i), 2);
}
std::string tavOdds::UmaBan2(int i) const {
  return charRight(UmaRen(i), 2);
}
std::string tavOdds::KeptTan(int k) const {
  return k >= 1 && k <= 18 ? keptTan_[k] : std::string();
}
std::string tavOdds::KeptFuk(int k) const {
  return k >= 1 && k <= 18 ? keptFuk_[k] : std::string();
}
int tavOdds::Ninki(int k) const {
  // Runners past the starter count, or past 18, rank 0.
  return k >= 1 && k <= std::min(tosu_, 18) ? ninki_[k] : 0;
}
int tavOdds::NinkiFuk(int k) const {
  return k >= 1 && k <= std::min(tosu_, 18) ? ninkiFuk_[k] : 0;
}

bool tavOdds::UmaFile() const {
  // Fewer than nine starters gives false. With exactly nine, runners 8 and 9 both need a cached
  // win text. Ten or more starters always gives true.
  if (tosu_ < 9) return false;
  if (tosu_ == 9 && (trim(KeptTan(8)).empty() || trim(KeptTan(9)).empty())) return false;
  return true;
}

}  // namespace sv
