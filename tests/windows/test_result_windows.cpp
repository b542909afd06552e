// The results, horse detail and news windows, the batch window and the bet
// history window on a generated race day.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <fstream>
#include <regex>

#include "DemoProfile.h"
#include "app/Application.h"
#include "app/windows/frmMain.h"
#include "betting/ProfitLossSeries.h"
#include "betting/windows/ProfitLossChart.h"
#include "betting/windows/frmBet.h"
#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "core/windows/MessageService.h"
#include "core/windows/frmHelp.h"
#include "platform/SecretStore.h"
#include "prediction/windows/frmNinki.h"
#include "prediction/windows/frmZen.h"
#include "racecard/windows/frmDen.h"
#include "results/records/TavSei1.h"
#include "results/records/TavUma.h"
#include "results/windows/frmInfo.h"
#include "results/windows/frmNews.h"
#include "results/windows/frmSei.h"
#include "tavdata/DenList.h"

namespace fs = std::filesystem;

namespace {

svtest::DemoProfile& demo() {
  static svtest::DemoProfile profile("racewin");
  return profile;
}

QString cellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* it = grid->item(row, column);
  return it ? it->text() : QString();
}

int rowsOf(const QTableWidget* grid, int column, const QString& text) {
  int n = 0;
  for (int r = 0; r < grid->rowCount(); ++r) n += cellText(grid, r, column) == text ? 1 : 0;
  return n;
}

// Writes a dead heat for first into race record k of a meeting's result
// header file: two win payouts and eight wide combinations.
void writeDeadHeat(const std::string& se1, int k) {
  std::string bytes = sv::readFileBytes(se1).value();
  const std::size_t at = static_cast<std::size_t>(k - 1) * sv::tavSei1::kRecordStride;
  auto put = [&](std::size_t offset, const std::string& text) { bytes.replace(at + offset, text.size(), text); };
  put(381, "03000240");
  put(389, "05000310");
  for (int i = 0; i < 8; ++i) {
    char slot[15];
    std::snprintf(slot, sizeof slot, "%02d%02d%07d%3d", i + 1, i + 9, 1000 + 10 * i, i + 1);
    put(517 + 14 * static_cast<std::size_t>(i), slot);
  }
  ASSERT_TRUE(sv::writeFileAtomic(se1, bytes).empty());
}

TEST(ResultWindows, DeadHeatShowsBothWinnersAndEveryWidePayout) {
  auto& d = demo();
  const std::string key = d.meetingKey(0);
  writeDeadHeat(d.state().Setting.Dir[2] + key + ".se1", 1);
  sv::RaceRef race = d.race(key, 1);
  d.state().CurTosu = 3;  // the open race card's field size: never the results window's business
  sv::frmSei w(race, d.state().Setting);
  EXPECT_EQ(rowsOf(w.payoutGrid(), 0, "単勝"), 2);
  EXPECT_EQ(rowsOf(w.payoutGrid(), 0, "ﾜｲﾄﾞ"), 8);
  EXPECT_EQ(w.runnerGrid()->rowCount(), w.view().fieldSize);
  EXPECT_EQ(cellText(w.runnerGrid(), 0, 10), "1");
  EXPECT_EQ(d.state().CurTosu, 3);
  EXPECT_EQ(w.statusPanel(0)->text().toStdString(), race.baba() + "1R");
  EXPECT_FALSE(w.windowTitle().isEmpty());
  EXPECT_EQ(w.commentaryBox()->cursorPosition(), 0);  // a long commentary shows its start
}

TEST(ResultWindows, ARaceWithoutAResultSaysSoInsteadOfShowingRaceOne) {
  auto& d = demo();
  sv::RaceRef race = d.race(d.meetingKey(0), 1);
  race.raceNo = 13;  // no such race in the result file
  sv::frmSei w(race, d.state().Setting);
  EXPECT_EQ(w.commentaryBox()->text(), QString::fromUtf8(sv::kNoResultYet));
  EXPECT_EQ(w.runnerGrid()->rowCount(), 0);
  EXPECT_EQ(w.payoutGrid()->rowCount(), 0);
}

TEST(ResultWindows, WindowsThatOnlyShowCloseOnEscape) {
  auto& d = demo();
  const sv::RaceRef race = d.race(d.meetingKey(0), 11);
  sv::frmSei results(race, d.state().Setting);
  sv::frmInfo horse(race, 3, d.state().Setting);
  sv::frmNews news(race, d.state().Setting);
  sv::frmBet history(d.state(), d.folder());
  sv::frmHelp help;
  for (QWidget* w : std::initializer_list<QWidget*>{&results, &horse, &news, &history, &help}) {
    SCOPED_TRACE(w->objectName().toStdString());
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    // Pressed on whichever control has the focus: it passes Escape on to the window.
    QWidget* target = w->focusWidget() ? w->focusWidget() : w;
    QTest::keyClick(target, Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_TRUE(w->isVisible());
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
  }
}

std::string horseName(const std::string& denFolder, const sv::RaceRef& race, int horse) {
  const std::vector<int> cum = sv::RunnerCumOfFile(denFolder + race.meetingKey + ".de1");
  auto uma = sv::tavUma::read(denFolder + race.meetingKey + ".uma", cum.at(race.raceIndex - 1) + horse);
  // The caption is the name itself, without the blanks that pad its field.
  return uma ? sv::toFullWidth(sv::trimRight(uma->Bamei())) : std::string();
}

TEST(ResultWindows, HorseDetailShowsTheGivenHorseAndWrapsWithinTheRace) {
  auto& d = demo();
  const std::string den = d.state().Setting.Dir[1];
  const sv::RaceRef race = d.race(d.meetingKey(0), 2);
  ASSERT_GE(race.tosu, 5);
  sv::frmInfo w(race, 5, d.state().Setting);
  EXPECT_EQ(w.horse(), 5);
  EXPECT_EQ(w.windowTitle().toStdString(), horseName(den, race, 5));
  EXPECT_EQ(static_cast<int>(w.runnerItems().size()), race.tosu);  // this race's runners only
  // Every runner's stable, jockey, breeder, birthplace, sire and dam read in full.
  w.show();
  for (int horse = 1; horse <= race.tosu; ++horse) {
    w.showHorse(horse);
    QApplication::processEvents();
    for (int i = 0; i < 6; ++i) {
      const QLabel* panel = w.statusPanel(i);
      EXPECT_LE(panel->fontMetrics().horizontalAdvance(panel->text()), panel->contentsRect().width())
          << horse << " " << panel->text().toStdString();
    }
  }
  w.showHorse(5);

  w.showHorse(1);
  w.back();
  EXPECT_EQ(w.horse(), race.tosu);
  EXPECT_EQ(w.windowTitle().toStdString(), horseName(den, race, race.tosu));
  w.next();
  EXPECT_EQ(w.horse(), 1);

  // A number left from a bigger race stays inside this one.
  sv::frmInfo big(race, 18 + 5, d.state().Setting);
  EXPECT_EQ(big.horse(), race.tosu);
}

TEST(ResultWindows, NewsRowsRunOverTheRaceOwnField) {
  auto& d = demo();
  const sv::RaceRef race = d.race(d.meetingKey(0), 3);
  sv::frmNews w(race, d.state().Setting);
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8(sv::kNewsCaption));
  EXPECT_EQ(w.grid()->rowCount(), race.tosu);
  EXPECT_EQ(w.statusPanel(2)->text(), QString::fromUtf8("TAVｵｯｽﾞ"));
  EXPECT_TRUE(w.grid()->horizontalHeaderItem(5)->text().startsWith("全成績\n"));
  // Every line of a runner's pedigree block and of the titles has room.
  const QTableWidget* g = w.grid();
  for (int r = 0; r < g->rowCount(); ++r) {
    const QTableWidgetItem* block = g->item(r, 2);
    const int lines = static_cast<int>(block->text().count('\n')) + 1;
    EXPECT_GE(g->rowHeight(r), lines * QFontMetrics(block->font()).lineSpacing()) << "row " << r + 1;
  }
  const int titleLines = static_cast<int>(g->horizontalHeaderItem(5)->text().count('\n')) + 1;
  EXPECT_GE(g->horizontalHeader()->height(), titleLines * g->horizontalHeader()->fontMetrics().lineSpacing());
}

// What the command line prints of a cell: blank runs dropped at either end and beside "-".
QString readable(const QString& cell) {
  QString out;
  for (int i = 0; i < cell.size(); ++i) {
    if (cell[i] != ' ') {
      out += cell[i];
      continue;
    }
    int end = i;
    while (end < cell.size() && cell[end] == ' ') ++end;
    if (end == cell.size()) break;
    if (!out.isEmpty() && !out.endsWith('-') && cell[end] != '-') out += ' ';
    i = end - 1;
  }
  return out;
}

class RecordingSink : public sv::BetSink {
 public:
  explicit RecordingSink(int room) : room_(room) {}
  int addBets(const std::vector<sv::BetRequest>& bets) override {
    int added = 0;
    for (const auto& b : bets) {
      if (static_cast<int>(taken.size()) >= room_) break;
      taken.push_back(b);
      ++added;
    }
    return added;
  }
  std::vector<sv::BetRequest> taken;

 private:
  int room_;
};

TEST(BatchWindow, ScoresTheSameRowsAsTheCommandLine) {
  auto& d = demo();
  const std::string key = d.meetingKey(1);
  sv::AppState& state = d.state();
  state.CurTosu = 7;
  state.PatWakLoaded = true;
  state.TavOddsLoaded = false;
  RecordingSink sink(2);
  sv::frmZen w(state, d.folder(), &sink);
  w.run(key, sv::BatchKind::Hon);
  // The open race card's race is untouched by the batch.
  EXPECT_EQ(state.CurTosu, 7);
  EXPECT_TRUE(state.PatWakLoaded);
  EXPECT_FALSE(state.TavOddsLoaded);

  QProcess cli;
  cli.start(SORVANTA_CLI, {"score", "--profile", QString::fromStdString(d.folder()), QString::fromStdString(key)});
  ASSERT_TRUE(cli.waitForFinished(60000));
  const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split('\n');
  const QTableWidget* g = w.grid();
  ASSERT_GT(g->rowCount(), 0);
  ASSERT_GE(lines.size(), g->rowCount() + 1);
  QStringList header;
  for (int c = 0; c < g->columnCount(); ++c) header << g->horizontalHeaderItem(c)->text();
  EXPECT_EQ(header.join('\t'), lines[0]);
  for (int r = 0; r < g->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < g->columnCount(); ++c) cells << readable(cellText(g, r, c));
    EXPECT_EQ(cells.join('\t'), lines[r + 1]) << "row " << r + 1;
  }
  for (int i = 1; i <= 6; ++i)
    EXPECT_EQ("panel" + QString::number(i) + ": " + w.statusPanel(i)->text(), lines[g->rowCount() + i])
        << "panel " << i;
  // At its starting size the window shows every race of the meeting.
  w.show();
  QApplication::processEvents();
  const int last = g->rowCount() - 1;
  EXPECT_LE(g->rowViewportPosition(last) + g->rowHeight(last), g->viewport()->height())
      << g->rowCount() << " races";

  // Marks of the first race: the race number marks its pairs; the list takes two.
  w.pressCell(1, 1, false);
  const int marked = static_cast<int>(sv::batchBets(w.view().rec, w.view().score.grid, w.marks()).size());
  ASSERT_GT(marked, 2);
  EXPECT_EQ(w.addBets(), 2);
  EXPECT_EQ(static_cast<int>(sv::batchBets(w.view().rec, w.view().score.grid, w.marks()).size()), marked - 2);
  for (const auto& b : sink.taken) {
    EXPECT_EQ(b.venue, w.view().rec.Baba);
    EXPECT_EQ(b.race, cellText(g, 0, 1).trimmed().toStdString());
  }
}

TEST(BatchWindow, CommaOutputIsReportedOnlyWhenWritten) {
  auto& d = demo();
  sv::frmZen w(d.state(), d.folder(), nullptr);
  w.run(d.meetingKey(0), sv::BatchKind::Ana);
  sv::MessageService::instance().reset();
  const sv::CsvWriteResult ok = w.exportCsv();
  ASSERT_TRUE(ok.ok()) << ok.error;
  EXPECT_TRUE(fs::is_regular_file(ok.path));
  EXPECT_TRUE(sv::MessageService::instance().lastText().endsWith(" 出力しました"));

  fs::remove(ok.path);
  fs::create_directories(ok.path);  // a folder where the file should go: the write fails
  sv::MessageService::instance().reset();
  const sv::CsvWriteResult failed = w.exportCsv();
  EXPECT_FALSE(failed.ok());
  ASSERT_EQ(sv::MessageService::instance().shown().size(), 1);
  EXPECT_TRUE(sv::MessageService::instance().lastText().startsWith("ERR "));
  fs::remove_all(ok.path);
}

// The "#,##0" figure after a label in a report line.
long long figureAfter(const std::string& text, const std::string& label) {
  const std::regex re(label + " *(-?[0-9,]+)円");
  std::smatch m;
  if (!std::regex_search(text, m, re)) return -999999;
  std::string digits = m[1];
  digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
  return std::stoll(digits);
}

TEST(BetHistoryWindow, DemoDayReconcilesAndTheChartShowsTheReportsFigures) {
  auto& d = demo();
  sv::MessageService::instance().reset();
  sv::frmBet w(d.state(), d.folder());
  QComboBox* dates = w.dateList();
  ASSERT_GE(dates->count(), 2);
  EXPECT_FALSE(w.saveAction()->isEnabled());
  const std::string day = d.dayText();
  int index = -1;
  for (int i = 1; i < dates->count(); ++i) {
    if (sv::parseBetDate(dates->itemText(i).toStdString()) == sv::parseBetDate(day)) index = i;
  }
  ASSERT_GT(index, 0);
  EXPECT_TRUE(w.reportBox()->placeholderText().contains("日付を選ぶ"));  // an empty box says what to do
  w.chooseDate(index);
  EXPECT_TRUE(w.saveAction()->isEnabled());
  const std::string text = w.report().text;
  EXPECT_EQ(w.reportBox()->toPlainText().toStdString() + "",
            QString::fromStdString(text).replace("\r\n", "\n").toStdString());

  // Each ticket's lines add up to its subtotal, the balance runs on from
  // ticket to ticket, subtotals add up to the purchase, and the net is
  // return minus purchase.
  long long subtotals = 0, lines = 0, previousBalance = -1;
  int tickets = 0;
  const std::regex stakeOfLine(" ([0-9,]+) ○");
  for (const std::string& line : sv::split(text, "\r\n")) {
    std::smatch m;
    if (std::regex_search(line, m, stakeOfLine)) {
      std::string digits = m[1];
      digits.erase(std::remove(digits.begin(), digits.end(), ','), digits.end());
      lines += std::stoll(digits);
    }
    if (line.rfind("小計", 0) != 0) continue;
    ++tickets;
    const long long subtotal = figureAfter(line, "小計");
    EXPECT_EQ(lines, subtotal) << line;
    const long long balance = figureAfter(line, "残高");
    if (previousBalance >= 0) {
      EXPECT_EQ(balance, previousBalance - subtotal + figureAfter(line, "払戻")) << line;
    }
    previousBalance = balance;
    subtotals += subtotal;
    lines = 0;
  }
  EXPECT_GE(tickets, 2);
  EXPECT_EQ(subtotals, figureAfter(text, "購入"));
  EXPECT_EQ(figureAfter(text, "回収") - figureAfter(text, "購入"), figureAfter(text, "収支"));
  EXPECT_EQ(w.report().stakes, figureAfter(text, "購入"));

  // The chart: the day's bars and the running balance are the report's figures.
  const sv::ProfitLossSeries& series = w.chart()->series();
  ASSERT_FALSE(series.days.empty());
  const auto& last = series.days.back();
  EXPECT_EQ(last.stake, w.report().stakes);
  EXPECT_EQ(last.paid, w.report().paid);
  const int n = static_cast<int>(series.days.size());
  ASSERT_NE(w.chart()->stakeBars(), nullptr) << "the chart module was not loaded";
  ASSERT_EQ(w.chart()->stakeBars()->count(), n);
  EXPECT_EQ(w.chart()->stakeBars()->at(n - 1), static_cast<double>(w.report().stakes));
  EXPECT_EQ(w.chart()->returnBars()->at(n - 1), static_cast<double>(w.report().paid));
  EXPECT_EQ(w.chart()->balanceLine()->at(n - 1).y(), static_cast<double>(last.balance));
  EXPECT_EQ(w.chart()->hitRateBars()->count(), static_cast<int>(series.rates.size()));

  // Saving: written under the computed date; an existing report is replaced only when the user agrees.
  ASSERT_TRUE(w.saveReport());
  const std::string path = *sv::betTextPath(d.folder(), day);
  EXPECT_EQ(sv::readFileBytes(path).value_or(""), sv::utf8ToCp932(text + "\r\n"));
  ASSERT_TRUE(sv::writeFileAtomic(path, "older").empty());
  sv::MessageService::instance().queueAnswer(sv::MsgAnswer::No);
  EXPECT_FALSE(w.saveReport());
  EXPECT_EQ(sv::readFileBytes(path).value_or(""), "older");

  // 更新 leaves nothing to save until a date is computed again.
  w.refreshDates();
  EXPECT_FALSE(w.saveAction()->isEnabled());
  EXPECT_FALSE(w.saveReport());
}

}  // namespace

namespace {

// The main window's 一括予想 and bet-history commands open these windows, and
// the batch window's bets reach the bet list.
// Options of an application on the demo profile, its keyring kept in memory.
sv::Application::Options demoOptions(svtest::DemoProfile& d, sv::MemorySecretStore& secrets) {
  sv::Application::Options options;
  options.profileFolder = d.folder();
  options.secrets = &secrets;
  return options;
}

// A fresh profile stores no place for the main window, the race card, 馬連 and 成績配当.
void forgetPlaces(sv::Settings& s) {
  s.frmMainTop = s.frmMainLeft = s.frmDenTop = s.frmDenLeft = 0;
  s.frmUmaTop = s.frmUmaLeft = s.frmSeiTop = s.frmSeiLeft = 0;
}

// Shows the main window, opens the race card of the first meeting's race 11
// and its 馬連 window; the race card, or null when none opened.
sv::frmDen* openCardAndItsQuinella(sv::Application& app, svtest::DemoProfile& d) {
  app.mainWindow().show();
  emit app.mainWindow().raceCardRequested(d.race(d.meetingKey(0), 11));
  sv::frmDen* den = app.raceCard();
  if (den) den->button(sv::DenButton::UmaRen)->trigger();
  return den;
}

TEST(RaceDayWiring, MainWindowCommandsOpenTheBatchAndBetHistoryWindows) {
  auto& d = demo();
  sv::MemorySecretStore secrets;
  sv::Application app(d.state(), demoOptions(d, secrets));
  emit app.mainWindow().batchRequested(d.meetingKey(0), 1);
  sv::frmZen* batch = app.batchWindow();
  ASSERT_NE(batch, nullptr);
  EXPECT_EQ(batch->windowTitle(), QString::fromUtf8("馬の穴"));
  ASSERT_GT(batch->grid()->rowCount(), 0);
  batch->pressCell(1, 2, false);  // the first race's axis horse to win
  EXPECT_EQ(batch->addBets(), 1);
  EXPECT_EQ(app.betList().size(), 1);

  emit app.mainWindow().betHistoryRequested();
  ASSERT_NE(app.betHistoryWindow(), nullptr);
  EXPECT_GE(app.betHistoryWindow()->dateList()->count(), 2);

  // The race card's 成績配当, 仔馬ブック and 前５走 open windows of the card's race.
  const sv::RaceRef race = d.race(d.meetingKey(0), 1);
  emit app.mainWindow().raceCardRequested(race);
  sv::frmDen* den = app.raceCard();
  ASSERT_NE(den, nullptr);
  EXPECT_TRUE(den->button(sv::DenButton::Results)->isEnabled());
  EXPECT_TRUE(den->button(sv::DenButton::News)->isEnabled());
  den->button(sv::DenButton::Results)->trigger();
  den->button(sv::DenButton::News)->trigger();
  emit den->horseDetailRequested(den->race(), 3);
  // Asked again: the open windows come to the front; the horse detail moves to the horse.
  den->button(sv::DenButton::Results)->trigger();
  den->button(sv::DenButton::News)->trigger();
  emit den->horseDetailRequested(den->race(), 2);
  int sei = 0, news = 0, info = 0;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    if (auto* w = qobject_cast<sv::frmSei*>(top)) sei += w->race().raceIndex == 1 ? 1 : 0;
    if (auto* w = qobject_cast<sv::frmNews*>(top)) {
      ++news;
      EXPECT_NE(w->statusPanel(2)->text(), "");  // the race card's odds
    }
    if (auto* w = qobject_cast<sv::frmInfo*>(top)) info += w->horse() == 2 ? 1 : 0;
  }
  EXPECT_EQ(sei, 1);
  EXPECT_EQ(news, 1);
  EXPECT_EQ(info, 1);
  emit app.mainWindow().closing();  // the ending sequence closes them all
  for (QWidget* top : QApplication::topLevelWidgets()) {
    EXPECT_FALSE(top->isVisible() && (qobject_cast<sv::frmSei*>(top) || qobject_cast<sv::frmInfo*>(top) ||
                                      qobject_cast<sv::frmNews*>(top)));
  }
  app.betHistoryWindow()->close();
}

// Windows without a stored place open over the window that opened them, on
// the screen, and one opened after another does not cover it exactly:
// main window → race card → 馬連 → 成績配当.
TEST(RaceDayWiring, WindowsWithoutAStoredPlaceOpenOverTheirOpenerAndCascade) {
  auto& d = demo();
  forgetPlaces(d.state().Setting);
  sv::MemorySecretStore secrets;
  sv::Application app(d.state(), demoOptions(d, secrets));
  sv::frmMain& main = app.mainWindow();
  sv::frmDen* den = openCardAndItsQuinella(app, d);
  ASSERT_NE(den, nullptr);
  QWidget* uma = den->oddsWindow(sv::DenButton::UmaRen);
  ASSERT_NE(uma, nullptr);
  den->button(sv::DenButton::Results)->trigger();
  sv::frmSei* sei = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<sv::frmSei*>(top); w && w->isVisible()) sei = w;
  ASSERT_NE(sei, nullptr);
  auto centre = [](const QWidget* w) { return w->frameGeometry().center(); };
  EXPECT_NEAR(centre(den).y(), centre(&main).y(), 2);
  EXPECT_NEAR(centre(uma).x(), centre(den).x(), 2);
  EXPECT_NEAR(centre(uma).y(), centre(den).y(), 2);
  // 成績配当 would sit on 馬連's centre: it goes a title bar down and right.
  const QPoint shift = centre(sei) - centre(uma);
  EXPECT_GE(shift.x(), 10);
  EXPECT_NEAR(shift.x(), shift.y(), 2);
  const QRect room = main.screen()->availableGeometry();
  for (const QWidget* w : std::initializer_list<const QWidget*>{&main, den, uma, sei}) {
    const QRect frame = w->frameGeometry();
    const bool onScreen = frame.width() > room.width() ? frame.left() == room.left() && room.top() <= frame.top()
                                                       : room.contains(frame);
    EXPECT_TRUE(onScreen) << w->objectName().toStdString();
  }
  emit main.closing();
}

// 前５走 after sorting the race card shows the horse of the pressed row, not
// the horse whose number is the row's position.
TEST(RaceDayWiring, HorseDetailAfterSortingTheRaceCardShowsThePressedHorse) {
  auto& d = demo();
  sv::MemorySecretStore secrets;
  sv::Application app(d.state(), demoOptions(d, secrets));
  const sv::RaceRef race = d.race(d.meetingKey(0), 11);
  emit app.mainWindow().raceCardRequested(race);
  sv::frmDen* den = app.raceCard();
  ASSERT_NE(den, nullptr);
  den->pressCell(0, 13);  // 指数, descending
  int viewRow = 0, horse = 0;
  for (int r = 1; r < den->grid().rows() && viewRow == 0; ++r) {
    const int h = std::stoi("0" + den->grid().cells().text(den->grid().modelRow(r), 1));
    if (h != r && h > 0) {
      viewRow = r;
      horse = h;
    }
  }
  ASSERT_GT(viewRow, 0) << "the sort left every horse in its place";
  den->pressCell(viewRow, 2);
  den->horseDetailAction()->trigger();
  sv::frmInfo* info = nullptr;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<sv::frmInfo*>(top); w && w->isVisible()) info = w;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->horse(), horse);
  EXPECT_EQ(info->windowTitle().toStdString(), horseName(d.state().Setting.Dir[1], race, horse));
  emit app.mainWindow().closing();
}

// Pictures of these windows on the demo day, written only when
// SORVANTA_SCREENSHOT_DIR names a folder (see test_screenshots.cpp).
TEST(Screenshots, RaceDayWindows) {
  if (qEnvironmentVariableIsEmpty("SORVANTA_SCREENSHOT_DIR"))
    GTEST_SKIP() << "SORVANTA_SCREENSHOT_DIR not set";
  const QString folder = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
  auto save = [&](QWidget* w, const char* name) {
    w->show();
    QApplication::processEvents();
    ASSERT_TRUE(w->grab().save(folder + "/" + name));
  };
  auto& d = demo();
  const std::string key = d.meetingKey(0);
  sv::frmSei sei(d.race(key, 11), d.state().Setting);
  save(&sei, "results.png");
  sv::frmInfo info(d.race(key, 11), 3, d.state().Setting);
  save(&info, "horse-detail-start.png");  // the starting size: the status panels must still read
  info.resize(1100, info.height());
  save(&info, "horse-detail.png");
  sv::frmNews news(d.race(key, 11), d.state().Setting);
  news.resize(1400, 800);
  save(&news, "news.png");
  RecordingSink sink(100);
  sv::frmZen zen(d.state(), d.folder(), &sink);
  zen.run(key, sv::BatchKind::Hon);
  zen.pressCell(2, 1, false);
  zen.pressCell(3, 2, false);
  zen.pressCell(3, 2, false);
  zen.resize(1400, 420);
  save(&zen, "batch.png");
  sv::frmBet bet(d.state(), d.folder());
  bet.chooseDate(1);
  bet.resize(1000, 760);
  save(&bet, "bet-history.png");
}

// Where windows open on a fresh profile: main window → race card → 馬連 →
// 成績配当, drawn as they lie on the screen (a title strip marks each frame).
TEST(Screenshots, FreshProfilePlacement) {
  if (qEnvironmentVariableIsEmpty("SORVANTA_SCREENSHOT_DIR"))
    GTEST_SKIP() << "SORVANTA_SCREENSHOT_DIR not set";
  auto& d = demo();
  forgetPlaces(d.state().Setting);
  sv::MemorySecretStore secrets;
  sv::Application app(d.state(), demoOptions(d, secrets));
  sv::frmMain& main = app.mainWindow();
  sv::frmDen* den = openCardAndItsQuinella(app, d);
  ASSERT_NE(den, nullptr);
  den->button(sv::DenButton::Results)->trigger();
  QApplication::processEvents();
  std::vector<QWidget*> order = {&main, den, den->oddsWindow(sv::DenButton::UmaRen)};
  for (QWidget* top : QApplication::topLevelWidgets())
    if (qobject_cast<sv::frmSei*>(top) && top->isVisible()) order.push_back(top);
  const QRect screen = main.screen()->geometry();
  QPixmap desk(screen.size());
  desk.fill(QColor(0x30, 0x50, 0x70));
  QPainter painter(&desk);
  const int strip = QFontMetrics(painter.font()).height() + 6;
  for (QWidget* w : order) {
    const QRect at = w->geometry().translated(-screen.topLeft());
    painter.fillRect(QRect(at.left(), at.top() - strip, at.width(), strip), QColor(0x20, 0x40, 0x90));
    painter.setPen(Qt::white);
    painter.drawText(QRect(at.left() + 4, at.top() - strip, at.width() - 8, strip), Qt::AlignVCenter,
                     w->windowTitle());
    painter.drawPixmap(at.topLeft(), w->grab());
    painter.setPen(Qt::black);
    painter.drawRect(at.adjusted(0, -strip, -1, -1));
  }
  painter.end();
  const QString folder = qEnvironmentVariable("SORVANTA_SCREENSHOT_DIR");
  ASSERT_TRUE(desk.save(folder + "/placement.png"));
  // On a real display (with its window manager's frames) the screen itself.
  if (QGuiApplication::platformName() != "offscreen") {
    QTest::qWait(800);
    ASSERT_TRUE(main.screen()->grabWindow(0).save(folder + "/placement-screen.png"));
  }
  // The race card's and the odds window's toolbars side by side: the same framed buttons.
  den->openPopular();
  ASSERT_TRUE(den->grab().save(folder + "/race-card-toolbar.png"));
  ASSERT_TRUE(order[2]->grab().save(folder + "/quinella-toolbar.png"));
  ASSERT_TRUE(den->ninkiWindow()->grab().save(folder + "/popular-toolbar.png"));
  emit main.closing();
}

}  // namespace
