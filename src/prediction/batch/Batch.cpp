/*
 * Runs one prediction kind over every race of a meeting and fills a BatchRec. RunBatch reads the
 * .de1 race card, and the .ods TAV odds file when there is one, whole into memory. For each record
 * k it takes the race header, loads the PAT files through LoadBatchPat and uses PAT odds when the
 * win file loaded, else TAV odds record k. Predictor hides whether YosouHon or YosouAna runs;
 * fillTavOdds or fillPatOdds copy the odds of its pairs, and fillResults copies the payouts. The
 * loaded flags stay local during the run and reach rec only at its end.
 */
#include "prediction/batch/Batch.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "pat/capture/ExtractSaved.h"
#include "pat/capture/RestoreReport.h"
#include "prediction/batch/RaceOddsOf.h"
#include "prediction/yosou/Yosou.h"
#include "tavdata/records/RecordFile.h"
#include "tavdata/records/tavOdds.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

// Record k (from 1) of a whole file of fixed-length records held in memory;
// empty past the end.
std::string recordOf(const std::string& bytes, std::size_t length, long long k) {
  // Example: length 100 and k 3 give bytes 200..299; a truncated last record comes back short, and
  // k below 1 or past the end gives an empty string.
  const std::size_t start = static_cast<std::size_t>(k - 1) * length;
  if (k < 1 || start >= bytes.size()) return {};
  return bytes.substr(start, length);
}

// Horse numbers of a pair label " 3-12": its first two and last two characters.
int firstHorse(const std::string& pair) {
  return static_cast<int>(leadingNumber(charLeft(pair, 2)));
}
int secondHorse(const std::string& pair) {
  return static_cast<int>(leadingNumber(charRight(pair, 2)));
}
// Bracket labels are read the same way, from their first and last single character.
int firstBracket(const std::string& pair) {
  return static_cast<int>(leadingNumber(charLeft(pair, 1)));
}
int secondBracket(const std::string& pair) {
  return static_cast<int>(leadingNumber(charRight(pair, 1)));
}

std::string batchTitle(const tavDen1& den) {
  return den.Baba() + " " + den.Year() + "年  " + den.Kaiji() + "回  " + den.Nichi() + "日目 " + den.Month() +
         "月 " + den.Day() + "日" + den.Week() + " [0000]";
}

// Both predictions through the same member names.
struct Predictor {
  BatchKind kind;
  YosouHon hon;
  YosouAna ana;

  void run(const RaceOdds& odds, int runners, SortWork& work) {
    if (kind == BatchKind::Hon)
      hon.Yosou(odds, runners, work);
    else
      ana.Yosou(odds, runners, work);
  }
  // The prediction was made: the main prediction needs two horses with odds.
  bool made() const { return kind == BatchKind::Hon ? hon.OdzFile() && hon.predicted() : ana.OdzFile(); }
  int Uma(int i) const { return kind == BatchKind::Hon ? hon.Uma(i) : ana.Uma(i); }
  std::string Hyoka() const { return kind == BatchKind::Hon ? hon.Hyoka() : ana.Hyoka(); }
  std::string NinkiOdds(int i) const { return kind == BatchKind::Hon ? hon.NinkiOdds(i) : ana.NinkiOdds(i); }
  std::string UmaRen(int i) const { return kind == BatchKind::Hon ? hon.UmaRen(i) : ana.UmaRen(i); }
  std::string WakRen(int i) const { return kind == BatchKind::Hon ? hon.WakRen(i) : ana.WakRen(i); }
};

// TAV odds use the 18-horse pair layout whatever the field size, and OddsTime stays empty for
// them.
void fillTavOdds(BatchRace& race, const Predictor& p, const tavOdds& odds) {
  const int a = p.Uma(1);
  race.Tan = odds.Tan(a);
  race.Fuk = odds.FukL(a) + "-" + odds.Tan(a);
  race.OddsTime.clear();
  // A nine-runner race counts as short when horse 8 or 9 has blank win odds; scoredByBrackets then
  // treats it like a smaller field.
  race.ShortNine = race.Tosu == 9 && (trim(odds.Tan(8)).empty() || trim(odds.Tan(9)).empty());
  for (int j = 1; j <= kBatchPairs; ++j) {
    const std::string pair = p.UmaRen(j);
    // Slots without a predicted pair keep empty odds.
    if (pair.empty()) continue;
    const int i18 = UmaPairIndex18(firstHorse(pair), secondHorse(pair));
    race.UmaOdds[j] = odds.UmaOdds(i18);
    race.WideOdds[j] = odds.WideL(i18) + "-" + odds.UmaOdds(i18);
    const std::string wak = p.WakRen(j);
    race.WakOdds[j] = odds.WakOdds(WakPairIndex(firstBracket(wak), secondBracket(wak)));
  }
}

// Win, place and bracket odds need only the win file; pair odds need the pair file.
void fillPatOdds(BatchRace& race, const Predictor& p, const RacePatFiles& pat, int runners) {
  // Unlike the TAV record, the PAT pair file is indexed by the race's own field size, so runners
  // must be the Tosu the prediction used.
  const int a = p.Uma(1);
  race.Tan = pat.PatWak.Tan(a);
  race.Fuk = pat.PatWak.FukL(a) + "-" + pat.PatWak.FukH(a);
  race.OddsTime = pat.PatWak.GetOddsTime();
  // In PAT files a scratched horse shows kPatScratched instead of blank odds.
  race.ShortNine = race.Tosu == 9 &&
                   (trim(pat.PatWak.Tan(8)) == kPatScratched || trim(pat.PatWak.Tan(9)) == kPatScratched);
  for (int j = 1; j <= kBatchPairs; ++j) {
    const std::string pair = p.UmaRen(j);
    if (pair.empty()) continue;
    // Without the pair file the quinella and wide odds of the pair stay empty, while bracket odds
    // still come from the win file.
    if (pat.PatUmaLoaded) {
      const int i = UmaPairIndex(firstHorse(pair), secondHorse(pair), runners);
      race.UmaOdds[j] = pat.PatUma.UmaOdds(i);
      race.WideOdds[j] = pat.PatUma.WideL(i) + "-" + pat.PatUma.WideH(i);
    }
    const std::string wak = p.WakRen(j);
    race.WakOdds[j] = pat.PatWak.WakOdds(WakPairIndex(firstBracket(wak), secondBracket(wak)));
  }
}

// Result slot i also fills wide slot i + 3, so one loop over three slots copies all six wide
// results.
void fillResults(BatchRace& race, const pSei& sei) {
  for (int i = 1; i <= kBatchPairResults; ++i) {
    race.WakSei[i] = sei.WakRen(i);
    race.UmaSei[i] = sei.UmaRen(i);
    race.WakHaito[i] = sei.WakHaito(i);
    race.UmaHaito[i] = sei.UmaHaito(i);
    race.WideSei[i] = sei.WideRen(i);
    race.WideSei[i + 3] = sei.WideRen(i + 3);
    race.WideHaito[i] = sei.WideHaito(i);
    race.WideHaito[i + 3] = sei.WideHaito(i + 3);
  }
}

}  // namespace

// Restored copies take precedence; the odds folder is tried only when they hold no win file. Each
// read gets an empty index for the folder it is not meant to use.
RacePatFiles LoadBatchPat(const Settings& setting, const tavDen1& den, const PatFolderIndex& restore,
                          const PatFolderIndex& odds) {
  // With any OddsType but 1 no folder is read and the edition's set from forEdition is returned as
  // it is.
  RacePatFiles files = RacePatFiles::forEdition(setting.PatType);
  if (setting.OddsType != 1) return files;
  files = readRacePatFiles(restore, PatFolderIndex(), den, setting.PatType);
  if (files.PatWakLoaded) return files;
  // Only the day's files are checked for their date: the restored copies are
  // those of the meeting's own archive.
  files = readRacePatFiles(PatFolderIndex(), odds, den, setting.PatType);
  discardPatFilesOfOtherDay(files, den);
  return files;
}

RacePatFiles LoadBatchPat(const Settings& setting, const tavDen1& den) {
  if (setting.OddsType != 1) return RacePatFiles::forEdition(setting.PatType);
  // Lists both folders on every call; RunBatch lists them once and calls the four-argument form
  // per race.
  return LoadBatchPat(setting, den, PatFolderIndex(restoreFolderOf(setting.Dir[DirSlot::Save])),
                      PatFolderIndex(setting.Dir[DirSlot::Odds]));
}

void RunBatch(const AppState& state, const std::string& stem, BatchKind kind, BatchRec& rec,
              ErrorReport& errors, const BatchProgress* progress) {
  const Settings& setting = state.Setting;
  // Clearing also resets Count, the flags and Restore, so an early return leaves nothing of a
  // previous run.
  rec.clear();
  Predictor predictor{kind, {}, {}};
  SortWork work;
  // The run keeps its own flags: the open race's field size and loaded flags
  // in the application state stay those of the race a window shows.
  bool denLoaded = false;
  bool tavOddsLoaded = false;

  const bool plainStem = isPlainFileStem(stem);
  const std::string de1Path = plainStem ? joinPath(state.DenPath, stem + ".de1") : std::string();
  tavDen1 den;
  // Record 1 is read only to learn whether the race card can be read; without a plain stem or a
  // race card folder the run stops after the restore.
  if (plainStem && !state.DenPath.empty()) denLoaded = den.Den_Read(de1Path, 1);

  // Restore the meeting's captured PAT files; never without a capture folder.
  ExtractSavedResult restored;
  if (setting.OddsType == 1 && plainStem && !setting.Dir[DirSlot::Save].empty()) {
    restored = ExtractSaved(setting.Dir[DirSlot::Save], stem);
  }
  // Set before the early return so a failed restore is reported even when the race card cannot be
  // read; it is rebuilt after the loop.
  rec.Restore = restoreReport(restored, "");

  if (!denLoaded) return;

  // Holding both files whole lets recordOf cut out record k of each; a missing or unreadable .ods
  // file only leaves TAV odds unavailable.
  const std::string de1Bytes = readFileBytes(fs::path(de1Path)).value_or(std::string());
  std::string odsBytes;
  const std::string odsPath = joinPath(state.DenPath, stem + ".ods");
  std::error_code ec;
  if (fs::is_regular_file(fs::path(odsPath), ec)) {
    if (auto bytes = readFileBytes(fs::path(odsPath))) {
      odsBytes = std::move(*bytes);
      tavOddsLoaded = true;
    }
  }
  // The race count comes from the race card's size in fixed records, and .ods record k is read as
  // the same race.
  const long long raceCount = fixedRecordCount(de1Path, tavDen1::kRecordLength);
  if (progress && progress->begin) progress->begin(static_cast<int>(raceCount));

  RacePatFiles pat = RacePatFiles::forEdition(setting.PatType);
  tavOdds odds;
  PatFolderIndex restoreIndex, oddsIndex;
  // The folders are listed once for the whole run; with any other OddsType the indexes stay empty.
  if (setting.OddsType == 1) {
    restoreIndex = PatFolderIndex(restoreFolderOf(setting.Dir[DirSlot::Save]));
    oddsIndex = PatFolderIndex(setting.Dir[DirSlot::Odds]);
  }
  // Races that ran without their PAT odds: after a failed restore, its cost.
  std::vector<std::string> withoutPatOdds;
  for (long long k = 1; k <= raceCount; ++k) {
    try {
      den = tavDen1(recordOf(de1Bytes, tavDen1::kRecordLength, k));
      pat = LoadBatchPat(setting, den, restoreIndex, oddsIndex);
      // Every race missing its PAT win file is listed by its race number, even when TAV odds stand
      // in for it.
      if (setting.OddsType == 1 && !pat.PatWakLoaded) withoutPatOdds.push_back(trim(den.RaceNo()));
      // The TAV record is cut only when it is used, so odds may still hold an earlier race's
      // record; only useTav paths read it.
      const bool useTav = !pat.PatWakLoaded && tavOddsLoaded;
      if (useTav) odds = tavOdds(recordOf(odsBytes, tavOdds::kRecordLength, k));
      // A race with no odds source gets no slot, so slots number the kept races and not the race
      // card's records.
      if (pat.PatWakLoaded || tavOddsLoaded) {
        rec.races.emplace_back();
        rec.Count = static_cast<int>(rec.races.size());
        BatchRace& race = rec.races.back();
        // The title comes from the first kept race; Baba and Caption are overwritten each time and
        // end as those of the last kept race.
        if (rec.Count == 1) rec.Title = batchTitle(den);
        const int tosu = static_cast<int>(leadingNumber(den.Tosu()));
        race.Tosu = tosu;
        rec.Baba = den.Baba();
        rec.Caption = den.Caption();
        race.RaceNo = RightAlign(den.RaceNo(), 1, 2);
        race.RaceName = trim(den.RaceName()).empty() ? den.ClassNews() : den.RaceName();

        const RaceOdds raceOdds =
            useTav ? raceOddsFromTav(odds, tosu) : raceOddsFromPat(pat.PatWak, pat.PatUma, pat.PatUmaLoaded, tosu);
        predictor.run(raceOdds, tosu, work);

        // Without a prediction the slot keeps OdzFile false and empty odds, but its results and
        // the predictor's pair labels are still copied.
        if (predictor.made()) {
          race.OdzFile = true;
          race.Uma1 = std::to_string(predictor.Uma(1));
          race.Hyoka = predictor.Hyoka();
          race.NinkiOdds =
              predictor.NinkiOdds(1) + " " + predictor.NinkiOdds(2) + " " + predictor.NinkiOdds(3);
          if (useTav)
            fillTavOdds(race, predictor, odds);
          else
            fillPatOdds(race, predictor, pat, tosu);
        }
        if (pat.PatSeiLoaded) fillResults(race, pat.PatSei);
        for (int j = 1; j <= kBatchPairs; ++j) {
          race.UmaRen[j] = predictor.UmaRen(j);
          race.WakRen[j] = predictor.WakRen(j);
        }
      }
    } catch (const std::exception& e) {
      // Any exception ends the loop: races already kept stay in rec, the failing race gets no
      // progress step, and the flags and restore report below are still set.
      errors.add(ErrSubscript, e.what());
      break;
    }
    if (progress && progress->step) progress->step(static_cast<int>(k));
  }
  // These are the last record's flags, even when that record got no slot.
  rec.TavOddsLoaded = tavOddsLoaded;
  rec.PatWakLoaded = pat.PatWakLoaded;
  rec.PatUmaLoaded = pat.PatUmaLoaded;
  // Rebuilt now that the races that ran without PAT odds are known.
  rec.Restore = restoreReport(restored, racesWithoutPatOdds(withoutPatOdds, "predicted"));
  if (progress && progress->end) progress->end();
}

}  // namespace sv
