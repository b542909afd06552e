/*
 * Builds the news view of one race: fixed column titles and widths, status panels from the race's
 * header copy, and one row per runner read from the meeting's ".uma" and ".de2" records. lines()
 * joins multi-line cells with CR LF. The odds column comes from a NewsOdds passed in by the
 * caller, which tavNewsOdds can build from the meeting's ".ods" file. Every other cell is filled
 * in its own fill step, so one bad field leaves the rest of the row filled.
 */
#include "results/NewsRows.h"

#include <exception>
#include <filesystem>
#include <functional>

#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "results/FillStep.h"
#include "results/HorseDetail.h"
#include "results/ResultView.h"
#include "results/records/RecordText.h"
#include "results/records/TavUma.h"
#include "results/summary/UmaSummary.h"
#include "tavdata/records/tavDen2.h"
#include "tavdata/records/tavOdds.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

const std::string kCrLf = "\r\n";

// A separator goes in only once out holds text, so an empty first part adds no blank line: {"",
// "a"} gives "a".
std::string lines(std::initializer_list<std::string> parts) {
  std::string out;
  for (const std::string& p : parts) {
    if (!out.empty()) out += kCrLf;
    out += p;
  }
  return out;
}

// A race counts as a jump race when the header's HeichiJump field reads as the integer 1.
// surfaceWord then gives 障害 in place of the header's surface text.
bool jumpRace(const tavDen1& h) {
  return leadingInteger(h.HeichiJump()) == 1;
}

std::string surfaceWord(const tavDen1& h) {
  return jumpRace(h) ? std::string("障害") : h.SibaDirt();
}

NewsCell oddsCell(const tavDen2& entry, const NewsOdds& odds, int n) {
  NewsCell cell;
  const NewsOdds::Runner* r =
      n >= 1 && n <= static_cast<int>(odds.runners.size()) ? &odds.runners[static_cast<std::size_t>(n - 1)]
                                                          : nullptr;
  // With no odds source, or no entry for horse n (for example an odds list shorter than the
  // field), only the prediction text is shown.
  if (odds.source == NewsOdds::Source::None || !r) {
    cell.text = entry.Yosou();
    return cell;
  }
  // Only PAT odds mark runners as scratched; tavNewsOdds always sets scratched to false.
  if (odds.source == NewsOdds::Source::Pat && r->scratched) {
    cell.text = "ﾄﾘｹｼ";
    return cell;
  }
  // Four lines: prediction, win odds, place odds, and the popularity in parentheses. The
  // background colour comes from popularityColour.
  cell.text = lines({entry.Yosou(), r->tan, r->fukL, "  (" + RightAlign(std::to_string(r->ninki), 1, 2) + ")"});
  cell.back = popularityColour(r->ninki);
  return cell;
}

}  // namespace

// The bounds are inclusive: 1400 is 短距離 and 1401 is マイル, 2200 is 中距離 and 2201 is 長距離. An
// unreadable distance of 0 gives 短距離.
std::string distanceWord(int metres) {
  if (metres <= 1400) return "短距離";
  if (metres <= 1800) return "マイル";
  if (metres <= 2200) return "中距離";
  return "長距離";
}

NewsView newsLayout() {
  NewsView v;
  v.titles = {"枠番",
              "馬番",
              "馬名",
              lines({"予想", "単複L", "人気"}),
              lines({"調教師 騎手", "芝ダ成績", "重成績"}),
              lines({"全成績 距離別", "右成績", "左成績"}),
              "前走",
              "前々走",
              "３走前",
              "４走前",
              "５走前"};
  v.widthsTwips = {400, 400, 2500, 800, 1400, 1400, 2800, 2800, 2800, 2800, 2800};
  return v;
}

NewsOdds tavNewsOdds(const std::string& denFolder, const RaceRef& ref) {
  NewsOdds odds;
  tavOdds rec;
  // The ".ods" record number is the race index. A failed read leaves Source::None and no runners.
  if (!rec.Tav_Odds(joinPath(denFolder, ref.meetingKey + ".ods"), ref.raceIndex)) return odds;
  odds.source = NewsOdds::Source::Tav;
  // Adds one entry per runner 1..tosu, so runners holds horse n at index n - 1.
  for (int n = 1; n <= ref.tosu; ++n) odds.runners.push_back({rec.Tan(n), rec.FukL(n), rec.Ninki(n), false});
  return odds;
}

NewsView loadNewsView(const std::string& denFolder, const RaceRef& ref, const NewsOdds& odds) {
  // The layout is set first, so a missing file still returns titles and widths with filesFound
  // false.
  NewsView v = newsLayout();
  const tavDen1& h = ref.header;
  const std::string umaPath = joinPath(denFolder, ref.meetingKey + ".uma");
  const std::string de2Path = joinPath(denFolder, ref.meetingKey + ".de2");
  if (!isRegularFile(umaPath) || !isRegularFile(de2Path)) return v;
  v.filesFound = true;

  std::string oddsPanel;
  if (odds.source == NewsOdds::Source::Pat) oddsPanel = "取得 " + odds.oddsTime;
  if (odds.source == NewsOdds::Source::Tav) oddsPanel = "TAVｵｯｽﾞ";
  v.panels = {h.Baba() + h.RaceNo() + "R",
              "発走 " + h.StartTime(),
              oddsPanel,
              toFullWidth(h.JokenAgeKind() + " " + h.Juryo()),
              toFullWidth(h.Class()),
              h.RaceName() + " " + h.SibaDirt() + " " + h.Kyori()};
  // The distance is the leading integer of the trimmed Kyori text. It feeds both the distance
  // title word and the per-distance record.
  const int distance = static_cast<int>(leadingInteger(trim(h.Kyori())));
  // Columns 4 and 5 get titles for this race: the surface word (障害 for jumps) and the distance
  // word replace the generic titles.
  v.titles[4] = lines({"毛色 調教師", "騎手 斤量", surfaceWord(h) + "成績", "重成績"});
  v.titles[5] = lines({"全成績", distanceWord(distance), "右成績", "左成績"});

  const long long first = runnerRecord(denFolder, ref, 1);
  // Without a base record no row is built, although the panels and titles are already set.
  if (first < 1) {
    v.errors.add(ErrSubscript, "race " + std::to_string(ref.raceIndex) + " is not in the race card file");
    return v;
  }
  for (int n = 1; n <= ref.tosu; ++n) {
    NewsRow row;
    const int bracket = static_cast<int>(leadingInteger(h.Wak(n)));
    row.cells[0] = {toFullWidth(std::to_string(bracket)), WakBackColor(bracket), WakForeColor(bracket)};
    row.cells[1].text = std::to_string(n);
    auto uma = tavUma::read(umaPath, static_cast<int>(first + n - 1));
    tavDen2 entry;
    // A runner whose records cannot be read still gets a row with its bracket and number, so rows
    // stay at index n - 1.
    if (!uma || !entry.Read(de2Path, first + n - 1)) {
      v.errors.add(ErrSubscript, "runner record " + std::to_string(first + n - 1) + " cannot be read");
      v.rows.push_back(std::move(row));
      continue;
    }
    const UmaSummary s(*uma);
    runFillStep(v.errors, [&] {
      row.cells[2].text = lines({charLeft(uma->KettoBamei(1), 30) + " " + uma->Kigo(), trim(uma->Bamei()),
                                 charLeft(uma->KettoBamei(2), 30) + " " + uma->Sex() + toFullWidth(uma->Age()),
                                 charLeft(uma->KettoBamei(3), 30) + " " + charLeft(uma->Banusi(), 5)});
    });
    runFillStep(v.errors, [&] {
      std::string surface, heavy;
      // The surface and 重 records follow the race: jump records for a jump race, turf records when
      // the header surface is exactly 芝, and dirt records for anything else.
      if (jumpRace(h)) {
        surface = s.TotalJump();
        heavy = s.RaceJumpOmo();
      } else if (h.SibaDirt() == "芝") {
        surface = s.Siba();
        heavy = s.RaceSibaOmo();
      } else {
        surface = s.Dirt();
        heavy = s.RaceDirtOmo();
      }
      row.cells[4].text = lines({uma->Keiro() + "(" + charLeft(uma->Chok(), 3) + ")",
                                 entry.Kisi() + " " + entry.Kinryo(), surface, heavy});
    });
    runFillStep(v.errors, [&] {
      row.cells[5].text = lines({s.TotalNews(), s.RaceKyori(distance), s.SibaDirtRight(), s.SibaDirtLeft()});
    });
    for (int i = 1; i <= 5; ++i) {
      runFillStep(v.errors, [&] {
        // Past runs i = 1..5 fill columns 6..10. Placings 1 and 2 each get their own background;
        // every other placing gets none.
        NewsCell& c = row.cells[static_cast<std::size_t>(5 + i)];
        c.text = s.Sei_Info(i, 0);
        const long long placing = leadingInteger(uma->SeiKakutei(i));
        if (placing == 1) c.back = Rgb{192, 255, 255};
        if (placing == 2) c.back = Rgb{255, 255, 192};
      });
    }
    // The odds cell is set after the other columns, outside any fill step.
    row.cells[3] = oddsCell(entry, odds, n);
    v.rows.push_back(std::move(row));
  }
  return v;
}

}  // namespace sv
