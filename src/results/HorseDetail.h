#pragma once
// What the horse detail window shows for one runner of a race: its last five
// runs, the interval since the last run, its people and pedigree, and the
// names of the race's runners for stepping between them. Every read stays
// inside the race's own runners (records RunnerCum[race-1] + 1 .. + field size).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Shared.h"
#include "tavdata/RaceRef.h"

namespace sv {

inline constexpr const char* kHorseDetailErrorPrefix = "過去５走 Err ";
inline constexpr int kHorseDetailColumns = 24;
inline constexpr int kHorseDetailRuns = 5;

struct HorseDetailColumn {
  const char* title;
  int widthTwips;
};
// Titles and widths of the 24 columns.
const std::array<HorseDetailColumn, kHorseDetailColumns>& horseDetailColumns();
// Row titles of rows 1..5: 前走 .. ５走前.
const std::array<const char*, kHorseDetailRuns>& horseDetailRowTitles();

struct HorseDetailRun {
  std::array<std::string, kHorseDetailColumns> cells{};  // column 0 holds the row title
  std::optional<Rgb> placingBack;                       // column 14
  std::optional<Rgb> topHorseBack;                      // column 20
};

struct HorseDetail {
  bool filesFound = false;  // ".uma" and ".de2" of the meeting exist
  int horse = 0;            // horse number shown
  std::string caption;      // horse name in full width
  std::string interval;     // cell (0,0): interval since the last run; empty for a debut
  std::array<HorseDetailRun, kHorseDetailRuns> runs{};
  std::array<std::string, 6> panels{};
  ErrorReport errors;
};

// The horse number to show first: the number pressed, kept within 1..field size.
int clampHorse(int horse, int fieldSize);
// One step back (-1) or forward (+1), wrapping within 1..field size; the
// horse itself when the field size is unknown (0).
int stepHorse(int horse, int step, int fieldSize);

// Reads horse number `horse` of the race of ref from the race card folder.
// Missing files give filesFound false and no error.
HorseDetail loadHorseDetail(const std::string& denFolder, const RaceRef& ref, int horse);

// Names of runners 1..field size of the race (half width, trimmed); empty
// when the horse file is missing.
std::vector<std::string> runnerNames(const std::string& denFolder, const RaceRef& ref);

// Record number of horse `horse` of the race in the ".uma" and ".de2" files
// (0 when the race is not in the race card header file).
long long runnerRecord(const std::string& denFolder, const RaceRef& ref, int horse);

}  // namespace sv
