#pragma once
// One race card entry record (743 bytes): one runner of a meeting's ".de2"
// file. The runners of race r are records RunnerCum[r-1] + 1 .. RunnerCum[r].
// Each object holds its own record bytes.
#include <string>

namespace sv {

class tavDen2 {
 public:
  static constexpr std::size_t kRecordLength = 743;

  tavDen2() = default;
  explicit tavDen2(std::string record) : rec_(std::move(record)) {}

  // Reads entry record index (from 1) of the ".de2" file at path. Returns
  // false (keeping the old bytes) for a missing file or a record past the end.
  bool Read(const std::string& path, long long index);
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
  std::string Wak() const;
  std::string Uma() const;
  std::string UmaCode() const;
  std::string Bamei() const;
  std::string Kigo() const;
  std::string KigoBlood() const;
  std::string Sex() const;
  std::string Age() const;
  std::string BanusiCode() const;
  std::string Banusi() const;
  std::string Blinker() const;
  std::string Kinryo() const;
  std::string KisiCode() const;
  std::string KisiFullName() const;
  std::string Kisi() const;
  std::string KisiEastWeat() const;
  std::string KisiSyozokuBa() const;
  std::string KisiSyozokuKyusya() const;
  std::string KisiMinarai() const;
  std::string KisiNorikawari() const;
  std::string ChokCode() const;
  std::string Chok() const;
  std::string ChokRyaku() const;
  std::string ChokSyozok() const;
  std::string ChokBetu() const;
  std::string Yosou() const;

  // Training workouts, k = 1..3 (other values give empty text).
  std::string ChokyoCode(int k) const;
  std::string ChokyoOikiri(int k) const;
  std::string ChokyoKisi(int k) const;
  std::string ChokyoYear(int k) const;
  std::string ChokyoMonth(int k) const;
  std::string ChokyoDay(int k) const;
  std::string ChokyoBasyo(int k) const;
  std::string ChokyoCorse(int k) const;
  std::string ChokyoBajotai(int k) const;
  std::string ChokyoIchi(int k) const;
  std::string ChokyoAshiIro(int k) const;
  std::string ChokyoReigai(int k) const;
  std::string ChokyoDate(int k) const;
  std::string ChokyoHaron(int k) const;
  int Chokyo() const;
  std::string ChokyoZenkai() const;
  std::string ChokyoYajirushi() const;

  std::string ChokyoFuse() const;
  std::string ChokyoText() const;
  std::string MakeYear() const;
  std::string MakeMonth() const;
  std::string MakeDay() const;
  std::string BirthYear() const;
  std::string Rathing() const;

 private:
  std::string f(std::size_t offset, std::size_t width) const;
  // Field of workout k at an offset inside its block; empty for k outside 1..3.
  std::string w(int k, std::size_t offset, std::size_t width) const;
  std::string haronSlot(int k, int slot) const;  // slot 1..7, unchanged

  std::string rec_;
};

}  // namespace sv
