/*
 * Reads the result entry record of one runner. Each accessor cuts a fixed field out of the held
 * record through f and returns it as stored, trimmed, formatted, or converted through a code
 * table. The placing accessors go through status, which puts a status word in place of the placing
 * for some status codes. read loads record k of a result entry file.
 */
#include "results/records/TavSei2.h"

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "results/records/RecordText.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

namespace {

// Age "03" -> "3", "10" -> "10".
std::string ageText(const std::string& stored) {
  // Only a leading "0" is dropped; any other first character keeps both characters.
  return charLeft(stored, 1) == "0" ? charRight(stored, 1) : stored;
}

}  // namespace

// Every accessor reads through here with a byte offset into rec_, so the object never changes
// after construction.
std::string tavSei2::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
}

std::optional<tavSei2> tavSei2::read(const std::filesystem::path& path, int k) {
  auto rec = readFixedRecord(path.string(), kRecordStride, k);
  if (!rec) return std::nullopt;
  return tavSei2(std::move(*rec));
}

std::string tavSei2::Baba() const {
  return f(0, 2);
}
std::string tavSei2::Kaiji() const {
  return f(6, 2);
}
std::string tavSei2::Nichi() const {
  return f(8, 2);
}
std::string tavSei2::RaceNo() const {
  return f(10, 2);
}
std::string tavSei2::Year() const {
  return f(12, 4);
}
std::string tavSei2::Month() const {
  return f(16, 2);
}
std::string tavSei2::Day() const {
  return f(18, 2);
}
std::string tavSei2::Week() const {
  return CnvWeek(f(20, 2));
}
std::string tavSei2::Wak() const {
  return f(22, 1);
}
std::string tavSei2::Uma() const {
  return f(23, 2);
}
std::string tavSei2::Gate() const {
  return f(25, 2);
}
std::string tavSei2::UmaCode() const {
  return f(27, 7);
}
std::string tavSei2::Bamei() const {
  return trim(toHalfWidth(charLeft(f(34, 30), 30)));
}
std::string tavSei2::Kigo() const {
  return CnvKigoMark(f(64, 2));
}
std::string tavSei2::KigoBlood() const {
  return CnvKigoBlood(f(64, 2));
}
std::string tavSei2::Sex() const {
  return CnvSex(f(66, 1));
}
std::string tavSei2::Age() const {
  return ageText(f(67, 2));
}
std::string tavSei2::BanusiCode() const {
  return f(69, 40);
}
std::string tavSei2::Banusi() const {
  return trim(f(109, 20));
}
std::string tavSei2::Blinker() const {
  return CnvBlinker(f(149, 1));
}
std::string tavSei2::Kinryo() const {
  return rec::kinryoText(f(150, 3));
}
std::string tavSei2::Batai() const {
  return f(153, 3);
}
std::string tavSei2::Zogen() const {
  return CnvZogen(f(156, 3));
}
std::string tavSei2::Speed() const {
  return f(159, 3);
}
std::string tavSei2::KisiCode() const {
  return f(162, 5);
}
std::string tavSei2::KisiFullName() const {
  return trim(f(167, 32));
}
std::string tavSei2::Kisi() const {
  return trim(f(199, 8));
}
std::string tavSei2::KisiEastWeat() const {
  return CnvTozai(f(207, 1));
}
std::string tavSei2::KisiSyozokuBa() const {
  return CnvBaba(f(208, 2));
}
std::string tavSei2::KisiSyozokuKyusya() const {
  return f(210, 5);
}
std::string tavSei2::KisiMinarai() const {
  return CnvMinarai(f(215, 1));
}
std::string tavSei2::KisiNorikawari() const {
  return CnvNorikawari(f(216, 1));
}
std::string tavSei2::ChokCode() const {
  return f(217, 5);
}
std::string tavSei2::Chok() const {
  return trim(f(222, 32));
}
std::string tavSei2::ChokRyaku() const {
  return trim(f(254, 8));
}
std::string tavSei2::ChokSyozok() const {
  return CnvBaba(f(262, 2));
}
std::string tavSei2::ChokBetu() const {
  return CnvChokBetu(f(264, 1));
}
std::string tavSei2::Yosou() const {
  return CnvYosou(f(266, 1));
}
std::string tavSei2::SeiNinki() const {
  return f(267, 2);
}

std::string tavSei2::SeiOdds() const {
  std::string s = f(269, 5);
  // Blank or all-zero odds show the scratched text in place of a number.
  if (trim(s).empty() || s == "00000") return "ﾄﾘｹｼ";
  // The first four characters form the whole part, right-aligned, and the last character follows
  // the dot as the tenths.
  return RightAlign(charLeft(s, 4), 1, 4) + "." + charRight(s, 1);
}

std::string tavSei2::StatusCode() const {
  return f(276, 2);
}

std::string tavSei2::status(std::size_t offset) const {
  std::string code = StatusCode();
  // Codes 00 and 35 give the same word. Any code not listed falls through to the stored
  // 2-character placing.
  if (code == "00" || code == "35") return "除外";
  if (code == "31") return "落馬";
  if (code == "33") return "中止";
  if (code == "34") return "取消";
  return f(offset, 2);
}

std::string tavSei2::SeiKakutei() const {
  // SeiKakutei and SeiNyusen share the status override and differ only in their fallback field,
  // 274 or 278.
  return status(274);
}
std::string tavSei2::SeiNyusen() const {
  return status(278);
}
std::string tavSei2::SeiIjoCode() const {
  return trim(f(280, 1));
}
std::string tavSei2::SeiIjo() const {
  return CnvIjo(f(280, 1));
}
std::string tavSei2::SeiRecord() const {
  return f(281, 1);
}

std::string tavSei2::SeiTime() const {
  // A non-blank irregularity code takes precedence, and the converted irregularity text replaces
  // the time.
  if (!SeiIjoCode().empty()) return SeiIjo();
  std::string t = f(282, 4);
  // A time whose first character is "0" is rebuilt with a leading space in front of charMid(t, 1).
  if (charLeft(t, 1) == "0") return " " + charMid(t, 1);
  return t;
}

std::string tavSei2::SeiBasin() const {
  return CnvChakusa(f(286, 2), f(288, 1));
}
std::string tavSei2::SeiTimesa() const {
  return rec::dottedThird(f(289, 3));
}
std::string tavSei2::SeiAgariZen() const {
  return rec::dottedThird(f(292, 3));
}
std::string tavSei2::SeiAgariKou() const {
  return rec::dottedThird(f(295, 3));
}

std::string tavSei2::SeiTukaNo(int i) const {
  if (i < 1 || i > 4) return {};
  std::string s = f(298 + 2 * static_cast<std::size_t>(i - 1), 2);
  std::string first = charLeft(s, 1);
  std::string last = charRight(s, 1);
  // The first character selects the form. "0" gives the last digit alone, "4" the last digit plus
  // "ﾌﾘ", and "5" and "6" put "1" or "2" before it, so "53" gives "13ﾌﾘ". Other codes are returned
  // as stored.
  if (first == "0") return last;
  if (first == "4") return last + "ﾌﾘ";
  if (first == "5") return "1" + last + "ﾌﾘ";
  if (first == "6") return "2" + last + "ﾌﾘ";
  return s;
}

std::string tavSei2::SeiTuka() const {
  // These are the raw fields SeiTukaNo reads for 2..4, joined without its decoding.
  return f(300, 2) + "-" + f(302, 2) + "-" + f(304, 2);
}
std::string tavSei2::SeiCorner() const {
  return CnvCorner(f(306, 1));
}

std::string tavSei2::ChokyoOikiri() const {
  std::string c = f(307, 1);
  // Only "0" and "1" have texts; any other code gives empty.
  if (c == "0") return "前回";
  if (c == "1") return "追切り";
  return {};
}
std::string tavSei2::ChokyoKisi() const {
  return trim(charLeft(f(308, 8), 4));
}
std::string tavSei2::ChokyoYear() const {
  return f(316, 4);
}
std::string tavSei2::ChokyoMonth() const {
  return f(320, 2);
}
std::string tavSei2::ChokyoDay() const {
  return f(322, 2);
}
std::string tavSei2::ChokyoBasyo() const {
  return trim(charLeft(f(324, 6), 3));
}
std::string tavSei2::ChokyoCorse() const {
  return f(330, 2);
}
std::string tavSei2::ChokyoBajotai() const {
  return CnvBabaJotai(f(332, 2));
}
std::string tavSei2::ChokyoHaron(int i) const {
  if (i < 1 || i > 7) return {};
  // Seven 6-wide slots run from 334 to 376, where ChokyoIchi begins.
  return f(334 + 6 * static_cast<std::size_t>(i - 1), 6);
}
std::string tavSei2::ChokyoIchi() const {
  return f(376, 1);
}
std::string tavSei2::ChokyoAshiIro() const {
  return trim(charLeft(f(377, 6), 3));
}
std::string tavSei2::ChokyoYajirushi() const {
  return f(383, 1);
}
std::string tavSei2::ChokyoReigai() const {
  return trim(f(384, 40));
}
std::string tavSei2::MakeYear() const {
  return f(424, 4);
}
std::string tavSei2::MakeMonth() const {
  return f(428, 2);
}
std::string tavSei2::MakeDay() const {
  return f(430, 2);
}
std::string tavSei2::BirthYear() const {
  return f(432, 4);
}

}  // namespace sv
