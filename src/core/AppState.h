#pragma once
// The application-wide state shared by the subsystems. One instance lives in
// the application object and is passed by reference. Every field has one
// owner, named in its comment; the others only read it.
#include <string>
#include <vector>

#include "core/Identity.h"
#include "core/Settings.h"
#include "core/SortWork.h"

namespace sv {

struct AppState {
  // Identity (start-up).
  std::string AppVersion = kAppVersion;
  std::string EditionSuffix;
  std::string AppTitle = kAppBaseTitle;

  // Settings (settings file). The three paths are copies taken once at start-up.
  Settings Setting;
  std::string DenPath;   // Setting.Dir[DirSlot::Den] at start-up
  std::string PatPath;   // Setting.Dir[DirSlot::Pat] at start-up
  std::string OddsPath;  // Setting.Dir[DirSlot::Odds] at start-up

  // Current selection (main window unless stated).
  std::string MeetingKey;  // racecourse name (two characters) + yyyymmdd
  int RaceIndex = 0;       // 1-based race position = record number in the race card header file

  // Current race. Its objects (race card header, odds, PAT odds, weights and
  // results, the two predictions) live in the race card model (racecard/builder
  // RaceCard), which the application keeps beside this state: the core cannot
  // depend on the record classes. They are replaced, never edited, when a race opens.

  int CurTosu = 0;             // field size of the current race (race card builder; odds reads)
  bool DenLoaded = false;      // race card header records
  bool TavOddsLoaded = false;  // TAV odds records
  bool PatWakLoaded = false;   // PAT win, place and bracket odds
  bool PatUmaLoaded = false;   // PAT quinella and wide odds
  bool PatTkgLoaded = false;   // PAT body weights
  bool PatSeiLoaded = false;   // PAT results

  // Race card header records: RunnerCum[r] = runners of races 1..r; RunnerCum[0] = 0.
  std::vector<int> RunnerCum;
  // Popularity orders: win odds in popularity order and their horses, 1..CurTosu
  // (element 0 unused). Odds are numbers, or the text of a scratched runner.
  std::vector<SortCell> TanNinkiOdds;
  std::vector<int> TanNinkiUma;

  // Start-up: identity strings from the PAT edition and the three path copies.
  void applyStartupSettings() {
    AppVersion = kAppVersion;
    EditionSuffix = editionSuffix(Setting.PatType);
    AppTitle = appTitle(Setting.PatType);
    DenPath = Setting.Dir[DirSlot::Den];
    PatPath = Setting.Dir[DirSlot::Pat];
    OddsPath = Setting.Dir[DirSlot::Odds];
  }
};

}  // namespace sv
