/*
 * Builds the results window model for one race. It resolves the race number, finds that race's
 * record number in the result files and loads the record. It then turns the header into caption,
 * commentary and panels, and turns the payouts and runners into rows. Separate helpers give the
 * window height for a field size and the cell background colours.
 */
#include "results/ResultView.h"

#include "core/text/Utf8.h"

namespace sv {

namespace {

// A positive race number on the reference wins; otherwise the leading integer of the header's
// RaceNo text is used, so "05" gives 5.
int raceNumberOf(const RaceRef& ref) {
  if (ref.raceNo > 0) return ref.raceNo;
  return static_cast<int>(leadingInteger(ref.header.RaceNo()));
}

}  // namespace

ResultView loadResultView(const std::string& resultFolder, const RaceRef& ref) {
  ResultView view;
  const int record = resultRecordOfRace(resultFolder, ref.meetingKey, raceNumberOf(ref));
  if (record == 0) {
    // Without the race the files are still checked, so the window can tell
    // "no result files" from "no result for this race yet".
    view.filesFound = loadResultRace(resultFolder, ref.meetingKey, 0).filesFound;
    return view;
  }
  ResultRace race = loadResultRace(resultFolder, ref.meetingKey, record);
  view.filesFound = race.filesFound;
  // The record was located, so raceFound simply follows filesFound. Both stay false if the files
  // are gone by the time of the load.
  view.raceFound = race.filesFound;
  view.errors = race.errors;
  if (!race.filesFound) return view;
  const tavSei1& h = race.header;
  view.fieldSize = race.fieldSize;
  view.caption = h.Label();
  view.commentary = h.KeikaMidasi(1) + " " + h.KeikaText(1) + " " + h.KeikaMidasi(3) + " " + h.KeikaText(3);
  view.panels = {h.Baba() + h.RaceNo() + "R", h.StartTime(), h.JokenAgeKind() + " " + h.Juryo(), h.Label(),
                 "Lap " + h.Lap()};
  view.payouts = payoutRows(h);
  view.runners = runnerRows(race.runners);
  return view;
}

int resultWindowHeightTwips(int fieldSize, int titleRowTwips) {
  constexpr int kFullHeight = 6545;
  // Sizes outside 1..17 keep the full height. Otherwise one title row is removed for each runner
  // short of 18: 12 runners with 240-twip rows give 6545 - 6*240 = 5105.
  if (fieldSize < 1 || fieldSize > 17) return kFullHeight;
  return kFullHeight - (18 - fieldSize) * titleRowTwips;
}

Rgb payoutGroupColour(const std::string& group) {
  if (group == "単勝") return {255, 192, 192};
  if (group == "複勝") return {192, 255, 255};
  if (group == "枠連") return {255, 255, 192};
  if (group == "馬連") return {192, 255, 192};
  return {224, 224, 224};
}

std::optional<Rgb> popularityColour(int popularity) {
  switch (popularity) {
    case 1:
      return Rgb{255, 192, 192};
    case 2:
      return Rgb{128, 255, 255};
    case 3:
      return Rgb{255, 255, 128};
    default:
      return std::nullopt;
  }
}

}  // namespace sv
