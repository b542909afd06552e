#pragma once
// What the news window ("仔馬ブック") shows for a race: one tall row per
// runner in the style of a racing newspaper (pedigree, odds, records, five
// past runs) and the status panels. The race identity, brackets, surface and
// distance come from the race's own header copy; rows run over the race's
// own field size only.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Shared.h"
#include "tavdata/RaceRef.h"

namespace sv {

inline constexpr const char* kNewsCaption = "仔馬ブック";
inline constexpr const char* kNewsErrorPrefix = "HoseNews Err ";
inline constexpr int kNewsColumns = 11;

// The odds a news window shows beside the runners, from the source the race
// card shows: PAT (with its odds time) or TAV, or none.
struct NewsOdds {
  enum class Source { None, Pat, Tav };
  struct Runner {
    std::string tan;
    std::string fukL;
    int ninki = 0;
    bool scratched = false;  // PAT: "ﾄﾘｹｼ"
  };
  Source source = Source::None;
  std::string oddsTime;         // PAT odds time
  std::vector<Runner> runners;  // horse n at n - 1
};

// TAV odds of the race from the meeting's ".ods" file (record = race index);
// Source::None when the file or record is missing.
NewsOdds tavNewsOdds(const std::string& denFolder, const RaceRef& ref);

struct NewsCell {
  std::string text;  // lines joined by CR LF
  std::optional<Rgb> back;
  std::optional<Rgb> fore;
};

struct NewsRow {
  std::array<NewsCell, kNewsColumns> cells{};
};

struct NewsView {
  bool filesFound = false;
  std::array<std::string, kNewsColumns> titles{};
  std::array<int, kNewsColumns> widthsTwips{};
  std::vector<NewsRow> rows;  // horse n at n - 1
  std::array<std::string, 6> panels{};
  ErrorReport errors;
};

// Titles before the first fill (columns 4 and 5 with their generic words).
NewsView newsLayout();
// Distance word of a race distance: 短距離, マイル, 中距離, 長距離.
std::string distanceWord(int metres);

NewsView loadNewsView(const std::string& denFolder, const RaceRef& ref, const NewsOdds& odds);

}  // namespace sv
