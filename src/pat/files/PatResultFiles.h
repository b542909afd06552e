#pragma once
// Readers of the result files ("Ks-", pSei98 / pSei95) and body-weight files
// ("Ut-", pTkg) PAT saves per race. Each object holds its own copy of the
// record; reading another file replaces it entirely. Indexes are 1-based; an
// index outside a table gives an empty member.
#include <filesystem>
#include <string>
#include <string_view>

#include "pat/files/PatEdition.h"
#include "pat/files/PatRecord.h"

namespace sv {

// Members of the 22-byte header shared by the result and weight files.
class pRaceHeader : public patrec::RecordBuffer {
 public:

  std::string Year() const;   // as stored
  std::string Month() const;  // RightAlign mode 1 width 2
  std::string Day() const;
  std::string Baba() const;         // racecourse name, two characters
  std::string Kaiji() const;        // last character
  std::string Nichi() const;        // last character
  std::string Race() const;         // as stored
  std::string Racemei() const;      // trimmed
  std::string Joken() const;        // trimmed
  std::string RaceCaption() const;  // Racemei + " " + Joken, trimmed

 protected:
  pRaceHeader(std::size_t racemeiOffset, std::size_t jokenOffset)
      : racemeiOffset_(racemeiOffset), jokenOffset_(jokenOffset) {}

 private:
  std::size_t racemeiOffset_;
  std::size_t jokenOffset_;
};

// Result with finishing order and payouts. Use through this class; pSei98 /
// pSei95 only pick the layout.
class pSei : public pRaceHeader {
 public:
  // An empty reader of the PAT98/95 edition; makePatSei picks the edition of the setting.
  pSei() : pSei(PatEdition::Pat98) {}
  PatEdition edition() const { return edition_; }
  std::size_t recordLength() const;
  // Table sizes of the edition.
  int finisherCount() const;  // 7 / 5
  int umaRenCount() const;    // 3 / 5
  int wideCount() const;      // 6 / 0
  static constexpr int kTanCount = 3;
  static constexpr int kFukCount = 5;
  static constexpr int kWakRenCount = 3;

  bool Pat_Sei(const std::filesystem::path& yomi);
  void readRecord(std::string_view bytes);

  std::string Tenki() const;       // trimmed
  std::string Babajoutai() const;  // trimmed

  // Finisher entry i.
  std::string Kakutei(int i) const;  // finishing position, as stored
  std::string Uma(int i) const;      // horse number, as stored
  std::string Bamei(int i) const;    // trimmed
  std::string Chakusa(int i) const;  // trimmed

  // Payout slot i: the horse numbers or pair as stored, the payout per 100 yen
  // formatted "#,##0" (empty for an empty slot).
  std::string Tan(int i) const;
  std::string TanHaito(int i) const;
  std::string Fuk(int i) const;
  std::string FukHaito(int i) const;
  std::string WakRen(int i) const;  // "1-2"
  std::string WakHaito(int i) const;
  std::string UmaRen(int i) const;  // 5 characters, e.g. "03-07"
  std::string UmaHaito(int i) const;
  std::string WideRen(int i) const;    // always empty in the PAT95 edition
  std::string WideHaito(int i) const;  // always empty in the PAT95 edition

  // Payout per 100 yen of slot i as a number (0 for an empty slot).
  long long tanHaitoYen(int i) const;
  long long fukHaitoYen(int i) const;
  long long wakHaitoYen(int i) const;
  long long umaHaitoYen(int i) const;
  long long wideHaitoYen(int i) const;

 protected:
  explicit pSei(PatEdition edition) : pRaceHeader(34, 62), edition_(edition) {}

 private:
  std::string rawHaito(std::size_t offset, std::size_t width) const;
  std::size_t finisherOffset(int i) const;
  std::size_t umaRenOffset(int i) const;
  std::size_t wideOffset(int i) const;
  PatEdition edition_;
};

class pSei98 : public pSei {
 public:
  static constexpr std::size_t kRecordLength = 714;
  pSei98() : pSei(PatEdition::Pat98) {}
};

class pSei95 : public pSei {
 public:
  static constexpr std::size_t kRecordLength = 576;
  pSei95() : pSei(PatEdition::Pat95) {}
};

// The result reader of the edition of the setting PatType (0 → pSei98, 1 → pSei95).
pSei makePatSei(int patType);
pSei makePatSei(PatEdition edition);

// Body weights announced before the race ("Ut-....jra", copy ".tkg").
class pTkg : public pRaceHeader {
 public:
  static constexpr std::size_t kRecordLength = 270;
  static constexpr int kRunners = 18;

  pTkg() : pRaceHeader(30, 58) {}
  bool Pat_Tkg(const std::filesystem::path& yomi);
  void readRecord(std::string_view bytes);

  std::string Tosu() const;        // as stored
  std::string Kyori() const;       // as stored
  std::string StartTime() const;   // hour + ":" + minute
  std::string Uma(int i) const;    // horse number of runner entry i
  std::string Batai(int i) const;  // body weight in kg, as stored
  std::string Zogen(int i) const;  // weight change, trimmed
  // Sign of the change: code 1 "+", 2 "-", 7 "初" (first run), anything else empty.
  std::string PlsMns(int i) const;

 private:
  std::size_t runnerOffset(int i) const;  // 0 outside 1..18
};

}  // namespace sv
