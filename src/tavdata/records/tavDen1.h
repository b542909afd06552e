#pragma once
// One race card header record (779 bytes): one race of a meeting's ".de1"
// file. Each object holds its own record bytes; the objects of the current
// race are replaced, never edited.
#include <string>
#include <string_view>

namespace sv {

class tavDen1 {
 public:
  static constexpr std::size_t kRecordLength = 779;

  tavDen1() = default;
  // An object over the given record bytes (tests, lists).
  explicit tavDen1(std::string record) : rec_(std::move(record)) {}

  // Reads record index (from 1) of the ".de1" file at path. Returns the
  // "loaded" flag: false for a missing file or a record past the end, and
  // the object keeps its old bytes then.
  bool Den_Read(const std::string& path, long long index);
  const std::string& record() const { return rec_; }

  std::string BabaCode() const;
  std::string Baba() const;
  std::string BabaCodeJra() const;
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
  std::string JuryoSyosai() const;
  std::string JokenFuka() const;
  std::string JokenFuka2() const;
  std::string JokenAgeKind() const;
  std::string JokenAge() const;
  std::string ClassNews() const;
  std::string Class() const;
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

  std::string Syokin(int i) const;  // i = 1..5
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
  std::string Wak(int i) const;  // i = 1..28
  std::string Uma(int i) const;
  std::string UmaCode(int i) const;

  int LuckeyNumber() const { return 0; }
  std::string JraDate() const;
  std::string DateLabel() const;
  std::string JraBabaDate() const;
  std::string BetName() const;
  std::string Caption() const;
  std::string Label() const;
  std::string Record() const;
  std::string PatFile() const;
  std::string PatFileSei() const;
  std::string PatBackUp() const;

 private:
  std::string f(std::size_t offset, std::size_t width) const;

  std::string rec_;
};

}  // namespace sv
