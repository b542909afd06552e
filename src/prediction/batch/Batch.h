#pragma once
// Batch prediction: one prediction kind over every race of a meeting. The
// odds of a race come from the copies of the meeting's capture archive, else
// from the PAT files of the day, else from the TAV odds file; the results
// from the PAT result files.
#include <functional>
#include <string>

#include "core/ErrorReport.h"
#include "core/Settings.h"
#include "prediction/batch/BatchRec.h"
#include "pat/files/RacePatFiles.h"
#include "tavdata/records/tavDen1.h"

namespace sv {

struct AppState;

// Progress of a run: begin with the number of races, a step after each race, end.
struct BatchProgress {
  std::function<void(int races)> begin;
  std::function<void(int race)> step;
  std::function<void()> end;
};

// The PAT files of the race of `den` for a batch: nothing unless the setting
// OddsType is 1; the restored copies of the capture folder (Dir[DirSlot::Save] + "Tmp/",
// only when Dir[DirSlot::Save] is set), else the day's files of the PAT odds folder
// Dir[DirSlot::Odds], which are discarded when dated another day than the race.
RacePatFiles LoadBatchPat(const Settings& setting, const tavDen1& den);
// The same with the restore and odds folders listed beforehand.
RacePatFiles LoadBatchPat(const Settings& setting, const tavDen1& den, const PatFolderIndex& restore,
                          const PatFolderIndex& odds);

// Fills rec for the meeting `stem` (cleared first). Uses the race card folder
// state.DenPath and the settings in state.Setting; the flags of the last race
// (TavOddsLoaded, PatWakLoaded, PatUmaLoaded) go to rec, never to the state,
// so a batch run leaves the open race's field size and loaded flags alone. A
// race without two horses with odds gets no prediction and the run goes on.
// Errors go to `errors`; a failure inside a race ends the run there and keeps
// the races collected before it.
void RunBatch(const AppState& state, const std::string& stem, BatchKind kind, BatchRec& rec,
              ErrorReport& errors, const BatchProgress* progress = nullptr);

}  // namespace sv
