/*
 * Fills the race card grid, buttons and status panels for one race of a meeting. ShowDen resets
 * the card and the shared load flags, reads the header and TAV odds, then writes each horse's base
 * columns from the horse and entry records at the race's runner offset. FillDenExtras then reads
 * the PAT files, runs both predictions, and writes marks, odds, popularity colours, weights,
 * placings and panels. State fields such as DenLoaded, TavOddsLoaded, PatWakLoaded and CurTosu
 * carry results from ShowDen into FillDenExtras, so FillDenExtras depends on ShowDen having set
 * them. raceRefOf and oddsSourcesOf copy the loaded data of a card into a race reference and odds
 * sources.
 */
#include "racecard/builder/RaceCard.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "pat/capture/ExtractSaved.h"
#include "prediction/batch/RaceOddsOf.h"
#include "results/records/TavUma.h"
#include "tavdata/DenList.h"
#include "tavdata/records/tavDen2.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

// Indexed by the DenButton value in denButtonText and enabledButtons, so this order must follow
// the DenButton enum.
constexpr const char* kButtonTexts[kDenButtonCount] = {
    "前のレース", "次のレース", "枠連",       "馬連", "ﾜｲﾄﾞ",   "軸流し",   "ボックス",
    "人気順",     "成績配当",   "仔馬ブック", "本紙", "馬の穴", "買目追加", "閉じる"};

// Column indexes of the grid, in the same order as raceCardColumns; horse k is written on row k.
enum Col {
  cWak = 0,
  cUma,
  cHon,
  cAna,
  cTav,
  cBamei,
  cKisi,
  cKinryo,
  cBatai,
  cZogen,
  cTan,
  cFuk,
  cNinki,
  cShisu,
  cSai
};

// Records of a fixed-length file read by record number, the file opened once.
class RecordReader {
 public:
  // The file is opened once here, and each read picks a record by its number.
  RecordReader(const std::string& path, std::size_t length) : file_(path, length) {}
  // Record k (from 1); empty past the end.
  std::string read(long long k) { return file_.read(k).value_or(std::string()); }

 private:
  FixedRecordFile file_;
};

// The error_code overload makes a missing or unreadable path give false instead of throwing.
bool fileExists(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(fs::path(path), ec);
}

// Only ranks 1 to 5 get a background, with 4 and 5 sharing grey; any other rank, 0 included,
// leaves the cell's colour as it is.
std::optional<Rgb> popularityColour(int rank) {
  switch (rank) {
    case 1:
      return kLightPink;
    case 2:
      return kLightCyan;
    case 3:
      return kLightYellow;
    case 4:
    case 5:
      return kLightGrey;
    default:
      return std::nullopt;
  }
}

void writePopularity(CellGrid& g, int row, int rank) {
  g.setText(row, cNinki, std::to_string(rank));
  if (auto colour = popularityColour(rank)) g.setBack(row, cNinki, *colour);
}

// Marks of a prediction in one column: mark i on the row of its i-th horse.
template <typename Prediction>
void writeMarks(CellGrid& g, const Prediction& p, int column, int runners) {
  // Only the first six marks are drawn, although a prediction publishes up to eight horses.
  for (int i = 1; i <= 6; ++i) {
    const int row = p.Uma(i);
    // A horse number outside the field (an axis rank beyond it) has no row.
    if (row >= 1 && row <= runners) g.setText(row, column, p.Mark(i));
  }
}

// An empty text also counts as scratched, as does the trimmed PAT scratched marker.
bool isScratchedText(const std::string& text) {
  const std::string t = trim(text);
  return t.empty() || t == kPatScratched;
}

}  // namespace

// A value outside the table gives an empty text.
const char* denButtonText(DenButton button) {
  const int i = static_cast<int>(button);
  return i >= 0 && i < kDenButtonCount ? kButtonTexts[i] : "";
}

// Starts with only the header row and with every button enabled.
RaceCard::RaceCard() {
  grid.resize(1, kRaceCardColumns);
  grid.setColumns(raceCardColumns());
  buttons.fill(true);
}

std::vector<std::string> RaceCard::enabledButtons() const {
  std::vector<std::string> out;
  for (int i = 0; i < kDenButtonCount; ++i)
    if (buttons[i]) out.emplace_back(kButtonTexts[i]);
  return out;
}

std::vector<GridColumn> raceCardColumns() {
  const CellAlign c = CellAlign::CenterBottom;
  return {{"枠番", 500, c},
          {"馬番", 500, c},
          {"本紙", 500, c},
          {"穴党", 500, c},
          {"TAV", 500, c},
          {"馬名", 1600, CellAlign::LeftBottom},
          {"騎手", 900, c},
          {"斤量", 600, c},
          {"馬体", 600, c},
          {"増減", 600, c},
          {"単勝", 800, CellAlign::RightBottom},
          {"複勝", 1400, CellAlign::RightBottom},
          {"人気", 500, c},
          {"指数", 900, c},
          {"差異", 500, c}};
}

// For example, 10 runners give 10 * 255 + 1725 = 4275 twips; 0 runners, or more than 17, give the
// default height.
int raceCardHeight(int runners) {
  return runners >= 1 && runners <= 17 ? runners * 255 + 1725 : kRaceCardDefaultHeight;
}

void ShowDen(AppState& state, RaceCard& card, const std::string& stem, int raceIndex, ErrorReport& errors) {
  // Every load flag and card field is cleared first, so an early return leaves card.shown false
  // and none of the previous race's data.
  state.DenLoaded = state.PatWakLoaded = state.PatUmaLoaded = state.PatTkgLoaded = state.PatSeiLoaded = false;
  card.CurDen1 = tavDen1();
  card.CurOdds = tavOdds();
  card.shown = false;
  card.TavOddsLoaded = false;
  card.tosu = 0;
  card.raceNumbers.clear();
  // A stem that is not a plain file name is reported as not found before any path is built from
  // it.
  if (!isPlainFileStem(stem)) {
    state.TavOddsLoaded = false;
    errors.add(ErrFileNotFound);
    return;
  }
  // Without a race card folder there are no race card files.
  if (state.DenPath.empty()) {
    state.TavOddsLoaded = false;
    return;
  }
  const std::string base = joinPath(state.DenPath, stem);
  // A throw from either read is recorded but does not stop the card; each flag keeps the value it
  // had before the throw.
  try {
    state.DenLoaded = card.CurDen1.Den_Read(base + ".de1", raceIndex);
    state.TavOddsLoaded = card.CurOdds.Tav_Odds(base + ".ods", raceIndex);
  } catch (const std::exception& e) {
    errors.add(ErrPathFileAccess, e.what());
  }
  // Without the horse or entry file the function stops here, before FillDenExtras, so card.shown
  // stays false and the buttons keep their earlier states.
  if (!fileExists(base + ".uma") || !fileExists(base + ".de2")) return;
  card.raceNumbers = RaceNumbersOfFile(base + ".de1");

  try {
    RecordReader horses(base + ".uma", tavUma::kRecordStride);
    RecordReader entries(base + ".de2", tavDen2::kRecordLength);
    // The cached cumulative runner counts are reused only for the current meeting and only when
    // they reach this race; otherwise they are recounted from the header file.
    const std::vector<int> cum =
        state.MeetingKey == stem && static_cast<int>(state.RunnerCum.size()) > raceIndex - 1 && raceIndex >= 1
            ? state.RunnerCum
            : RunnerCumOfFile(base + ".de1");
    // The offset of this race's records, so horse k is record first + k; for example, cum = {0,
    // 12, 28} with raceIndex 3 gives first 28, and horse 1 is record 29.
    const long long first =
        raceIndex >= 1 && raceIndex - 1 < static_cast<int>(cum.size()) ? cum[raceIndex - 1] : 0;

    // The field size comes from the header's runner count; FillDenExtras may replace it with the
    // PAT win file's.
    state.CurTosu = static_cast<int>(leadingNumber(card.CurDen1.Tosu()));
    CellGrid& g = card.grid;
    g.resize(1, kRaceCardColumns);
    g.resize(std::max(state.CurTosu, 0) + 1, kRaceCardColumns);
    for (int k = 1; k <= state.CurTosu; ++k) {
      const tavUma horse(horses.read(first + k));
      const tavDen2 entry(entries.read(first + k));
      // The font size is set on every row, but the remaining cells need the header to have loaded.
      g.setFontSize(k, cKisi, 9);
      if (!state.DenLoaded) continue;
      const int wak = static_cast<int>(leadingNumber(entry.Wak()));
      g.setText(k, cWak, entry.Wak());
      g.setBack(k, cWak, WakBackColor(wak));
      g.setFore(k, cWak, WakForeColor(wak));
      g.setText(k, cUma, std::to_string(k));
      g.setText(k, cTav, entry.Yosou());
      // The horse name is cut to 24 characters after the half-width conversion, and then the
      // entry's symbol is appended.
      g.setText(k, cBamei, charLeft(toHalfWidth(horse.Bamei()), 24) + " " + entry.Kigo());
      g.setText(k, cKisi, entry.Kisi());
      g.setText(k, cKinryo, entry.Kinryo());
    }
  } catch (const std::exception& e) {
    errors.add(ErrSubscript, e.what());
  }

  // Runs even when the record reads threw, so odds and predictions are still filled.
  FillDenExtras(state, card, errors);

  card.heightTwips = raceCardHeight(state.CurTosu);
  // Win buttons need TAV odds or the PAT win file; pair buttons need TAV odds or the PAT quinella
  // file.
  const bool win = state.TavOddsLoaded || state.PatWakLoaded;
  const bool pairs = state.TavOddsLoaded || state.PatUmaLoaded;
  for (DenButton b : {DenButton::WakRen, DenButton::Axis, DenButton::Box, DenButton::Popular})
    card.setEnabled(b, win);
  card.setEnabled(DenButton::UmaRen, pairs);
  card.setEnabled(DenButton::Wide, pairs);
  // The results button needs a results folder and both result files of the meeting.
  const std::string seiBase = joinPath(state.Setting.Dir[DirSlot::Sei], stem);
  card.setEnabled(DenButton::Results, !state.Setting.Dir[DirSlot::Sei].empty() && fileExists(seiBase + ".se1") &&
                                          fileExists(seiBase + ".se2"));
  // Copied last, so the card keeps the values as they stand after FillDenExtras.
  card.TavOddsLoaded = state.TavOddsLoaded;
  card.tosu = state.CurTosu;
  card.shown = true;
}

RaceRef raceRefOf(const RaceCard& card, const std::string& meetingKey, int raceIndex) {
  RaceRef ref;
  ref.meetingKey = meetingKey;
  ref.raceIndex = raceIndex;
  // Leading digits of the header's race text; tosu is 0 when the card was never shown.
  ref.raceNo = static_cast<int>(leadingNumber(card.CurDen1.RaceNo()));
  ref.tosu = card.tosu;
  ref.header = card.CurDen1;
  return ref;
}

// Every source is copied with its loaded flag, so the receiver chooses which to use.
RaceOddsSources oddsSourcesOf(const RaceCard& card, const RaceRef& race, int patType) {
  RaceOddsSources o;
  o.race = race;
  o.tav = card.CurOdds;
  o.tavLoaded = card.TavOddsLoaded;
  o.wak = card.Pat.PatWak;
  o.wakLoaded = card.Pat.PatWakLoaded;
  o.uma = card.Pat.PatUma;
  o.umaLoaded = card.Pat.PatUmaLoaded;
  o.sei = card.Pat.PatSei;
  o.seiLoaded = card.Pat.PatSeiLoaded;
  o.patType = patType;
  return o;
}

void FillDenExtras(AppState& state, RaceCard& card, ErrorReport& errors) {
  CellGrid& g = card.grid;
  const tavDen1& den = card.CurDen1;
  const int headerTosu = static_cast<int>(leadingNumber(den.Tosu()));
  // Both predictions are reset first, so missing odds or a throw leave empty marks rather than the
  // previous race's.
  card.CurYosouHon = YosouHon();
  card.CurYosouAna = YosouAna();
  try {
    card.Pat = readRacePatFiles(restoreFolderOf(state.Setting.Dir[DirSlot::Save]), state.OddsPath, den,
                                state.Setting.PatType, {.weights = true});
    // The win file gives the field size; files of another day give nothing.
    if (card.Pat.PatWakLoaded) state.CurTosu = card.Pat.PatWak.tosuNumber();
    // PAT files of another day are dropped, and the field size goes back to the header's.
    if (discardPatFilesOfOtherDay(card.Pat, den)) state.CurTosu = headerTosu;
  } catch (const std::exception& e) {
    // On a read failure the error is recorded and card.Pat becomes forEdition's set for the
    // configured PAT type.
    card.Pat = RacePatFiles::forEdition(state.Setting.PatType);
    errors.add(ErrPathFileAccess, e.what());
  }
  const RacePatFiles& pat = card.Pat;
  state.PatWakLoaded = pat.PatWakLoaded;
  state.PatUmaLoaded = pat.PatUmaLoaded;
  state.PatSeiLoaded = pat.PatSeiLoaded;
  state.PatTkgLoaded = pat.PatTkgLoaded;

  const int n = state.CurTosu;
  // Counts the grid's horse rows, which can differ from n when PAT's field size differs from the
  // header's; marks go only to existing rows.
  const int rows = g.rows() - 1;
  try {
    if (state.TavOddsLoaded || state.PatWakLoaded) {
      // PAT win odds take priority over TAV odds; PAT quinella odds are passed along together with
      // their loaded flag.
      const RaceOdds odds = state.PatWakLoaded ? raceOddsFromPat(pat.PatWak, pat.PatUma, pat.PatUmaLoaded, n)
                                               : raceOddsFromTav(card.CurOdds, n);
      card.CurYosouHon.Yosou(state, odds, n);
      card.CurYosouAna.Yosou(state, odds, n);
      // Long-shot marks are shown only when a loaded source has quinella odds.
      const bool quinella =
          (state.PatWakLoaded && pat.PatWak.UmaFile()) || (state.TavOddsLoaded && card.CurOdds.UmaFile());
      if (quinella) writeMarks(g, card.CurYosouAna, cAna, rows);
      writeMarks(g, card.CurYosouHon, cHon, rows);
    }

    // TAV odds fill these columns only when there is no PAT win file.
    if (state.TavOddsLoaded && !state.PatWakLoaded) {
      const tavOdds& o = card.CurOdds;
      for (int i = 1; i <= n; ++i) {
        g.setText(i, cShisu, card.CurYosouHon.Tan(i));
        g.setText(i, cSai, std::to_string(card.CurYosouAna.AtPoint(i)));
        if (!isScratchedText(o.Tan(i))) {
          g.setText(i, cTan, o.Tan(i));
          g.setText(i, cFuk, o.FukL(i) + "-" + o.Tan(i));
        } else {
          g.setText(i, cTan, std::string(kPatScratched));
          g.setText(i, cFuk, std::string(kPatScratched));
        }
        writePopularity(g, i, o.Ninki(i));
      }
    }

    if (state.PatWakLoaded) {
      const pWak& w = pat.PatWak;
      for (int i = 1; i <= n; ++i) {
        g.setText(i, cShisu, card.CurYosouHon.Tan(i));
        g.setText(i, cSai, std::to_string(card.CurYosouAna.AtPoint(i)));
        const bool scratched = trim(w.Tan(i)) == kPatScratched;
        g.setText(i, cTan, scratched ? std::string(kPatScratched) : w.Tan(i));
        g.setText(i, cFuk, scratched ? std::string(kPatScratched) : w.FukL(i) + "-" + w.FukH(i));
        writePopularity(g, i, w.Ninki(i));
        // The weight columns need the PAT weights file.
        if (!state.PatTkgLoaded) continue;
        const pTkg& t = pat.PatTkg;
        // For example, "-" with "12" gives -12 and turns the text red, and "+" with "10" gives 10
        // and turns it blue; a change such as 5 keeps the colour.
        const double x = leadingNumber(t.PlsMns(i) + t.Zogen(i));
        if (x >= -99 && x <= -10) g.setFore(i, cZogen, kRed);
        if (x >= 10 && x <= 99) g.setFore(i, cZogen, kBlue);
        g.setText(i, cZogen, t.PlsMns(i) == "初" ? std::string("初") : t.PlsMns(i) + t.Zogen(i));
        // Reads back the text just written, so a scratched runner shows the marker for both its
        // weight and its change.
        if (g.text(i, cTan) != kPatScratched) {
          g.setText(i, cBatai, t.Batai(i));
        } else {
          g.setText(i, cBatai, std::string(kPatScratched));
          g.setText(i, cZogen, std::string(kPatScratched));
        }
      }
    }

    // For each placing in the results file, the number read from Kakutei(i) is appended to that
    // horse's main-prediction mark cell. The first three placings turn all three mark columns red.
    // An empty place (h == 0), or a horse without a row, is skipped.
    if (state.PatSeiLoaded) {
      const pSei& s = pat.PatSei;
      for (int i = 1; i <= pSei::kFukCount; ++i) {
        const int h = static_cast<int>(leadingNumber(s.Fuk(i)));
        if (h == 0) continue;
        GridCell* mark = g.cell(h, cHon);
        if (!mark) continue;
        mark->text += plainNumber(leadingNumber(s.Kakutei(i)));
        if (i <= 3)
          for (int c : {cHon, cAna, cTav}) g.setFore(h, c, kRed);
      }
    }
  } catch (const std::exception& e) {
    errors.add(ErrSubscript, e.what());
  }

  // Status bar.
  card.panels[1] = den.Baba() + den.RaceNo() + "R";
  card.panels[2] = "発走 " + den.StartTime();
  card.panels[4] = den.JokenAgeKind() + " " + den.Juryo();
  card.panels[5] = den.Label();
  // The main prediction's caption and σ are shown only when some win odds were loaded.
  card.panels[6] = state.TavOddsLoaded || state.PatWakLoaded
                       ? card.CurYosouHon.Caption() + " " + card.CurYosouHon.TanStd()
                       : std::string();
  // Shows the PAT fetch time, else a TAV odds label, else nothing.
  card.panels[3] = state.PatWakLoaded    ? "取得 " + pat.PatWak.GetOddsTime()
                   : state.TavOddsLoaded ? std::string("TAVｵｯｽﾞ")
                                         : std::string();

  // Pair odds need nine runners, and horses 8 and 9 both running in a field of nine.
  bool pairs = n >= 9;
  // For example, in a field of nine with horses 8 and 9 both scratched in PAT's win file, the pair
  // buttons are disabled; with eight or fewer runners they are always off.
  if (n == 9 && trim(pat.PatWak.Tan(8)) == kPatScratched && trim(pat.PatWak.Tan(9)) == kPatScratched)
    pairs = false;
  // When ShowDen calls this function, its own pair rule overwrites these two buttons right after.
  card.setEnabled(DenButton::UmaRen, pairs);
  card.setEnabled(DenButton::Wide, pairs);
}

}  // namespace sv
