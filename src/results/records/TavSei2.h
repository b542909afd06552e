/*
 * Declares tavSei2, one runner's result entry, kept as a private copy of the record string. Every
 * accessor is const and returns text for one fixed field, using the private f to cut the field and
 * status to apply the placing override. Instances come from the record constructor or from read,
 * and record() exposes the bytes unchanged.
 */
#pragma once
// Result entry record of one runner (".se2", 472 bytes + CR LF): horse,
// people, weights, odds, placing and status, times, corners and training.
// Each object holds its own copy of the record bytes.
#include <filesystem>
#include <optional>
#include <string>

namespace sv {

class tavSei2 {
 public:
  static constexpr std::size_t kRecordLength = 472;
  // The stride counts the CR LF after each record, so record positions in the file follow
  // kRecordStride, not kRecordLength.
  static constexpr std::size_t kRecordStride = 474;

  // A default object holds an empty record string, and every accessor cuts its fields out of that
  // empty string.
  tavSei2() = default;
  explicit tavSei2(std::string record) : rec_(std::move(record)) {}
  // Gives callers the bytes for a field that has no accessor.
  const std::string& record() const { return rec_; }

  // Record number k (1-based) of a result entry file.
  static std::optional<tavSei2> read(const std::filesystem::path& path, int k);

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
  std::string Gate() const;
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
  std::string Batai() const;
  std::string Zogen() const;
  std::string Speed() const;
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
  std::string SeiNinki() const;
  std::string SeiOdds() const;
  std::string StatusCode() const;  // bytes 276-277
  // Returns a status word in place of the placing when StatusCode is 00, 31, 33, 34 or 35. The
  // same override applies to SeiNyusen.
  std::string SeiKakutei() const;
  std::string SeiNyusen() const;
  std::string SeiIjoCode() const;
  std::string SeiIjo() const;
  std::string SeiRecord() const;
  // Returns the irregularity text in place of the time when SeiIjoCode is non-blank.
  std::string SeiTime() const;
  std::string SeiBasin() const;
  std::string SeiTimesa() const;
  std::string SeiAgariZen() const;
  std::string SeiAgariKou() const;
  // Decoded corner position; an index outside 1..4 gives empty text.
  std::string SeiTukaNo(int i) const;  // 1..4
  std::string SeiTuka() const;
  std::string SeiCorner() const;
  std::string ChokyoOikiri() const;
  std::string ChokyoKisi() const;
  std::string ChokyoYear() const;
  std::string ChokyoMonth() const;
  std::string ChokyoDay() const;
  std::string ChokyoBasyo() const;
  std::string ChokyoCorse() const;
  std::string ChokyoBajotai() const;
  std::string ChokyoHaron(int i) const;  // 1..7
  std::string ChokyoIchi() const;
  std::string ChokyoAshiIro() const;
  std::string ChokyoYajirushi() const;
  std::string ChokyoReigai() const;
  std::string MakeYear() const;
  std::string MakeMonth() const;
  std::string MakeDay() const;
  std::string BirthYear() const;

 private:
  std::string f(std::size_t offset, std::size_t width) const;
  // Returns the status word for the current StatusCode, or else the 2 characters at offset.
  std::string status(std::size_t offset) const;

  // The only state. No accessor writes to it, so copies and the original always read alike.
  std::string rec_;
};

}  // namespace sv
