/*
 * Reads the horse record. A fixed front part holds the horse, pedigree, named people, prize money
 * and a make date, followed by kRuns past-run blocks of kRunWidth bytes and kShortRuns short-run
 * keys of kShortRunWidth bytes. f cuts fields from rec_. runRaw and s50 locate a field inside a
 * block by its 1-based index and give empty text for an index out of range. Accessors return text
 * as stored, trimmed, converted through a code table, or formatted as amounts and tenths.
 */
#include "results/records/TavUma.h"

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "results/records/RecordText.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

namespace {

std::string ageText(const std::string& stored) {
  return charLeft(stored, 1) == "0" ? charRight(stored, 1) : stored;
}

// Prize money: the first 6 characters as a "#,##0" amount, right-aligned to 6.
std::string prizeText(const std::string& stored) {
  // Only the first 6 of the 10 stored characters count. They are rounded half away from zero,
  // grouped by thousands and right-aligned to 6.
  return RightAlign(thousandsRounded(leadingNumber(charLeft(stored, 6))), 0, 6);
}

// Tenths with the whole part right-aligned to 2 characters ("005" -> " 0.5").
std::string alignedTenths(const std::string& stored) {
  return RightAlign(charLeft(stored, 2), 1, 2) + "." + charRight(stored, 1);
}

}  // namespace

std::optional<tavUma> tavUma::read(const std::filesystem::path& path, int k) {
  auto rec = readFixedRecord(path.string(), kRecordStride, k);
  if (!rec) return std::nullopt;
  return tavUma(std::move(*rec));
}

std::string tavUma::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
}
// Public pass-through to f, for fields that have no accessor.
std::string tavUma::raw(std::size_t offset, std::size_t width) const {
  return f(offset, width);
}

std::string tavUma::runRaw(int i, std::size_t offset, std::size_t width) const {
  // Run i starts at kRunsAt + kRunWidth*(i-1). An index outside 1..kRuns or a start offset not
  // inside the block gives empty text.
  if (i < 1 || i > kRuns || offset >= kRunWidth) return {};
  return f(kRunsAt + kRunWidth * static_cast<std::size_t>(i - 1) + offset, width);
}

std::string tavUma::s50(int j, std::size_t offset, std::size_t width) const {
  // Only j is checked here; the offset is added to the start of key j without any bound.
  if (j < 1 || j > kShortRuns) return {};
  return f(kShortRunsAt + kShortRunWidth * static_cast<std::size_t>(j - 1) + offset, width);
}

// ---- horse ----

std::string tavUma::UmaCode() const {
  return f(0, 7);
}
std::string tavUma::Bamei() const {
  // Kept as stored, without the trimming and half-width conversion tavSei2::Bamei applies.
  return charLeft(f(7, 30), 30);
}
std::string tavUma::OldName() const {
  return charLeft(f(37, 40), 40);
}
std::string tavUma::BirthDate() const {
  return rec::slashedDate(f(77, 8));
}
std::string tavUma::Keiro() const {
  return CnvKeiro(f(85, 2));
}
std::string tavUma::Hinsyu() const {
  return f(87, 2);
}
std::string tavUma::Sanchi() const {
  return CnvSanchi(f(89, 3));
}
std::string tavUma::Kigo() const {
  return CnvKigo(f(92, 2));
}
std::string tavUma::KigoMark() const {
  return CnvKigoMark(f(92, 2));
}
std::string tavUma::KigoBlood() const {
  return CnvKigoBlood(f(92, 2));
}
std::string tavUma::Sex() const {
  return CnvSex(f(94, 1));
}
std::string tavUma::Age() const {
  return ageText(f(95, 2));
}
std::string tavUma::KettoCode(int i) const {
  if (i < 1 || i > kKetto) return {};
  // Pedigree slots are 41 wide from 97: a 7-character code, then a 34-character name at +7,
  // converted to half width.
  return f(97 + 41 * static_cast<std::size_t>(i - 1), 7);
}
std::string tavUma::KettoBamei(int i) const {
  if (i < 1 || i > kKetto) return {};
  return toHalfWidth(charLeft(f(104 + 41 * static_cast<std::size_t>(i - 1), 34), 34));
}
std::string tavUma::Banusi() const {
  return trim(f(343, 40));
}
std::string tavUma::BanusiNews() const {
  return trim(f(383, 20));
}
std::string tavUma::Seisan() const {
  return trim(f(423, 40));
}
std::string tavUma::SeisanNews() const {
  return trim(f(463, 20));
}
std::string tavUma::TekiCode() const {
  return f(488, 5);
}
std::string tavUma::Chok() const {
  return trim(f(525, 8));
}
std::string tavUma::TekiSyozok() const {
  return CnvBaba(f(533, 2));
}
std::string tavUma::TekiBetu() const {
  return CnvChokBetu(f(535, 1));
}
std::string tavUma::TekiSyotai() const {
  return charLeft(f(536, 8), 4);
}
std::string tavUma::Syokin() const {
  // Five 10-wide prize fields run from 569 to 619, where KettoKyori begins. Each is read through
  // prizeText.
  return prizeText(f(569, 10));
}
std::string tavUma::SyokinTotal() const {
  return prizeText(f(579, 10));
}
std::string tavUma::SyokinJump() const {
  return prizeText(f(589, 10));
}
std::string tavUma::SyokinTotalJump() const {
  return prizeText(f(599, 10));
}
std::string tavUma::SyokinFuka() const {
  return prizeText(f(609, 10));
}
std::string tavUma::KettoKyori() const {
  return CnvKettoKyori(f(619, 1));
}
std::string tavUma::KettoOmoHeichi() const {
  return CnvKettoMark(f(620, 1));
}
std::string tavUma::KettoDirtHeichi() const {
  return CnvKettoMark(f(621, 1));
}
std::string tavUma::KettoOmoJump() const {
  return CnvKettoMark(f(622, 1));
}
std::string tavUma::KettoDirtJump() const {
  return CnvKettoMark(f(623, 1));
}
std::string tavUma::MakeYear() const {
  return f(624, 4);
}
std::string tavUma::MakeMonth() const {
  return f(628, 2);
}
std::string tavUma::MakeDay() const {
  return f(630, 2);
}

// ---- past runs ----

std::string tavUma::SeiBaba(int i) const {
  // Accessors that convert through a code table check i themselves and give empty text outside
  // 1..kRuns. The plain ones pass i straight to s.
  return i >= 1 && i <= kRuns ? CnvBaba(s(i, 0, 2)) : "";
}
std::string tavUma::SeiKaiji(int i) const {
  return s(i, 6, 2);
}
std::string tavUma::SeiNichi(int i) const {
  return s(i, 8, 2);
}
std::string tavUma::SeiRaceNo(int i) const {
  return s(i, 10, 2);
}
std::string tavUma::SeiYear(int i) const {
  return s(i, 12, 4);
}
std::string tavUma::SeiMonth(int i) const {
  return s(i, 16, 2);
}
std::string tavUma::SeiDay(int i) const {
  return s(i, 18, 2);
}
std::string tavUma::SeiWeek(int i) const {
  return i >= 1 && i <= kRuns ? CnvWeek(s(i, 20, 2)) : "";
}
std::string tavUma::SeiKoryu(int i) const {
  return s(i, 22, 1);
}
std::string tavUma::SeiArea(int i) const {
  return i >= 1 && i <= kRuns ? CnvArea(s(i, 23, 1)) : "";
}
std::string tavUma::SeiTokubetu(int i) const {
  return i >= 1 && i <= kRuns ? CnvTokubetu(s(i, 24, 1)) : "";
}
std::string tavUma::SeiHeichiJump(int i) const {
  return s(i, 25, 1);
}
std::string tavUma::SeiKai(int i) const {
  return s(i, 26, 3);
}
std::string tavUma::SeiRaceName(int i) const {
  // The field is 14 characters, but only its leftmost 8 are returned.
  return charLeft(s(i, 59, 14), 8);
}
std::string tavUma::SeiGrade(int i) const {
  return i >= 1 && i <= kRuns ? CnvGrade(s(i, 73, 1)) : "";
}
std::string tavUma::SeiJuryo(int i) const {
  return i >= 1 && i <= kRuns ? CnvJuryo(s(i, 74, 2)) : "";
}
std::string tavUma::SeiJuryoSyosai(int i) const {
  return charLeft(s(i, 76, 18), 18);
}
std::string tavUma::SeiKigo(int i) const {
  return i >= 1 && i <= kRuns ? CnvKigo(s(i, 94, 2)) : "";
}
std::string tavUma::SeiJokenSitei(int i) const {
  return i >= 1 && i <= kRuns ? CnvJokenSitei(s(i, 96, 2)) : "";
}
std::string tavUma::SeiNenreiKubun(int i) const {
  return s(i, 98, 1);
}
std::string tavUma::SeiAgeSeigen(int i) const {
  return s(i, 99, 1);
}
std::string tavUma::SeiClass(int i) const {
  return i >= 1 && i <= kRuns ? CnvClassShort(s(i, 100, 5)) : "";
}
std::string tavUma::SeiClassLocal(int i) const {
  return i >= 1 && i <= kRuns ? CnvClassShort(s(i, 105, 5)) : "";
}
std::string tavUma::SeiLocalKumi(int i) const {
  return s(i, 110, 2);
}
std::string tavUma::SeiLocalSeigen(int i) const {
  return s(i, 114, 1);
}
std::string tavUma::SeiSibaDirt(int i) const {
  return i >= 1 && i <= kRuns ? CnvSibaDirt(s(i, 115, 1)) : "";
}
std::string tavUma::SeiRightLeft(int i) const {
  return i >= 1 && i <= kRuns ? CnvRightLeft(s(i, 116, 1)) : "";
}
std::string tavUma::SeiUchiSoto(int i) const {
  return i >= 1 && i <= kRuns ? CnvUchiSoto(s(i, 117, 1)) : "";
}
std::string tavUma::SeiCouse(int i) const {
  return i >= 1 && i <= kRuns ? CnvCouse(s(i, 118, 1)) : "";
}
std::string tavUma::SeiKyori(int i) const {
  return s(i, 119, 4);
}
std::string tavUma::SeiTosu(int i) const {
  return s(i, 123, 2);
}
std::string tavUma::SeiTorikesi(int i) const {
  return s(i, 125, 2);
}
std::string tavUma::SeiPace(int i) const {
  return i >= 1 && i <= kRuns ? CnvPace(s(i, 127, 1)) : "";
}
std::string tavUma::SeiTenki(int i) const {
  return i >= 1 && i <= kRuns ? CnvTenki(s(i, 128, 1)) : "";
}
std::string tavUma::SeiBaJotai(int i) const {
  return i >= 1 && i <= kRuns ? CnvBabaJotai(s(i, 129, 1)) : "";
}
std::string tavUma::SeiSeed(int i) const {
  return s(i, 130, 1);
}
std::string tavUma::SeiGaikokuBaba(int i) const {
  return trim(s(i, 131, 20));
}
std::string tavUma::SeiWak(int i) const {
  return s(i, 151, 1);
}
std::string tavUma::SeiUma(int i) const {
  return s(i, 152, 2);
}
std::string tavUma::SeiGate(int i) const {
  return s(i, 154, 2);
}
std::string tavUma::SeiBlinker(int i) const {
  return s(i, 241, 1);
}
std::string tavUma::SeiKinryo(int i) const {
  return i >= 1 && i <= kRuns ? rec::kinryoText(s(i, 242, 3)) : "";
}
std::string tavUma::SeiBatai(int i) const {
  return s(i, 245, 3);
}
std::string tavUma::SeiZogen(int i) const {
  return i >= 1 && i <= kRuns ? CnvZogen(s(i, 248, 3)) : "";
}
std::string tavUma::SeiSpeed(int i) const {
  std::string v = s(i, 251, 3);
  // Blank or "000" speed figures show as empty rather than as a number.
  if (trim(v).empty() || v == "000") return {};
  return rec::plainNum(v);
}
std::string tavUma::SeiKisi(int i) const {
  return charLeft(s(i, 291, 8), 6);
}
std::string tavUma::SeiTeki(int i) const {
  return charLeft(s(i, 346, 8), 8);
}
std::string tavUma::SeiYosou(int i) const {
  return i >= 1 && i <= kRuns ? CnvYosou(s(i, 357, 1)) : "";
}
std::string tavUma::SeiNinki(int i) const {
  return s(i, 359, 2);
}
std::string tavUma::SeiOdds(int i) const {
  if (i < 1 || i > kRuns) return {};
  std::string v = s(i, 361, 5);
  // Only exactly "00000" shows as scratched. Unlike tavSei2::SeiOdds, blank odds go on to the
  // formatting below.
  if (v == "00000") return "ﾄﾘｹｼ";
  return RightAlign(charLeft(v, 4), 1, 4) + "." + charRight(v, 1);
}
std::string tavUma::SeiKakutei(int i) const {
  return i >= 1 && i <= kRuns ? CnvChakujun(s(i, 366, 2)) : "";
}
std::string tavUma::SeiFuka(int i) const {
  return i >= 1 && i <= kRuns ? CnvChakujun(s(i, 368, 2)) : "";
}
std::string tavUma::SeiNyusen(int i) const {
  return i >= 1 && i <= kRuns ? CnvChakujun(s(i, 370, 2)) : "";
}
std::string tavUma::SeiIjoCode(int i) const {
  return s(i, 372, 1);
}
std::string tavUma::SeiIjo(int i) const {
  return i >= 1 && i <= kRuns ? CnvIjo(s(i, 372, 1)) : "";
}
std::string tavUma::SeiRecord(int i) const {
  return s(i, 373, 1);
}
std::string tavUma::SeiTime(int i) const {
  return s(i, 374, 4);
}
std::string tavUma::SeiChakusa(int i) const {
  return i >= 1 && i <= kRuns ? CnvChakusa(s(i, 378, 2), s(i, 380, 1)) : "";
}
std::string tavUma::SeiTimesa(int i) const {
  if (i < 1 || i > kRuns) return {};
  std::string v = s(i, 381, 3);
  // Three blanks are returned as they are, so the column keeps its width; any other text is
  // formatted as tenths.
  if (v == "   ") return v;
  return alignedTenths(v);
}
std::string tavUma::SeiAgariZen(int i) const {
  // Unlike SeiTimesa, blank values are not held back, so three blanks go through alignedTenths
  // too.
  return i >= 1 && i <= kRuns ? alignedTenths(s(i, 384, 3)) : "";
}
std::string tavUma::SeiAgariKou(int i) const {
  return i >= 1 && i <= kRuns ? alignedTenths(s(i, 387, 3)) : "";
}
std::string tavUma::SeiTuka4F(int i) const {
  return s(i, 396, 2);
}
std::string tavUma::SeiCorner(int i) const {
  return i >= 1 && i <= kRuns ? CnvCorner(s(i, 398, 1)) : "";
}
std::string tavUma::ChokyoOikiri(int i) const {
  std::string c = s(i, 399, 1);
  if (c == "0") return "前回";
  if (c == "1") return "追切り";
  return {};
}
std::string tavUma::ChokyoKisi(int i) const {
  return trim(charLeft(s(i, 400, 8), 4));
}
std::string tavUma::ChokyoYear(int i) const {
  return s(i, 408, 4);
}
std::string tavUma::ChokyoMonth(int i) const {
  return s(i, 412, 2);
}
std::string tavUma::ChokyoDay(int i) const {
  return s(i, 414, 2);
}
std::string tavUma::ChokyoBasyo(int i) const {
  return trim(charLeft(s(i, 416, 6), 3));
}
std::string tavUma::ChokyoCorse(int i) const {
  return s(i, 422, 2);
}
std::string tavUma::ChokyoBajotai(int i) const {
  return i >= 1 && i <= kRuns ? CnvBabaJotai(s(i, 424, 2)) : "";
}
std::string tavUma::ChokyoHaron(int i, int j) const {
  // Only j is checked here; i goes straight to s. Seven 6-wide slots run from 426 to 468, where
  // ChokyoIchi begins.
  if (j < 1 || j > 7) return {};
  return s(i, 426 + 6 * static_cast<std::size_t>(j - 1), 6);
}
std::string tavUma::ChokyoIchi(int i) const {
  return s(i, 468, 1);
}
std::string tavUma::ChokyoAshiIro(int i) const {
  return trim(charLeft(s(i, 469, 6), 3));
}
std::string tavUma::ChokyoYajirushi(int i) const {
  return s(i, 475, 1);
}
std::string tavUma::ChokyoReigai(int i) const {
  return trim(s(i, 476, 40));
}
std::string tavUma::SeiTopUma(int i) const {
  // 30 characters converted to half width and left untrimmed.
  return toHalfWidth(charLeft(s(i, 516, 30), 30));
}
// The time of the other horse of the result line; no window shows it.
std::string tavUma::SeiTopTime(int i) const {
  return s(i, 546, 4);
}

// ---- short run keys ----

std::string tavUma::Sei50Baba(int j) const {
  // Each short-run key uses characters 0..22. Only Sei50Baba checks j itself before converting;
  // the others rely on s50's own check.
  return j >= 1 && j <= kShortRuns ? CnvBaba(s50(j, 0, 2)) : "";
}
std::string tavUma::Sei50Kaiji(int j) const {
  return s50(j, 6, 2);
}
std::string tavUma::Sei50Nichi(int j) const {
  return s50(j, 8, 2);
}
std::string tavUma::Sei50RaceNo(int j) const {
  return s50(j, 10, 2);
}
std::string tavUma::Sei50Year(int j) const {
  return s50(j, 12, 4);
}
std::string tavUma::Sei50Month(int j) const {
  return s50(j, 16, 2);
}
std::string tavUma::Sei50Day(int j) const {
  return s50(j, 18, 2);
}
std::string tavUma::Sei50Koryu(int j) const {
  return s50(j, 20, 1);
}
std::string tavUma::Sei50Uma(int j) const {
  return s50(j, 21, 2);
}

}  // namespace sv
