/*
 * Shows one race card in a grid window with menus, six toolbars, six status panels and the child
 * windows it opens for pair odds, popularity, axis and box views, and predictions. showRace builds
 * a fresh RaceCard with ShowDen and swaps it in through fill only when ShowDen filled it, so a
 * race that cannot be read leaves the current display as it was. fill keeps marks and sort order
 * when the same race is reloaded; another race closes the children and starts clean. Clicks toggle
 * colour marks per column: Box consumes the yellow horse marks, and AddBets turns the cyan win and
 * place marks into bet requests for sink_. Child windows are tracked in children_ and closed on a
 * race change, on close and on destruction.
 */
#include "racecard/windows/frmDen.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMetaMethod>
#include <QStatusBar>
#include <QTableView>
#include <QToolBar>
#include <tuple>

#include "core/text/Utf8.h"
#include "core/windows/FramedButtons.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"
#include "prediction/windows/MatrixWindows.h"
#include "prediction/windows/frmNinki.h"
#include "prediction/windows/frmYosou.h"

namespace sv {

namespace {

// Tooltip for commands that cannot run: AddBets without a sink, and the result commands whose
// signals have no receiver.
constexpr const char* kNotConnected = "この機能はまだ使用できません";
// Grid columns used here: 1 holds the horse number, 10 win odds, 11 place odds, and 13 is the one
// column sorted descending.
constexpr int kHorseColumn = 1;
constexpr int kWinColumn = 10;
constexpr int kPlaceColumn = 11;
constexpr int kIndexColumn = 13;
// The race menu has this many fixed items; fill hides those past the meeting's race count, and
// races past the twelfth get no item.
constexpr int kRaceMenuItems = 12;

// The mark a press sets in a column; none for columns that are not marked.
std::optional<Rgb> markColour(int column) {
  if (column == kHorseColumn) return kMarkYellow;
  if (column >= 2 && column <= 9) return kMarkGreen;
  if (column == kWinColumn || column == kPlaceColumn) return kMarkCyan;
  return std::nullopt;
}

// Reads the horse number from the start of the horse column of a model row, so it stays right
// whatever the current sort order.
int horseOf(const MarkedGrid& grid, int modelRow) {
  return static_cast<int>(leadingNumber(grid.cells().text(modelRow, kHorseColumn)));
}

}  // namespace

frmDen::frmDen(AppState& state, BetSink* sink, QWidget* parent)
    : QMainWindow(parent), state_(state), sink_(sink) {
  setObjectName("frmDen");
  setWindowTitle(QStringLiteral("出馬表"));
  useGreyButtonPalette(this);

  // The view and model both read grid_; each press on a cell is routed to pressCell with the view
  // row.
  std::tie(view_, model_) =
      makeGridView(this, grid_, [this](int row, int column, Qt::MouseButton b) { pressCell(row, column, b); });
  setCentralWidget(view_);
  connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    doubleClickCell(CellGridModel::viewRow(index), index.column());
  });

  buildMenus();
  buildToolbars();
  buildStatusBar();
  // The initial grid comes from a default card, which is not shown, so updateButtons leaves only
  // Close enabled.
  grid_.fill(card_.grid);
  model_->refresh();
  applyColumnWidths(view_, grid_);
  fitViewToContents(view_);
  updateButtons();
  moveToStoredPosition(this, state_.Setting.frmDenTop, state_.Setting.frmDenLeft);
}

frmDen::~frmDen() {
  closeChildren();
  // The view and model read grid_, a member that goes before the child widgets.
  delete view_;
  delete model_;
}

void frmDen::buildMenus() {
  QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
  print_ = file->addAction(QStringLiteral("印刷"));
  connect(print_, &QAction::triggered, this, [this] { print(); });
  file->addSeparator();
  connect(file->addAction(QStringLiteral("閉じる")), &QAction::triggered, this, &QWidget::close);

  detailMenu_ = menuBar()->addMenu(QStringLiteral("詳細(&S)"));
  horseDetail_ = detailMenu_->addAction(QStringLiteral("前５走"));
  connect(horseDetail_, &QAction::triggered, this, [this] {
    if (selUma_ >= 1) emit horseDetailRequested(race_, selUma_);
  });

  raceMenu_ = menuBar()->addMenu(QStringLiteral("発走(&R)"));
  // The action group makes the items exclusive; all stay hidden until fill gives them race
  // numbers.
  auto* races = new QActionGroup(raceMenu_);  // one race at a time: radio marks
  for (int i = 1; i <= kRaceMenuItems; ++i) {
    QAction* item = raceMenu_->addAction(QString());
    races->addAction(item);
    item->setVisible(false);
    item->setCheckable(true);  // the race shown carries the check
    // The item's position is the race's record number, whatever its caption says.
    connect(item, &QAction::triggered, this, [this, i] {
      // Qt checks the triggered item at once, so checkShownRace puts the check back on the race
      // actually shown when showRace could not load the one picked.
      if (race_.valid()) showRace(race_.meetingKey, i);
      checkShownRace();
    });
    raceItems_.push_back(item);
  }
}

QAction* frmDen::addButton(QToolBar* bar, DenButton b) {
  QAction* a = bar->addAction(QString::fromUtf8(denButtonText(b)));
  a->setToolTip(QString::fromUtf8(denButtonText(b)));
  // Actions are stored by enum index, which updateButtons and button() use.
  buttons_[static_cast<std::size_t>(b)] = a;
  return a;
}

void frmDen::buildToolbars() {
  const std::vector<std::vector<DenButton>> bars = {
      {DenButton::PrevRace, DenButton::NextRace},
      {DenButton::WakRen, DenButton::UmaRen, DenButton::Wide},
      {DenButton::Axis, DenButton::Box, DenButton::Popular},
      {DenButton::Results, DenButton::News},
      {DenButton::YosouHon, DenButton::YosouAna},
      {DenButton::AddBets, DenButton::Close}};
  for (const auto& buttons : bars) {
    // Each toolbar is named after its first button.
    QToolBar* bar = addToolBar(QString::fromUtf8(denButtonText(buttons.front())));
    bar->setMovable(false);
    bar->setFloatable(false);
    for (DenButton b : buttons) addButton(bar, b);
  }
  frameToolBarButtons(this);
  connect(button(DenButton::PrevRace), &QAction::triggered, this, [this] { stepRace(-1); });
  connect(button(DenButton::NextRace), &QAction::triggered, this, [this] { stepRace(+1); });
  for (DenButton b : {DenButton::WakRen, DenButton::UmaRen, DenButton::Wide})
    connect(button(b), &QAction::triggered, this, [this, b] { openOdds(b); });
  // The Axis button opens the axis view for horse 1; a double-click on a row chooses another
  // horse.
  connect(button(DenButton::Axis), &QAction::triggered, this, [this] { openAxis(1); });
  connect(button(DenButton::Box), &QAction::triggered, this, [this] { openBox(); });
  connect(button(DenButton::Popular), &QAction::triggered, this, [this] { openPopular(); });
  connect(button(DenButton::Results), &QAction::triggered, this, [this] { emit resultsRequested(race_); });
  connect(button(DenButton::News), &QAction::triggered, this, [this] { emit newsRequested(race_); });
  connect(button(DenButton::YosouHon), &QAction::triggered, this, [this] { openPrediction(1); });
  connect(button(DenButton::YosouAna), &QAction::triggered, this, [this] { openPrediction(2); });
  connect(button(DenButton::AddBets), &QAction::triggered, this, [this] { addDenBets(); });
  connect(button(DenButton::Close), &QAction::triggered, this, &QWidget::close);
}

void frmDen::buildStatusBar() {
  // Panel widths in twips; the fourth and fifth panels are left-aligned, and the last stretches
  // over the remaining width.
  const int widths[] = {800, 1000, 1000, 2000, 2500, 3000};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(this);
    label->setAlignment(i == 3 || i == 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    label->setMinimumWidth(twips(widths[i]));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    statusBar()->addWidget(label, i == 5 ? 1 : 0);
    panels_.push_back(label);
  }
}

bool frmDen::showRace(const std::string& meetingKey, int raceIndex) {
  RaceCard next;
  ErrorReport errors;
  ShowDen(state_, next, meetingKey, raceIndex, errors);
  // Only a card ShowDen filled replaces the current one; otherwise grid, panels and race_ stay as
  // they were.
  if (next.shown) {
    // Reloading the race already shown keeps marks, sort and child windows.
    const bool same = race_.valid() && race_.meetingKey == meetingKey && race_.raceIndex == raceIndex;
    fill(std::move(next), meetingKey, raceIndex, same);
  }
  if (!errors.empty())
    showMessage(this, QString::fromStdString(errors.message("出馬表 ERR ")), MsgIcon::Warning);
  // True only when the requested race is now displayed. Example: race 3 shown, race 5 cannot be
  // read, so fill is skipped and this returns false because race_ still names race 3.
  return card_.shown && race_.meetingKey == meetingKey && race_.raceIndex == raceIndex;
}

// Reloads the same race, so marks and sort order survive.
void frmDen::refresh() {
  if (race_.valid()) showRace(race_.meetingKey, race_.raceIndex);
}

void frmDen::fill(RaceCard card, const std::string& meetingKey, int raceIndex, bool keepView) {
  // Marks of the same race stay on their horses; another race starts clean
  // and the windows of the previous race close.
  std::map<int, std::vector<std::pair<int, Rgb>>> marks;
  // Marks are saved by horse number, not row, so they land on the right horse even when the new
  // grid is sorted differently.
  if (keepView) {
    for (int r = 1; r < grid_.rows(); ++r)
      for (int c = 0; c < grid_.columns(); ++c)
        if (auto m = grid_.mark(r, c)) marks[horseOf(grid_, r)].push_back({c, *m});
  } else {
    // A different race: its child windows, sort and selected horse belong to the old race.
    closeChildren();
    sort_.reset();
    selUma_ = 0;
  }
  card_ = std::move(card);
  race_ = raceRefOf(card_, meetingKey, raceIndex);
  grid_.fill(card_.grid);
  // The saved sort is reapplied before marks are restored, so restoration looks up horses in the
  // final row order.
  if (sort_) grid_.sortBy(sort_->first, sort_->second);
  for (int r = 1; r < grid_.rows(); ++r) {
    auto it = marks.find(horseOf(grid_, r));
    if (it == marks.end()) continue;
    // A mark is restored only where the new cell still has text, for example not on odds that have
    // since become blank.
    for (const auto& [c, colour] : it->second)
      if (!trim(grid_.cells().text(r, c)).empty()) grid_.setMark(r, c, colour);
  }
  model_->refresh();
  applyColumnWidths(view_, grid_);
  fitViewToContents(view_);
  // Panel label i shows card panel i + 1, since element 0 of the card's panels is unused.
  for (std::size_t i = 0; i < panels_.size(); ++i) panels_[i]->setText(QString::fromStdString(card_.panels[i + 1]));
  for (int i = 0; i < kRaceMenuItems; ++i) {
    const bool has = i < static_cast<int>(card_.raceNumbers.size());
    raceItems_[static_cast<std::size_t>(i)]->setVisible(has);
    raceItems_[static_cast<std::size_t>(i)]->setText(has ? QString::fromStdString(card_.raceNumbers[static_cast<std::size_t>(i)])
                                                         : QString());
  }
  checkShownRace();
  updateButtons();
  // Resized after the view has been fitted, so the window follows the new field size.
  resize(sizeHint());
}

void frmDen::checkShownRace() {
  for (std::size_t i = 0; i < raceItems_.size(); ++i)
    raceItems_[i]->setChecked(race_.valid() && static_cast<int>(i) + 1 == race_.raceIndex);
}

void frmDen::updateButtons() {
  for (int i = 0; i < kDenButtonCount; ++i) {
    const auto b = static_cast<DenButton>(i);
    // Without a shown card only Close stays enabled; otherwise each button follows the card's
    // model.
    buttons_[static_cast<std::size_t>(i)]->setEnabled(card_.shown ? card_.enabled(b) : b == DenButton::Close);
  }
  // With no sink, AddBets is disabled even when the card enables it.
  if (!sink_) {
    button(DenButton::AddBets)->setEnabled(false);
    button(DenButton::AddBets)->setToolTip(QString::fromUtf8(kNotConnected));
  }
  print_->setEnabled(card_.shown);
  // Runs last because it overrides the Results and News states set above.
  updateResultCommands();
}

// Commands whose signals have no receiver are disabled and get the kNotConnected tooltip. Results
// also needs the card's own flag; News and the horse detail only need a shown card.
void frmDen::updateResultCommands() {
  auto connected = [this](auto signal) { return isSignalConnected(QMetaMethod::fromSignal(signal)); };
  const struct {
    QAction* action;
    bool connected;
    bool usable;
    const char* text;
  } commands[] = {
      {button(DenButton::Results), connected(&frmDen::resultsRequested), card_.enabled(DenButton::Results),
       denButtonText(DenButton::Results)},
      {button(DenButton::News), connected(&frmDen::newsRequested), true, denButtonText(DenButton::News)},
      {horseDetail_, connected(&frmDen::horseDetailRequested), true, "前５走"},
  };
  for (const auto& c : commands) {
    c.action->setEnabled(card_.shown && c.connected && c.usable);
    c.action->setToolTip(c.connected ? QString::fromUtf8(c.text) : QString::fromUtf8(kNotConnected));
  }
}

void frmDen::stepRace(int delta) {
  const int races = static_cast<int>(card_.raceNumbers.size());
  if (!race_.valid() || races < 1) return;
  int next = race_.raceIndex + delta;
  // Stepping wraps round: with 12 races, +1 from race 12 gives race 1, and -1 from race 1 gives
  // race 12.
  if (next < 1) next = races;
  if (next > races) next = 1;
  showRace(race_.meetingKey, next);
}

// Horse numbers in view order, so the popularity window lists horses in the card's current sort
// order.
std::vector<int> frmDen::horsesInOrder() const {
  std::vector<int> out;
  for (int v = 1; v < grid_.rows(); ++v) out.push_back(horseOf(grid_, grid_.modelRow(v)));
  return out;
}

void frmDen::pressCell(int viewRow, int column, Qt::MouseButton mouse) {
  // The header row sorts: it needs at least two runners (three rows with the header), the index
  // column sorts descending and every other column ascending, and the choice is kept in sort_ for
  // fill.
  if (viewRow == 0) {
    if (grid_.rows() < 3) return;
    const bool descending = column == kIndexColumn;
    sort_ = std::make_pair(column, descending);
    grid_.sortBy(column, descending);
    model_->refresh();
    return;
  }
  const int row = grid_.modelRow(viewRow);
  // Presses on blank cells do nothing, including the right-button menu.
  if (row < 1 || trim(grid_.cells().text(row, column)).empty()) return;
  // The horse number of the row, not its position: the card may be sorted.
  selUma_ = horseOf(grid_, row);
  if (mouse == Qt::RightButton) {
    // A right-click only selects the horse and offers the detail menu; it never toggles a mark.
    detailMenu_->popup(QCursor::pos());
    return;
  }
  // Only the horse number, columns 2 to 9, and the win and place columns take marks.
  if (auto colour = markColour(column)) {
    grid_.toggle(viewRow, column, *colour);
    model_->refresh();
  }
}

void frmDen::doubleClickCell(int viewRow, int column) {
  // Only columns after the win odds react, so double-clicks on the horse and win columns leave
  // just the single-click mark.
  if (grid_.rows() < 2 || viewRow < 1 || column <= kWinColumn) return;
  const int horse = horseOf(grid_, grid_.modelRow(viewRow));
  if (horse >= 1) openAxis(horse);
}

RaceOddsSources frmDen::sources() const {
  return oddsSourcesOf(card_, race_, state_.Setting.PatType);
}

// Children are kept as guarded pointers, so closeChildren skips windows that have already been
// deleted.
template <typename W>
W* frmDen::track(W* window) {
  children_.emplace_back(window);
  return window;
}

void frmDen::openOdds(DenButton which) {
  if (!card_.shown) return;
  // One window per pair kind, reused while it exists; once it is deleted, the guarded slot reads
  // null and a new one is made.
  QPointer<QMainWindow>& slot = odds_[which];
  if (!slot) {
    Settings& s = state_.Setting;
    if (which == DenButton::WakRen)
      slot = track(new frmWak(sources(), s, sink_, this));
    else if (which == DenButton::UmaRen)
      slot = track(new frmUma(sources(), s, sink_, this));
    else
      slot = track(new frmWide(sources(), s, sink_, this));
    // Parented to the card but shown as a separate top-level window.
    slot->setWindowFlag(Qt::Window);
  }
  slot->show();
  slot->raise();
}

QMainWindow* frmDen::oddsWindow(DenButton which) const {
  auto it = odds_.find(which);
  return it == odds_.end() ? nullptr : it->second.data();
}

frmNinki* frmDen::ninkiWindow() const {
  return ninki_;
}

frmYosou* frmDen::predictionWindow() const {
  return yosou_;
}

namespace {
// Creates the window only while the guarded slot is empty and makes it top-level, as openOdds does
// for the odds windows.
template <typename W>
W* ensureWindow(QPointer<W>& slot, const std::function<W*()>& make) {
  if (!slot) {
    slot = make();
    slot->setWindowFlag(Qt::Window);
  }
  return slot;
}
}  // namespace

// The popularity window is shared by Axis, Box and Popular; its horse order is taken once, when it
// is created.
frmNinki* frmDen::popularityWindow() {
  return ensureWindow<frmNinki>(ninki_, [this] {
    return track(new frmNinki(sources(), horsesInOrder(), state_.Setting, sink_, this));
  });
}

void frmDen::openAxis(int axis) {
  if (!card_.shown) return;
  frmNinki* w = popularityWindow();
  w->showAxis(axis);
  w->show();
  w->raise();
}

void frmDen::openBox() {
  if (!card_.shown) return;
  // The yellow horses in the card's order; every box request consumes the marks.
  std::vector<int> box;
  // The yellow marks are cleared as they are read, even when too few horses are marked, so a
  // failed box request needs the horses marked again.
  for (const MarkedCell& m : grid_.markedByColumn({kHorseColumn})) {
    box.push_back(horseOf(grid_, m.row));
    grid_.setMark(m.row, kHorseColumn, std::nullopt);
  }
  model_->refresh();
  if (box.size() < 2) {
    showMessage(this, QStringLiteral("馬番を２以上指定してください"), MsgIcon::Error);
    return;
  }
  frmNinki* w = popularityWindow();
  w->showBox(box);
  w->show();
  w->raise();
}

void frmDen::openPopular() {
  if (!card_.shown) return;
  frmNinki* w = popularityWindow();
  w->showPopular();
  w->show();
  w->raise();
}

void frmDen::openPrediction(int kind) {
  if (!card_.shown) return;
  frmYosou* w = ensureWindow<frmYosou>(yosou_, [this] { return track(new frmYosou(sources(), sink_, this)); });
  // Kind 1 shows the main prediction, any other kind the second one.
  w->showPrediction(kind == 1 ? predictedPairs(card_.CurYosouHon, "本紙予想")
                              : predictedPairs(card_.CurYosouAna, "馬の穴"));
  w->show();
  w->raise();
}

int frmDen::addDenBets() {
  // Returns the number of bets the sink accepted; 0 without a sink, without a shown card, or when
  // the race cannot be identified.
  if (!sink_ || !card_.shown) return 0;
  BetRequest base;
  if (!raceBetIdentity(race_, base)) {
    showMessage(this, QStringLiteral("レースが特定できないため買目を追加できません"), MsgIcon::Warning);
    return 0;
  }
  const std::vector<MarkedCell> cells = grid_.markedByColumn({kWinColumn, kPlaceColumn});
  std::vector<BetRequest> bets;
  for (const MarkedCell& m : cells) {
    BetRequest b = base;
    // Each win or place mark becomes one bet on the row's horse number at the odds text in that
    // cell.
    b.betType = m.column == kWinColumn ? "単勝" : "複勝";
    b.number1 = trim(grid_.cells().text(m.row, kHorseColumn));
    b.odds = grid_.cells().text(m.row, m.column);
    bets.push_back(std::move(b));
  }
  const int added = sink_->addBets(bets);
  // Marks are cleared for the first `added` cells in the order markedByColumn gave: three marked
  // and two accepted clears the first two and leaves the third.
  for (int i = 0; i < added && i < static_cast<int>(cells.size()); ++i)
    grid_.setMark(cells[static_cast<std::size_t>(i)].row, cells[static_cast<std::size_t>(i)].column, std::nullopt);
  model_->refresh();
  return added;
}

void frmDen::print() {
  if (!card_.shown) return;
  PrintGrid(this, view_, QString::fromStdString(printHeaderLine(race_)), PrintOrientation::Portrait, printDialog_);
}

// Closes the children still alive and forgets every slot, so the next request creates fresh
// windows.
void frmDen::closeChildren() {
  for (const QPointer<QWidget>& w : children_)
    if (w) w->close();
  children_.clear();
  odds_.clear();
  ninki_ = nullptr;
  yosou_ = nullptr;
}

void frmDen::closeEvent(QCloseEvent* event) {
  closeChildren();
  // The window's position is stored in the settings, where the constructor reads it on the next
  // opening.
  storeWindowPosition(this, state_.Setting.frmDenTop, state_.Setting.frmDenLeft);
  event->accept();
}

}  // namespace sv
