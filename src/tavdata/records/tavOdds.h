#pragma once
// One TAV odds record (1504 bytes): the win, bracket-quinella and quinella
// odds of one race of a meeting's ".ods" file, with the place and wide
// values derived from them, the pair labels and the popularity ranks.
// Each object holds its own record bytes; ConvOdds fills the labels and ranks.
#include <array>
#include <string>

namespace sv {

class tavOdds {
 public:
  static constexpr std::size_t kRecordLength = 1504;

  tavOdds() = default;
  // An object over the given record bytes; runs ConvOdds.
  explicit tavOdds(std::string record);

  // Reads record index (from 1) of the ".ods" file at path and runs
  // ConvOdds. Returns the "loaded" flag: false for a missing file or a
  // record past the end (the object keeps its old bytes and state then).
  bool Tav_Odds(const std::string& path, long long index);
  // Derives the pair labels, the kept win and place texts and the ranks.
  void ConvOdds();
  // The field size ConvOdds read (the caller's CurTosu).
  int CurTosu() const { return tosu_; }
  const std::string& record() const { return rec_; }

  std::string BabaCode() const;
  std::string Baba() const;
  std::string Kaiji() const;
  std::string Nichi() const;
  std::string RaceNo() const;
  std::string Year() const;
  std::string Month() const;
  std::string Day() const;
  std::string Week() const;
  std::string Place() const;
  std::string HeichiJumpCode() const;
  std::string Kai() const;
  std::string Grade() const;
  std::string Juryo() const;
  std::string JuryoSyosai() const;
  std::string JokenFuka() const;
  std::string JokenFuka2() const;
  std::string JokenAgeKind() const;
  std::string JokenAge() const;
  std::string ClassNews() const;
  std::string MaeuriCode() const;
  std::string Maeuri() const;
  std::string StartTime() const;
  std::string Tosu() const;
  std::string Torikesi() const;
  std::string MakeYear() const;
  std::string MakeMonth() const;
  std::string MakeDay() const;

  // Odds texts, six characters ("  12.3"); six blanks for "-".
  std::string Tan(int i) const;      // horse number 1..18
  std::string FukL(int i) const;     // horse number 1..18
  std::string WakOdds(int i) const;  // WakPairIndex 1..36
  std::string UmaOdds(int i) const;  // UmaPairIndex18 1..153
  std::string WideL(int i) const;    // UmaPairIndex18 1..153

  // Labels filled by ConvOdds.
  std::string WakRen(int i) const;
  std::string WakBan1(int i) const;
  std::string WakBan2(int i) const;
  std::string UmaRen(int i) const;
  std::string UmaBan1(int i) const;
  std::string UmaBan2(int i) const;
  // Win and place texts of runner k kept by ConvOdds (k = 1..CurTosu).
  std::string KeptTan(int k) const;
  std::string KeptFuk(int k) const;
  // Win and place popularity ranks of runner k; 0 outside 1..CurTosu.
  int Ninki(int k) const;
  int NinkiFuk(int k) const;
  // Whether the race has a quinella.
  bool UmaFile() const;

 private:
  std::string f(std::size_t offset, std::size_t width) const;
  std::string winEntry(int i) const;
  std::string pairEntry(int i) const;

  std::string rec_;
  int tosu_ = 0;
  std::array<std::string, 19> keptTan_{}, keptFuk_{};
  std::array<int, 19> ninki_{}, ninkiFuk_{};
};

}  // namespace sv
