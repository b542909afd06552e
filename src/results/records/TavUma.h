/*
 * Wraps one fixed-length horse record held as a string and exposes its fields through read-only
 * accessors that return decoded text. The static read loads record k of a file into a new object.
 * raw and runRaw give offset-based access to the whole record and to one past-run slot, which the
 * summaries use for fields that have no named accessor. The private helpers f, s and s50 take an
 * offset and width, and s forwards to runRaw with a slot number. The layout constants fix where
 * the counter block, the five past-run slots and the fifty short run keys begin, and how wide each
 * slot is.
 */
#pragma once
// Horse record (".uma", 5,164 bytes + CR LF): identity, pedigree, people,
// prize money, aptitude marks, record counters, five past runs and fifty
// short run keys. Each object holds its own copy of the record bytes.
// The summaries built on the counters and past runs are in results/summary.
#include <filesystem>
#include <optional>
#include <string>

namespace sv {

class tavUma {
 public:
  static constexpr std::size_t kRecordLength = 5164;
  // The stride exceeds the length by the two CR LF bytes, so at this stride record 3 of a file
  // would begin at byte 2 * 5166 = 10332.
  static constexpr std::size_t kRecordStride = 5166;
  // The counter block begins here, and the summaries' first counter group uses the same offset,
  // 632. The block runs up to the first past-run slot at 1064.
  static constexpr std::size_t kCountersAt = 632;
  // Past-run slot i starts at 1064 + 590 * (i - 1), so slot 5 spans 3424..4013 and ends exactly
  // where the short run keys begin.
  static constexpr std::size_t kRunsAt = 1064, kRunWidth = 590;
  // Fifty 23-byte keys take 1150 bytes, so 4014 + 1150 = 5164: the short run keys fill the record
  // to its last byte.
  static constexpr std::size_t kShortRunsAt = 4014, kShortRunWidth = 23;
  // kKetto bounds the i of KettoCode and KettoBamei (1..6). kRuns bounds the past-run slots the
  // summaries iterate over.
  static constexpr int kRuns = 5, kShortRuns = 50, kKetto = 6;

  // A default-constructed object holds an empty record.
  tavUma() = default;
  // The string is moved in as given; nothing here checks its length against kRecordLength.
  explicit tavUma(std::string record) : rec_(std::move(record)) {}
  // The reference stays valid only while this object lives and is not reassigned.
  const std::string& record() const { return rec_; }

  // Record number k (1-based) of a horse file.
  static std::optional<tavUma> read(const std::filesystem::path& path, int k);

  // Raw field of the record (decoded), for the summaries.
  std::string raw(std::size_t offset, std::size_t width) const;
  // Raw field of past-run slot i (1..5); empty for a slot outside the record.
  std::string runRaw(int i, std::size_t offset, std::size_t width) const;

  std::string UmaCode() const;
  std::string Bamei() const;
  std::string OldName() const;
  std::string BirthDate() const;
  std::string Keiro() const;
  std::string Hinsyu() const;
  std::string Sanchi() const;
  std::string Kigo() const;
  std::string KigoMark() const;
  std::string KigoBlood() const;
  std::string Sex() const;
  std::string Age() const;
  std::string KettoCode(int i) const;   // 1..6
  std::string KettoBamei(int i) const;  // 1..6
  std::string Banusi() const;
  std::string BanusiNews() const;
  std::string Seisan() const;
  std::string SeisanNews() const;
  std::string TekiCode() const;
  std::string Chok() const;
  std::string TekiSyozok() const;
  std::string TekiBetu() const;
  std::string TekiSyotai() const;
  std::string Syokin() const;
  std::string SyokinTotal() const;
  std::string SyokinJump() const;
  std::string SyokinTotalJump() const;
  std::string SyokinFuka() const;
  std::string KettoKyori() const;
  std::string KettoOmoHeichi() const;
  std::string KettoDirtHeichi() const;
  std::string KettoOmoJump() const;
  std::string KettoDirtJump() const;
  std::string MakeYear() const;
  std::string MakeMonth() const;
  std::string MakeDay() const;
  int LuckeyNumber() const { return 0; }

  // Past run i (1 = latest .. 5). A slot outside 1..5 gives empty texts.
  std::string SeiBaba(int i) const;
  std::string SeiKaiji(int i) const;
  std::string SeiNichi(int i) const;
  std::string SeiRaceNo(int i) const;
  std::string SeiYear(int i) const;
  std::string SeiMonth(int i) const;
  std::string SeiDay(int i) const;
  std::string SeiWeek(int i) const;
  std::string SeiKoryu(int i) const;
  std::string SeiArea(int i) const;
  std::string SeiTokubetu(int i) const;
  std::string SeiHeichiJump(int i) const;
  std::string SeiKai(int i) const;
  std::string SeiRaceName(int i) const;
  std::string SeiGrade(int i) const;
  std::string SeiJuryo(int i) const;
  std::string SeiJuryoSyosai(int i) const;
  std::string SeiKigo(int i) const;
  std::string SeiJokenSitei(int i) const;
  std::string SeiNenreiKubun(int i) const;
  std::string SeiAgeSeigen(int i) const;
  std::string SeiClass(int i) const;
  std::string SeiClassLocal(int i) const;
  std::string SeiLocalKumi(int i) const;
  std::string SeiLocalSeigen(int i) const;
  std::string SeiSibaDirt(int i) const;
  std::string SeiRightLeft(int i) const;
  std::string SeiUchiSoto(int i) const;
  std::string SeiCouse(int i) const;
  std::string SeiKyori(int i) const;
  std::string SeiTosu(int i) const;
  std::string SeiTorikesi(int i) const;
  std::string SeiPace(int i) const;
  std::string SeiTenki(int i) const;
  std::string SeiBaJotai(int i) const;
  std::string SeiSeed(int i) const;
  std::string SeiGaikokuBaba(int i) const;
  std::string SeiWak(int i) const;
  std::string SeiUma(int i) const;
  std::string SeiGate(int i) const;
  std::string SeiBlinker(int i) const;
  std::string SeiKinryo(int i) const;
  std::string SeiBatai(int i) const;
  std::string SeiZogen(int i) const;
  std::string SeiSpeed(int i) const;
  std::string SeiKisi(int i) const;
  std::string SeiTeki(int i) const;
  std::string SeiYosou(int i) const;
  std::string SeiNinki(int i) const;
  std::string SeiOdds(int i) const;
  std::string SeiKakutei(int i) const;
  std::string SeiFuka(int i) const;
  std::string SeiNyusen(int i) const;
  std::string SeiIjoCode(int i) const;  // the stored code, "0" for a normal run
  std::string SeiIjo(int i) const;
  std::string SeiRecord(int i) const;
  std::string SeiTime(int i) const;
  std::string SeiChakusa(int i) const;
  std::string SeiTimesa(int i) const;
  std::string SeiAgariZen(int i) const;
  std::string SeiAgariKou(int i) const;
  std::string SeiTuka4F(int i) const;
  std::string SeiCorner(int i) const;
  std::string ChokyoOikiri(int i) const;
  std::string ChokyoKisi(int i) const;
  std::string ChokyoYear(int i) const;
  std::string ChokyoMonth(int i) const;
  std::string ChokyoDay(int i) const;
  std::string ChokyoBasyo(int i) const;
  std::string ChokyoCorse(int i) const;
  std::string ChokyoBajotai(int i) const;
  std::string ChokyoHaron(int i, int j) const;  // j = 1..7
  std::string ChokyoIchi(int i) const;
  std::string ChokyoAshiIro(int i) const;
  std::string ChokyoYajirushi(int i) const;
  std::string ChokyoReigai(int i) const;
  std::string SeiTopUma(int i) const;
  std::string SeiTopTime(int i) const;

  // Short run key j (1..50).
  std::string Sei50Baba(int j) const;
  std::string Sei50Kaiji(int j) const;
  std::string Sei50Nichi(int j) const;
  std::string Sei50RaceNo(int j) const;
  std::string Sei50Year(int j) const;
  std::string Sei50Month(int j) const;
  std::string Sei50Day(int j) const;
  std::string Sei50Koryu(int j) const;
  std::string Sei50Uma(int j) const;

 private:
  std::string f(std::size_t offset, std::size_t width) const;
  // Forwards to runRaw, so a slot outside 1..5 gives an empty text, as runRaw's comment states.
  std::string s(int i, std::size_t offset, std::size_t width) const { return runRaw(i, offset, width); }
  std::string s50(int j, std::size_t offset, std::size_t width) const;

  // The owned record bytes that every accessor reads from; copying the object copies them.
  std::string rec_;
};

}  // namespace sv
