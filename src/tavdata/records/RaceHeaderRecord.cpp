/*
 * Reads the fields of one race header record by offset and width, and converts them with the code
 * tables. The racecourse, meeting, day, race and date fields sit at fixed offsets, while every
 * later field takes its offset from layout_, so one class reads both record kinds. Every slice
 * goes through f, which defers to field over rec_. The course, distance and race record blocks are
 * read through rec::RecordBlock at offsets taken from the layout. The accessors at the end combine
 * the others into class, date, caption and label texts.
 */
#include "tavdata/records/RaceHeaderRecord.h"

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {

// Every accessor slices through here, so one record string serves all fields.
std::string RaceHeaderRecord::f(std::size_t offset, std::size_t width) const {
  return field(rec_, offset, width);
}

// Racecourse, meeting, day, race and date sit at the same offsets in both kinds.
std::string RaceHeaderRecord::BabaCode() const {
  return f(0, 2);
}
std::string RaceHeaderRecord::Baba() const {
  return CnvBaba(f(0, 2));
}
std::string RaceHeaderRecord::BabaNo() const {
  return CnvBabaJra(f(0, 2));
}
std::string RaceHeaderRecord::Kaiji() const {
  // Only the last character of the two-character field is kept, which drops a leading zero or
  // blank.
  return rec::lastChar(f(6, 2));
}
std::string RaceHeaderRecord::Nichi() const {
  return rec::lastChar(f(8, 2));
}
std::string RaceHeaderRecord::RaceNo() const {
  // The race number is passed through rec::plainNum rather than returned as stored, unlike Tosu,
  // which keeps its raw two characters.
  return rec::plainNum(f(10, 2));
}
std::string RaceHeaderRecord::Year() const {
  return f(12, 4);
}
std::string RaceHeaderRecord::Month() const {
  return f(16, 2);
}
std::string RaceHeaderRecord::Day() const {
  return f(18, 2);
}
std::string RaceHeaderRecord::Week() const {
  return CnvWeek(f(20, 2));
}

std::string RaceHeaderRecord::Place() const {
  return f(layout_->place, 1);
}
std::string RaceHeaderRecord::Tokubetu() const {
  return CnvTokubetu(f(layout_->tokubetu, 1));
}
std::string RaceHeaderRecord::HeichiJump() const {
  return f(layout_->heichiJump, 1);
}
std::string RaceHeaderRecord::Kai() const {
  return f(layout_->kai, 3);
}
std::string RaceHeaderRecord::RaceName() const {
  return trim(f(layout_->raceName, 30));
}
std::string RaceHeaderRecord::RaceNameRyaku() const {
  return trim(f(layout_->raceNameRyaku, 14));
}
std::string RaceHeaderRecord::Grade() const {
  return CnvGrade(f(layout_->grade, 1));
}
std::string RaceHeaderRecord::Juryo() const {
  return CnvJuryo(f(layout_->juryo, 2));
}
std::string RaceHeaderRecord::JokenFuka() const {
  return CnvJokenFuka(f(layout_->jokenFuka, 2));
}
std::string RaceHeaderRecord::JokenFuka2() const {
  return f(layout_->jokenFuka2, 2);
}
std::string RaceHeaderRecord::JokenAgeKind() const {
  return CnvJokenAgeKind(f(layout_->jokenAgeKind, 1));
}
std::string RaceHeaderRecord::JokenAge() const {
  return CnvJokenAge(f(layout_->jokenAge, 1));
}
std::string RaceHeaderRecord::ClassNews() const {
  return CnvClass(f(layout_->classCode, 5));
}
std::string RaceHeaderRecord::SibaDirt() const {
  return CnvSibaDirt(f(layout_->sibaDirt, 1));
}
std::string RaceHeaderRecord::RightLeft() const {
  return CnvRightLeft(f(layout_->rightLeft, 1));
}
std::string RaceHeaderRecord::UchiSoto() const {
  return CnvUchiSoto(f(layout_->uchiSoto, 1));
}
std::string RaceHeaderRecord::Couse() const {
  return CnvCouse(f(layout_->couse, 1));
}
std::string RaceHeaderRecord::Kyori() const {
  // The four-character distance goes through RightAlign so short distances line up with four-digit
  // ones.
  return RightAlign(f(layout_->kyori, 4), 1, 4);
}

std::string RaceHeaderRecord::CouseRecDate() const {
  // Each call builds a fresh RecordBlock over rec_ at the layout's block offset, so nothing is
  // cached between field reads.
  return rec::RecordBlock{rec_, layout_->courseRecord}.Date();
}
std::string RaceHeaderRecord::CouseRecTime() const {
  return rec::RecordBlock{rec_, layout_->courseRecord}.Time();
}
std::string RaceHeaderRecord::CouseRecBamei() const {
  return rec::RecordBlock{rec_, layout_->courseRecord}.Bamei();
}
std::string RaceHeaderRecord::CouseRecKinryo() const {
  return rec::RecordBlock{rec_, layout_->courseRecord}.Kinryo();
}
std::string RaceHeaderRecord::CouseRecKisi() const {
  return rec::RecordBlock{rec_, layout_->courseRecord}.Kisi();
}
std::string RaceHeaderRecord::KyoriRecDate() const {
  return rec::RecordBlock{rec_, layout_->distanceRecord}.Date();
}
std::string RaceHeaderRecord::KyoriRecTime() const {
  return rec::RecordBlock{rec_, layout_->distanceRecord}.Time();
}
std::string RaceHeaderRecord::KyoriRecBamei() const {
  return rec::RecordBlock{rec_, layout_->distanceRecord}.Bamei();
}
std::string RaceHeaderRecord::KyoriRecKinryo() const {
  return rec::RecordBlock{rec_, layout_->distanceRecord}.Kinryo();
}
std::string RaceHeaderRecord::KyoriRecKisi() const {
  return rec::RecordBlock{rec_, layout_->distanceRecord}.Kisi();
}
std::string RaceHeaderRecord::KyoriRecBa() const {
  // The distance-record racecourse is returned as its raw two-character code, while RaceRecBa
  // below converts its code through CnvBaba.
  return f(layout_->kyoriRecBa, 2);
}
std::string RaceHeaderRecord::RaceRecDate() const {
  return rec::RecordBlock{rec_, layout_->raceRecord}.Date();
}
std::string RaceHeaderRecord::RaceRecTime() const {
  return rec::RecordBlock{rec_, layout_->raceRecord}.Time();
}
std::string RaceHeaderRecord::RaceRecBamei() const {
  return rec::RecordBlock{rec_, layout_->raceRecord}.Bamei();
}
std::string RaceHeaderRecord::RaceRecKinryo() const {
  return rec::RecordBlock{rec_, layout_->raceRecord}.Kinryo();
}
std::string RaceHeaderRecord::RaceRecKisi() const {
  return rec::RecordBlock{rec_, layout_->raceRecord}.Kisi();
}
std::string RaceHeaderRecord::RaceRecBa() const {
  return CnvBaba(f(layout_->raceRecBa, 2));
}

std::string RaceHeaderRecord::FukaSyokin() const {
  return f(layout_->fukaSyokin, 9);
}
std::string RaceHeaderRecord::MaeuriCode() const {
  return f(layout_->maeuri, 1);
}
std::string RaceHeaderRecord::Maeuri() const {
  return CnvMaeuri(f(layout_->maeuri, 1));
}
std::string RaceHeaderRecord::StartTime() const {
  return f(layout_->startTime, 5);
}
std::string RaceHeaderRecord::Tosu() const {
  return f(layout_->tosu, 2);
}
std::string RaceHeaderRecord::Torikesi() const {
  return f(layout_->torikesi, 2);
}
std::string RaceHeaderRecord::YosoTime(int i) const {
  // Only slots 1 and 2 exist, stored as consecutive four-character fields. For i = 2 the read
  // starts at yosoTime + 4, and any other i gives "".
  if (i < 1 || i > 2) return {};
  return f(layout_->yosoTime + 4 * static_cast<std::size_t>(i - 1), 4);
}
std::string RaceHeaderRecord::Pace() const {
  return CnvPace(f(layout_->pace, 1));
}
std::string RaceHeaderRecord::MakeYear() const {
  // The make date is eight characters split 4/2/2 from layout_->makeDate.
  return f(layout_->makeDate, 4);
}
std::string RaceHeaderRecord::MakeMonth() const {
  return f(layout_->makeDate + 4, 2);
}
std::string RaceHeaderRecord::MakeDay() const {
  return f(layout_->makeDate + 6, 2);
}

std::string RaceHeaderRecord::Class() const {
  std::string grade = Grade();
  // CnvGrade returns two blanks for non-graded codes, so a trimmed empty grade switches to the
  // numeric class text from ClassNews.
  return trim(grade).empty() ? ClassNews() : grade;
}
std::string RaceHeaderRecord::JraDate() const {
  return Year() + "/" + Month() + "/" + Day();
}
std::string RaceHeaderRecord::DateLabel() const {
  // Year, month and day are joined with no separator, the same racecourse-plus-date order the
  // meeting key uses once JraBabaDate adds the name.
  return Year() + Month() + Day();
}
std::string RaceHeaderRecord::JraBabaDate() const {
  return Baba() + DateLabel();
}
std::string RaceHeaderRecord::Caption() const {
  // Only the last two characters of the year are shown.
  return Baba() + " " + charRight(Year(), 2) + "年 " + Month() + "月 " + Day() + "日 " + Kaiji() + "回 " +
         Nichi() + "日";
}
std::string RaceHeaderRecord::Label() const {
  // trim clears only the outer ends, so an empty class or surface in the middle still leaves its
  // separating blanks.
  return trim(RaceName() + " " + Class() + " " + SibaDirt() + " " + Kyori());
}
std::string RaceHeaderRecord::Record() const {
  // The course record's horse name is converted to half-width, and a full-width space separates
  // the time from the rest.
  return CouseRecTime() + "　" + toHalfWidth(CouseRecBamei()) + " " + CouseRecKinryo() + " " + CouseRecKisi();
}

}  // namespace sv
