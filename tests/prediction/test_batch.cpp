// Batch prediction over a meeting: odds sources in order, the prediction
// text in horse and bracket form, races without a prediction.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "pat/files/PatOddsFiles.h"
#include "platform/lha/Lha.h"
#include "prediction/batch/Batch.h"
#include "prediction/batch/RaceOddsOf.h"
#include "prediction/batch/ZoveText.h"
#include "prediction/yosou/Yosou.h"
#include "tavdata/records/tavOdds.h"
#include "test_batch_fixture.h"

namespace sv {
namespace {

using test::MeetingFixture;
using test::steppedOdds;

// The main prediction of a race from its PAT files as written (test oracle).
YosouHon honOf(const std::string& winBytes, const std::string& pairBytes, int runners) {
  // Oracle built from the same bytes the batch reads: the win file goes into a pWak, the pair file
  // into a pUma that starts as pUma98(), and YosouHon predicts from the odds that raceOddsFromPat
  // assembles.
  pWak wak;
  wak.readRecord(winBytes);
  pUma uma = pUma98();
  // An empty pairBytes leaves the pUma98() defaults unread and passes false as the pair flag
  // below, as for a race whose only PAT odds file is the win file.
  if (!pairBytes.empty()) uma.readRecord(pairBytes);
  SortWork work;
  YosouHon hon;
  hon.Yosou(raceOddsFromPat(wak, uma, !pairBytes.empty(), runners), runners, work);
  return hon;
}

// Tail of race r's PAT file name, taken from its race card header; the tests prefix it with Zo-
// for the win file and Uo- for the pair file.
std::string patTail(const MeetingFixture& f, int r) {
  return f.den1(r).PatFile();
}

TEST(BatchText, HorseAndBracketFormsInTheFileAndItsLines) {
  MeetingFixture f("batch_text", 2, 12);
  f.writeDen1({12, 9});
  const auto odds1 = steppedOdds(12);
  // Race 2 has nine horses, horse 9 scratched and no pair file, so it is expected to be flagged
  // ShortNine and scored by brackets.
  const auto odds2 = steppedOdds(9, {9});
  // The file times, 10:00 for race 1 and 10:30 for race 2, reappear as the acquisition time at the
  // end of each race line.
  const std::string win1 = f.winFile(1, odds1, 10, 0), pair1 = f.pairFile(1, odds1, 10, 0);
  const std::string win2 = f.winFile(2, odds2, 10, 30);
  f.put("odds", "Zo-" + patTail(f, 1), win1);
  f.put("odds", "Uo-" + patTail(f, 1), pair1);
  f.put("odds", "Zo-" + patTail(f, 2), win2);

  BatchRec rec;
  // WriteZoveText both collects the batch into rec and writes the report; the profile folder
  // passed here is its fallback location, checked at the end.
  const ZoveTextResult out = WriteZoveText(f.state, f.folder("profile"), f.key, BatchKind::Hon, rec);
  ASSERT_TRUE(out.errors.empty()) << out.errors.message("ZOVE ERR ");
  ASSERT_EQ(rec.Count, 2);
  EXPECT_FALSE(rec.race(1).scoredByBrackets());
  EXPECT_TRUE(rec.race(2).ShortNine);
  EXPECT_TRUE(rec.race(2).scoredByBrackets());

  const YosouHon hon1 = honOf(win1, pair1, 12), hon2 = honOf(win2, "", 9);
  // Horse form: race number, the axis through RightAlign, up to six horse pairs each followed by a
  // blank, ten blanks, a bar, the evaluation text and the odds time.
  std::string line1 = " 1R  " + RightAlign(std::to_string(hon1.Uma(1)), 1, 2) + " ";
  for (int j = 1; j <= 6 && !hon1.UmaRen(j).empty(); ++j) line1 += hon1.UmaRen(j) + " ";
  line1 += std::string(10, ' ') + "| " + hon1.Hyoka() + " 10:00 取得";
  std::string line2 = " 2R  " + RightAlign(std::to_string(hon2.Uma(1)), 1, 2) + " ";
  int pairs2 = 0;
  // Bracket form: each bracket pair is three characters such as 1-8 and prints as three blanks
  // plus its two digits without the dash, giving "   18 "; pairs2 counts them.
  for (int j = 1; j <= 6 && !hon2.UmaRen(j).empty(); ++j, ++pairs2) {
    const std::string w = hon2.WakRen(j);
    ASSERT_EQ(w.size(), 3u);
    line2 += "   " + w.substr(0, 1) + w.substr(2, 1) + " ";
  }
  line2 += std::string(10, ' ') + "| " + hon2.Hyoka() + " 10:30 取得";
  // With no pairs the bracket loop would check nothing, so at least one is required.
  ASSERT_GT(pairs2, 0);

  // Five lines: a rule of 76 dashes, the meeting header, another rule, then one line per race.
  ASSERT_EQ(out.lines.size(), 5u);
  EXPECT_EQ(out.lines[0], std::string(76, '-'));
  EXPECT_EQ(out.lines[1].rfind(f.meeting->racecourseName + " 2002年  ", 0), 0u) << out.lines[1];
  EXPECT_NE(out.lines[1].find("日目 01月 05日"), std::string::npos) << out.lines[1];
  EXPECT_NE(out.lines[1].find(" [0000] Sorvanta for TAV ver " + f.state.AppVersion), std::string::npos);
  EXPECT_EQ(out.lines[2], std::string(76, '-'));
  EXPECT_EQ(out.lines[3], line1);
  EXPECT_EQ(out.lines[4], line2);
  // Written is expected to be six plus the number of race 2's bracket pairs.
  EXPECT_EQ(rec.Written, 6 + pairs2);

  // CP932, CR LF, one more line break at the end, in the prediction-text folder.
  EXPECT_EQ(out.path, f.folder("zove") + f.key + ".txt");
  std::string expected;
  // Each line is converted to CP932 and ended with CR LF, and one extra CR LF follows the last
  // line.
  for (const auto& l : out.lines) expected += utf8ToCp932(l) + "\r\n";
  EXPECT_EQ(readFileBytes(out.path), expected + "\r\n");

  // Without a prediction-text folder the report goes to the profile folder.
  f.state.Setting.Dir[DirSlot::Zove].clear();
  const ZoveTextResult again = WriteZoveText(f.state, f.folder("profile"), f.key, BatchKind::Hon, rec);
  EXPECT_EQ(again.path, f.folder("profile") + f.key + ".txt");
  EXPECT_TRUE(std::filesystem::exists(again.path));
}

TEST(BatchRun, RaceWithoutTwoHorsesWithOddsIsNotPredictedAndTheRunGoesOn) {
  MeetingFixture f("batch_two_horses", 3, 10);
  f.writeDen1({10, 10, 10});
  // Race 2 gets win odds only for horse 1, so it has fewer than two horses with odds.
  std::vector<int> allButOne;
  for (int h = 2; h <= 10; ++h) allButOne.push_back(h);
  const std::vector<std::vector<std::optional<double>>> odds = {steppedOdds(10), steppedOdds(10, allButOne),
                                                                steppedOdds(10)};
  for (int r = 1; r <= 3; ++r) {
    f.put("odds", "Zo-" + patTail(f, r), f.winFile(r, odds[r - 1], 11, 0));
    f.put("odds", "Uo-" + patTail(f, r), f.pairFile(r, odds[r - 1], 11, 0));
  }
  for (BatchKind kind : {BatchKind::Hon, BatchKind::Ana}) {
    BatchRec rec;
    ErrorReport errors;
    RunBatch(f.state, f.key, kind, rec, errors);
    EXPECT_TRUE(errors.empty()) << errors.message("一括予想 ERR ");
    ASSERT_EQ(rec.Count, 3);
    EXPECT_TRUE(rec.race(1).OdzFile);
    // OdzFile false marks a race without a prediction; its axis and first pair stay empty.
    EXPECT_FALSE(rec.race(2).OdzFile);
    EXPECT_EQ(rec.race(2).Uma1, "");
    EXPECT_EQ(rec.race(2).UmaRen[1], "");
    EXPECT_TRUE(rec.race(3).OdzFile);
    // Three header lines plus one line each for races 1 and 3; race 2 prints nothing.
    EXPECT_EQ(zoveTextLines(rec, "v").size(), 3u + 2u);
  }
}

TEST(BatchRun, OddsFromTheArchiveThenTheDaysFilesOfTheSameDateThenTav) {
  MeetingFixture f("batch_sources", 3, 10);
  f.writeDen1({10, 10, 10});
  f.writeOds();
  const auto odds = steppedOdds(10);
  // Saved archive: race 1 only.
  const std::string stem1 = f.den1(1).PatBackUp();
  std::vector<lha::Member> members = {{utf8ToCp932(stem1 + ".wak"), f.winFile(1, odds, 9, 1)},
                                      {utf8ToCp932(stem1 + ".uma"), f.pairFile(1, odds, 9, 1)}};
  writeFileAtomic(f.root / "save" / (f.key + ".lzh"), lha::encodeArchive(members));
  // A copy left in the restore folder by an earlier meeting is not used.
  std::filesystem::create_directories(f.root / "save" / "Tmp");
  const std::string stem2 = f.den1(2).PatBackUp();
  // Stale race 2 copy stamped 08:08; restoring the archive must delete it, so race 2 falls through
  // to the day's files at 11:11.
  f.put("save/Tmp", stem2 + ".wak", f.winFile(2, odds, 8, 8));
  // The day's files: races 1 and 2 of the meeting's day, race 3 of the next day.
  for (int r = 1; r <= 2; ++r) {
    f.put("odds", "Zo-" + patTail(f, r), f.winFile(r, odds, 11, 11));
    f.put("odds", "Uo-" + patTail(f, r), f.pairFile(r, odds, 11, 11));
  }
  // dayShift 1 dates race 3's files a day after the meeting, so they must be ignored and race 3
  // falls back to the TAV odds in the .ods file.
  f.put("odds", "Zo-" + patTail(f, 3), f.winFile(3, odds, 12, 12, 1));
  f.put("odds", "Uo-" + patTail(f, 3), f.pairFile(3, odds, 12, 12, 1));

  BatchRec rec;
  ErrorReport errors;
  RunBatch(f.state, f.key, BatchKind::Hon, rec, errors);
  ASSERT_EQ(rec.Count, 3);
  EXPECT_EQ(rec.race(1).OddsTime, "09:01");
  EXPECT_EQ(rec.race(2).OddsTime, "11:11");
  // TAV odds carry no time, so race 3's OddsTime stays empty.
  EXPECT_EQ(rec.race(3).OddsTime, "");
  EXPECT_FALSE(std::filesystem::exists(f.root / "save" / "Tmp" / (stem2 + ".wak")));
  EXPECT_TRUE(std::filesystem::exists(f.root / "save" / "Tmp" / (stem1 + ".wak")));

  // Race 3 ran on the TAV odds: the axis's win odds are those of the odds record.
  const tavOdds tav(test::crlf(demo::oddsLine(*f.meeting, f.race(3))));
  ASSERT_TRUE(rec.race(3).OdzFile);
  EXPECT_EQ(rec.race(3).Tan, tav.Tan(std::stoi(rec.race(3).Uma1)));
  EXPECT_TRUE(rec.TavOddsLoaded);
  EXPECT_FALSE(rec.PatWakLoaded);

  // The open race's field size and loaded flags are not the batch's to change:
  // a race card open beside the batch keeps showing its own race.
  f.state.CurTosu = 7;
  f.state.DenLoaded = false;
  f.state.TavOddsLoaded = false;
  f.state.PatWakLoaded = true;
  f.state.PatUmaLoaded = true;
  f.state.PatSeiLoaded = true;
  RunBatch(f.state, f.key, BatchKind::Hon, rec, errors);
  EXPECT_EQ(rec.Count, 3);
  EXPECT_EQ(f.state.CurTosu, 7);
  EXPECT_FALSE(f.state.DenLoaded);
  EXPECT_FALSE(f.state.TavOddsLoaded);
  EXPECT_TRUE(f.state.PatWakLoaded);
  EXPECT_TRUE(f.state.PatUmaLoaded);
  EXPECT_TRUE(f.state.PatSeiLoaded);

  // Without the odds file, race 3 has no odds at all and is skipped.
  std::filesystem::remove(f.root / "den" / (f.key + ".ods"));
  RunBatch(f.state, f.key, BatchKind::Hon, rec, errors);
  EXPECT_EQ(rec.Count, 2);
}

TEST(BatchRun, WinFileAloneGivesWinPlaceAndBracketOddsAndResultsAreCopied) {
  MeetingFixture f("batch_win_only", 1, 12);
  f.writeDen1({12});
  const auto odds = steppedOdds(12);
  f.put("odds", "Zo-" + patTail(f, 1), f.winFile(1, odds, 10, 0));
  PatSeiValues sei;
  // Result file for race 1 under the Ks- prefix: one bracket result, two quinella results and
  // three wide results, in the PAT98 edition.
  sei.header = {2002, 1, 5, f.meeting->racecourseName, f.meeting->kaiji, f.meeting->nichi, 1};
  sei.wakRen = {{2, 5, 1230}};
  sei.umaRen = {{3, 7, 4560}, {3, 9, 3980}};
  sei.wide = {{3, 7, 1100}, {3, 9, 990}, {7, 9, 2500}};
  f.put("odds", "Ks-" + f.den1(1).PatFileSei(), writePatSei(sei, PatEdition::Pat98));

  BatchRec rec;
  ErrorReport errors;
  RunBatch(f.state, f.key, BatchKind::Hon, rec, errors);
  ASSERT_EQ(rec.Count, 1);
  const BatchRace& race = rec.race(1);
  ASSERT_TRUE(race.OdzFile);
  const int axis = std::stoi(race.Uma1);
  // Win odds are compared in tenths: an axis of horse 4 has stepped odds 3.0, so 30.
  EXPECT_EQ(oddsTenths(race.Tan), static_cast<int>(*odds[axis - 1] * 10 + 0.5));
  EXPECT_NE(trim(race.Fuk), "-");
  EXPECT_EQ(race.OddsTime, "10:00");
  ASSERT_FALSE(race.UmaRen[1].empty());
  EXPECT_FALSE(trim(race.WakOdds[1]).empty());
  EXPECT_EQ(race.UmaOdds[1], "");
  EXPECT_EQ(race.WideOdds[1], "");
  EXPECT_EQ(race.WakSei[1], "2-5");
  // Results are copied formatted: horse numbers padded to two places around the dash, payouts with
  // thousands separators, so 3980 reads 3,980.
  EXPECT_EQ(race.UmaSei[1], " 3- 7");
  EXPECT_EQ(race.UmaSei[2], " 3- 9");
  EXPECT_EQ(race.UmaHaito[2], "3,980");
  EXPECT_EQ(race.WideSei[3], " 7- 9");
  EXPECT_EQ(race.WideHaito[3], "2,500");
}

TEST(BatchRun, EmptyCaptureFolderSettingTouchesNoFolder) {
  MeetingFixture f("batch_no_save", 1, 10);
  f.writeDen1({10});
  f.put("odds", "Zo-" + patTail(f, 1), f.winFile(1, steppedOdds(10), 10, 0));
  f.put("odds", "Uo-" + patTail(f, 1), f.pairFile(1, steppedOdds(10), 10, 0));
  f.state.Setting.Dir[DirSlot::Save].clear();
  // A folder named like the restore folder under the working folder keeps its files.
  const auto work = f.root / "cwd";
  std::filesystem::create_directories(work / "Tmp");
  writeFileAtomic(work / "Tmp" / "keep.wak", "x");
  const auto before = std::filesystem::current_path();
  // From work a relative Tmp path would land on work/Tmp, where keep.wak would be lost if the
  // batch cleared a restore folder.
  std::filesystem::current_path(work);
  BatchRec rec;
  ErrorReport errors;
  RunBatch(f.state, f.key, BatchKind::Ana, rec, errors);
  // The working folder is restored before any ASSERT can return early and leave later tests
  // running in the wrong folder.
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::exists(work / "Tmp" / "keep.wak"));
  ASSERT_EQ(rec.Count, 1);
  EXPECT_EQ(rec.race(1).OddsTime, "10:00");
}

TEST(BatchRun, TavOddsSettingIgnoresPatFilesAndMissingFilesGiveNothing) {
  MeetingFixture f("batch_tav", 2, 14);
  f.writeDen1({14, 14});
  f.writeOds();
  f.put("odds", "Zo-" + patTail(f, 1), f.winFile(1, steppedOdds(14), 10, 0));
  // OddsType 0 selects TAV odds (the fixture sets 1), so race 1's PAT win file must be ignored.
  f.state.Setting.OddsType = 0;
  BatchRec rec;
  ErrorReport errors;
  RunBatch(f.state, f.key, BatchKind::Hon, rec, errors);
  ASSERT_EQ(rec.Count, 2);
  EXPECT_EQ(rec.race(1).OddsTime, "");
  EXPECT_EQ(rec.race(1).UmaSei[1], "");
  EXPECT_FALSE(rec.PatWakLoaded);
  EXPECT_FALSE(std::filesystem::exists(f.root / "save" / "Tmp"));

  // A missing race card file: nothing collected, no report written.
  BatchRec none;
  // No race card file exists for this key, so nothing is collected and no path is returned.
  const ZoveTextResult out =
      WriteZoveText(f.state, f.folder("profile"), "東京19990101", BatchKind::Hon, none);
  EXPECT_EQ(none.Count, 0);
  EXPECT_TRUE(out.path.empty());
  // A meeting key that is not a plain file name reads nothing.
  RunBatch(f.state, "../" + f.key, BatchKind::Hon, none, errors);
  EXPECT_EQ(none.Count, 0);
}

}  // namespace
}  // namespace sv
