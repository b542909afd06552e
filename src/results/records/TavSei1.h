#pragma once
// Result header record of one race (".se1", 2,754 bytes + CR LF): identity,
// conditions, records, prize money, payouts, lap times and commentary.
// Each object holds its own copy of the record bytes; a default object reads
// like a cleared buffer (every member empty-looking). The members shared with
// the race card header are those of RaceHeaderRecord.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tavdata/records/RaceHeaderRecord.h"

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

class tavSei1 : public RaceHeaderRecord {
 public:
  static constexpr std::size_t kRecordLength = 2754;
  static constexpr std::size_t kRecordStride = 2756;  // with CR LF

  tavSei1();
  explicit tavSei1(std::string record);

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

  std::string LocalFlag() const;
  std::string JuryoSyosai() const;
  std::string Syokin(int i) const;  // 1..7
  // Field size as a whole number (0 when blank).
  int TosuCount() const;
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
  std::string UmaInfo(int i) const;      // 1..28

  std::string Lap() const;

 private:
  std::string pair(std::size_t group, int slots, std::size_t width, int i, std::size_t numberWidth) const;
};

}  // namespace sv
