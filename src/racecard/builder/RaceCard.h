#pragma once
// The race card of one race: the objects of the race (header, odds, PAT
// files, the two predictions) and the model the race card window renders:
// the 15-column grid (one row per runner), the six status texts, the
// toolbar buttons' enabled states and the window height.
#include <array>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "pat/files/RacePatFiles.h"
#include "core/CellGrid.h"
#include "prediction/tables/OddsTables.h"
#include "prediction/yosou/Yosou.h"
#include "tavdata/records/tavDen1.h"
#include "tavdata/records/tavOdds.h"

namespace sv {

struct AppState;

inline constexpr int kRaceCardColumns = 15;
inline constexpr int kRaceCardDefaultHeight = 6310;  // twips

// Toolbar buttons of the race card window, in toolbar order.
enum class DenButton {
  PrevRace,
  NextRace,  // toolbar 1
  WakRen,
  UmaRen,
  Wide,  // toolbar 2
  Axis,
  Box,
  Popular,  // toolbar 3
  Results,
  News,  // toolbar 4
  YosouHon,
  YosouAna,  // toolbar 5
  AddBets,
  Close,  // toolbar 6
  Count
};
inline constexpr int kDenButtonCount = static_cast<int>(DenButton::Count);

// The tooltip text of a button ("前のレース", "枠連", ...).
const char* denButtonText(DenButton button);

struct RaceCard {
  RaceCard();

  // Objects of the race shown (replaced for every race).
  tavDen1 CurDen1;
  tavOdds CurOdds;
  RacePatFiles Pat;
  YosouHon CurYosouHon;
  YosouAna CurYosouAna;

  // The model.
  CellGrid grid;                        // row 0 header, row k horse number k
  std::array<std::string, 7> panels{};  // status panels 1..6 (element 0 unused)
  std::array<bool, kDenButtonCount> buttons{};
  int heightTwips = kRaceCardDefaultHeight;
  bool shown = false;  // the last ShowDen filled the card (its files exist)

  // Taken when the card was filled: the TAV odds flag, the field size the
  // odds were read with, and the race numbers of the meeting's races in
  // record order (the race menu and race stepping).
  bool TavOddsLoaded = false;
  int tosu = 0;
  std::vector<std::string> raceNumbers;

  bool enabled(DenButton b) const { return buttons[static_cast<int>(b)]; }
  void setEnabled(DenButton b, bool on) { buttons[static_cast<int>(b)] = on; }
  // The texts of the enabled buttons, in toolbar order.
  std::vector<std::string> enabledButtons() const;
};

// The race the card shows and its odds, copied for the windows it opens.
RaceRef raceRefOf(const RaceCard& card, const std::string& meetingKey, int raceIndex);
RaceOddsSources oddsSourcesOf(const RaceCard& card, const RaceRef& race, int patType);

// The race card grid's columns: captions, widths and alignment.
std::vector<GridColumn> raceCardColumns();

// Window height for a field size: runners × 255 + 1725 twips for 1..17 runners, else 6310.
int raceCardHeight(int runners);

// Builds the race card of race `raceIndex` (1-based) of the meeting `stem` from
// the race card folder state.DenPath. When the horse or entry file is missing
// it stops early and leaves the grid as it was (card.shown false). Errors go
// to `errors` ("出馬表 ERR "); every step runs.
void ShowDen(AppState& state, RaceCard& card, const std::string& stem, int raceIndex, ErrorReport& errors);

// Overlays the PAT files of the race (restored copies first, then the PAT odds
// folder state.OddsPath; files of another day are ignored), runs both
// predictions and writes marks, odds, weights, finishing positions, status
// texts and the pair-odds buttons.
void FillDenExtras(AppState& state, RaceCard& card, ErrorReport& errors);

}  // namespace sv
