#pragma once
// The race card window: the runners of one race with odds, marks and
// predictions, six toolbars that open the odds, prediction and result
// windows of that race, win/place bets from marked odds cells, and printing.
//
// The window owns its race: the meeting key, race index, field size and
// header copy taken when it was filled. Its stepping, its child windows and
// its bets use that copy, so a click in the main window's lists changes
// nothing here. Rows are addressed by the horse number in column 1, so a
// sorted card keeps every horse's cells and marks on its own row.
#include <QMainWindow>
#include <QPointer>
#include <array>
#include <map>
#include <optional>

#include "core/AppState.h"
#include "core/BetSink.h"
#include "prediction/tables/MarkedGrid.h"
#include "prediction/windows/GridView.h"
#include "prediction/windows/PrintGrid.h"
#include "racecard/builder/RaceCard.h"
#include "tavdata/RaceRef.h"

class QAction;
class QLabel;
class QMenu;
class QTableView;

namespace sv {

class frmNinki;
class frmYosou;

class frmDen : public QMainWindow {
  Q_OBJECT
 public:
  frmDen(AppState& state, BetSink* sink, QWidget* parent = nullptr);
  ~frmDen() override;

  // Fills the card with race `raceIndex` (1-based) of a meeting. False, and
  // the card unchanged, when the meeting's horse or entry file is missing.
  bool showRace(const std::string& meetingKey, int raceIndex);
  // Reads the shown race again (PAT files may have changed), keeping the
  // user's order and marks on their horses.
  void refresh();
  // 前のレース / 次のレース: within the card's own meeting, wrapping.
  void stepRace(int delta);

  const RaceRef& race() const { return race_; }
  const RaceCard& card() const { return card_; }
  const MarkedGrid& grid() const { return grid_; }
  QTableView* view() const { return view_; }
  QLabel* statusPanel(int i) const { return panels_.at(static_cast<std::size_t>(i)); }
  QAction* button(DenButton b) const { return buttons_[static_cast<std::size_t>(b)]; }
  QMenu* raceMenu() const { return raceMenu_; }
  QAction* printAction() const { return print_; }
  QAction* horseDetailAction() const { return horseDetail_; }
  int selectedHorse() const { return selUma_; }
  // The horse number in column 1 of each row, in the order shown.
  std::vector<int> horsesInOrder() const;

  // A press on the grid as the user makes it: view row 0 is the header.
  void pressCell(int viewRow, int column, Qt::MouseButton button = Qt::LeftButton);
  void doubleClickCell(int viewRow, int column);

  // Toolbar and menu commands.
  void openOdds(DenButton which);  // 枠連 / 馬連 / ﾜｲﾄﾞ
  void openAxis(int axis);
  void openBox();
  void openPopular();
  void openPrediction(int kind);  // 1 本紙, 2 馬の穴
  int addDenBets();
  void print();
  void setPrintDialog(PrintDialogFn dialog) { printDialog_ = std::move(dialog); }

  // The windows the card opened (null once closed).
  QMainWindow* oddsWindow(DenButton which) const;
  frmNinki* ninkiWindow() const;
  frmYosou* predictionWindow() const;

  // Enables the result, news and horse-detail commands once the application
  // connected their signals.
  void updateResultCommands();

 signals:
  void resultsRequested(const sv::RaceRef& race);
  void newsRequested(const sv::RaceRef& race);
  void horseDetailRequested(const sv::RaceRef& race, int horse);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildMenus();
  void buildToolbars();
  void buildStatusBar();
  void fill(RaceCard card, const std::string& meetingKey, int raceIndex, bool keepView);
  void updateButtons();
  // The 発走 menu checks the race the card shows.
  void checkShownRace();
  void closeChildren();
  QAction* addButton(QToolBar* bar, DenButton b);
  RaceOddsSources sources() const;
  // The popularity window, opened when it is not.
  frmNinki* popularityWindow();
  template <typename W>
  W* track(W* window);

  AppState& state_;
  BetSink* sink_;
  RaceCard card_;
  RaceRef race_;
  MarkedGrid grid_;
  CellGridModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  std::vector<QLabel*> panels_;
  std::array<QAction*, kDenButtonCount> buttons_{};
  QMenu* detailMenu_ = nullptr;
  QMenu* raceMenu_ = nullptr;
  std::vector<QAction*> raceItems_;
  QAction* print_ = nullptr;
  QAction* horseDetail_ = nullptr;
  std::optional<std::pair<int, bool>> sort_;  // column, descending
  int selUma_ = 0;
  PrintDialogFn printDialog_;
  std::map<DenButton, QPointer<QMainWindow>> odds_;
  QPointer<frmNinki> ninki_;
  QPointer<frmYosou> yosou_;
  std::vector<QPointer<QWidget>> children_;
};

}  // namespace sv
