/*
 * Main window with a menu bar, a row of toolbar groups, two tabs and four status panels. The bets
 * tab holds the bet list, a stake keypad and two planning buttons, and the TAV tab holds the
 * meeting and race lists with a year stepper. State is shared through state_: clicking a meeting
 * sets MeetingKey, double-clicking it loads its races through Den_List, and opening a race passes
 * the key and RaceIndex to the showDen command. Commands come from options_.commands, and an
 * action whose handler is empty is disabled. Closing the window normally stores its position and
 * the settings, while endAtOnce closes it without doing so.
 */
#include "core/windows/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QUrl>

#include "betting/BetFile.h"
#include "betting/BetPlan.h"
#include "betting/Links.h"
#include "core/Keypad.h"
#include "core/MainWindowRules.h"
#include "core/Settings.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "core/windows/BetListModel.h"
#include "core/windows/MessageService.h"
#include "core/windows/Resources.h"
#include "core/windows/Twips.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmSettei.h"
#include "pat/capture/ExtractSaved.h"
#include "platform/UrlOpener.h"
#include "prediction/batch/ZoveText.h"
#include "racecard/MeetingList.h"
#include "tavdata/DenList.h"
#include "tavdata/windows/frmLzh.h"

namespace sv {

namespace {

// QString::fromStdString reads the bytes as UTF-8.
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Maps bet message icons onto the message service's icons. None and any unlisted value give
// MsgIcon::None.
MsgIcon iconOf(BetMessage::Icon icon) {
  switch (icon) {
    case BetMessage::Icon::Information:
      return MsgIcon::Information;
    case BetMessage::Icon::Warning:
      return MsgIcon::Warning;
    case BetMessage::Icon::Error:
      return MsgIcon::Error;
    case BetMessage::Icon::None:
      break;
  }
  return MsgIcon::None;
}

void showBetMessage(QWidget* owner, const BetMessage& message) {
  showMessage(owner, q(message.text), iconOf(message.icon));
}

// Builds a flat, row-selecting list with one column per header. The widths are in twips and
// indexed per column, so widths and align need at least as many entries as there are headers. The
// custom context menu policy lets callers connect customContextMenuRequested to their own pop-ups.
QTreeWidget* reportList(QWidget* parent, const QStringList& headers, const std::vector<int>& widths,
                        const std::vector<Qt::Alignment>& align) {
  auto* list = new QTreeWidget(parent);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setColumnCount(headers.size());
  list->setHeaderLabels(headers);
  list->header()->setStretchLastSection(false);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QFont font = list->font();
  font.setPointSize(10);
  list->setFont(font);
  for (int c = 0; c < headers.size(); ++c) {
    list->setColumnWidth(c, twips(widths[static_cast<std::size_t>(c)]));
    list->headerItem()->setTextAlignment(c, align[static_cast<std::size_t>(c)]);
  }
  return list;
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Per-column alignments, used both for headers and for row cells, so their order must follow the
// header order.
const std::vector<Qt::Alignment> kMeetingAlign = {kLeft, kCentre};
const std::vector<Qt::Alignment> kRaceAlign = {kLeft, kCentre, kRight, kLeft, kCentre, kCentre};

}  // namespace

frmMain::frmMain(AppState& state, Options options, QWidget* parent)
    : QMainWindow(parent), state_(state), options_(std::move(options)) {
  setObjectName("frmMain");
  initWindowResources();
  setWindowTitle(q(state_.AppTitle));
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  setWindowIcon(QIcon(":/icons/app.svg"));
  // The model wraps betList_ and must exist before buildTabs attaches it to the view.
  betModel_ = std::make_unique<BetListModel>(betList_);

  // The order matters. buildMenus creates stakeMenu_ and stakeItems_, and buildToolbars creates
  // dateBox_ and the save and new actions. buildTabs then creates tabs_, stakeBox_ and yearBox_,
  // and every line below uses these.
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
  // The date box items are derived from today's date.
  dateItems_ = dateBoxItems({today.year(), today.month(), today.day()});
  for (const std::string& item : dateItems_) dateBox_->addItem(q(item));
  dateBox_->setCurrentIndex(0);
  // Setting the text runs stakeTextChanged, which needs stakeItems_ from buildMenus. No signal
  // fires when the text is unchanged, so the next line sets the default stake directly.
  stakeBox_->setText(q(state_.Setting.Money));
  betList_.setDefaultStake(trim(state_.Setting.Money));
  yearBox_->setText(QString::number(today.year()));
  // The window opens on the TAV tab, so the bet commands stay disabled.
  tabs_->setCurrentIndex(1);
  onTabChanged(1);
  // Runs last so that the fixed size reflects every widget built above.
  placeWindow();
}

frmMain::~frmMain() {
  // The help viewer is created without a parent, so Qt's parent ownership never deletes it; the
  // window deletes it here.
  if (help_) delete help_;
}

void frmMain::placeWindow() {
  // The saved position is in twips.
  move(twips(state_.Setting.frmMainLeft), twips(state_.Setting.frmMainTop));
  adjustSize();
  // Fixing the size to the size hint, together with MSWindowsFixedSizeDialogHint, keeps the window
  // from being resized.
  setFixedSize(sizeHint());
}

QAction* frmMain::command(const QString& text, const QString& name, bool available,
                          std::function<void()> run) {
  // Every action is owned by the window. An unavailable one drops its handler, is disabled, shows
  // kNotAvailableYet as its tooltip, and carries the "notAvailableYet" property so it can be found
  // by that property.
  auto* action = new QAction(text, this);
  action->setObjectName(name);
  if (available) {
    connect(action, &QAction::triggered, this, [run = std::move(run)] { run(); });
  } else {
    action->setEnabled(false);
    action->setToolTip(QString::fromUtf8(kNotAvailableYet));
    action->setProperty("notAvailableYet", true);
  }
  return action;
}

void frmMain::buildMenus() {
  const MainWindowCommands& c = options_.commands;
  QMenuBar* bar = menuBar();

  QMenu* file = bar->addMenu("ﾌｧｲﾙ(&F)");
  file->addAction(command("解凍", "actUnpack", true, [this] { openUnpack(); }));

  stakeMenu_ = bar->addMenu("投票額(&M)");
  stakeMenu_->setObjectName("mnuStake");
  // There are eleven slots, and 5 and 8 become separators. Slots 0–4 are amount items kept in
  // stakeItems_, whose captions come from updateStakeCaptions. Slots 6, 7, 9 and 10 have fixed
  // captions. Each action passes its slot number to runKaimeMenu.
  for (int i = 0; i <= 10; ++i) {
    if (i == 5 || i == 8) {
      stakeMenu_->addSeparator();
      continue;
    }
    static const char* const kFixed[] = {"", "", "", "", "", "", "行取消", "全取消", "", "選択", "解除"};
    QString caption = QString::fromUtf8(kFixed[i]);
    QAction* a = command(caption, QString("actStake%1").arg(i), true, [this, i] { runKaimeMenu(i); });
    stakeMenu_->addAction(a);
    if (i < 5) stakeItems_.push_back(a);
  }
  // Gives the amount items their captions before any stake is typed.
  updateStakeCaptions("");

  QMenu* options = bar->addMenu("ｵﾌﾟｼｮﾝ(&O)");
  options->setToolTipsVisible(true);
  options->addAction(
      command("PAT起動", "actPatStart", bool(c.patStart), [this] { options_.commands.patStart(this, 0); }));
  options->addAction(
      command("PAT終了", "actPatQuit", bool(c.patQuit), [this] { options_.commands.patQuit(this); }));
  options->addSeparator();
  // This entry shares the patStart handler with "PAT起動" and differs from it only in the number it
  // passes.
  options->addAction(command("PAT投票要項取得", "actPatInfoFetch", bool(c.patStart),
                             [this] { options_.commands.patStart(this, 6); }));
  options->addSeparator();
  // The support program entry passes the PAT type from the settings, while the Varnox entry passes
  // a fixed number.
  options->addAction(command("投票支援ソフト", "actSupport", bool(c.runSupportProgram),
                             [this] { options_.commands.runSupportProgram(this, state_.Setting.PatType); }));
  options->addAction(command("Varnox", "actVarnox", bool(c.runSupportProgram),
                             [this] { options_.commands.runSupportProgram(this, 2); }));

  QMenu* settings = bar->addMenu("設定(&S)");
  settings->addAction(command("初期設定", "actSettings", true, [this] { openSettings(); }));

  QMenu* help = bar->addMenu("ﾍﾙﾌﾟ(&H)");
  help->setToolTipsVisible(true);
  help->addAction(command("目次", "actHelpContents", true, [this] { showHelpContents(); }));
  help->addAction(command("ｷｰﾜｰﾄﾞ", "actHelpIndex", true, [this] { showHelpIndex(); }));
  help->addSeparator();
  // The link entries are enabled only when a URL set was given. Their index selects the entry that
  // OpenLink opens.
  const bool links = options_.urls != nullptr;
  help->addAction(command("JRA", "actLinkJra", links, [this] { openLink(0); }));
  help->addAction(command("TAV", "actLinkTav", links, [this] { openLink(1); }));
  help->addAction(command("TAV Nifty", "actLinkForum", links, [this] { openLink(2); }));
  help->addSeparator();
  help->addAction(command("HomePage", "actLinkHome", links, [this] { openLink(3); }));
  help->addAction(command("E-Mail", "actLinkMail", links, [this] { openLink(4); }));
  help->addSeparator();
  help->addAction(command("ﾊﾞｰｼﾞｮﾝ", "actVersion", true, [this] { showVersion(); }));

  // The close command goes through endAtOnce, so the closeEvent steps that store the position and
  // settings are skipped.
  bar->addAction(command("閉じる(&C)", "actClose", true, [this] { endAtOnce(); }));

  // Pop-up menus, not on the menu bar.
  meetingMenu_ = new QMenu("開催馬場(&K)", this);
  meetingMenu_->setObjectName("mnuMeeting");
  meetingMenu_->setToolTipsVisible(true);
  meetingMenu_->addAction(command("開催レース", "actMeetingRaces", true, [this] { openMeetingRaces(); }));
  meetingMenu_->addSeparator();
  QMenu* batch = meetingMenu_->addMenu("一括予想");
  batch->setToolTipsVisible(true);
  QMenu* zove = meetingMenu_->addMenu("ZOVE形式");
  zove->setToolTipsVisible(true);
  // Kinds 0 and 1 make the two entries of each submenu, and the same kind is passed on to the
  // batch view or to the ZOVE writer.
  for (int kind = 0; kind < 2; ++kind) {
    const QString caption = kind == 0 ? "本紙" : "馬の穴";
    batch->addAction(command(caption, QString("actBatch%1").arg(kind), bool(c.runBatchView), [this, kind] {
      // The batch view runs only while at least one meeting is listed, and it uses the last
      // clicked MeetingKey.
      if (meetingList_->topLevelItemCount() > 0)
        options_.commands.runBatchView(this, state_.MeetingKey, kind);
    }));
    zove->addAction(
        command(caption, QString("actZove%1").arg(kind), true, [this, kind] { writeZoveText(kind); }));
  }
  viewMenu_ = new QMenu("View(&V)", this);
  viewMenu_->setObjectName("mnuView");
  viewMenu_->setToolTipsVisible(true);
  viewMenu_->addAction(command("出馬表", "actRaceCard", bool(c.showDen), [this] { openRaceCard(); }));
}

void frmMain::buildToolbars() {
  const MainWindowCommands& c = options_.commands;
  auto* outer = new QToolBar(this);
  outer->setObjectName("tbrOuter");
  outer->setMovable(false);
  outer->setFloatable(false);
  outer->setContextMenuPolicy(Qt::PreventContextMenu);
  // The outer bar has a fixed height of 615 twips, and every group below is a widget added to it.
  outer->setFixedHeight(twips(615));
  addToolBar(Qt::TopToolBarArea, outer);

  auto* dateHolder = new QWidget(outer);
  dateBox_ = new QComboBox(dateHolder);
  dateBox_->setObjectName("cboDate");
  dateBox_->setEditable(false);
  dateHolder->setFixedWidth(twips(1560 - 120));
  // The combo is centred vertically within the 615-twip bar and then lifted by two pixels.
  dateBox_->setGeometry(twips(120 - 60), (twips(615) - dateBox_->sizeHint().height()) / 2 - 2, twips(1335),
                        dateBox_->sizeHint().height());
  outer->addWidget(dateHolder);

  struct Button {
    const char* tip;
    const char* icon;
    const char* name;
    bool available;
    std::function<void()> run;
  };
  // Puts a group of buttons into its own toolbar inside a holder widget. The holder's width comes
  // from a twip range in the outer bar, and it grows when the buttons need more room.
  auto addGroup = [&](const char* name, int leftTwips, int rightTwips, std::vector<Button> buttons) {
    auto* tb = new QToolBar(outer);
    tb->setObjectName(name);
    tb->setIconSize(QSize(22, 22));
    tb->setMovable(false);
    tb->setFloatable(false);
    tb->setContextMenuPolicy(Qt::PreventContextMenu);
    for (Button& b : buttons) {
      QAction* a = command(QString::fromUtf8(b.tip), b.name, b.available, std::move(b.run));
      a->setIcon(QIcon(QString(":/icons/%1.svg").arg(b.icon)));
      // An unavailable button shows its tip with the not-available text below it, which replaces
      // the tooltip set by command.
      a->setToolTip(b.available ? QString::fromUtf8(b.tip)
                                : QString::fromUtf8(b.tip) + "\n" + QString::fromUtf8(kNotAvailableYet));
      tb->addAction(a);
      // The save and new actions are found by their names. The constructor and onTabChanged use
      // them without a null check, so these names must stay.
      if (QString(b.name) == "tbBetSave") actBetSave_ = a;
      if (QString(b.name) == "tbBetNew") actBetNew_ = a;
    }
    auto* holder = new QWidget(outer);
    tb->setParent(holder);
    tb->move(0, 0);
    tb->adjustSize();
    // For tbrFile, 2760 − 1560 gives a holder at least 1200 twips wide, or as wide as the toolbar
    // if that is wider.
    holder->setFixedSize(std::max(tb->sizeHint().width(), twips(rightTwips - leftTwips)),
                         tb->sizeHint().height());
    outer->addWidget(holder);
  };
  addGroup("tbrFile", 1560, 2760,
           {{"TAVデータ読込", "history", "tbBetHistory", bool(c.showBetHistory),
             [this] { options_.commands.showBetHistory(this); }},
            {"BET保存", "save", "tbBetSave", true, [this] { saveBetFile(); }},
            {"BET新規", "new", "tbBetNew", true, [this] { newBets(); }}});
  addGroup("tbrPat", 2760, 3960,
           {{"PAT起動", "patstart", "tbPatStart", bool(c.patStart),
             [this] { options_.commands.patStart(this, 0); }},
            {"投票支援ソフト", "support", "tbSupport", bool(c.runSupportProgram),
             [this] { options_.commands.runSupportProgram(this, state_.Setting.PatType); }},
            {"Varnox起動", "varnox", "tbVarnox", bool(c.runSupportProgram),
             [this] { options_.commands.runSupportProgram(this, 2); }},
            {"vSender", "vsender", "tbVSender", bool(c.runSupportProgram),
             [this] { options_.commands.runSupportProgram(this, 3); }}});
  addGroup("tbrData", 3960, 4800,
           {{"PATオッズ保存", "capture", "tbCapture", bool(c.capturePatFiles),
             [this] { options_.commands.capturePatFiles(this); }},
            {"TAV解凍", "unpack", "tbUnpack", true, [this] { openUnpack(); }}});
  addGroup("tbrHelp", 4800, 6000,
           {{"投票要項", "info", "tbPatInfo", true, [this] { showAccountSummary(); }},
            {"ヘルプ", "help", "tbHelp", true, [this] { showHelpContents(); }},
            {"終了", "exit", "tbExit", true, [this] { close(); }}});
}

void frmMain::buildTabs() {
  auto* central = new QWidget(this);
  central->setObjectName("central");
  setCentralWidget(central);
  tabs_ = new QTabWidget(central);
  tabs_->setObjectName("tabMain");
  placeTwips(tabs_, 120, 60, 8445, 3855);
  // The central area is fixed to the tab widget plus its 60-twip margins.
  central->setFixedSize(twips(8645) - 8, twips(60 + 3855 + 60));

  // Tab 0: bets.
  auto* bets = new QWidget;
  tabs_->addTab(bets, "買目");
  betView_ = new QTreeView(bets);
  betView_->setObjectName("lvwBet");
  betModel_->attach(betView_);
  // Every change of the bet list refreshes the totals; a new bet brings the
  // bet tab to the front.
  connect(betModel_.get(), &QAbstractItemModel::rowsInserted, this, [this] {
    showBetTab();
    ShowBetTotal();
  });
  connect(betModel_.get(), &QAbstractItemModel::modelReset, this, &frmMain::ShowBetTotal);
  connect(betModel_.get(), &QAbstractItemModel::dataChanged, this, &frmMain::ShowBetTotal);
  betView_->setContextMenuPolicy(Qt::CustomContextMenu);
  placeTwips(betView_, 60, 120, 6735, 3255);
  connect(betView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The stake menu opens only while the list holds bets.
    if (betList_.empty()) return;
    stakeMenu_->exec(betView_->viewport()->mapToGlobal(at));
  });

  auto* stakeFrame = new QGroupBox("購入額設定", bets);
  placeTwips(stakeFrame, 6960, 120, 1275, 2175);
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  // The digits form a calculator grid with 7-8-9 on top. Each key is 315 twips square, so digit 5
  // at row 1, column 1 sits at 435, 555 twips.
  const int layout[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      const int d = layout[r][col];
      auto* b = new QPushButton(QString::fromUtf8(kDigits[d]), stakeFrame);
      b->setObjectName(QString("cmdKey%1").arg(d));
      // Keys take no focus, so pressing one leaves the focus where it was.
      b->setFocusPolicy(Qt::NoFocus);
      placeTwips(b, 120 + col * 315, 240 + r * 315, 315, 315);
      connect(b, &QPushButton::clicked, this, [this, d] { keypadDigit(d); });
    }
  auto* zero = new QPushButton(QString::fromUtf8(kDigits[0]), stakeFrame);
  zero->setObjectName("cmdKey0");
  zero->setFocusPolicy(Qt::NoFocus);
  // Zero spans the first two columns on the fourth row, and Clear takes the third.
  placeTwips(zero, 120, 240 + 3 * 315, 675, 315);
  connect(zero, &QPushButton::clicked, this, [this] { keypadDigit(0); });
  auto* clear = new QPushButton("Ｃ", stakeFrame);
  clear->setObjectName("cmdKeyClear");
  clear->setFocusPolicy(Qt::NoFocus);
  placeTwips(clear, 120 + 2 * 315, 240 + 3 * 315, 315, 315);
  connect(clear, &QPushButton::clicked, this, [this] { keypadClear(); });
  stakeBox_ = new QLineEdit(stakeFrame);
  stakeBox_->setObjectName("txtMoney");
  stakeBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // At most six characters can be typed into the stake box.
  stakeBox_->setMaxLength(6);
  QFont stakeFont = stakeBox_->font();
  stakeFont.setPointSize(10);
  stakeBox_->setFont(stakeFont);
  placeTwips(stakeBox_, 120, 1800, 1035, 270);
  connect(stakeBox_, &QLineEdit::textChanged, this, &frmMain::stakeTextChanged);

  auto* planFrame = new QGroupBox("投資計算", bets);
  placeTwips(planFrame, 6960, 2400, 1275, 975);
  auto* equalStakes = new QPushButton("平均投資", planFrame);
  equalStakes->setObjectName("cmdEqualStakes");
  placeTwips(equalStakes, 120, 240, 1035, 315);
  // Argument 0 plans equal stakes and argument 1 plans equal returns; both go to tPlan::Soneki.
  connect(equalStakes, &QPushButton::clicked, this, [this] { planStakes(0); });
  auto* equalReturn = new QPushButton("平均払戻", planFrame);
  equalReturn->setObjectName("cmdEqualReturn");
  placeTwips(equalReturn, 120, 600, 1035, 315);
  connect(equalReturn, &QPushButton::clicked, this, [this] { planStakes(1); });

  // Tab 1: meetings and races.
  auto* tav = new QWidget;
  tabs_->addTab(tav, "TAV");
  meetingList_ = reportList(tav, {"馬場", "年月日"}, {600, 1300}, kMeetingAlign);
  meetingList_->setObjectName("lvwMeeting");
  // Several meetings can be selected, but only the clicked item sets MeetingKey.
  meetingList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  placeTwips(meetingList_, 120, 120, 2235, 2895);
  connect(meetingList_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { meetingClicked(item); });
  connect(meetingList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    // The click handler runs first, so the double-clicked meeting's key is the one that gets
    // loaded.
    meetingClicked(item);
    meetingDoubleClicked();
  });
  connect(meetingList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (meetingList_->topLevelItemCount() == 0) return;
    // A right-click on an item makes it the meeting the menu acts on. A right-click on empty space
    // keeps the previous key.
    if (QTreeWidgetItem* item = meetingList_->itemAt(at)) meetingClicked(item);
    meetingMenu_->exec(meetingList_->viewport()->mapToGlobal(at));
  });

  raceList_ = reportList(tav, {"馬場", "発走", "クラス", "レース名", "距離", "頭数"},
                         {600, 600, 800, 1800, 800, 600}, kRaceAlign);
  raceList_->setObjectName("lvwRace");
  raceList_->setSelectionMode(QAbstractItemView::SingleSelection);
  placeTwips(raceList_, 2400, 120, 5895, 3255);
  connect(raceList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { raceClicked(item); });
  connect(raceList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    raceClicked(item);
    raceDoubleClicked();
  });
  connect(raceList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (raceList_->topLevelItemCount() == 0) return;
    // The clicked row becomes current before raceClicked, so RaceIndex matches the row the menu
    // acts on.
    if (QTreeWidgetItem* item = raceList_->itemAt(at)) raceList_->setCurrentItem(item);
    if (QTreeWidgetItem* item = raceList_->currentItem()) raceClicked(item);
    viewMenu_->exec(raceList_->viewport()->mapToGlobal(at));
  });

  auto* up = new QToolButton(tav);
  up->setObjectName("cmdYearUp");
  up->setArrowType(Qt::UpArrow);
  up->setAutoRepeat(false);
  placeTwips(up, 120, 3060, 315, 180);
  connect(up, &QToolButton::clicked, this, &frmMain::yearUp);
  auto* down = new QToolButton(tav);
  down->setObjectName("cmdYearDown");
  down->setArrowType(Qt::DownArrow);
  placeTwips(down, 120, 3240, 315, 180);
  connect(down, &QToolButton::clicked, this, &frmMain::yearDown);
  yearBox_ = new QLineEdit(tav);
  yearBox_->setObjectName("txtYear");
  yearBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  yearBox_->setFrame(false);
  QFont yearFont = yearBox_->font();
  yearFont.setPointSize(10);
  yearBox_->setFont(yearFont);
  placeTwips(yearBox_, 480, 3120, 735, 270);
  auto* reload = new QPushButton("再読込", tav);
  reload->setObjectName("cmdReload");
  placeTwips(reload, 1320, 3090, 855, 330);
  connect(reload, &QPushButton::clicked, this, &frmMain::reloadMeetings);

  // Tab changes enable the bet commands only on tab 0.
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
  // version is held in a local string so that its c_str stays valid while the labels are made.
  const std::string version = "ver " + state_.AppVersion;
  // panels_ indexes follow this order. Panel 0 shows the meeting key, panel 1 the version, panel 2
  // the bet count and panel 3 the total amount.
  const Panel panels[] = {{"開催ファイル", 1200, Qt::AlignCenter, false},
                          {version.c_str(), 900, Qt::AlignCenter, true},
                          {"合計BET", 3000, Qt::AlignRight | Qt::AlignVCenter, false},
                          {"合計金額", 3000, Qt::AlignRight | Qt::AlignVCenter, false}};
  int n = 0;
  for (const Panel& p : panels) {
    auto* label = new QLabel(QString::fromUtf8(p.text), bar);
    // The labels are named panel1 to panel4.
    label->setObjectName(QString("panel%1").arg(++n));
    label->setAlignment(p.align);
    label->setFixedWidth(twips(p.width));
    label->setFrameStyle(QFrame::Panel | (p.raised ? QFrame::Raised : QFrame::Sunken));
    bar->addWidget(label);
    panels_.push_back(label);
  }
}

// --- stake box and keypad ---

void frmMain::stakeTextChanged(const QString& text) {
  // The guard stops the handler from running again when it writes a corrected text back into the
  // box. When normalise rejects the text, the setting and captions keep their last values, but the
  // default stake still follows the box.
  if (adjustingStake_) return;
  const std::string typed = text.toStdString();
  if (auto corrected = StakeBox::normalise(typed)) {
    if (*corrected != typed) {
      adjustingStake_ = true;
      stakeBox_->setText(q(*corrected));
      adjustingStake_ = false;
    }
    state_.Setting.Money = *corrected;
    updateStakeCaptions(*corrected);
  }
  // After a correction the box already holds the corrected text, so the default stake matches it.
  betList_.setDefaultStake(trim(stakeBox_->text().toStdString()));
}

void frmMain::updateStakeCaptions(const std::string& text) {
  const auto captions = stakeMenuCaptions(text);
  for (std::size_t i = 0; i < stakeItems_.size() && i < captions.size(); ++i)
    stakeItems_[i]->setText(q(captions[i]));
}

void frmMain::keypadDigit(int digit) {
  const std::string text = stakeBox_->text().toStdString();
  // Zero has its own rule. A beep leaves the text unchanged.
  const KeypadResult r = digit == 0 ? StakeBox::pressZero(text) : StakeBox::pressDigit(text, digit);
  if (r.beep) {
    beep();
    return;
  }
  stakeBox_->setText(q(r.text));
}

void frmMain::keypadClear() {
  stakeBox_->setText(q(StakeBox::pressClear().text));
}

// --- tabs, lists ---

void frmMain::onTabChanged(int index) {
  // The stake menu and the save and new commands are available only on the bets tab.
  const bool bets = index == 0;
  stakeMenu_->menuAction()->setEnabled(bets);
  actBetSave_->setEnabled(bets);
  actBetNew_->setEnabled(bets);
}

void frmMain::showBetTab() {
  tabs_->setCurrentIndex(0);
}

void frmMain::ListMeetings(const QString& year) {
  // The old races are cleared first, so no race list stays beside a meeting list it no longer
  // belongs to.
  raceList_->clear();
  // The race card folder is read afresh: a folder changed in the settings
  // dialog counts at once.
  const MeetingListResult listing = sv::ListMeetings(state_.Setting.Dir[1], year.toStdString());
  meetingList_->clear();
  for (const MeetingRow& row : listing.rows) {
    auto* item = new QTreeWidgetItem(meetingList_, {q(row.Baba), q(row.Date)});
    for (int c = 0; c < 2; ++c) item->setTextAlignment(c, kMeetingAlign[static_cast<std::size_t>(c)]);
  }
  // Read errors are shown as one warning after whatever rows could be listed.
  if (!listing.errors.empty()) showMessage(this, q(listing.errors.message("ERR ")), MsgIcon::Warning);
}

void frmMain::ReloadDenList(const std::string& meetingKey) {
  // Any open race card is closed before the race list changes.
  if (options_.commands.closeDen) options_.commands.closeDen();
  ExtractSavedFn restore = options_.commands.extractSaved;
  // Without an extractSaved handler, saved data is restored from the folder in Dir[7].
  if (!restore) restore = [this](const std::string& key) { ExtractSaved(state_.Setting.Dir[7], key); };
  const DenListResult listing = Den_List(state_.Setting, meetingKey, restore);
  state_.DenLoaded = listing.DenLoaded;
  // DenLoaded is stored in any case. When the meeting is not found, the race list and raceListKey_
  // keep the previous meeting.
  if (!listing.found) return;
  state_.RunnerCum = listing.RunnerCum;
  raceList_->clear();
  for (const RaceListRow& row : listing.rows) {
    const QStringList cells = {q(row.Baba),     q(row.RaceNo), q(row.Class),
                               q(row.RaceName), q(row.Course), q(row.Tosu)};
    auto* item = new QTreeWidgetItem(raceList_, cells);
    for (int c = 0; c < cells.size(); ++c) item->setTextAlignment(c, kRaceAlign[static_cast<std::size_t>(c)]);
  }
  // raceListKey_ records which meeting the shown races belong to.
  raceListKey_ = meetingKey;
}

void frmMain::meetingClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // The key is built from the track and date columns of the row.
  state_.MeetingKey = meetingKeyOf(item->text(0).toStdString(), item->text(1).toStdString());
}

void frmMain::meetingDoubleClicked() {
  if (meetingList_->topLevelItemCount() == 0) return;
  ReloadDenList(state_.MeetingKey);
  // The date box moves only for a positive index; otherwise it keeps its item.
  const int index = dateBoxIndexOf(dateItems_, meetingKeyDate(state_.MeetingKey));
  if (index > 0) dateBox_->setCurrentIndex(index);
  panels_[0]->setText(q(state_.MeetingKey));
}

void frmMain::openMeetingRaces() {
  if (meetingList_->topLevelItemCount() == 0) return;
  ReloadDenList(state_.MeetingKey);
  panels_[0]->setText(q(state_.MeetingKey));
}

void frmMain::raceClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // RaceIndex is 1-based, so the first row gives 1.
  state_.RaceIndex = raceList_->indexOfTopLevelItem(item) + 1;
}

void frmMain::raceDoubleClicked() {
  openRaceCard();
}

void frmMain::openRaceCard() {
  // Nothing happens without races or without a showDen handler.
  if (raceList_->topLevelItemCount() == 0 || !options_.commands.showDen) return;
  // The race list shows the races of the meeting opened last, whichever
  // meeting was clicked since: its key goes with the race.
  state_.MeetingKey = raceListKey_;
  options_.commands.showDen(this, raceListKey_, state_.RaceIndex);
}

void frmMain::yearUp() {
  // The year text is stepped, and the meetings of the new year are listed at once.
  yearBox_->setText(q(steppedYear(yearBox_->text().toStdString(), 1)));
  ListMeetings(yearBox_->text());
}

void frmMain::yearDown() {
  yearBox_->setText(q(steppedYear(yearBox_->text().toStdString(), -1)));
  ListMeetings(yearBox_->text());
}

void frmMain::reloadMeetings() {
  ListMeetings(yearBox_->text());
}

// --- bets ---

void frmMain::runKaimeMenu(int index) {
  // A stake item writes its own caption, so the amount is always the one the
  // menu showed.
  if (index >= 0 && index < int(stakeItems_.size()))
    betList_.setAmountOfMarked(stakeItems_[static_cast<std::size_t>(index)]->text().toStdString());
  else
    betList_.kaimeMenu(index);
  // Slots 0–4 set the amount of the marked bets from their caption, while 6, 7, 9 and 10 go to
  // kaimeMenu. The totals are refreshed either way.
  ShowBetTotal();
}

void frmMain::ShowBetTotal() {
  const std::string text = betList_.showBetTotal();
  // With no bets the amount panel is cleared instead of showing a total.
  panels_[3]->setText(betList_.empty() ? QString() : q(text));
}

void frmMain::saveBetFile() {
  // Bets are saved into the folder in Dir[8] under the date shown in the date box.
  const SaveBetFileResult result =
      sv::saveBetFile(betList_, state_.Setting.Dir[8], dateBox_->currentText().toStdString());
  if (result.message) showBetMessage(this, *result.message);
  switch (result.status) {
    // A missing date puts the focus on the date box so the user can pick one.
    case SaveBetFileResult::Status::NoDate:
      dateBox_->setFocus();
      break;
    case SaveBetFileResult::Status::Saved:
      // After a save the panels get their placeholder labels back, a beep sounds and the TAV tab
      // comes to the front.
      panels_[2]->setText("合計BET");
      panels_[3]->setText("合計金額");
      beep();
      tabs_->setCurrentIndex(1);
      break;
    default:
      break;
  }
}

void frmMain::newBets() {
  betList_.clear();
  tabs_->setCurrentIndex(0);
  ShowBetTotal();
}

void frmMain::planStakes(int keisan) {
  // Each call builds its own tPlan, and its messages are shown in order before the totals are
  // refreshed.
  const tPlan plan;
  const tPlan::SonekiResult result = plan.Soneki(betList_, stakeBox_->text().toStdString(), keisan);
  for (const BetMessage& m : result.messages) showBetMessage(this, m);
  ShowBetTotal();
}

void frmMain::showAccountSummary() {
  const tPlan plan;
  showBetMessage(this, plan.Pat_Info(state_.PatPath));
}

// --- other commands ---

void frmMain::openSettings() {
  // Both dialogs are modal and run until closed.
  frmSettei dialog(state_, options_.profileFolder, options_.secrets, this);
  dialog.exec();
}

void frmMain::openUnpack() {
  frmLzh dialog(state_, options_.profileFolder, this);
  dialog.exec();
}

void frmMain::showHelp(bool index) {
  // The viewer is created on first use and reused afterwards, and it is deleted by the destructor.
  if (!help_) help_ = new frmHelp(nullptr);
  if (index)
    help_->showIndex();
  else
    help_->showContents();
}

void frmMain::showHelpContents() {
  showHelp(false);
}
void frmMain::showHelpIndex() {
  showHelp(true);
}

void frmMain::showVersion() {
  showMessage(this, "ﾊﾞｰｼﾞｮﾝ " + q(state_.AppVersion), MsgIcon::None);
}

void frmMain::openLink(int index) {
  if (!options_.urls) return;
  OpenLink(index, *options_.urls);
}

void frmMain::writeZoveText(int kind) {
  if (meetingList_->topLevelItemCount() == 0) return;
  // A writeZoveText handler takes the job over completely.
  if (options_.commands.writeZoveText) {
    options_.commands.writeZoveText(this, state_.MeetingKey, kind);
    return;
  }
  // The wait cursor covers only the write and is restored before any message appears.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  BatchRec rec;
  const ZoveTextResult result =
      WriteZoveText(state_, options_.profileFolder, state_.MeetingKey, static_cast<BatchKind>(kind), rec);
  QApplication::restoreOverrideCursor();
  if (!result.errors.empty()) showMessage(this, q(result.errors.message("ZOVE ERR ")), MsgIcon::Warning);
  // The report opens in the desktop's text editor.
  if (result.path.empty()) return;
  // The report opens through openTextFile when that handler is given, and otherwise through the
  // desktop's default for the file.
  if (options_.commands.openTextFile)
    options_.commands.openTextFile(result.path);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(q(result.path)));
}

void frmMain::autoStartPat() {
  // PAT starts automatically only when the setting Kido is 1 and a patStart handler exists.
  if (state_.Setting.Kido == 1 && options_.commands.patStart) options_.commands.patStart(this, 0);
}

void frmMain::endAtOnce() {
  // The flag is set before close so that closeEvent accepts at once, and endRequested is emitted
  // after the window has closed.
  endingAtOnce_ = true;
  if (help_) help_->close();
  close();
  emit endRequested();
}

void frmMain::closeEvent(QCloseEvent* event) {
  // An ending through endAtOnce skips storing the position and the settings.
  if (endingAtOnce_) {
    event->accept();
    return;
  }
  // Ending sequence: the position (only in the normal state), the settings
  // file, the help viewer and, when the settings say so, PAT.
  if (!isMinimized() && !isMaximized() && !isFullScreen()) {
    const QPoint at = pos();
    // The position is converted from pixels to twips and passed through storedWindowCoordinate
    // before it goes into the settings.
    state_.Setting.frmMainTop = storedWindowCoordinate(pixelsToTwips(at.y()));
    state_.Setting.frmMainLeft = storedWindowCoordinate(pixelsToTwips(at.x()));
  }
  const std::string error = saveSettings(options_.profileFolder, state_.Setting, state_.AppTitle,
                                         state_.AppVersion, options_.secrets);
  // A failed save is reported as a warning, and closing goes on regardless.
  if (!error.empty()) showMessage(this, q(error), MsgIcon::Warning);
  if (help_) help_->close();
  // PAT is quit on close only when the setting PatEnd is 1 and a patQuit handler exists.
  if (state_.Setting.PatEnd == 1 && options_.commands.patQuit) options_.commands.patQuit(this);
  event->accept();
}

}  // namespace sv
