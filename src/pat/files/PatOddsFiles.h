#pragma once
// Readers of the odds files PAT saves per race: win/place/bracket odds ("Zo-",
// pWak) and quinella/wide odds ("Uo-", pUma98 / pUma95). Each object holds its
// own copy of the record; reading another file replaces it entirely.
//
// Indexes are 1-based. An index outside the file's tables, or a field size or
// horse number in the file outside 1..18, gives an empty member, never a read
// outside the record.
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "pat/files/PatEdition.h"
#include "pat/files/PatRecord.h"

namespace sv {

// Text of a scratched runner's odds fields.
inline constexpr std::string_view kPatScratched = "ﾄﾘｹｼ";

// Members of the 142-byte header shared by the win and quinella files.
class pOddsHeader : public patrec::RecordBuffer {
 public:

  std::string Year() const;   // 4 characters as stored
  std::string Month() const;  // RightAlign mode 1 width 2: " 3"
  std::string Day() const;
  std::string Kaiji() const;  // last character of the field
  std::string Nichi() const;
  std::string Tosu() const;         // 2 characters as stored
  std::string Baba() const;         // racecourse name, two characters
  std::string GetOddsTime() const;  // hour + ":" + minute
  std::string Racemei() const;      // trimmed
  std::string Joken() const;        // trimmed
  // Field size as a number, 0..18 (0 when the file holds anything else).
  int tosuNumber() const;

 protected:
  std::string raceField() const;  // the 2-character race number
};

// Win, place and bracket-quinella odds of one race ("Zo-....jra", copy ".wak").
class pWak : public pOddsHeader {
 public:
  static constexpr std::size_t kRecordLength = 828;
  static constexpr int kRunners = 18;
  static constexpr int kWakPairs = 36;

  // Reads the file (name looked up without regard to case) and works out the
  // popularity ranks. False, with an empty record, when the file is missing.
  // The caller keeps the outcome as PatWakLoaded and the field size as CurTosu.
  bool Pat_Wak(const std::filesystem::path& yomi);
  // Same from bytes already in memory (tests, captured copies).
  void readRecord(std::string_view bytes);

  std::string RaceNo() const;       // 2 characters as stored
  std::string BabaNo() const;       // PAT racecourse digit of Baba ("0" when unknown)
  std::string RaceCaption() const;  // Racemei, or Joken when Racemei is empty
  std::string DateFile() const;     // yyyymmdd
  std::string DateCaption() const;  // "東京 02年  3月  2日 2回 2日"
  // Stem of the race's "Ks-" result file; empty when the year, meeting or day
  // of the file is not a digit (the stem is used in a path).
  std::string SeiFile() const;
  bool UmaFile() const;  // the race has a quinella (nine or more starters)

  std::string Tan(int i) const;  // 5-byte field + " "
  std::string FukL(int i) const;
  std::string FukH(int i) const;
  std::string UmaBan(int i) const;
  std::string WakBan1(int i) const;
  std::string WakBan2(int i) const;
  std::string WakRen(int i) const;   // WakBan1 + "-" + WakBan2
  std::string WakOdds(int i) const;  // 5-byte field + " "
  int Ninki(int i) const;            // win popularity rank, 0 outside the field
  int NinkiFuk(int i) const;         // place popularity rank

 private:
  void computeRanks();
  std::array<int, kRunners + 1> ninki_{};
  std::array<int, kRunners + 1> ninkiFuk_{};
};

// Quinella (and, in the PAT98/95 edition, wide) odds of one race ("Uo-....jra",
// copy ".uma"). Use through this class; pUma98 / pUma95 only pick the layout.
class pUma : public pOddsHeader {
 public:
  // An empty reader of the PAT98/95 edition; makePatUma picks the edition of the setting.
  pUma() : pUma(PatEdition::Pat98) {}
  static constexpr int kPairs = 153;

  PatEdition edition() const { return edition_; }
  std::size_t recordLength() const;

  bool Pat_Uma(const std::filesystem::path& yomi);
  void readRecord(std::string_view bytes);

  std::string Race() const;         // 2 characters as stored
  std::string RaceCaption() const;  // Joken when it starts with the race name, else both
  // Pair entry i (1..153); entries hold the field's pairs 1-2, 1-3, ... (UmaPairIndex).
  std::string UmaBan1(int i) const;
  std::string UmaBan2(int i) const;
  std::string UmaRen(int i) const;   // UmaBan1 + "-" + UmaBan2
  std::string UmaOdds(int i) const;  // 6 bytes
  std::string WideL(int i) const;    // 6 bytes; always empty in the PAT95 edition
  std::string WideH(int i) const;

 protected:
  explicit pUma(PatEdition edition) : edition_(edition) {}

 private:
  std::size_t pairOffset(int i) const;  // 0 when i is outside 1..153
  PatEdition edition_;
};

class pUma98 : public pUma {
 public:
  static constexpr std::size_t kRecordLength = 3971;
  pUma98() : pUma(PatEdition::Pat98) {}
};

class pUma95 : public pUma {
 public:
  static constexpr std::size_t kRecordLength = 1980;
  pUma95() : pUma(PatEdition::Pat95) {}
};

// The quinella reader of the edition of the setting PatType (0 → pUma98, 1 → pUma95).
pUma makePatUma(int patType);
pUma makePatUma(PatEdition edition);

}  // namespace sv
