/*
 * Builds the main window and routes its commands: the menus, pop-up menus and toolbar buttons
 * either emit a signal for whoever owns the program's work or forward to one of the two tabs, the
 * bet tab (index 0) and the TAV meetings tab (index 1). The window and both tabs share the same
 * AppState and BetList. Four status-bar panels show the open meeting, the version and the bet
 * totals. The constructor's build order matters: the initial state at its end uses actions and
 * tabs that the build steps create. Closing either stores the position and emits closing(), or,
 * through endAtOnce, skips both.
 */
#include "app/windows/frmMain.h"

#include <QApplication>

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include "betting/BetFile.h"
#include "betting/BetPlan.h"
#include "betting/Links.h"
#include "betting/windows/BetTab.h"
#include "core/Keypad.h"
#include "core/LinuxOptions.h"
#include "core/MainWindowRules.h"
#include "core/text/Utf8.h"
#include "core/windows/MessageService.h"
#include "core/windows/Resources.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"
#include "racecard/windows/MeetingsTab.h"

namespace sv {

namespace {

// Turns UTF-8 text from the state and the bet list into the QString the widgets take.
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

frmMain::frmMain(AppState& state, BetList& bets, QWidget* parent)
    : QMainWindow(parent), state_(state), bets_(bets) {
  setObjectName("frmMain");
  initWindowResources();
  setWindowTitle(q(state_.AppTitle));
  // The program's icon on every window it opens, not only on this one.
  QApplication::setWindowIcon(QIcon(":/icons/app.svg"));

  // Menus, then toolbars, then tabs: the initial state below needs the stake menu, the save and
  // new actions and both tabs, and onTabChanged touches all of them.
  buildMenus();
  buildToolbars();
  buildTabs();
  buildStatusBar();

  // Initial state: bet commands off until the bet tab is shown, the date box
  // on its first item, the default stake and the current year.
  actBetSave_->setEnabled(false);
  actBetNew_->setEnabled(false);
  stakeMenu_->menuAction()->setEnabled(false);
  const QDate today = QDate::currentDate();
  // The date items are kept so that meetingOpened can later find a meeting's date among them.
  dateItems_ = dateBoxItems({today.year(), today.month(), today.day()});
  for (const std::string& item : dateItems_) dateBox_->addItem(q(item));
  dateBox_->setCurrentIndex(0);
  // normalise yields nothing for text that is not a stake; the stake captions then keep what
  // buildMenus wrote.
  if (auto stake = StakeBox::normalise(stakeBox()->text().toStdString())) updateStakeCaptions(*stake);
  yearBox()->setText(QString::number(today.year()));
  tabs_->setCurrentIndex(1);
  // Calling the handler directly gives the commands the TAV tab's state whether or not
  // setCurrentIndex emitted a change.
  onTabChanged(1);
  placeWindow();
}

frmMain::~frmMain() = default;

void frmMain::placeWindow() {
  // The layout in twips is the starting size; the user may make it larger
  // (the lists grow) or a little smaller.
  const int chrome = menuBar()->sizeHint().height() + twips(615) + statusBar()->sizeHint().height();
  // Width is the larger of the 8745-twip layout and the minimum size hint. Height is menu bar +
  // 615-twip toolbar + status bar + the tab area of 60 + 3855 + 60 = 3975 twips, the last two 60s
  // matching the layout margins in buildTabs.
  resize(std::max(twips(8745), minimumSizeHint().width()), chrome + twips(60 + 3855 + 60));
  // The stored coordinates are the ones closeEvent writes.
  moveToStoredPosition(this, state_.Setting.frmMainTop, state_.Setting.frmMainLeft);
}

// Each action is a child of the window and carries an object name, so setPatCommandsEnabled can
// find it by name later; the lambda owns the callable.
QAction* frmMain::command(const QString& text, const QString& name, std::function<void()> run) {
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  return action;
}

void frmMain::buildMenus() {
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu("ﾌｧｲﾙ(&F)");
  file->addAction(command("解凍", "actUnpack", [this] { emit unpackRequested(); }));

  stakeMenu_ = bar->addMenu("投票額(&M)");
  stakeMenu_->setObjectName("mnuStake");
  // Indexes 5 and 8 become separators. Items 0–4 are the stake amounts, whose captions come from
  // updateStakeCaptions. Items 6, 7, 9 and 10 have fixed captions. Each item passes its own index
  // to runKaimeMenu, so the separator indexes never reach it.
  for (int i = 0; i <= 10; ++i) {
    if (i == 5 || i == 8) {
      stakeMenu_->addSeparator();
      continue;
    }
    static const char* const kFixed[] = {"", "", "", "", "", "", "行取消", "全取消", "", "選択", "解除"};
    QString caption = QString::fromUtf8(kFixed[i]);
    QAction* a = command(caption, QString("actStake%1").arg(i), [this, i] { runKaimeMenu(i); });
    stakeMenu_->addAction(a);
    // Only the five amount items go into stakeItems_, in index order, which runKaimeMenu relies
    // on.
    if (i < 5) stakeItems_.push_back(a);
  }
  updateStakeCaptions("");

  QMenu* options = bar->addMenu("ｵﾌﾟｼｮﾝ(&O)");
  options->setToolTipsVisible(true);
  options->addAction(command("PAT起動", "actPatStart", [this] { emit patStartRequested(0); }));
  options->addAction(command("PAT終了", "actPatQuit", [this] { emit patQuitRequested(); }));
  options->addSeparator();
  options->addAction(command("PAT投票要項取得", "actPatInfoFetch", [this] { emit patStartRequested(6); }));
  options->addSeparator();
  // PatType is read when the item is triggered, so a change in the settings applies without
  // rebuilding the menu.
  options->addAction(command("投票支援ソフト", "actSupport",
                             [this] { emit supportProgramRequested(state_.Setting.PatType); }));
  options->addAction(command("Varnox", "actVarnox", [this] { emit supportProgramRequested(2); }));

  QMenu* settings = bar->addMenu("設定(&S)");
  settings->addAction(command("初期設定", "actSettings", [this] { emit settingsRequested(); }));

  helpMenu_ = bar->addMenu("ﾍﾙﾌﾟ(&H)");
  helpMenu_->setToolTipsVisible(true);
  helpMenu_->addAction(command("目次", "actHelpContents", [this] { emit helpRequested(false); }));
  helpMenu_->addAction(command("ｷｰﾜｰﾄﾞ", "actHelpIndex", [this] { emit helpRequested(true); }));
  helpMenu_->addSeparator();
  const char* const linkNames[] = {"actLinkJra", "actLinkTav", "actLinkForum", "actLinkHome", "actLinkMail"};
  // linkNames has five names; the loop indexes it up to kOutsideLinkCount. A separator goes before
  // the fourth link.
  for (int i = 0; i < static_cast<int>(kOutsideLinkCount); ++i) {
    if (i == 3) helpMenu_->addSeparator();
    QAction* a = command(
        QString::fromUtf8(kOutsideLinks[static_cast<std::size_t>(i)].menuCaption.data(),
                          static_cast<int>(kOutsideLinks[static_cast<std::size_t>(i)].menuCaption.size())),
        linkNames[i], [this, i] { emit linkRequested(i); });
    helpMenu_->addAction(a);
    linkItems_.push_back(a);
    // Only safe after the push_back above: setLinkAvailable ignores an index that linkItems_ does
    // not yet hold.
    setLinkAvailable(i, linkAvailable(i));
  }
  helpMenu_->addSeparator();
  helpMenu_->addAction(command("ﾊﾞｰｼﾞｮﾝ", "actVersion", [this] { showVersion(); }));

  // 閉じる ends through endAtOnce, unlike the toolbar's 終了, which calls close() and so saves the
  // position and emits closing().
  bar->addAction(command("閉じる(&C)", "actClose", [this] { endAtOnce(); }));

  // Pop-up menus, not on the menu bar.
  meetingMenu_ = new QMenu("開催馬場(&K)", this);
  meetingMenu_->setObjectName("mnuMeeting");
  meetingMenu_->setToolTipsVisible(true);
  meetingMenu_->addAction(
      command("開催レース", "actMeetingRaces", [this] { meetingsTab_->openMeetingRaces(); }));
  meetingMenu_->addSeparator();
  QMenu* batch = meetingMenu_->addMenu("一括予想");
  batch->setToolTipsVisible(true);
  QMenu* zove = meetingMenu_->addMenu("ZOVE形式");
  zove->setToolTipsVisible(true);
  for (int kind = 0; kind < 2; ++kind) {
    const QString caption = kind == 0 ? "本紙" : "馬の穴";
    batch->addAction(command(caption, QString("actBatch%1").arg(kind), [this, kind] {
      // The meeting key is read when the item is triggered; with no meetings listed, nothing is
      // emitted.
      if (meetingsTab_->hasMeetings()) emit batchRequested(state_.MeetingKey, kind);
    }));
    zove->addAction(command(caption, QString("actZove%1").arg(kind), [this, kind] {
      if (meetingsTab_->hasMeetings()) emit zoveTextRequested(state_.MeetingKey, kind);
    }));
  }
  viewMenu_ = new QMenu("View(&V)", this);
  viewMenu_->setObjectName("mnuView");
  viewMenu_->setToolTipsVisible(true);
  viewMenu_->addAction(command("出馬表", "actRaceCard", [this] { openRaceCard(); }));
}

void frmMain::buildToolbars() {
  auto* outer = new QToolBar(this);
  outer->setObjectName("tbrOuter");
  outer->setMovable(false);
  outer->setFloatable(false);
  outer->setContextMenuPolicy(Qt::PreventContextMenu);
  outer->setFixedHeight(twips(615));
  addToolBar(Qt::TopToolBarArea, outer);

  auto* dateHolder = new QWidget(outer);
  dateBox_ = new QComboBox(dateHolder);
  dateBox_->setObjectName("cboDate");
  dateBox_->setEditable(false);
  // The holder keeps the box's slot at 1560 − 120 = 1440 twips. The box sits 60 twips in and is
  // centred in the 615-twip toolbar, raised 2 pixels.
  dateHolder->setFixedWidth(twips(1560 - 120));
  dateBox_->setGeometry(twips(120 - 60), (twips(615) - dateBox_->sizeHint().height()) / 2 - 2, twips(1335),
                        dateBox_->sizeHint().height());
  outer->addWidget(dateHolder);

  struct Button {
    const char* tip;
    const char* icon;
    const char* name;
    std::function<void()> run;
  };
  // Each group is its own toolbar inside a fixed-size holder. The width is the larger of its
  // buttons' size hint and its twip span; tbrFile, for example, spans 2760 − 1560 = 1200 twips.
  auto addGroup = [&](const char* name, int leftTwips, int rightTwips, std::vector<Button> buttons) {
    auto* tb = new QToolBar(outer);
    tb->setObjectName(name);
    tb->setIconSize(QSize(22, 22));
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setContextMenuPolicy(Qt::PreventContextMenu);
    for (Button& b : buttons) {
      QAction* a = command(QString::fromUtf8(b.tip), b.name, std::move(b.run));
      a->setIcon(QIcon(QString(":/icons/%1.svg").arg(b.icon)));
      a->setToolTip(QString::fromUtf8(b.tip));
      tb->addAction(a);
      // The save and new actions are picked out by name here; the constructor and onTabChanged
      // dereference them.
      if (QString(b.name) == "tbBetSave") actBetSave_ = a;
      if (QString(b.name) == "tbBetNew") actBetNew_ = a;
    }
    auto* holder = new QWidget(outer);
    tb->setParent(holder);
    tb->move(0, 0);
    tb->adjustSize();
    holder->setFixedSize(std::max(tb->sizeHint().width(), twips(rightTwips - leftTwips)),
                         tb->sizeHint().height());
    outer->addWidget(holder);
  };
  addGroup("tbrFile", 1560, 2760,
           {{"TAVデータ読込", "history", "tbBetHistory", [this] { emit betHistoryRequested(); }},
            {"BET保存", "save", "tbBetSave", [this] { saveBetFile(); }},
            {"BET新規", "new", "tbBetNew", [this] { newBets(); }}});
  addGroup("tbrPat", 2760, 3960,
           {{"PAT起動", "patstart", "tbPatStart", [this] { emit patStartRequested(0); }},
            {"投票支援ソフト", "support", "tbSupport",
             [this] { emit supportProgramRequested(state_.Setting.PatType); }},
            {"Varnox起動", "varnox", "tbVarnox", [this] { emit supportProgramRequested(2); }},
            {"vSender", "vsender", "tbVSender", [this] { emit supportProgramRequested(3); }}});
  addGroup("tbrData", 3960, 4800,
           {{"PATオッズ保存", "capture", "tbCapture", [this] { emit patCaptureRequested(); }},
            {"TAV解凍", "unpack", "tbUnpack", [this] { emit unpackRequested(); }}});
  addGroup("tbrHelp", 4800, 6000,
           {{"投票要項", "info", "tbPatInfo", [this] { showAccountSummary(); }},
            {"ヘルプ", "help", "tbHelp", [this] { emit helpRequested(false); }},
            {"終了", "exit", "tbExit", [this] { close(); }}});
}

void frmMain::buildTabs() {
  auto* central = new QWidget(this);
  central->setObjectName("central");
  setCentralWidget(central);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName("tabMain");
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(twips(120), twips(60), twips(60), twips(60));
  layout->addWidget(tabs_);

  // Tab order is fixed: the bet tab at 0, TAV at 1. onTabChanged, showBetTab, saveBetFile and
  // newBets use these indexes.
  betTab_ = new BetTab(bets_, state_.Setting);
  tabs_->addTab(betTab_, "買目");
  // A new bet brings the bet tab to the front; every change refreshes the totals.
  connect(betTab_, &BetTab::betsAdded, this, &frmMain::showBetTab);
  connect(betTab_, &BetTab::betsChanged, this, &frmMain::ShowBetTotal);
  connect(betTab_, &BetTab::stakeChanged, this,
          [this](const QString& stake) { updateStakeCaptions(stake.toStdString()); });
  connect(betTab_, &BetTab::betMenuRequested, this, [this](const QPoint& at) { stakeMenu_->exec(at); });
  // Routed through runKaimeMenu so the totals are rewritten after the rows go.
  connect(betTab_, &BetTab::deleteRowsRequested, this, [this] { runKaimeMenu(KaimeMenuDeleteRows); });

  meetingsTab_ = new MeetingsTab(state_);
  tabs_->addTab(meetingsTab_, "TAV");
  connect(meetingsTab_, &MeetingsTab::meetingOpened, this, &frmMain::meetingOpened);
  connect(meetingsTab_, &MeetingsTab::raceListReplacing, this, &frmMain::raceListReplacing);
  connect(meetingsTab_, &MeetingsTab::raceCardRequested, this, &frmMain::raceCardRequested);
  connect(meetingsTab_, &MeetingsTab::meetingMenuRequested, this,
          [this](const QPoint& at) { meetingMenu_->exec(at); });
  connect(meetingsTab_, &MeetingsTab::raceMenuRequested, this,
          [this](const QPoint& at) { viewMenu_->exec(at); });

  connect(tabs_, &QTabWidget::currentChanged, this, &frmMain::onTabChanged);
}

void frmMain::buildStatusBar() {
  QStatusBar* bar = statusBar();
  bar->setSizeGripEnabled(false);
  struct Panel {
    const char* text;
    int width;
    Qt::Alignment align;
    bool raised;
  };
  // version must outlive the panels array, which holds its c_str(); QLabel copies the text in the
  // loop.
  const std::string version = "ver " + state_.AppVersion;
  const Panel panels[] = {{"開催ファイル", 1200, Qt::AlignCenter, false},
                          {version.c_str(), 900, Qt::AlignCenter, true},
                          {"合計BET", 3000, Qt::AlignRight | Qt::AlignVCenter, false},
                          {"合計金額", 3000, Qt::AlignRight | Qt::AlignVCenter, false}};
  int n = 0;
  // panels_ keeps the labels in order: 0 the meeting key, 1 the version, 2 and 3 the bet totals,
  // as used by meetingOpened, ShowBetTotal and saveBetFile.
  for (const Panel& p : panels) {
    auto* label = new QLabel(QString::fromUtf8(p.text), bar);
    label->setObjectName(QString("panel%1").arg(++n));
    label->setAlignment(p.align);
    label->setFixedWidth(twips(p.width));
    label->setFrameStyle(QFrame::Panel | (p.raised ? QFrame::Raised : QFrame::Sunken));
    bar->addWidget(label);
    panels_.push_back(label);
  }
}

void frmMain::setPatCommandsEnabled(bool enabled) {
  for (const char* name : {"actPatStart", "actPatQuit", "actPatInfoFetch", "actSupport", "actVarnox", "tbPatStart",
                           "tbSupport", "tbVarnox", "tbVSender"}) {
    // A command can have both a menu action and a toolbar action; looking up by object name
    // reaches each one that carries that name.
    for (QAction* a : findChildren<QAction*>(QString::fromLatin1(name))) a->setEnabled(enabled);
  }
}

void frmMain::setLinkAvailable(int index, bool available) {
  // An index outside the links built so far is ignored.
  if (index < 0 || index >= static_cast<int>(linkItems_.size())) return;
  QAction* a = linkItems_[static_cast<std::size_t>(index)];
  a->setEnabled(available);
  // A disabled link's tooltip names the options file and the Link key with its index, for example
  // Link0= for the first page.
  a->setToolTip(
      available
          ? a->text()
          : QString("アドレスが設定されていません（初期設定の Linux タブ、%1 の Link%2=）")
                .arg(kLinuxOptionsFileName)
                .arg(index));
}

void frmMain::showStatus(const QString& text) {
  // A temporary message covers the panels for a few seconds, then they return.
  statusBar()->showMessage(text, 6000);
}

// --- parts of the tabs ---

QLineEdit* frmMain::stakeBox() const {
  return betTab_->stakeBox();
}
QLineEdit* frmMain::yearBox() const {
  return meetingsTab_->yearBox();
}
QTreeWidget* frmMain::meetingList() const {
  return meetingsTab_->meetingList();
}
QTreeWidget* frmMain::raceList() const {
  return meetingsTab_->raceList();
}
QTreeView* frmMain::betView() const {
  return betTab_->betView();
}
const std::string& frmMain::raceListMeetingKey() const {
  return meetingsTab_->raceListMeetingKey();
}

void frmMain::updateStakeCaptions(const std::string& text) {
  // Only as many items as both lists hold are rewritten.
  const auto captions = stakeMenuCaptions(text);
  for (std::size_t i = 0; i < stakeItems_.size() && i < captions.size(); ++i)
    stakeItems_[i]->setText(q(captions[i]));
}

void frmMain::keypadDigit(int digit) {
  betTab_->keypadDigit(digit);
}
void frmMain::keypadClear() {
  betTab_->keypadClear();
}
void frmMain::planStakes(PlanMode mode) {
  betTab_->planStakes(mode);
}

void frmMain::onTabChanged(int index) {
  // Only the bet tab enables the stake menu and the save and new commands.
  const bool bets = index == 0;
  stakeMenu_->menuAction()->setEnabled(bets);
  actBetSave_->setEnabled(bets);
  actBetNew_->setEnabled(bets);
}

void frmMain::showBetTab() {
  tabs_->setCurrentIndex(0);
}

void frmMain::ListMeetings(const QString& year) {
  meetingsTab_->ListMeetings(year);
}

void frmMain::ReloadDenList(const std::string& meetingKey) {
  meetingsTab_->ReloadDenList(meetingKey);
}

void frmMain::meetingOpened(const std::string& meetingKey, bool byDoubleClick) {
  // Only a double-click moves the date box, and only to a found index above 0. The first item, or
  // no match, leaves the box as it is.
  if (byDoubleClick) {
    const int index = dateBoxIndexOf(dateItems_, meetingKeyDate(meetingKey));
    if (index > 0) dateBox_->setCurrentIndex(index);
  }
  // The first panel shows the key however the meeting was opened.
  panels_[0]->setText(q(meetingKey));
}

void frmMain::openRaceCard() {
  meetingsTab_->openRaceCard();
}

void frmMain::yearUp() {
  meetingsTab_->yearUp();
}
void frmMain::yearDown() {
  meetingsTab_->yearDown();
}
void frmMain::reloadMeetings() {
  meetingsTab_->reloadMeetings();
}

// --- bets ---

void frmMain::runKaimeMenu(int index) {
  // A stake item writes its own caption, so the amount is always the one the
  // menu showed.
  if (index >= 0 && index < int(stakeItems_.size()))
    bets_.setAmountOfMarked(stakeItems_[static_cast<std::size_t>(index)]->text().toStdString());
  else
    bets_.kaimeMenu(index);
  // Every menu command, amount or not, ends with the totals rewritten.
  ShowBetTotal();
}

void frmMain::ShowBetTotal() {
  const std::string text = bets_.showBetTotal();
  // An empty list clears the amount panel instead of showing the list's text.
  panels_[3]->setText(bets_.empty() ? QString() : q(text));
}

void frmMain::saveBetFile() {
  const SaveBetFileResult result =
      sv::saveBetFile(bets_, state_.Setting.Dir[DirSlot::PatBet], dateBox_->currentText().toStdString());
  if (result.message) showBetMessage(this, *result.message);
  switch (result.status) {
    case SaveBetFileResult::Status::NoDate:
      // With no usable date, the focus goes to the date box so the user can pick one.
      dateBox_->setFocus();
      break;
    case SaveBetFileResult::Status::Saved:
      // After a save, the total panels return to their captions and the view moves to the TAV tab.
      panels_[2]->setText("合計BET");
      panels_[3]->setText("合計金額");
      beep();
      tabs_->setCurrentIndex(1);
      // The list is gone from sight: say where it went.
      showStatus("BETファイルを保存しました: " + q(result.fileName));
      break;
    case SaveBetFileResult::Status::EmptyList:
      showStatus("保存する買目がありません");
      break;
    // Other statuses show only the message, if any.
    default:
      break;
  }
}

void frmMain::newBets() {
  // Clears the list, brings the bet tab forward and rewrites the totals, in that order.
  bets_.clear();
  tabs_->setCurrentIndex(0);
  ShowBetTotal();
}

void frmMain::showAccountSummary() {
  const tPlan plan;
  // The summary is built from the PAT path in the state and shown as a bet message.
  showBetMessage(this, plan.Pat_Info(state_.PatPath));
}

void frmMain::showVersion() {
  showMessage(this, "ﾊﾞｰｼﾞｮﾝ " + q(state_.AppVersion), MsgIcon::None);
}

void frmMain::endAtOnce() {
  // Set before close() so that closeEvent accepts without storing the position or emitting
  // closing(); endRequested is emitted once the window has closed.
  endingAtOnce_ = true;
  close();
  emit endRequested();
}

void frmMain::closeEvent(QCloseEvent* event) {
  if (endingAtOnce_) {
    event->accept();
    return;
  }
  // Ending sequence: the position (only in the normal state) here, then the
  // settings file, the help viewer and PAT by whoever listens to closing().
  if (!isMinimized() && !isMaximized() && !isFullScreen()) {
    const QPoint at = pos();
    // Pixels are turned into twips, then into the stored form that placeWindow reads back at the
    // next start.
    state_.Setting.frmMainTop = storedWindowCoordinate(pixelsToTwips(at.y()));
    state_.Setting.frmMainLeft = storedWindowCoordinate(pixelsToTwips(at.x()));
  }
  // Listeners run before the event is accepted, so the settings can still be saved with the new
  // position.
  emit closing();
  event->accept();
}

}  // namespace sv
