/*
 * Reads the horse-detail view of one runner and the list of runner names for a race from a
 * meeting's race card files. It also keeps horse numbers inside the field when the user steps
 * between horses. runnerRecord turns a race index and a horse number into the record number shared
 * by the ".uma" and ".de2" files, and loadHorseDetail and runnerNames both read through it. Each
 * part of a detail fill runs as its own step through runFillStep, so a failing field is added to
 * the report while the rest of the view still fills.
 */
#include "results/HorseDetail.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>

#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "results/FillStep.h"
#include "results/records/TavUma.h"
#include "results/summary/UmaSummary.h"
#include "tavdata/DenList.h"
#include "results/records/RecordText.h"
#include "tavdata/records/tavDen2.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

}  // namespace

// Built once, on the first call. The widths are in twips, and the untitled first column holds the
// row titles.
const std::array<HorseDetailColumn, kHorseDetailColumns>& horseDetailColumns() {
  static const std::array<HorseDetailColumn, kHorseDetailColumns> columns = {{
      {"", 800},        {"開催日", 1000}, {"馬場", 600},       {"競争名", 900}, {"重賞", 600},
      {"条件", 800},    {"距離", 600},    {"騎手", 800},       {"斤量", 700},   {"ﾛｰﾃｼｮﾝ", 800},
      {"天候", 500},    {"状態", 500},    {"タイム", 600},     {"頭数", 500},   {"着順", 500},
      {"人気", 500},    {"馬体重", 600},  {"増減", 500},       {"上り前-後", 1200}, {"ｺｰﾅｰ", 1000},
      {"1(2)着", 1500}, {"着差", 600},    {"ﾍﾟｰｽ", 600},       {"SP", 600},
  }};
  return columns;
}

const std::array<const char*, kHorseDetailRuns>& horseDetailRowTitles() {
  static const std::array<const char*, kHorseDetailRuns> titles = {"前走", "前々走", "３走前", "４走前",
                                                                   "５走前"};
  return titles;
}

// When no field size is known, only the lower bound applies: horse -3 gives 1. Otherwise both
// bounds apply: horse 20 in a field of 16 gives 16.
int clampHorse(int horse, int fieldSize) {
  if (fieldSize < 1) return std::max(horse, 1);
  return std::clamp(horse, 1, fieldSize);
}

// Wraps past either end: horse 1 with step -1 in a field of 12 gives 12, and horse 12 with step +1
// gives 1. A larger step that overshoots lands on 1 or on the field size, not on a wrapped
// position.
int stepHorse(int horse, int step, int fieldSize) {
  if (fieldSize < 1) return horse;
  int next = horse + step;
  if (next < 1) return fieldSize;
  if (next > fieldSize) return 1;
  return next;
}

long long runnerRecord(const std::string& denFolder, const RaceRef& ref, int horse) {
  const std::vector<int> cum = RunnerCumOfFile(joinPath(denFolder, ref.meetingKey + ".de1"));
  // The race index must be at least 1 and below the list's size, so a list of n entries serves
  // races 1..n-1. Any other index gives 0, which callers read as a race the file does not hold.
  if (ref.raceIndex < 1 || ref.raceIndex >= static_cast<int>(cum.size())) return 0;
  // Adds the horse number to the running count of the races before: with an entry of 16 for race
  // 2, horse 3 is record 19.
  return static_cast<long long>(cum[static_cast<std::size_t>(ref.raceIndex - 1)]) + horse;
}

HorseDetail loadHorseDetail(const std::string& denFolder, const RaceRef& ref, int horse) {
  HorseDetail d;
  d.horse = horse;
  const std::string umaPath = joinPath(denFolder, ref.meetingKey + ".uma");
  const std::string de2Path = joinPath(denFolder, ref.meetingKey + ".de2");
  // The files are checked before the row titles are set, so a missing file gives a view with empty
  // row titles and no error.
  if (!isRegularFile(umaPath) || !isRegularFile(de2Path)) return d;
  d.filesFound = true;
  for (int i = 0; i < kHorseDetailRuns; ++i) d.runs[static_cast<std::size_t>(i)].cells[0] = horseDetailRowTitles()[static_cast<std::size_t>(i)];
  // A field size under 1 still accepts horse 1. A horse outside the range keeps its row titles but
  // reads nothing.
  if (horse < 1 || horse > std::max(ref.tosu, 1)) return d;

  const long long record = runnerRecord(denFolder, ref, horse);
  if (record < 1) {
    d.errors.add(ErrSubscript, "race " + std::to_string(ref.raceIndex) + " is not in the race card file");
    return d;
  }
  auto uma = tavUma::read(umaPath, static_cast<int>(record));
  tavDen2 entry;
  // Both records must read. Otherwise one error is reported and no panel, caption or run is
  // filled.
  if (!uma || !entry.Read(de2Path, record)) {
    d.errors.add(ErrSubscript, "runner record " + std::to_string(record) + " cannot be read");
    return d;
  }
  const UmaSummary s(*uma);
  runFillStep(d.errors, [&] {
    d.panels = {entry.Chok() + " 厩舎",        entry.KisiFullName() + " 騎手", uma->Seisan(), uma->Sanchi(),
                "父 " + uma->KettoBamei(1), "母 " + uma->KettoBamei(2)};
    for (std::string& panel : d.panels) panel = trimRight(panel);  // the fields' padding takes no room
  });
  d.caption = toFullWidth(trimRight(uma->Bamei()));  // the name without the field's padding
  runFillStep(d.errors, [&] {
    const tavDen1& h = ref.header;
    // The interval is counted up to the date in the race's header copy.
    d.interval = s.RotesionDay(daySerial(h.Year(), h.Month(), h.Day()));
  });
  for (int i = 1; i <= kHorseDetailRuns; ++i) {
    HorseDetailRun& run = d.runs[static_cast<std::size_t>(i - 1)];
    // A run whose SeiBaba field is blank keeps only its row title, so a horse with two past runs
    // fills rows 1 and 2 only.
    if (trim(uma->SeiBaba(i)).empty()) continue;
    runFillStep(d.errors, [&] {
      auto& c = run.cells;
      c[1] = s.SeiDate(i);
      c[2] = uma->SeiBaba(i);
      c[3] = uma->SeiRaceName(i);
      c[4] = uma->SeiGrade(i);
      c[5] = trim(uma->SeiClass(i));
      c[6] = uma->SeiKyori(i);
      c[7] = uma->SeiKisi(i);
      c[8] = uma->SeiKinryo(i);
      c[9] = s.Rotesion(i);
      c[10] = uma->SeiTenki(i);
      c[11] = uma->SeiBaJotai(i);
      c[12] = uma->SeiTime(i);
      c[13] = uma->SeiTosu(i);
      c[14] = uma->SeiKakutei(i);
      c[15] = uma->SeiNinki(i);
      c[16] = uma->SeiBatai(i);
      c[17] = uma->SeiZogen(i);
      c[18] = uma->SeiAgariZen(i) + "-" + uma->SeiAgariKou(i);
      c[19] = s.SeiTuka(i);
      c[20] = uma->SeiTopUma(i);
      c[21] = uma->SeiTimesa(i);
      c[22] = uma->SeiPace(i);
      c[23] = uma->SeiSpeed(i);
      // The placing is read from the leading integer of the stored text. Placing 1 colours column
      // 14 with kPink, placing 2 with kCyan, and any other placing leaves it uncoloured.
      const long long placing = leadingInteger(uma->SeiKakutei(i));
      constexpr Rgb kPink{255, 192, 192}, kCyan{192, 255, 255};
      if (placing == 1) run.placingBack = kPink;
      if (placing == 2) run.placingBack = kCyan;
      // Column 20 names the runner-up when the horse won, else the winner.
      run.topHorseBack = placing == 1 ? kCyan : kPink;
    });
  }
  return d;
}

std::vector<std::string> runnerNames(const std::string& denFolder, const RaceRef& ref) {
  std::vector<std::string> names;
  const std::string umaPath = joinPath(denFolder, ref.meetingKey + ".uma");
  if (!isRegularFile(umaPath)) return names;
  const long long first = runnerRecord(denFolder, ref, 1);
  if (first < 1) return names;
  // Names come straight from the ".uma" records first .. first + field size - 1, so the ".de2"
  // file is not needed. An unreadable record adds an empty name, which keeps horse n at index n -
  // 1.
  for (int n = 1; n <= ref.tosu; ++n) {
    auto uma = tavUma::read(umaPath, static_cast<int>(first + n - 1));
    names.push_back(uma ? trim(toHalfWidth(uma->Bamei())) : std::string());
  }
  return names;
}

}  // namespace sv
