#include "tavdata/records/tavDen1.h"

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {
namespace {
constexpr std::size_t kCourseBlock = 113, kDistanceBlock = 166, kRaceBlock = 221;
}

bool tavDen1::Den_Read(const std::string& path, long long index) {
  auto bytes = readFixedRecord(path, kRecordLength, index);
  if (!bytes) return false;
  rec_ = std::move(*bytes);
  return true;
}

std::string tavDen1::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
}

std::string tavDen1::BabaCode() const {
  return f(0, 2);
}
std::string tavDen1::Baba() const {
  return CnvBaba(f(0, 2));
}
std::string tavDen1::BabaCodeJra() const {
  return CnvBabaJra(f(0, 2));
}
std::string tavDen1::BabaNo() const {
  return CnvBabaJra(f(0, 2));
}
std::string tavDen1::Kaiji() const {
  return rec::lastChar(f(6, 2));
}
std::string tavDen1::Nichi() const {
  return rec::lastChar(f(8, 2));
}
std::string tavDen1::RaceNo() const {
  return rec::plainNum(f(10, 2));
}
std::string tavDen1::Year() const {
  return f(12, 4);
}
std::string tavDen1::Month() const {
  return f(16, 2);
}
std::string tavDen1::Day() const {
  return f(18, 2);
}
std::string tavDen1::Week() const {
  return CnvWeek(f(20, 2));
}
std::string tavDen1::Place() const {
  return f(22, 1);
}
std::string tavDen1::Tokubetu() const {
  return CnvTokubetu(f(23, 1));
}
std::string tavDen1::HeichiJump() const {
  return f(24, 1);
}
std::string tavDen1::Kai() const {
  return f(25, 3);
}
std::string tavDen1::RaceName() const {
  return trim(f(28, 30));
}
std::string tavDen1::RaceNameRyaku() const {
  return trim(f(58, 14));
}
std::string tavDen1::Grade() const {
  return CnvGrade(f(72, 1));
}
std::string tavDen1::Juryo() const {
  return CnvJuryo(f(73, 2));
}
std::string tavDen1::JuryoSyosai() const {
  return CnvArea(f(75, 18));
}
std::string tavDen1::JokenFuka() const {
  return CnvJokenFuka(f(93, 2));
}
std::string tavDen1::JokenFuka2() const {
  return f(95, 2);
}
std::string tavDen1::JokenAgeKind() const {
  return CnvJokenAgeKind(f(97, 1));
}
std::string tavDen1::JokenAge() const {
  return CnvJokenAge(f(98, 1));
}
std::string tavDen1::ClassNews() const {
  return CnvClass(f(99, 5));
}
std::string tavDen1::Class() const {
  std::string grade = Grade();
  if (!trim(grade).empty()) return grade;
  return CnvClass(f(99, 5));
}
std::string tavDen1::SibaDirt() const {
  return CnvSibaDirt(f(104, 1));
}
std::string tavDen1::RightLeft() const {
  return CnvRightLeft(f(105, 1));
}
std::string tavDen1::UchiSoto() const {
  return CnvUchiSoto(f(106, 1));
}
std::string tavDen1::Couse() const {
  return CnvCouse(f(107, 1));
}
std::string tavDen1::Kyori() const {
  return RightAlign(f(108, 4), 1, 4);
}

std::string tavDen1::CouseRecDate() const {
  return rec::RecordBlock{rec_, kCourseBlock}.Date();
}
std::string tavDen1::CouseRecTime() const {
  return rec::RecordBlock{rec_, kCourseBlock}.Time();
}
std::string tavDen1::CouseRecBamei() const {
  return rec::RecordBlock{rec_, kCourseBlock}.Bamei();
}
std::string tavDen1::CouseRecKinryo() const {
  return rec::RecordBlock{rec_, kCourseBlock}.Kinryo();
}
std::string tavDen1::CouseRecKisi() const {
  return rec::RecordBlock{rec_, kCourseBlock}.Kisi();
}
std::string tavDen1::KyoriRecDate() const {
  return rec::RecordBlock{rec_, kDistanceBlock}.Date();
}
std::string tavDen1::KyoriRecTime() const {
  return rec::RecordBlock{rec_, kDistanceBlock}.Time();
}
std::string tavDen1::KyoriRecBamei() const {
  return rec::RecordBlock{rec_, kDistanceBlock}.Bamei();
}
std::string tavDen1::KyoriRecKinryo() const {
  return rec::RecordBlock{rec_, kDistanceBlock}.Kinryo();
}
std::string tavDen1::KyoriRecKisi() const {
  return rec::RecordBlock{rec_, kDistanceBlock}.Kisi();
}
std::string tavDen1::KyoriRecBa() const {
  return f(219, 2);
}
std::string tavDen1::RaceRecDate() const {
  return rec::RecordBlock{rec_, kRaceBlock}.Date();
}
std::string tavDen1::RaceRecTime() const {
  return rec::RecordBlock{rec_, kRaceBlock}.Time();
}
std::string tavDen1::RaceRecBamei() const {
  return rec::RecordBlock{rec_, kRaceBlock}.Bamei();
}
std::string tavDen1::RaceRecKinryo() const {
  return rec::RecordBlock{rec_, kRaceBlock}.Kinryo();
}
std::string tavDen1::RaceRecKisi() const {
  return rec::RecordBlock{rec_, kRaceBlock}.Kisi();
}
std::string tavDen1::RaceRecBa() const {
  return CnvBaba(f(274, 2));
}

std::string tavDen1::Syokin(int i) const {
  if (i < 1 || i > 5) return {};
  const std::string head = charLeft(f(276 + 9 * static_cast<std::size_t>(i - 1), 9), 5);
  return RightAlign(rec::thousands(static_cast<long long>(leadingNumber(head))), 0, 6);
}
std::string tavDen1::FukaSyokin() const {
  return f(321, 9);
}
std::string tavDen1::MaeuriCode() const {
  return f(330, 1);
}
std::string tavDen1::Maeuri() const {
  return CnvMaeuri(f(330, 1));
}
std::string tavDen1::StartTime() const {
  return f(331, 5);
}
std::string tavDen1::Tosu() const {
  return f(336, 2);
}
std::string tavDen1::Torikesi() const {
  return f(338, 2);
}
std::string tavDen1::YosoTime(int i) const {
  if (i < 1 || i > 2) return {};
  return f(336 + 4 * static_cast<std::size_t>(i), 4);
}
std::string tavDen1::Pace() const {
  return CnvPace(f(348, 1));
}
std::string tavDen1::MakeYear() const {
  return f(349, 4);
}
std::string tavDen1::MakeMonth() const {
  return f(353, 2);
}
std::string tavDen1::MakeDay() const {
  return f(355, 2);
}
std::string tavDen1::Wak(int i) const {
  if (i < 1 || i > 28) return {};
  return f(497 + 10 * static_cast<std::size_t>(i - 1), 1);
}
std::string tavDen1::Uma(int i) const {
  if (i < 1 || i > 28) return {};
  return f(498 + 10 * static_cast<std::size_t>(i - 1), 2);
}
std::string tavDen1::UmaCode(int i) const {
  if (i < 1 || i > 28) return {};
  return f(500 + 10 * static_cast<std::size_t>(i - 1), 7);
}

std::string tavDen1::JraDate() const {
  return Year() + "/" + Month() + "/" + Day();
}
std::string tavDen1::DateLabel() const {
  return Year() + Month() + Day();
}
std::string tavDen1::JraBabaDate() const {
  return Baba() + DateLabel();
}
std::string tavDen1::BetName() const {
  return charRight(Year(), 2) + "年" + Month() + "月" + Day() + "日";
}
std::string tavDen1::Caption() const {
  return Baba() + " " + charRight(Year(), 2) + "年 " + Month() + "月 " + Day() + "日 " + Kaiji() + "回 " +
         Nichi() + "日";
}
std::string tavDen1::Label() const {
  return trim(RaceName() + " " + Class() + " " + SibaDirt() + " " + Kyori());
}
std::string tavDen1::Record() const {
  return CouseRecTime() + "　" + toHalfWidth(CouseRecBamei()) + " " + CouseRecKinryo() + " " + CouseRecKisi();
}
std::string tavDen1::PatFile() const {
  return BabaCodeJra() + rec::hexOf(f(8, 2)) + rec::hexOf(f(10, 2)) + ".jra";
}
std::string tavDen1::PatFileSei() const {
  return BabaCodeJra() + charRight(Year(), 1) + rec::hexOf(f(6, 2)) + rec::hexOf(f(8, 2)) +
         rec::hexOf(RaceNo()) + ".jra";
}
std::string tavDen1::PatBackUp() const {
  return Baba() + toFullWidth(rec::hexOf(f(8, 2))) + "日" + f(10, 2);
}

}  // namespace sv
