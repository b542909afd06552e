// The race card model of one race: runner rows from the race card files,
// PAT odds, weights and results overlaid, prediction marks, status texts,
// toolbar buttons and window height.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "prediction/batch/RaceOddsOf.h"
#include "prediction/test_batch_fixture.h"
#include "racecard/builder/RaceCard.h"

namespace sv {
namespace {

using test::MeetingFixture;
using test::steppedOdds;

// Runs ShowDen over a fixture meeting and checks the race card it fills: grid text and colours,
// prediction marks, odds, body weights, finishing positions, status panels, enabled buttons and
// window height. Card18 writes the race card files, then puts PAT win and pair odds, a weight file
// and a result file for race 2 into the odds folder. All of them come from one stepped odds list,
// so the test can recompute the expected predictions from the same texts. The other tests check
// which PAT files are taken (by date, by name case, restored copies), the fallback to TAV odds, a
// missing entry file and the height rule.
struct Card18 {
  MeetingFixture f{"card18", 2, 18};
  std::vector<std::optional<double>> odds = steppedOdds(18, {18});
  std::string win, pair;

  Card18() {
    f.writeRaceCardFiles();
    const tavDen1 den = f.den1(2);
    win = f.winFile(2, odds, 14, 25);
    pair = f.pairFile(2, odds, 14, 25);
    f.put("odds", "Zo-" + den.PatFile(), win);
    f.put("odds", "Uo-" + den.PatFile(), pair);

    PatTkgValues tkg;
    tkg.header = {2002, 1, 5, f.meeting->racecourseName, f.meeting->kaiji, f.meeting->nichi, 2};
    tkg.tosu = 18;
    for (int h = 1; h <= 18; ++h) tkg.runners.push_back({h, 470, 0, 3});
    tkg.runners[0] = {1, 480, 10, 2};
    tkg.runners[1] = {2, 452, 9, 2};
    tkg.runners[2] = {3, 500, 9, 1};
    tkg.runners[3] = {4, 512, 10, 1};
    tkg.runners[4] = {5, 430, 0, 7};
    f.put("odds", "Ut-" + den.PatFile(), writePatTkg(tkg));

    PatSeiValues sei;
    sei.header = tkg.header;
    const int order[] = {5, 3, 9, 1, 2};
    for (int i = 0; i < 5; ++i) {
      sei.finishers.push_back({i + 1, order[i], "", ""});
      sei.fuk.push_back({order[i], 150 + 10 * i});
    }
    f.put("odds", "Ks-" + den.PatFileSei(), writePatSei(sei, PatEdition::Pat98));
  }
};

TEST(RaceCardBuilder, EighteenRunnersWithPatFiles) {
  Card18 t;
  MeetingFixture& f = t.f;
  RaceCard card;
  ErrorReport errors;
  ShowDen(f.state, card, f.key, 2, errors);
  EXPECT_TRUE(errors.empty()) << errors.message("出馬表 ERR ");
  ASSERT_TRUE(card.shown);
  const CellGrid& g = card.grid;
  // Row 0 is the heading, so 18 runners give 19 rows; columns count from 0 in heading order (2 本紙,
  // 3 穴党, 8 馬体, 9 増減, 12 人気, 13 指数, 14 差異).
  ASSERT_EQ(g.rows(), 19);
  ASSERT_EQ(g.columns(), kRaceCardColumns);
  EXPECT_EQ(g.rowText(0),
            "枠番\t馬番\t本紙\t穴党\tTAV\t馬名\t騎手\t斤量\t馬体\t増減\t単勝\t複勝\t人気\t指数\t差異");
  EXPECT_TRUE(f.state.PatWakLoaded && f.state.PatUmaLoaded && f.state.PatTkgLoaded && f.state.PatSeiLoaded);
  EXPECT_EQ(f.state.CurTosu, 18);

  // Runner columns of the second race (its entries follow the 18 of race 1).
  const demo::DemoRace& race = f.race(2);
  for (int k = 1; k <= 18; ++k) {
    const demo::DemoRunner& runner = race.runners[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(g.text(k, 1), std::to_string(k));
    EXPECT_EQ(g.text(k, 0), std::to_string(runner.bracket));
    EXPECT_EQ(g.at(k, 0).back, WakBackColor(runner.bracket));
    EXPECT_EQ(g.at(k, 0).fore, WakForeColor(runner.bracket));
    EXPECT_EQ(g.text(k, 6), runner.jockeyShort);
    EXPECT_EQ(g.at(k, 6).fontSize, 9);
  }
  // The name cell is cut to 24 characters and compared trimmed with the half-width form of the
  // entry's name, so padding after the name does not count.
  EXPECT_EQ(trim(charLeft(g.text(1, 5), 24)), trim(toHalfWidth(race.runners[0].name)));

  // Marks of both predictions, as the predictions of the PAT odds give them.
  pWak wak;
  wak.readRecord(t.win);
  pUma uma = pUma98();
  uma.readRecord(t.pair);
  SortWork work;
  YosouHon hon;
  YosouAna ana;
  // The expected marks are recomputed from the same win and pair texts the card read, with both
  // predictions sharing one SortWork, so the card has to base them on the PAT odds.
  const RaceOdds odds = raceOddsFromPat(wak, uma, true, 18);
  hon.Yosou(odds, 18, work);
  ana.Yosou(odds, 18, work);
  for (int i = 1; i <= 6; ++i) {
    ASSERT_GE(hon.Uma(i), 1);
    // Only a prefix check, because the main column also carries the finishing position after the
    // mark, as checked further down.
    EXPECT_EQ(g.text(hon.Uma(i), 2).rfind(YosouMark(i), 0), 0u) << i;
    EXPECT_EQ(g.text(ana.Uma(i), 3), YosouMark(i)) << i;
  }
  for (int k = 1; k <= 18; ++k) {
    EXPECT_EQ(g.text(k, 13), hon.Tan(k));
    EXPECT_EQ(g.text(k, 14), std::to_string(ana.AtPoint(k)));
  }

  // Odds and popularity colours.
  EXPECT_EQ(trim(g.text(1, 10)), "1.5");
  EXPECT_EQ(g.text(1, 11), wak.FukL(1) + "-" + wak.FukH(1));
  const std::optional<Rgb> colours[] = {kLightPink, kLightCyan, kLightYellow,
                                        kLightGrey, kLightGrey, std::nullopt};
  for (int rank = 1; rank <= 6; ++rank) {
    // The stepped odds make popularity follow horse number, so row r holds rank r; ranks 1 to 3
    // get their own colour, 4 and 5 share grey and 6 has none.
    EXPECT_EQ(g.text(rank, 12), std::to_string(rank));
    EXPECT_EQ(g.at(rank, 12).back, colours[rank - 1]) << rank;
  }
  // Horse 18, the one passed separately to steppedOdds, shows ﾄﾘｹｼ in the weight, change and both
  // odds columns.
  for (int c = 8; c <= 11; ++c) EXPECT_EQ(g.text(18, c), "ﾄﾘｹｼ") << c;

  // Body weights: changes of 10 kg and more are coloured.
  struct W {
    int row;
    const char* text;
    std::optional<Rgb> fore;
  } weights[] = {{1, "-10", kRed},
                 {2, "-9", std::nullopt},
                 {3, "+9", std::nullopt},
                 {4, "+10", kBlue},
                 {5, "初", std::nullopt}};
  // The weight file gives changes of 10 and 9 with both signs: 10 kg is the first coloured value,
  // red for a loss and blue for a gain, while sign code 7 reads 初 with no colour.
  for (const W& w : weights) {
    EXPECT_EQ(g.text(w.row, 9), w.text) << w.row;
    EXPECT_EQ(g.at(w.row, 9).fore, w.fore) << w.row;
  }
  EXPECT_EQ(g.text(1, 8), "480");

  // Finishing positions after the main mark; the first three in red.
  const int order[] = {5, 3, 9, 1, 2};
  // With finish order 5, 3, 9, 1, 2 from the result file, the last character of the 本紙 cell is the
  // place, and columns 2 to 4 turn red only on rows 5, 3 and 9.
  for (int i = 0; i < 5; ++i) {
    const std::string& cell = g.text(order[i], 2);
    EXPECT_EQ(charRight(cell, 1), std::to_string(i + 1)) << cell;
    for (int c = 2; c <= 4; ++c)
      EXPECT_EQ(g.at(order[i], c).fore, i < 3 ? std::optional<Rgb>(kRed) : std::nullopt);
  }

  // Status texts, buttons, height.
  const tavDen1 den = f.den1(2);
  EXPECT_EQ(card.panels[1], f.meeting->racecourseName + "2R");
  EXPECT_EQ(card.panels[2], "発走 " + den.StartTime());
  // 14:25 is the hour and minute that Card18 passes to winFile and pairFile.
  EXPECT_EQ(card.panels[3], "取得 14:25");
  EXPECT_EQ(card.panels[4], den.JokenAgeKind() + " " + den.Juryo());
  EXPECT_EQ(card.panels[5], den.Label());
  EXPECT_EQ(card.panels[6], hon.Caption() + " " + hon.TanStd());
  EXPECT_EQ(
      card.enabledButtons(),
      (std::vector<std::string>{"前のレース", "次のレース", "枠連", "馬連", "ﾜｲﾄﾞ", "軸流し", "ボックス",
                                "人気順", "仔馬ブック", "本紙", "馬の穴", "買目追加", "閉じる"}));
  // 18 × 255 + 1725 would be 6315; the height table in a later test shows that 18 or more runners,
  // and 0, give 6310.
  EXPECT_EQ(card.heightTwips, 6310);

  // With both result files the results button is enabled.
  writeFileAtomic(f.root / "sei" / (f.key + ".se1"), "x");
  writeFileAtomic(f.root / "sei" / (f.key + ".se2"), "x");
  ShowDen(f.state, card, f.key, 2, errors);
  EXPECT_TRUE(card.enabled(DenButton::Results));
}

TEST(RaceCardBuilder, PatFilesOfAnotherDayAreIgnoredWithTheirFieldSize) {
  MeetingFixture f("card_other_day", 1, 18);
  f.writeRaceCardFiles();
  const tavDen1 den = f.den1(1);
  const auto odds16 = steppedOdds(16);
  // The trailing 1 gives this file another day, so it is ignored: the TAV odds stay in use, the
  // field size stays at the race card's 18, and the weight column stays empty while row 17 still
  // gets an index.
  f.put("odds", "Zo-" + den.PatFile(), f.winFile(1, odds16, 9, 0, 1));
  RaceCard card;
  ErrorReport errors;
  ShowDen(f.state, card, f.key, 1, errors);
  ASSERT_TRUE(card.shown);
  EXPECT_FALSE(f.state.PatWakLoaded);
  EXPECT_TRUE(f.state.TavOddsLoaded);
  EXPECT_EQ(f.state.CurTosu, 18);
  EXPECT_EQ(card.panels[3], "TAVｵｯｽﾞ");
  EXPECT_EQ(card.heightTwips, 6310);
  EXPECT_EQ(card.grid.text(1, 8), "");
  EXPECT_FALSE(trim(card.grid.text(17, 13)).empty());

  // The same file dated the race's day gives its own field size.
  f.put("odds", "Zo-" + den.PatFile(), f.winFile(1, odds16, 9, 0));
  ShowDen(f.state, card, f.key, 1, errors);
  EXPECT_TRUE(f.state.PatWakLoaded);
  EXPECT_EQ(f.state.CurTosu, 16);
  EXPECT_EQ(card.heightTwips, 16 * 255 + 1725);
  EXPECT_EQ(card.panels[3], "取得 09:00");
  // No pair file: the quinella and wide buttons follow the TAV odds.
  EXPECT_TRUE(card.enabled(DenButton::UmaRen));
}

TEST(RaceCardBuilder, MissingEntryFileKeepsTheCardAndHeights) {
  MeetingFixture f("card_missing", 1, 12);
  f.writeRaceCardFiles();
  RaceCard card;
  ErrorReport errors;
  ShowDen(f.state, card, f.key, 1, errors);
  ASSERT_TRUE(card.shown);
  EXPECT_EQ(card.heightTwips, 12 * 255 + 1725);
  EXPECT_EQ(card.panels[3], "TAVｵｯｽﾞ");
  const std::string row1 = card.grid.rowText(1);
  // Without the .de2 entry file, ShowDen reports no error and clears shown, but leaves the
  // previous grid untouched.
  std::filesystem::remove(f.root / "den" / (f.key + ".de2"));
  ShowDen(f.state, card, f.key, 1, errors);
  EXPECT_FALSE(card.shown);
  EXPECT_EQ(card.grid.rowText(1), row1);
  EXPECT_TRUE(errors.empty());

  struct H {
    int runners, twips;
  } heights[] = {{0, 6310}, {1, 1980}, {17, 6060}, {18, 6310}, {30, 6310}};
  for (const H& h : heights) EXPECT_EQ(raceCardHeight(h.runners), h.twips) << h.runners;
}

// PAT writes its file names in either case; the race card finds them all,
// in the odds folder and among the restored copies.
TEST(RaceCardBuilder, PatFileNamesInAnyCase) {
  MeetingFixture f("card_case", 1, 12);
  f.writeRaceCardFiles();
  const tavDen1 den = f.den1(1);
  const auto odds = steppedOdds(12);
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  auto upper = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
  };
  // The win file name is written in lower case and the pair file name in upper case; both must
  // load, and the 10:05 time comes from them.
  f.put("odds", lower("Zo-" + den.PatFile()), f.winFile(1, odds, 10, 5));
  f.put("odds", upper("Uo-" + den.PatFile()), f.pairFile(1, odds, 10, 5));
  RaceCard card;
  ErrorReport errors;
  ShowDen(f.state, card, f.key, 1, errors);
  EXPECT_TRUE(f.state.PatWakLoaded);
  EXPECT_TRUE(f.state.PatUmaLoaded);
  EXPECT_EQ(card.panels[3], "取得 10:05");

  // Restored copies: the extension in capitals.
  const std::string stem = den.PatBackUp();
  std::filesystem::create_directories(f.root / "save" / "Tmp");
  // A restored win copy under save/Tmp, named from PatBackUp with a capital .WAK; when it and the
  // odds folder files are both present, the card takes the restored copy and its 11:40 time.
  f.put("save", "Tmp/" + stem + ".WAK", f.winFile(1, odds, 11, 40));
  ShowDen(f.state, card, f.key, 1, errors);
  EXPECT_EQ(card.Pat.from, PatFilesFrom::Restored);
  EXPECT_EQ(card.panels[3], "取得 11:40");
}

}  // namespace
}  // namespace sv
