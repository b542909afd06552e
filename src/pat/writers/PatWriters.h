#pragma once
// Writers of the files PAT saves, from plain values: the demo generator and
// the tests build their files with them. Every record is blank-filled, its
// fields written at their byte offsets, and ends in CR LF.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pat/files/PatBetLog.h"
#include "pat/files/PatEdition.h"

namespace sv {

// A fixed-length CP932 record under construction.
class PatRecordBuilder {
 public:
  explicit PatRecordBuilder(std::size_t length);
  // The text (UTF-8) in CP932 at [offset, offset + width): left-aligned and
  // blank-padded, cut at the last whole character that fits.
  PatRecordBuilder& put(std::size_t offset, std::size_t width, std::string_view utf8);
  // The same, right-aligned (blanks on the left).
  PatRecordBuilder& putRight(std::size_t offset, std::size_t width, std::string_view utf8);
  // A whole number with leading zeros to the width.
  PatRecordBuilder& putZero(std::size_t offset, std::size_t width, long long value);
  // The last two bytes become CR LF.
  PatRecordBuilder& endLine();
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Odds text of the PAT files: one decimal, right-aligned in `width` bytes;
// nullopt gives the scratched mark "ﾄﾘｹｼ". Odds that do not fit drop the decimal.
std::string patOddsText(std::optional<double> odds, std::size_t width);

struct PatOddsHeaderValues {
  int year = 2002, month = 1, day = 5;
  std::string baba = "東京";  // racecourse name, two characters
  int kaiji = 1, nichi = 1, race = 1;
  int hour = 9, minute = 30;  // time of the odds
  std::string racemei, joken;
  int tosu = 0;
};

// Win/place/bracket odds ("Zo-"). runners[k] is horse k + 1; a runner with no
// win odds is scratched. wakOdds[k] is bracket pair k + 1 (WakPairIndex);
// nullopt leaves the odds blank.
struct PatWakRunner {
  std::optional<double> tan, fukL, fukH;
};
struct PatWakValues {
  PatOddsHeaderValues header;
  std::vector<PatWakRunner> runners;
  std::array<std::optional<double>, 36> wakOdds{};
};
std::string writePatWak(const PatWakValues& values);

// Quinella/wide odds ("Uo-"): one entry per pair of the field in the order
// 1-2, 1-3, ..., (n-1)-n, indexed by UmaPairIndex - 1. nullopt gives "ﾄﾘｹｼ".
// The PAT95 edition drops the wide odds.
struct PatUmaPair {
  std::optional<double> umaOdds, wideL, wideH;
};
struct PatUmaValues {
  PatOddsHeaderValues header;
  std::vector<PatUmaPair> pairs;
};
std::string writePatUma(const PatUmaValues& values, PatEdition edition);

struct PatRaceHeaderValues {
  int year = 2002, month = 1, day = 5;
  std::string baba = "東京";
  int kaiji = 1, nichi = 1, race = 1;
};

// Result ("Ks-"). Slots beyond the edition's tables are dropped; missing slots, and
// slots whose horses or brackets are 0, stay blank.
struct PatFinisherValues {
  int kakutei = 0, uma = 0;
  std::string bamei, chakusa;
};
struct PatPayoutValues {
  int uma = 0;  // win and place: the horse
  long long haito = 0;
};
struct PatPairPayoutValues {
  int first = 0, second = 0;  // brackets or horses, smaller first
  long long haito = 0;
};
struct PatSeiValues {
  PatRaceHeaderValues header;
  std::string tenki, babajoutai, racemei, joken;
  std::vector<PatFinisherValues> finishers;
  std::vector<PatPayoutValues> tan, fuk;
  std::vector<PatPairPayoutValues> wakRen, umaRen, wide;
};
std::string writePatSei(const PatSeiValues& values, PatEdition edition);

// Body weights ("Ut-"). signCode: 1 "+", 2 "-", 3 no change, 7 first run.
struct PatTkgRunner {
  int uma = 0;
  int batai = 0;  // kg; 0 leaves the field blank
  int zogen = 0;  // kg, without sign
  int signCode = 3;
};
struct PatTkgValues {
  PatRaceHeaderValues header;
  int startHour = 10, startMinute = 0;
  int kyori = 1600;
  std::string racemei, joken;
  int tosu = 0;
  std::vector<PatTkgRunner> runners;
};
std::string writePatTkg(const PatTkgValues& values);

// Race card summary ("De-"): only copied by the capture, never read here; the
// race header, the start time, distance, name, conditions and field size.
std::string writePatDen(const PatTkgValues& values);

// Bet log ("Lg-nn.jra"). Win and place bets name the horse in ren2 with ren1 0.
struct PatLogEntryValues {
  char saleKind = '1';
  int baba = 5;  // PAT racecourse number
  int race = 1;
  PatBetKind kind = PatBetKind::Tan;
  int ren1 = 0, ren2 = 0;
  long long stakeHundreds = 1;
  std::string state = "01";  // "00", "01" accepted, "11", "31" refused
};
struct PatLogValues {
  int year = 2002, month = 1, day = 5, hour = 9, minute = 30;
  int num = 1;  // vote number
  std::string bet;
  std::vector<PatLogEntryValues> entries;  // up to 50, numbered from 1
  long long betKeiHundreds = 0;
  int betZan = 0;
  long long zanKinHundreds = 0;
  std::string uketuke;  // receipt number, 8 characters
};
std::string writePatLog(const PatLogValues& values, PatEdition edition);

// Log directory ("Lg-file.jra"): the dates yyyymmdd of entries 1..100.
std::string writePatLogDirectory(const std::vector<std::string>& dates);

// Account file ("Uy-x.jra").
struct PatAccountValues {
  int year = 2002, month = 1, day = 5;
  long long availableHundreds = 0;
  long long bankYen = 0;
  int baba = 5;  // PAT racecourse number
  int kaiji = 1, nichi = 1;
  int weekday = 7;  // 1 Sunday .. 7 Saturday
};
std::string writePatAccount(const PatAccountValues& values);

// Writes bytes as folder/name, atomically; returns an error text, empty on success.
std::string writePatFile(const std::filesystem::path& folder, std::string_view name, std::string_view bytes);

}  // namespace sv
