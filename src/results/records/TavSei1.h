#pragma once
// Result header record of one race (".se1", 2,754 bytes + CR LF): identity,
// conditions, records, prize money, payouts, lap times and commentary.
// Each object holds its own copy of the record bytes; a default object reads
// like a cleared buffer (every member empty-looking).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

// One result-side race: runners of records 1..k together and the race number of record k.
struct SeiRunnerCount {
  int runners = 0;
  int raceNo = 0;
};

// Runner index of a result header file: element k holds the runners of
// records 1..k together and the race number of record k; element 0 is zeros.
// Entries outside the index read as 0.
using SeiRunnerIndex = std::vector<SeiRunnerCount>;
SeiRunnerCount seiRunnerEntry(const SeiRunnerIndex& index, int k);

class tavSei1 {
 public:
  static constexpr std::size_t kRecordLength = 2754;
  static constexpr std::size_t kRecordStride = 2756;  // with CR LF

  tavSei1() = default;
  explicit tavSei1(std::string record) : rec_(std::move(record)) {}
  const std::string& record() const { return rec_; }

  // Reads every record of a result header file and builds its runner index.
  // A missing file gives an empty index.
  static SeiRunnerIndex Sei_Tosu(const std::filesystem::path& path);
  // Number of records: the file length / 2,756 rounded to the nearest whole number.
  static int recordCount(const std::filesystem::path& path);
  // Record number k (1-based) of a result header file; nullopt when the file
  // cannot be read or k is outside it.
  static std::optional<tavSei1> read(const std::filesystem::path& path, int k);

  // One row per record for a race list: racecourse, race number, class, race
  // name, surface + distance, field size.
  static std::vector<std::vector<std::string>> Sei_List(const std::filesystem::path& path);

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
  std::string LocalFlag() const;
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
  std::string Syokin(int i) const;  // 1..7
  std::string FukaSyokin() const;
  std::string Maeuri() const;
  std::string MaeuriCode() const;
  std::string StartTime() const;
  std::string Tosu() const;
  // Field size as a whole number (0 when blank).
  int TosuCount() const;
  std::string Torikesi() const;
  std::string YosoTime(int i) const;  // 1..2
  std::string Pace() const;
  std::string Tenki() const;
  std::string BabaJotai() const;
  std::string Seed() const;

  // Payouts. Slots outside a group give empty texts.
  static constexpr int kTanSlots = 3, kFukSlots = 5, kWakSlots = 3, kUmaSlots = 3, kWideSlots = 17;
  std::string Tan(int i) const;
  std::string TanHaito(int i) const;
  std::string Fuk(int i) const;
  std::string FukHaito(int i) const;
  std::string WakRen(int i) const;
  std::string WakHaito(int i) const;
  std::string WakNinki(int i) const;
  std::string UmaRen(int i) const;
  std::string UmaHaito(int i) const;
  std::string UmaNinki(int i) const;
  std::string WideRen(int i) const;
  std::string WideHaito(int i) const;
  std::string WideNinki(int i) const;

  std::string LapTime(int i) const;      // 1..18
  std::string KeikaIndex(int i) const;   // 1..9
  std::string KeikaText(int i) const;    // 1..9
  std::string KeikaMidasi(int i) const;  // 1..9
  std::string Hatuba(int i) const;       // 1..6
  std::string MakeYear() const;
  std::string MakeMonth() const;
  std::string MakeDay() const;
  std::string UmaInfo(int i) const;  // 1..28

  std::string Class() const;
  std::string DateLabel() const;
  std::string JraDate() const;
  std::string JraBabaDate() const;
  std::string Caption() const;
  std::string Label() const;
  std::string Record() const;
  std::string Lap() const;
  int LuckeyNumber() const { return 0; }

 private:
  std::string f(std::size_t offset, std::size_t width) const;
  std::string pair(std::size_t group, int slots, std::size_t width, int i, std::size_t numberWidth) const;

  std::string rec_;
};

}  // namespace sv
