// The race card window and the windows it opens, driven as a user would on
// the offscreen platform: stepping, sorting, marks, bets through a sink
// over a real bet list, the odds and prediction windows, printing to PDF.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "WindowTestSupport.h"
#include "betting/BetList.h"
#include "core/text/Utf8.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "prediction/test_batch_fixture.h"
#include "prediction/windows/MatrixWindows.h"
#include "prediction/windows/frmNinki.h"
#include "prediction/windows/frmYosou.h"
#include "pat/sample/PatSample.h"
#include "racecard/windows/frmDen.h"

namespace sv {
namespace {

using test::MeetingFixture;
using test::steppedOdds;

// A sink over a real bet list: adds in order, stops at the first refusal.
struct ListSink : BetSink {
  BetList list;
  int calls = 0;
  int addBets(const std::vector<BetRequest>& bets) override {
    ++calls;
    int added = 0;
    for (const BetRequest& b : bets) {
      if (list.addKaime(b.venue, b.race, b.betType, b.number1, b.number2, b.odds, b.other) != BetList::AddResult::Added)
        break;
      ++added;
    }
    return added;
  }
};

// A meeting of three 12-runner races; race 2 has PAT win and pair files.
struct Meeting {
  // One folder per test and process: tests run side by side.
  MeetingFixture f{std::string("den_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                       std::to_string(::getpid()),
                   3, 12};
  std::vector<std::optional<double>> odds = steppedOdds(12, {12});
  ListSink sink;

  Meeting() {
    f.writeRaceCardFiles();
    const tavDen1 den = f.den1(2);
    f.put("odds", "Zo-" + den.PatFile(), f.winFile(2, odds, 14, 25));
    f.put("odds", "Uo-" + den.PatFile(), f.pairFile(2, odds, 14, 25));
    MessageService::instance().reset();
  }
  ~Meeting() { MessageService::instance().reset(); }
};

// The row of the view that shows horse h.
int viewRowOf(const frmDen& w, int horse) {
  for (int v = 1; v < w.grid().rows(); ++v)
    if (leadingNumber(w.grid().cells().text(w.grid().modelRow(v), 1)) == horse) return v;
  return -1;
}

const std::string& cellOfHorse(const frmDen& w, int horse, int column) {
  return w.grid().cells().text(w.grid().modelRow(viewRowOf(w, horse)), column);
}

TEST(RaceCardWindow, StepsWithinItsOwnMeetingAndWraps) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 1));
  w.show();
  EXPECT_EQ(w.grid().rows(), 13);
  EXPECT_EQ(w.statusPanel(0)->text().toStdString(), m.f.meeting->racecourseName + "1R");
  int visible = 0;
  for (QAction* a : w.raceMenu()->actions()) visible += a->isVisible();
  EXPECT_EQ(visible, 3);

  w.stepRace(-1);
  EXPECT_EQ(w.race().raceIndex, 3);
  EXPECT_EQ(w.statusPanel(0)->text().toStdString(), m.f.meeting->racecourseName + "3R");
  w.stepRace(+1);
  EXPECT_EQ(w.race().raceIndex, 1);
  w.raceMenu()->actions()[1]->trigger();
  EXPECT_EQ(w.race().raceIndex, 2);
  // The menu checks the race shown, and only it; choosing it again keeps the check.
  const auto checked = [&] {
    std::vector<int> on;
    for (int i = 0; i < w.raceMenu()->actions().size(); ++i)
      if (w.raceMenu()->actions()[i]->isChecked()) on.push_back(i + 1);
    return on;
  };
  EXPECT_EQ(checked(), std::vector<int>{2});
  w.raceMenu()->actions()[1]->trigger();
  EXPECT_EQ(checked(), std::vector<int>{2});
  w.stepRace(+1);
  EXPECT_EQ(checked(), std::vector<int>{3});
}

// Another race opened elsewhere (a click in the main lists, a batch run)
// changes the shared state; the card keeps its race, its stepping and its bets.
TEST(RaceCardWindow, OwnsItsRace) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  RaceCard other;
  ErrorReport errors;
  ShowDen(m.f.state, other, m.f.key, 3, errors);
  m.f.state.MeetingKey = "東京20991231";
  m.f.state.RaceIndex = 3;
  m.f.state.CurTosu = 5;
  m.f.state.PatWakLoaded = false;

  w.pressCell(viewRowOf(w, 4), 10);
  ASSERT_EQ(w.addDenBets(), 1);
  const BetRow& bet = m.sink.list.row(0);
  EXPECT_EQ(bet.race, "2");
  EXPECT_EQ(bet.venue, m.f.meeting->racecourseName);
  EXPECT_EQ(trim(bet.odds), "3.0");  // PAT win odds of horse 4
  w.openOdds(DenButton::UmaRen);
  auto* uma = dynamic_cast<frmUma*>(w.oddsWindow(DenButton::UmaRen));
  ASSERT_NE(uma, nullptr);
  EXPECT_EQ(uma->odds().tosu(), 12);
  EXPECT_TRUE(uma->odds().wakLoaded);
  w.stepRace(+1);
  EXPECT_EQ(w.race().raceIndex, 3);
  EXPECT_EQ(w.race().meetingKey, m.f.key);
}

TEST(RaceCardWindow, SortThenRefillKeepsEveryHorseOnItsRow) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.pressCell(0, 13);  // 指数: highest first
  double previous = 1e9;
  for (int v = 1; v <= 12; ++v) {
    const double x = leadingNumber(w.grid().cells().text(w.grid().modelRow(v), 13));
    EXPECT_LE(x, previous);
    previous = x;
  }
  w.pressCell(0, 12);  // 人気: lowest first
  EXPECT_EQ(trim(w.grid().cells().text(w.grid().modelRow(1), 12)), "1");
  w.pressCell(viewRowOf(w, 5), 10);
  w.pressCell(viewRowOf(w, 7), 1);

  // Another day's odds file arrives: the card is read again.
  auto changed = m.odds;
  std::reverse(changed.begin(), changed.end() - 1);
  m.f.put("odds", "Zo-" + m.f.den1(2).PatFile(), m.f.winFile(2, changed, 15, 0));
  w.refresh();
  pWak wak;
  wak.readRecord(m.f.winFile(2, changed, 15, 0));
  for (int h = 1; h <= 12; ++h) EXPECT_EQ(cellOfHorse(w, h, 10), trim(wak.Tan(h)) == "ﾄﾘｹｼ" ? "ﾄﾘｹｼ" : wak.Tan(h)) << h;
  EXPECT_EQ(trim(w.grid().cells().text(w.grid().modelRow(1), 12)), "1");  // still sorted by popularity
  EXPECT_EQ(w.grid().mark(w.grid().modelRow(viewRowOf(w, 5)), 10), kMarkCyan);
  EXPECT_EQ(w.grid().mark(w.grid().modelRow(viewRowOf(w, 7)), 1), kMarkYellow);
  EXPECT_EQ(w.statusPanel(2)->text(), "取得 15:00");
}

TEST(RaceCardWindow, MarkedOddsBecomeWinAndPlaceBets) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.show();
  // With a real mouse: press the win cells of horses 1 and 2, the place cell of 3.
  QTableView* v = w.view();
  for (const auto& [horse, column] : {std::pair{1, 10}, {2, 10}, {3, 11}}) {
    const QModelIndex index = v->model()->index(viewRowOf(w, horse) - 1, column);
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(index).center());
  }
  w.pressCell(viewRowOf(w, 6), 6);  // a light green attribute mark is no bet
  EXPECT_EQ(w.addDenBets(), 3);
  ASSERT_EQ(m.sink.list.size(), 3);
  EXPECT_EQ(m.sink.list.row(0).betType + m.sink.list.row(0).axis, "単勝1");
  EXPECT_EQ(m.sink.list.row(1).betType + m.sink.list.row(1).axis, "単勝2");
  EXPECT_EQ(m.sink.list.row(2).betType + m.sink.list.row(2).axis, "複勝3");
  EXPECT_EQ(m.sink.list.row(2).odds, cellOfHorse(w, 3, 11));
  EXPECT_EQ(m.sink.list.row(0).other, m.f.den1(2).Caption());
  EXPECT_EQ(m.sink.list.countedBets(), 3);
  EXPECT_TRUE(w.grid().markedByColumn({10, 11}).empty());
  EXPECT_EQ(w.grid().mark(w.grid().modelRow(viewRowOf(w, 6)), 6), kMarkGreen);
  // Nothing marked: nothing added, the totals are still brought up to date.
  const int calls = m.sink.calls;
  EXPECT_EQ(w.addDenBets(), 0);
  EXPECT_EQ(m.sink.calls, calls + 1);
}

// When the list is full the refused bets keep their marks, in every window.
TEST(RaceCardWindow, RefusedBetsKeepTheirMarks) {
  Meeting m;
  for (int i = 0; i < kBetListLimit - 1; ++i) m.sink.list.addKaime("東京", "1", "単勝", "1", "", "2.0", "");
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  for (int h : {1, 2, 3}) w.pressCell(viewRowOf(w, h), 10);
  EXPECT_EQ(w.addDenBets(), 1);
  EXPECT_EQ(w.grid().markedByColumn({10}).size(), 2u);

  // The list is full now: the odds window's mark stays too.
  w.openOdds(DenButton::UmaRen);
  auto* uma = dynamic_cast<frmUma*>(w.oddsWindow(DenButton::UmaRen));
  ASSERT_NE(uma, nullptr);
  uma->pressCell(2, 1);
  EXPECT_EQ(uma->addBets(), 0);
  EXPECT_EQ(uma->grid().markedByColumn({1}).size(), 1u);
}

TEST(RaceCardWindow, OddsWindowsAddPairBets) {
  Meeting m;
  m.f.state.Setting.UmaOdds = 0;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.openOdds(DenButton::UmaRen);
  auto* uma = dynamic_cast<frmUma*>(w.oddsWindow(DenButton::UmaRen));
  ASSERT_NE(uma, nullptr);
  EXPECT_TRUE(uma->isVisible());
  EXPECT_EQ(uma->grid().rows(), 13);
  uma->pressCell(0, 0);  // a header press sorts, never marks
  uma->pressCell(3, 5);  // horse 5 against horse 3
  uma->pressCell(1, 0);  // column 0 is never marked
  EXPECT_EQ(uma->addBets(), 1);
  const BetRow& bet = m.sink.list.row(0);
  EXPECT_EQ(bet.betType, "馬連");
  EXPECT_EQ(bet.axis + "-" + bet.partner, "3-5");
  EXPECT_EQ(bet.odds, uma->odds().uma.UmaOdds(UmaPairIndex(3, 5, 12)));
  EXPECT_TRUE(uma->grid().markedByColumn({5}).empty());

  // A new order refills and clears every mark; the choice is shared with the wide window.
  uma->pressCell(4, 6);
  uma->selectOrder(2);
  EXPECT_EQ(m.f.state.Setting.UmaOdds, 2);
  std::vector<int> all;
  for (int c = 1; c <= 12; ++c) all.push_back(c);
  EXPECT_TRUE(uma->grid().markedByColumn(all).empty());
  w.openOdds(DenButton::Wide);
  auto* wide = dynamic_cast<frmWide*>(w.oddsWindow(DenButton::Wide));
  ASSERT_NE(wide, nullptr);
  EXPECT_TRUE(wide->orderButtons()->button(2)->isChecked());

  // The popularity window: an axis row keeps no odds of the previous axis.
  w.openAxis(2);
  frmNinki* ninki = w.ninkiWindow();
  ASSERT_NE(ninki, nullptr);
  EXPECT_EQ(ninki->axis(), 2);
  ninki->pressCell(3, 2);  // pair 2-3 quinella
  ninki->winBox()->setChecked(true);
  ninki->stepAxis(AxisStep::Next);
  EXPECT_EQ(ninki->axis(), 3);
  EXPECT_TRUE(ninki->grid().markedByColumn({1, 2, 3, 4}).empty());
  EXPECT_EQ(trim(ninki->grid().cells().text(3, 2)), "");  // the new axis row
  ninki->pressCell(2, 2);
  const int before = m.sink.list.size();
  EXPECT_EQ(ninki->addBets(), 2);  // the pair and the win bet on the axis
  EXPECT_EQ(m.sink.list.row(before).betType, "馬連");
  EXPECT_EQ(m.sink.list.row(before + 1).betType + m.sink.list.row(before + 1).axis, "単勝3");
  EXPECT_FALSE(ninki->winBox()->isChecked());
  // The popularity table turns the win and place boxes off.
  ninki->winBox()->setChecked(true);
  w.openPopular();
  EXPECT_FALSE(ninki->winBox()->isEnabled());
  EXPECT_FALSE(ninki->winBox()->isChecked());
}

TEST(RaceCardWindow, BoxAndAxisFromTheCard) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.pressCell(0, 12);  // sorted by popularity
  w.pressCell(viewRowOf(w, 9), 1);
  w.openBox();
  EXPECT_EQ(MessageService::instance().lastText(), "馬番を２以上指定してください");
  EXPECT_TRUE(w.grid().markedByColumn({1}).empty());  // marks are consumed anyway
  w.pressCell(viewRowOf(w, 9), 1);
  w.pressCell(viewRowOf(w, 2), 1);
  w.openBox();
  ASSERT_NE(w.ninkiWindow(), nullptr);
  EXPECT_EQ(w.ninkiWindow()->grid().rows(), 2);
  EXPECT_EQ(trim(w.ninkiWindow()->grid().cells().text(1, 5)), "2- 9");

  // A double-click after column 10 opens the axis of the row's horse.
  w.doubleClickCell(1, 5);
  EXPECT_EQ(w.ninkiWindow()->kind(), NinkiKind::Box);
  w.doubleClickCell(1, 12);
  EXPECT_EQ(w.ninkiWindow()->kind(), NinkiKind::Axis);
  EXPECT_EQ(w.ninkiWindow()->axis(), static_cast<int>(leadingNumber(w.grid().cells().text(w.grid().modelRow(1), 1))));
}

TEST(RaceCardWindow, RaceWithoutOddsShowsNoOldOdds) {
  Meeting m;
  // TAV odds for race 1 only; race 3 has neither TAV nor PAT odds.
  const std::string ods = test::crlf(demo::oddsLine(*m.f.meeting, m.f.race(1)));
  writeFileAtomic(m.f.root / "den" / (m.f.key + ".ods"), ods);
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 1));
  EXPECT_FALSE(trim(cellOfHorse(w, 1, 10)).empty());
  w.openPopular();
  ASSERT_NE(w.ninkiWindow(), nullptr);
  w.showRace(m.f.key, 3);
  EXPECT_EQ(w.ninkiWindow(), nullptr);  // the previous race's windows closed
  for (int h = 1; h <= 12; ++h)
    for (int c : {10, 11, 12, 13}) EXPECT_EQ(cellOfHorse(w, h, c), "") << h << "/" << c;
  for (DenButton b : {DenButton::WakRen, DenButton::UmaRen, DenButton::Axis, DenButton::Popular})
    EXPECT_FALSE(w.button(b)->isEnabled());
  EXPECT_EQ(w.statusPanel(2)->text(), "");
}

TEST(RaceCardWindow, PredictionWindowIsClearedBetweenFills) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.openPrediction(1);
  frmYosou* y = w.predictionWindow();
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(y->windowTitle(), "本紙予想");
  EXPECT_EQ(y->grid().cells().text(1, 2), w.card().CurYosouHon.UmaRen(1));
  y->pressCell(1, 3);
  w.openPrediction(2);
  EXPECT_EQ(y, w.predictionWindow());
  EXPECT_EQ(y->windowTitle(), "馬の穴");
  EXPECT_TRUE(y->grid().markedByColumn({0, 1, 2, 3, 4, 5}).empty());
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(y->grid().cells().text(r, 2), w.card().CurYosouAna.UmaRen(r)) << r;
  y->pressCell(1, 3);
  EXPECT_EQ(y->addBets(), 1);
  EXPECT_EQ(m.sink.list.row(0).betType, "馬連");
}

// The horse detail receives the horse number of the pressed row, whatever the order.
TEST(RaceCardWindow, ResultCommandsWaitForTheirWindowsAndCarryTheHorse) {
  Meeting m;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  EXPECT_FALSE(w.button(DenButton::News)->isEnabled());
  EXPECT_EQ(w.button(DenButton::News)->toolTip(), "この機能はまだ使用できません");
  QSignalSpy detail(&w, &frmDen::horseDetailRequested);
  QObject::connect(&w, &frmDen::newsRequested, &w, [] {});
  w.updateResultCommands();
  EXPECT_TRUE(w.button(DenButton::News)->isEnabled());
  EXPECT_TRUE(w.horseDetailAction()->isEnabled());
  w.pressCell(0, 5);  // by name
  const int horse = static_cast<int>(leadingNumber(w.grid().cells().text(w.grid().modelRow(1), 1)));
  ASSERT_NE(horse, 1);
  w.pressCell(1, 5);
  w.horseDetailAction()->trigger();
  ASSERT_EQ(detail.count(), 1);
  EXPECT_EQ(detail.at(0).at(1).toInt(), horse);
  EXPECT_EQ(detail.at(0).at(0).value<RaceRef>().raceIndex, 2);
}

TEST(RaceCardWindow, PrintsTheHeaderAndGridToPdf) {
  Meeting m;
  svtest::TempFolder folder("print");
  const std::string pdf = (folder.path() / "card.pdf").string();
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.show();
  w.setPrintDialog([&](QWidget*, QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    return true;
  });
  w.print();
  ASSERT_TRUE(std::filesystem::exists(pdf));
  const std::string txt = (folder.path() / "card.txt").string();
  const std::string command = "pdftotext -enc UTF-8 '" + pdf + "' '" + txt + "'";
  ASSERT_EQ(std::system(command.c_str()), 0) << "pdftotext (poppler-utils) is needed";
  const std::string text = svtest::readAll(txt);
  const tavDen1 den = m.f.den1(2);
  EXPECT_NE(text.find(trim(den.RaceName())), std::string::npos) << text;
  EXPECT_NE(text.find(den.Baba()), std::string::npos) << text;
  EXPECT_NE(text.find("2R"), std::string::npos) << text;
  // A cancelled dialog prints nothing.
  std::filesystem::remove(pdf);
  w.setPrintDialog([](QWidget*, QPrinter&) { return false; });
  w.print();
  EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST(RaceCardWindow, ClosingStoresThePositionAndClosesItsWindows) {
  Meeting m;
  m.f.state.Setting.frmDenTop = 300;
  m.f.state.Setting.frmDenLeft = 600;
  frmDen w(m.f.state, &m.sink);
  ASSERT_TRUE(w.showRace(m.f.key, 2));
  w.show();
  w.openOdds(DenButton::WakRen);
  ASSERT_NE(w.oddsWindow(DenButton::WakRen), nullptr);
  w.move(twips(1440), twips(720));
  w.close();
  EXPECT_EQ(w.oddsWindow(DenButton::WakRen), nullptr);
  EXPECT_NEAR(m.f.state.Setting.frmDenLeft, 1440, 20);
  EXPECT_NEAR(m.f.state.Setting.frmDenTop, 720, 20);
}

}  // namespace
}  // namespace sv

namespace sv {
namespace {

// Pictures of the race card with marks, the 馬連 window and the prediction
// window on an 18-runner demo race with the demo's PAT files; written only
// when SORVANTA_SCREENSHOT_DIR names a folder.
TEST(Screenshots, RaceCard) {
  const QString folder = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
  if (folder.isEmpty()) GTEST_SKIP() << "SORVANTA_SCREENSHOT_DIR not set";
  MeetingFixture f("den_shots_" + std::to_string(::getpid()), 12, 18);
  f.writeRaceCardFiles();
  const std::string patFolder = demo::patOddsFolder(PatEdition::Pat98) + "/";
  for (const auto& file : demo::patSampleFiles(f.world.days[0], 11, PatEdition::Pat98))
    if (file.path.rfind(patFolder, 0) == 0) f.put("odds", file.path.substr(patFolder.size()), file.bytes);
  ListSink sink;
  frmDen w(f.state, &sink);
  ASSERT_TRUE(w.showRace(f.key, 11));
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  for (int h : {3, 8}) w.pressCell(viewRowOf(w, h), 1);
  for (int h : {3, 5}) w.pressCell(viewRowOf(w, h), 4);
  w.pressCell(viewRowOf(w, 8), 10);
  w.pressCell(viewRowOf(w, 3), 11);
  auto save = [&](QWidget* window, const char* name) {
    QApplication::processEvents();
    ASSERT_TRUE(window->grab().save(folder + "/" + name));
  };
  save(&w, "race-card.png");
  w.openOdds(DenButton::UmaRen);
  auto* uma = dynamic_cast<frmUma*>(w.oddsWindow(DenButton::UmaRen));
  ASSERT_NE(uma, nullptr);
  uma->pressCell(2, 1);
  uma->pressCell(4, 3);
  save(uma, "odds-umaren.png");
  w.openPrediction(1);
  w.predictionWindow()->pressCell(1, 3);
  save(w.predictionWindow(), "prediction.png");
  w.openAxis(3);
  save(w.ninkiWindow(), "odds-axis.png");
}

}  // namespace
}  // namespace sv
