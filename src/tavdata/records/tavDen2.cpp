/*
 * Decodes one runner's ".de2" entry record. It covers race and runner identity, owner, jockey,
 * trainer, three training workouts and trailing texts. Code fields go through the conversion
 * tables. Every workout field goes through w(), which places workout k in a 117-byte block from
 * byte 255 and gives empty text for k outside 1..3, so every workout accessor keeps that bound.
 * ChokyoDate, ChokyoHaron, ChokyoZenkai and Chokyo are built from those accessors rather than from
 * raw offsets.
 */
#include "tavdata/records/tavDen2.h"

#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {
namespace {
// Block 1 starts at 255, block 2 at 372 and block 3 at 489. The blocks end at 605, and ChokyoFuse
// begins at byte 606.
constexpr std::size_t kWorkoutStart = 255, kWorkoutLength = 117;
// A field counts as blank when nothing is left after trim.
bool blank(const std::string& s) {
  return trim(s).empty();
}
}  // namespace

bool tavDen2::Read(const std::string& path, long long index) {
  auto bytes = readFixedRecord(path, kRecordLength, index);
  if (!bytes) return false;
  rec_ = std::move(*bytes);
  return true;
}

std::string tavDen2::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
}

std::string tavDen2::w(int k, std::size_t offset, std::size_t width) const {
  if (k < 1 || k > 3) return {};
  // For k=2 at inner offset 9 (the year), the field is read at 255 + 117 + 9 = 381.
  return f(kWorkoutStart + kWorkoutLength * static_cast<std::size_t>(k - 1) + offset, width);
}

std::string tavDen2::BabaCode() const {
  return f(0, 2);
}
std::string tavDen2::Baba() const {
  return CnvBaba(f(0, 2));
}
std::string tavDen2::Kaiji() const {
  return rec::lastChar(f(6, 2));
}
std::string tavDen2::Nichi() const {
  return rec::lastChar(f(8, 2));
}
std::string tavDen2::RaceNo() const {
  return rec::plainNum(f(10, 2));
}
std::string tavDen2::Year() const {
  return f(12, 4);
}
std::string tavDen2::Month() const {
  return f(16, 2);
}
std::string tavDen2::Day() const {
  return f(18, 2);
}
std::string tavDen2::Week() const {
  return CnvWeek(f(20, 2));
}
std::string tavDen2::Wak() const {
  return f(22, 1);
}
std::string tavDen2::Uma() const {
  return f(23, 2);
}
std::string tavDen2::UmaCode() const {
  return f(25, 7);
}
std::string tavDen2::Bamei() const {
  return toHalfWidth(f(32, 30));
}
std::string tavDen2::Kigo() const {
  return CnvKigoMark(f(62, 2));
}
std::string tavDen2::KigoBlood() const {
  return CnvKigoBlood(f(62, 2));
}
std::string tavDen2::Sex() const {
  return CnvSex(f(64, 1));
}
std::string tavDen2::Age() const {
  const std::string a = f(65, 2);
  // A leading "0" is dropped: "03" gives "3", while "12" stays "12".
  return charLeft(a, 1) == "0" ? charMid(a, 1, 1) : a;
}
std::string tavDen2::BanusiCode() const {
  return f(67, 40);
}
std::string tavDen2::Banusi() const {
  return trim(f(107, 20));
}
std::string tavDen2::Blinker() const {
  return CnvBlinker(f(147, 1));
}
std::string tavDen2::Kinryo() const {
  return rec::kinryoText(f(148, 3));
}
std::string tavDen2::KisiCode() const {
  return f(151, 5);
}
std::string tavDen2::KisiFullName() const {
  return trim(f(156, 32));
}
std::string tavDen2::Kisi() const {
  return trim(f(188, 8));
}
std::string tavDen2::KisiEastWeat() const {
  return CnvTozai(f(196, 1));
}
std::string tavDen2::KisiSyozokuBa() const {
  return CnvBaba(f(197, 2));
}
std::string tavDen2::KisiSyozokuKyusya() const {
  return f(199, 5);
}
std::string tavDen2::KisiMinarai() const {
  return CnvMinarai(f(204, 1));
}
std::string tavDen2::KisiNorikawari() const {
  return CnvNorikawari(f(205, 1));
}
std::string tavDen2::ChokCode() const {
  return f(206, 5);
}
std::string tavDen2::Chok() const {
  return trim(f(211, 32));
}
std::string tavDen2::ChokRyaku() const {
  return trim(f(243, 8));
}
std::string tavDen2::ChokSyozok() const {
  return CnvBaba(f(251, 2));
}
std::string tavDen2::ChokBetu() const {
  return CnvChokBetu(f(253, 1));
}
std::string tavDen2::Yosou() const {
  return CnvYosou(f(254, 1));
}

std::string tavDen2::ChokyoCode(int k) const {
  return w(k, 0, 1);
}
std::string tavDen2::ChokyoOikiri(int k) const {
  const std::string code = w(k, 0, 1);
  // Only codes "0" and "1" have a label. Other codes, and any k outside 1..3, give empty text.
  if (code == "0") return "前回";
  if (code == "1") return "追切り";
  return {};
}
std::string tavDen2::ChokyoKisi(int k) const {
  return charLeft(w(k, 1, 8), 4);
}
std::string tavDen2::ChokyoYear(int k) const {
  return w(k, 9, 4);
}
std::string tavDen2::ChokyoMonth(int k) const {
  return w(k, 13, 2);
}
std::string tavDen2::ChokyoDay(int k) const {
  return w(k, 15, 2);
}
std::string tavDen2::ChokyoBasyo(int k) const {
  return charLeft(w(k, 17, 6), 3);
}
std::string tavDen2::ChokyoCorse(int k) const {
  return charLeft(w(k, 23, 2), 1);
}
std::string tavDen2::ChokyoBajotai(int k) const {
  return charLeft(w(k, 25, 2), 1);
}
std::string tavDen2::haronSlot(int k, int slot) const {
  // The seven 6-byte slots sit at inner offsets 27–68. Slot 1 is at 27 and slot 7 at 63, ending
  // just before the position byte at 69.
  return w(k, 27 + 6 * static_cast<std::size_t>(slot - 1), 6);
}
std::string tavDen2::ChokyoIchi(int k) const {
  // Returning here keeps CnvChokyoIchi from being called with empty text for a bad k.
  if (k < 1 || k > 3) return {};
  return CnvChokyoIchi(w(k, 69, 1));
}
std::string tavDen2::ChokyoAshiIro(int k) const {
  return charLeft(w(k, 70, 6), 3);
}
std::string tavDen2::ChokyoReigai(int k) const {
  return w(k, 77, 40);
}

std::string tavDen2::ChokyoDate(int k) const {
  const std::string year = ChokyoYear(k);
  // A blank year marks an unused block, which has no date. Otherwise "2002", "01", "05" give
  // "02/01/05".
  if (blank(year)) return {};
  return charRight(year, 2) + "/" + ChokyoMonth(k) + "/" + ChokyoDay(k);
}

std::string tavDen2::ChokyoHaron(int k) const {
  std::string out;
  for (int slot = 1; slot <= 7; ++slot) {
    const std::string s = haronSlot(k, slot);
    // Blank slots and slots containing the full-width dash "－" are skipped. The remaining slots
    // are joined with "-", so two kept slots A and B give "A-B".
    if (blank(s) || s.find("－") != std::string::npos) continue;
    if (!out.empty()) out += "-";
    out += s;
  }
  return out;
}

// Counts the workout blocks in use by looking at the year only. It gives 3 when block 3 has a
// year, else 2 when block 2 has one. Otherwise it gives 1, even when block 1 is blank too.
int tavDen2::Chokyo() const {
  if (!blank(ChokyoYear(3))) return 3;
  if (!blank(ChokyoYear(2))) return 2;
  return 1;
}

std::string tavDen2::ChokyoZenkai() const {
  // Only workout 1 is used, and only its slots 5–7. The course condition follows the place with no
  // space between them.
  if (blank(ChokyoYear(1))) return {};
  return ChokyoBasyo(1) + ChokyoBajotai(1) + " " + ChokyoCorse(1) + " " + ChokyoKisi(1) + " " +
         ChokyoAshiIro(1) + " " + haronSlot(1, 5) + "-" + haronSlot(1, 6) + "-" + haronSlot(1, 7);
}

std::string tavDen2::ChokyoYajirushi() const {
  // The arrow byte at inner offset 76 is read from blocks 2 and 3 only. It lies between the
  // six-byte field at 70 and the text at 77.
  return CnvYajirushi(w(2, 76, 1)) + CnvYajirushi(w(3, 76, 1));
}

std::string tavDen2::ChokyoFuse() const {
  // These fields follow the workout blocks: flag 606, text 607–692, make date 693–700, birth year
  // 701–704 and rating 705–707.
  return f(606, 1);
}
std::string tavDen2::ChokyoText() const {
  return f(607, 86);
}
std::string tavDen2::MakeYear() const {
  return f(693, 4);
}
std::string tavDen2::MakeMonth() const {
  return f(697, 2);
}
std::string tavDen2::MakeDay() const {
  return f(699, 2);
}
std::string tavDen2::BirthYear() const {
  return f(701, 4);
}
std::string tavDen2::Rathing() const {
  const std::string r = f(705, 3);
  // Exactly three spaces means no rating and gives empty text. Otherwise "125" gives "12.5".
  if (r == "   ") return {};
  return rec::dottedThird(r);
}

}  // namespace sv
