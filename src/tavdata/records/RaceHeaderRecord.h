#pragma once
// The members a race card header record (".de1") and a result header record
// (".se1") share: the race's identity, conditions, course records, prize and
// sale fields. Both records hold the same fields at different byte offsets,
// so each field is written once here and each record kind gives its offsets.
#include <cstddef>
#include <string>

namespace sv {

// Byte offsets (0-based) of the shared fields in one record kind.
struct RaceHeaderLayout {
  std::size_t place, tokubetu, heichiJump, kai, raceName, raceNameRyaku, grade, juryo;
  std::size_t jokenFuka, jokenFuka2, jokenAgeKind, jokenAge, classCode;
  std::size_t sibaDirt, rightLeft, uchiSoto, couse, kyori;
  std::size_t courseRecord, distanceRecord, kyoriRecBa, raceRecord, raceRecBa;  // 53-byte record blocks
  std::size_t fukaSyokin, maeuri, startTime, tosu, torikesi, yosoTime, pace, makeDate;
};

class RaceHeaderRecord {
 public:
  const std::string& record() const { return rec_; }

  std::string BabaCode() const;
  std::string Baba() const;
  std::string BabaNo() const;
  std::string Kaiji() const;
  std::string Nichi() const;
  std::string RaceNo() const;
  std::string Year() const;
  std::string Month() const;
  std::string Day() const;
  std::string Week() const;
  std::string Place() const;
  std::string Tokubetu() const;
  std::string HeichiJump() const;
  std::string Kai() const;
  std::string RaceName() const;
  std::string RaceNameRyaku() const;
  std::string Grade() const;
  std::string Juryo() const;
  std::string JokenFuka() const;
  std::string JokenFuka2() const;
  std::string JokenAgeKind() const;
  std::string JokenAge() const;
  std::string ClassNews() const;
  std::string SibaDirt() const;
  std::string RightLeft() const;
  std::string UchiSoto() const;
  std::string Couse() const;
  std::string Kyori() const;

  std::string CouseRecDate() const;
  std::string CouseRecTime() const;
  std::string CouseRecBamei() const;
  std::string CouseRecKinryo() const;
  std::string CouseRecKisi() const;
  std::string KyoriRecDate() const;
  std::string KyoriRecTime() const;
  std::string KyoriRecBamei() const;
  std::string KyoriRecKinryo() const;
  std::string KyoriRecKisi() const;
  std::string KyoriRecBa() const;
  std::string RaceRecDate() const;
  std::string RaceRecTime() const;
  std::string RaceRecBamei() const;
  std::string RaceRecKinryo() const;
  std::string RaceRecKisi() const;
  std::string RaceRecBa() const;

  std::string FukaSyokin() const;
  std::string MaeuriCode() const;
  std::string Maeuri() const;
  std::string StartTime() const;
  std::string Tosu() const;
  std::string Torikesi() const;
  std::string YosoTime(int i) const;  // i = 1..2
  std::string Pace() const;
  std::string MakeYear() const;
  std::string MakeMonth() const;
  std::string MakeDay() const;

  // Derived texts.
  std::string Class() const;        // the grade when there is one, else the class
  std::string JraDate() const;      // yyyy/mm/dd
  std::string DateLabel() const;    // yyyymmdd
  std::string JraBabaDate() const;  // racecourse name + yyyymmdd (the meeting key)
  std::string Caption() const;      // e.g. 東京 02年 01月 05日 1回 1日
  std::string Label() const;        // race name, class, surface and distance
  std::string Record() const;       // the course record: time, horse, weight, jockey
  int LuckeyNumber() const { return 0; }

 protected:
  explicit RaceHeaderRecord(const RaceHeaderLayout& layout, std::string record = {})
      : rec_(std::move(record)), layout_(&layout) {}

  // The field at offset, width bytes, clipped to the record and decoded.
  std::string f(std::size_t offset, std::size_t width) const;

  std::string rec_;

 private:
  const RaceHeaderLayout* layout_;
};

}  // namespace sv
