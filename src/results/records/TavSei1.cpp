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

constexpr std::size_t kWinAt = 381, kPlaceAt = 405, kBracketAt = 445, kQuinellaAt = 475, kWideAt = 517;
constexpr std::size_t kJumpLapAt = 755, kLapAt = 775, kKeikaAt = 829, kKeikaWidth = 113;
constexpr std::size_t kHatubaAt = 1846, kUmaInfoAt = 2474;

bool inRange(int i, int last) {
  return i >= 1 && i <= last;
}

}  // namespace

SeiRunnerCount seiRunnerEntry(const SeiRunnerIndex& index, int k) {
  if (k < 0 || static_cast<std::size_t>(k) >= index.size()) return {};
  return index[static_cast<std::size_t>(k)];
}

std::string tavSei1::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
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
  SeiRunnerIndex index(1);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return index;
  auto bytes = readFileBytes(path);
  if (!bytes) return index;
  int n = recordCount(path);
  int sum = 0;
  for (int k = 1; k <= n; ++k) {
    std::size_t at = static_cast<std::size_t>(k - 1) * kRecordStride;
    tavSei1 rec(at < bytes->size() ? bytes->substr(at, kRecordLength) : std::string());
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
    if (!rec) break;
    rows.push_back({rec->Baba(), rec->RaceNo(), trim(rec->Class()), rec->RaceName(),
                    rec->SibaDirt() + rec->Kyori(), rec->Tosu()});
  }
  return rows;
}

std::string tavSei1::BabaCode() const {
  return f(0, 2);
}
std::string tavSei1::Baba() const {
  return CnvBaba(f(0, 2));
}
std::string tavSei1::BabaNo() const {
  return CnvBabaJra(f(0, 2));
}
std::string tavSei1::Kaiji() const {
  return charRight(f(6, 2), 1);
}
std::string tavSei1::Nichi() const {
  return charRight(f(8, 2), 1);
}
std::string tavSei1::RaceNo() const {
  return rec::plainNum(f(10, 2));
}
std::string tavSei1::Year() const {
  return f(12, 4);
}
std::string tavSei1::Month() const {
  return f(16, 2);
}
std::string tavSei1::Day() const {
  return f(18, 2);
}
std::string tavSei1::Week() const {
  return CnvWeek(f(20, 2));
}
std::string tavSei1::LocalFlag() const {
  return f(22, 1);
}
std::string tavSei1::Place() const {
  return f(23, 1);
}
std::string tavSei1::Tokubetu() const {
  return CnvTokubetu(f(24, 1));
}
std::string tavSei1::HeichiJump() const {
  return f(25, 1);
}
std::string tavSei1::Kai() const {
  return f(26, 3);
}
std::string tavSei1::RaceName() const {
  return trim(f(29, 30));
}
std::string tavSei1::RaceNameRyaku() const {
  return trim(f(59, 14));
}
std::string tavSei1::Grade() const {
  return CnvGrade(f(73, 1));
}
std::string tavSei1::Juryo() const {
  return CnvJuryo(f(74, 2));
}
// The detailed weight rule is not decoded by any window; kept as stored.
std::string tavSei1::JuryoSyosai() const {
  return trim(f(76, 18));
}
std::string tavSei1::JokenFuka() const {
  return CnvJokenFuka(f(94, 2));
}
std::string tavSei1::JokenFuka2() const {
  return f(96, 2);
}
std::string tavSei1::JokenAgeKind() const {
  return CnvJokenAgeKind(f(98, 1));
}
std::string tavSei1::JokenAge() const {
  return CnvJokenAge(f(99, 1));
}
std::string tavSei1::ClassNews() const {
  return CnvClass(f(100, 5));
}
std::string tavSei1::SibaDirt() const {
  return CnvSibaDirt(f(115, 1));
}
std::string tavSei1::RightLeft() const {
  return CnvRightLeft(f(116, 1));
}
std::string tavSei1::UchiSoto() const {
  return CnvUchiSoto(f(117, 1));
}
std::string tavSei1::Couse() const {
  return CnvCouse(f(118, 1));
}
std::string tavSei1::Kyori() const {
  return RightAlign(f(119, 4), 1, 4);
}

std::string tavSei1::CouseRecDate() const {
  return rec::RecordBlock{rec_, 124}.Date();
}
std::string tavSei1::CouseRecTime() const {
  return rec::RecordBlock{rec_, 124}.Time();
}
std::string tavSei1::CouseRecBamei() const {
  return rec::RecordBlock{rec_, 124}.Bamei();
}
std::string tavSei1::CouseRecKinryo() const {
  return rec::RecordBlock{rec_, 124}.Kinryo();
}
std::string tavSei1::CouseRecKisi() const {
  return rec::RecordBlock{rec_, 124}.Kisi();
}
std::string tavSei1::KyoriRecDate() const {
  return rec::RecordBlock{rec_, 177}.Date();
}
std::string tavSei1::KyoriRecTime() const {
  return rec::RecordBlock{rec_, 177}.Time();
}
std::string tavSei1::KyoriRecBamei() const {
  return rec::RecordBlock{rec_, 177}.Bamei();
}
std::string tavSei1::KyoriRecKinryo() const {
  return rec::RecordBlock{rec_, 177}.Kinryo();
}
std::string tavSei1::KyoriRecKisi() const {
  return rec::RecordBlock{rec_, 177}.Kisi();
}
std::string tavSei1::KyoriRecBa() const {
  return f(230, 2);
}
std::string tavSei1::RaceRecDate() const {
  return rec::RecordBlock{rec_, 232}.Date();
}
std::string tavSei1::RaceRecTime() const {
  return rec::RecordBlock{rec_, 232}.Time();
}
std::string tavSei1::RaceRecBamei() const {
  return rec::RecordBlock{rec_, 232}.Bamei();
}
std::string tavSei1::RaceRecKinryo() const {
  return rec::RecordBlock{rec_, 232}.Kinryo();
}
std::string tavSei1::RaceRecKisi() const {
  return rec::RecordBlock{rec_, 232}.Kisi();
}
std::string tavSei1::RaceRecBa() const {
  return CnvBaba(f(285, 2));
}

std::string tavSei1::Syokin(int i) const {
  if (!inRange(i, 7)) return {};
  std::string first5 = charLeft(f(287 + 9 * static_cast<std::size_t>(i - 1), 9), 5);
  return RightAlign(thousandsRounded(leadingNumber(first5)), 0, 6);
}

std::string tavSei1::FukaSyokin() const {
  return f(350, 9);
}
std::string tavSei1::Maeuri() const {
  return CnvMaeuri(f(359, 1));
}
std::string tavSei1::MaeuriCode() const {
  return f(359, 1);
}
std::string tavSei1::StartTime() const {
  return f(360, 5);
}
std::string tavSei1::Tosu() const {
  return f(365, 2);
}
int tavSei1::TosuCount() const {
  return static_cast<int>(leadingNumber(f(365, 2)));
}
std::string tavSei1::Torikesi() const {
  return f(367, 2);
}
std::string tavSei1::YosoTime(int i) const {
  if (!inRange(i, 2)) return {};
  return f(369 + 4 * static_cast<std::size_t>(i - 1), 4);
}
std::string tavSei1::Pace() const {
  return CnvPace(f(377, 1));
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
  return f(at, 1) + "-" + f(at + 1, 1);
}
std::string tavSei1::WakHaito(int i) const {
  return inRange(i, kWakSlots) ? payoutText(f(kBracketAt + 10 * (i - 1) + 2, 6)) : "";
}
std::string tavSei1::WakNinki(int i) const {
  return inRange(i, kWakSlots) ? f(kBracketAt + 10 * (i - 1) + 8, 2) : "";
}

std::string tavSei1::pair(std::size_t group, int slots, std::size_t width, int i, std::size_t) const {
  if (!inRange(i, slots)) return {};
  std::size_t at = group + width * static_cast<std::size_t>(i - 1);
  return f(at, 2) + "-" + f(at + 2, 2);
}

std::string tavSei1::UmaRen(int i) const {
  return pair(kQuinellaAt, kUmaSlots, 14, i, 2);
}
std::string tavSei1::UmaHaito(int i) const {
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
  if (trim(s).empty() || s == "000" || s.find('\0') != std::string::npos) return {};
  return rec::dottedThird(s);
}

std::string tavSei1::Lap() const {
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
    char code[3] = {static_cast<char>('0' + p / 10), static_cast<char>('0' + p % 10), 0};
    if (place == code) return kPlaces[p - 1];
  }
  return text;
}

std::string tavSei1::Hatuba(int i) const {
  return inRange(i, 6) ? charLeft(f(kHatubaAt + 80 * static_cast<std::size_t>(i - 1), 80), 80) : "";
}
std::string tavSei1::MakeYear() const {
  return f(2326, 4);
}
std::string tavSei1::MakeMonth() const {
  return f(2330, 2);
}
std::string tavSei1::MakeDay() const {
  return f(2332, 2);
}
std::string tavSei1::UmaInfo(int i) const {
  return inRange(i, 28) ? f(kUmaInfoAt + 10 * static_cast<std::size_t>(i - 1) + 3, 7) : "";
}

// ---- derived ----

std::string tavSei1::Class() const {
  std::string g = Grade();
  return trim(g).empty() ? ClassNews() : g;
}
std::string tavSei1::DateLabel() const {
  return Year() + Month() + Day();
}
std::string tavSei1::JraDate() const {
  return Year() + "/" + Month() + "/" + Day();
}
std::string tavSei1::JraBabaDate() const {
  return Baba() + Year() + Month() + Day();
}
std::string tavSei1::Caption() const {
  return Baba() + " " + charRight(Year(), 2) + "年 " + Month() + "月 " + Day() + "日 " + Kaiji() + "回 " +
         Nichi() + "日";
}
std::string tavSei1::Label() const {
  return trim(RaceName() + " " + Class() + " " + SibaDirt() + " " + Kyori());
}
std::string tavSei1::Record() const {
  return CouseRecTime() + "　" + toHalfWidth(CouseRecBamei()) + " " + CouseRecKinryo() + " " + CouseRecKisi();
}

}  // namespace sv
