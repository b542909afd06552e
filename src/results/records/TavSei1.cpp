/*
 * Reads the result header record of one race. A layout table hands RaceHeaderRecord the offsets of
 * the members it shares, and this class adds prize money, payout groups, laps, commentary and
 * per-slot text at offsets of its own. Static helpers work on whole files: read fetches record k,
 * Sei_Tosu builds a cumulative runner index over every record, and Sei_List makes one display row
 * per record. Slot accessors take 1-based indices and return empty text outside their range.
 */
#include "results/records/TavSei1.h"

#include <cmath>

#include "core/FileIo.h"
#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "results/records/RecordText.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

namespace {

constexpr RaceHeaderLayout kSei1Layout{
    .place = 23,
    .tokubetu = 24,
    .heichiJump = 25,
    .kai = 26,
    .raceName = 29,
    .raceNameRyaku = 59,
    .grade = 73,
    .juryo = 74,
    .jokenFuka = 94,
    .jokenFuka2 = 96,
    .jokenAgeKind = 98,
    .jokenAge = 99,
    .classCode = 100,
    .sibaDirt = 115,
    .rightLeft = 116,
    .uchiSoto = 117,
    .couse = 118,
    .kyori = 119,
    .courseRecord = 124,
    .distanceRecord = 177,
    .kyoriRecBa = 230,
    .raceRecord = 232,
    .raceRecBa = 285,
    .fukaSyokin = 350,
    .maeuri = 359,
    .startTime = 360,
    .tosu = 365,
    .torikesi = 367,
    .yosoTime = 369,
    .pace = 377,
    .makeDate = 2326,
};

// The groups sit back to back. Win is 3 slots of 8 from 381 to 405, place 5 of 8 to 445, bracket 3
// of 10 to 475, quinella 3 of 14 to 517, and wide 17 of 14 to 755.
constexpr std::size_t kWinAt = 381, kPlaceAt = 405, kBracketAt = 445, kQuinellaAt = 475, kWideAt = 517;
// The 20-character jump lap text ends at 775. The 18 three-character laps end at 829. The 9
// commentary entries of 113 end at 1846, each being a 1-character lap code, a 2-character place
// code and 110 characters of text.
constexpr std::size_t kJumpLapAt = 755, kLapAt = 775, kKeikaAt = 829, kKeikaWidth = 113;
// Six 80-wide start texts run from 1846 to 2326, where makeDate begins. Twenty-eight 10-wide slots
// run from 2474 to 2754, which is exactly kRecordLength.
constexpr std::size_t kHatubaAt = 1846, kUmaInfoAt = 2474;

bool inRange(int i, int last) {
  return i >= 1 && i <= last;
}

}  // namespace

tavSei1::tavSei1() : RaceHeaderRecord(kSei1Layout) {}
tavSei1::tavSei1(std::string record) : RaceHeaderRecord(kSei1Layout, std::move(record)) {}

// A negative k or a k past the end gives a zero entry rather than throwing.
SeiRunnerCount seiRunnerEntry(const SeiRunnerIndex& index, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= index.size()) return {};
  return index[static_cast<std::size_t>(k)];
}

int tavSei1::recordCount(const std::filesystem::path& path) {
  return static_cast<int>(fixedRecordCount(path.string(), kRecordStride));
}

std::optional<tavSei1> tavSei1::read(const std::filesystem::path& path, int k) {
  auto rec = readFixedRecord(path.string(), kRecordStride, k);
  if (!rec) return std::nullopt;
  return tavSei1(std::move(*rec));
}

SeiRunnerIndex tavSei1::Sei_Tosu(const std::filesystem::path& path) {
  // Element 0 is the zero entry, so element k lines up with 1-based record k. A missing or
  // unreadable file returns only this element.
  SeiRunnerIndex index(1);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return index;
  auto bytes = readFileBytes(path);
  if (!bytes) return index;
  int n = recordCount(path);
  int sum = 0;
  for (int k = 1; k <= n; ++k) {
    std::size_t at = static_cast<std::size_t>(k - 1) * kRecordStride;
    // A record starting past the end of the bytes is built from an empty string. A short final
    // record keeps whatever bytes remain.
    tavSei1 rec(at < bytes->size() ? bytes->substr(at, kRecordLength) : std::string());
    // Accumulates the same field-size text TosuCount reads. With fields of 12 and 16, the index
    // becomes {0,0}, {12,…}, {28,…}.
    sum += static_cast<int>(leadingNumber(rec.f(365, 2)));
    index.push_back({sum, static_cast<int>(leadingNumber(rec.f(10, 2)))});
  }
  return index;
}

std::vector<std::vector<std::string>> tavSei1::Sei_List(const std::filesystem::path& path) {
  std::vector<std::vector<std::string>> rows;
  int n = recordCount(path);
  for (int k = 1; k <= n; ++k) {
    auto rec = read(path, k);
    // Stops at the first record that cannot be read, so there may be fewer rows than recordCount.
    if (!rec) break;
    rows.push_back({rec->Baba(), rec->RaceNo(), trim(rec->Class()), rec->RaceName(),
                    rec->SibaDirt() + rec->Kyori(), rec->Tosu()});
  }
  return rows;
}

std::string tavSei1::LocalFlag() const {
  return f(22, 1);
}
// The detailed weight rule is not decoded by any window; kept as stored.
std::string tavSei1::JuryoSyosai() const {
  return trim(f(76, 18));
}

std::string tavSei1::Syokin(int i) const {
  if (!inRange(i, 7)) return {};
  // Slot i starts at 287 + 9(i-1), so slot 7 ends at 350 where fukaSyokin begins. Only the first 5
  // of the 9 characters are rounded, and the result is right-aligned to 6.
  std::string first5 = charLeft(f(287 + 9 * static_cast<std::size_t>(i - 1), 9), 5);
  return RightAlign(thousandsRounded(leadingNumber(first5)), 0, 6);
}

int tavSei1::TosuCount() const {
  return static_cast<int>(leadingNumber(f(365, 2)));
}
std::string tavSei1::Tenki() const {
  return CnvTenki(f(378, 1));
}
std::string tavSei1::BabaJotai() const {
  return CnvBabaJotai(f(379, 1));
}
std::string tavSei1::Seed() const {
  return f(380, 1);
}

// ---- payouts ----

std::string tavSei1::Tan(int i) const {
  return inRange(i, kTanSlots) ? f(kWinAt + 8 * (i - 1), 2) : "";
}
std::string tavSei1::TanHaito(int i) const {
  return inRange(i, kTanSlots) ? payoutText(f(kWinAt + 8 * (i - 1) + 2, 6)) : "";
}
std::string tavSei1::Fuk(int i) const {
  return inRange(i, kFukSlots) ? f(kPlaceAt + 8 * (i - 1), 2) : "";
}
std::string tavSei1::FukHaito(int i) const {
  return inRange(i, kFukSlots) ? payoutText(f(kPlaceAt + 8 * (i - 1) + 2, 6)) : "";
}
std::string tavSei1::WakRen(int i) const {
  if (!inRange(i, kWakSlots)) return {};
  std::size_t at = kBracketAt + 10 * (i - 1);
  // Each bracket is one character, shown as "3-5".
  return f(at, 1) + "-" + f(at + 1, 1);
}
std::string tavSei1::WakHaito(int i) const {
  return inRange(i, kWakSlots) ? payoutText(f(kBracketAt + 10 * (i - 1) + 2, 6)) : "";
}
std::string tavSei1::WakNinki(int i) const {
  return inRange(i, kWakSlots) ? f(kBracketAt + 10 * (i - 1) + 8, 2) : "";
}

// The last parameter is unused. Both numbers are read as 2 characters, joined by "-".
std::string tavSei1::pair(std::size_t group, int slots, std::size_t width, int i, std::size_t) const {
  if (!inRange(i, slots)) return {};
  std::size_t at = group + width * static_cast<std::size_t>(i - 1);
  return f(at, 2) + "-" + f(at + 2, 2);
}

std::string tavSei1::UmaRen(int i) const {
  return pair(kQuinellaAt, kUmaSlots, 14, i, 2);
}
std::string tavSei1::UmaHaito(int i) const {
  // In a 14-wide slot the payout takes 7 characters after the 4-character pair, and the popularity
  // takes 3 characters from +11.
  return inRange(i, kUmaSlots) ? payoutText(f(kQuinellaAt + 14 * (i - 1) + 4, 7)) : "";
}
std::string tavSei1::UmaNinki(int i) const {
  return inRange(i, kUmaSlots) ? f(kQuinellaAt + 14 * (i - 1) + 11, 3) : "";
}
std::string tavSei1::WideRen(int i) const {
  return pair(kWideAt, kWideSlots, 14, i, 2);
}
std::string tavSei1::WideHaito(int i) const {
  return inRange(i, kWideSlots) ? payoutText(f(kWideAt + 14 * (i - 1) + 4, 7)) : "";
}
std::string tavSei1::WideNinki(int i) const {
  return inRange(i, kWideSlots) ? f(kWideAt + 14 * (i - 1) + 11, 3) : "";
}

// ---- laps and commentary ----

std::string tavSei1::LapTime(int i) const {
  if (!inRange(i, 18)) return {};
  std::string s = f(kLapAt + 3 * static_cast<std::size_t>(i - 1), 3);
  // Blank, "000" or NUL-containing lap slots are skipped, so they add no separator to Lap.
  if (trim(s).empty() || s == "000" || s.find('\0') != std::string::npos) return {};
  return rec::dottedThird(s);
}

std::string tavSei1::Lap() const {
  // When HeichiJump's leading number is non-zero, the 20-character lap text is used. Otherwise the
  // non-empty laps are joined with "- " and the trailing separator is cut, so laps A and B give
  // "A- B".
  if (leadingNumber(HeichiJump()) != 0) return charLeft(f(kJumpLapAt, 20), 20);
  std::string out;
  for (int i = 1; i <= 18; ++i) {
    std::string t = LapTime(i);
    if (!t.empty()) out += t + "- ";
  }
  if (!out.empty()) out.resize(out.size() - 2);
  return out;
}

std::string tavSei1::KeikaIndex(int i) const {
  return inRange(i, 9) ? f(kKeikaAt + kKeikaWidth * (i - 1) + 1, 2) : "";
}
std::string tavSei1::KeikaText(int i) const {
  return inRange(i, 9) ? charLeft(f(kKeikaAt + kKeikaWidth * (i - 1) + 3, 110), 110) : "";
}

std::string tavSei1::KeikaMidasi(int i) const {
  if (!inRange(i, 9)) return {};
  std::string lap = f(kKeikaAt + kKeikaWidth * (i - 1), 1);
  std::string text;
  // Lap codes 1..4 give a prefix. A matching place code below returns the place name alone and
  // drops that prefix.
  if (lap == "1")
    text = "逆";
  else if (lap == "2")
    text = "１週";
  else if (lap == "3")
    text = "逆１週";
  else if (lap == "4")
    text = "２週";
  static const char* const kPlaces[] = {"スタンド前", "２角", "３角",     "４角",   "ﾀｽｷ",
                                        "ﾊﾞﾝｹｯﾄ",     "水濠", "大竹柵",   "大土塁", "赤レンガ",
                                        "発馬",       "１角", "大いけ垣", "３Ｆ"};
  std::string place = KeikaIndex(i);
  for (int p = 1; p <= 14; ++p) {
    // Builds "01".."14" so it compares equal to the 2-character KeikaIndex text.
    char code[3] = {static_cast<char>('0' + p / 10), static_cast<char>('0' + p % 10), 0};
    if (place == code) return kPlaces[p - 1];
  }
  return text;
}

std::string tavSei1::Hatuba(int i) const {
  return inRange(i, 6) ? charLeft(f(kHatubaAt + 80 * static_cast<std::size_t>(i - 1), 80), 80) : "";
}
std::string tavSei1::UmaInfo(int i) const {
  return inRange(i, 28) ? f(kUmaInfoAt + 10 * static_cast<std::size_t>(i - 1) + 3, 7) : "";
}

// ---- derived ----

}  // namespace sv
