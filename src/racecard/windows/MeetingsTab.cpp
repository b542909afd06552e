/*
 * Builds the meetings tab: a meeting list for the year in the year box, a race list for the
 * meeting opened last, and the year stepping and reload controls. Clicks, keyboard moves and
 * context menu requests only record the current meeting key or race index in the shared AppState.
 * A double-click or Enter then lists that meeting's races through ReloadDenList, or asks for the
 * race card of the picked race. ReloadDenList restores saved PAT files through the extractSaved_
 * callback and records the listed meeting in raceListKey_, which openRaceCard uses even if another
 * meeting was clicked since. Stepping the year rewrites the year box and relists the meetings,
 * which also empties the race list.
 */
#include "racecard/windows/MeetingsTab.h"

#include <QBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

#include "core/MainWindowRules.h"
#include "core/windows/DigitsOnly.h"
#include "core/windows/EnterKey.h"
#include "core/windows/FillColumn.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "pat/capture/ExtractSaved.h"
#include "racecard/MeetingList.h"
#include "tavdata/ReadRaceRef.h"

namespace sv {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

// Alignment per column; reportList and the row loops index these by column, so each vector needs
// an entry for every header passed with it (two and six).
const std::vector<Qt::Alignment> kMeetingAlign = {kLeft, kCentre};
const std::vector<Qt::Alignment> kRaceAlign = {kLeft, kCentre, kRight, kLeft, kCentre, kCentre};

// Builds a flat list with whole-row selection and no tree decoration. The custom context menu
// policy makes customContextMenuRequested fire, which the constructor connects to the menu
// signals.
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
  // Widths start from twips; the last column takes what the window gains.
  list->header()->setStretchLastSection(true);
  list->setContextMenuPolicy(Qt::CustomContextMenu);
  QFont font = list->font();
  font.setPointSize(10);
  list->setFont(font);
  for (int c = 0; c < headers.size(); ++c) {
    // Widths are given in twips and converted to pixels; widths and align are read for every
    // header column.
    list->setColumnWidth(c, twips(widths[static_cast<std::size_t>(c)]));
    list->headerItem()->setTextAlignment(c, align[static_cast<std::size_t>(c)]);
  }
  return list;
}

}  // namespace

MeetingsTab::MeetingsTab(AppState& state, QWidget* parent) : QWidget(parent), state_(state) {
  setObjectName("tabTav");
  // The default restore reads the Save folder of the settings and keeps its result in restored_,
  // which ReloadDenList resets before Den_List and reads after it; setExtractSaved replaces this
  // callback.
  extractSaved_ = [this](const std::string& key) {
    restored_ = ExtractSaved(state_.Setting.Dir[DirSlot::Save], key);
  };

  meetingList_ = reportList(this, {"馬場", "年月日"}, {600, 1300}, kMeetingAlign);
  meetingList_->setObjectName("lvwMeeting");
  // Several meetings can be selected, but only the item clicked or moved to sets MeetingKey.
  meetingList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  meetingList_->setFixedWidth(twips(2235));
  // A year without meetings says so and what to do, instead of a blank list.
  noMeetings_ = new QLabel("この年の開催はありません。\n\n「TAV解凍」でデータを取り込むか、▲▼で年を変えてください。",
                           meetingList_->viewport());
  // The label is a child of the list's viewport, so it sits over the empty list area rather than
  // beside it.
  noMeetings_->setObjectName("lblNoMeetings");
  noMeetings_->setWordWrap(true);
  noMeetings_->setAlignment(Qt::AlignCenter);
  noMeetings_->setEnabled(false);
  // Disabled and transparent to the mouse, so clicks and the context menu still reach the list
  // under it.
  noMeetings_->setAttribute(Qt::WA_TransparentForMouseEvents);
  noMeetings_->hide();
  (new QVBoxLayout(meetingList_->viewport()))->addWidget(noMeetings_);
  // A single click only records the meeting key; nothing is read until a double-click, Enter or a
  // menu command.
  connect(meetingList_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { meetingClicked(item); });
  connect(meetingList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    meetingClicked(item);
    meetingDoubleClicked();
  });
  // From the keyboard: the item moved to is the one clicked, Enter opens it.
  connect(meetingList_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { meetingClicked(current); });
  EnterKey::install(meetingList_, [this] {
    if (QTreeWidgetItem* item = meetingList_->currentItem()) {
      meetingClicked(item);
      meetingDoubleClicked();
    }
  });
  // No menu over an empty list. Right-clicking a row first makes it the current meeting;
  // right-clicking blank space keeps the meeting key recorded before.
  connect(meetingList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (!hasMeetings()) return;
    if (QTreeWidgetItem* item = meetingList_->itemAt(at)) meetingClicked(item);
    emit meetingMenuRequested(meetingList_->viewport()->mapToGlobal(at));
  });

  raceList_ = reportList(this, {"馬場", "発走", "クラス", "レース名", "距離", "頭数"},
                         {600, 600, 800, 1800, 800, 600}, kRaceAlign);
  raceList_->setObjectName("lvwRace");
  raceList_->setSelectionMode(QAbstractItemView::SingleSelection);
  // The race names, not the field size, take the width the window gains.
  constexpr int kRaceNameColumn = 3;
  // FillColumn is given the race list and its race name column and is refitted after each listing.
  raceNameFill_ = new FillColumn(raceList_, kRaceNameColumn);
  connect(raceList_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) { raceClicked(item); });
  connect(raceList_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    raceClicked(item);
    openRaceCard();
  });
  connect(raceList_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current) { raceClicked(current); });
  EnterKey::install(raceList_, [this] {
    if (QTreeWidgetItem* item = raceList_->currentItem()) {
      raceClicked(item);
      openRaceCard();
    }
  });
  // setCurrentItem fires currentItemChanged only when the row changes, so raceClicked is also
  // called directly to record the index when the row clicked was already current.
  connect(raceList_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (raceList_->topLevelItemCount() == 0) return;
    if (QTreeWidgetItem* item = raceList_->itemAt(at)) raceList_->setCurrentItem(item);
    if (QTreeWidgetItem* item = raceList_->currentItem()) raceClicked(item);
    emit raceMenuRequested(raceList_->viewport()->mapToGlobal(at));
  });

  auto* up = new QToolButton(this);
  up->setObjectName("cmdYearUp");
  up->setArrowType(Qt::UpArrow);
  up->setAutoRepeat(false);
  up->setFixedSize(twipsSize(315, 180));
  connect(up, &QToolButton::clicked, this, &MeetingsTab::yearUp);
  auto* down = new QToolButton(this);
  down->setObjectName("cmdYearDown");
  down->setArrowType(Qt::DownArrow);
  down->setFixedSize(twipsSize(315, 180));
  connect(down, &QToolButton::clicked, this, &MeetingsTab::yearDown);
  yearBox_ = new QLineEdit(this);
  yearBox_->setObjectName("txtYear");
  yearBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  yearBox_->setFrame(false);
  // Four characters at most, and DigitsOnly is installed on the box below, so the text passed to
  // ListMeetings is up to four digits.
  yearBox_->setMaxLength(4);
  QFont yearFont = yearBox_->font();
  yearFont.setPointSize(10);
  yearBox_->setFont(yearFont);
  yearBox_->setFixedWidth(twips(735));
  DigitsOnly::install(yearBox_);
  auto* reload = new QPushButton("再読込", this);
  reload->setObjectName("cmdReload");
  reload->setMinimumWidth(twips(855));

  // The two lists grow with the window: the meeting list downwards, the race
  // list in both directions; the year control stays under the meeting list.
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up);
  arrows->addWidget(down);
  auto* yearRow = new QHBoxLayout;
  yearRow->addLayout(arrows);
  yearRow->addWidget(yearBox_);
  yearRow->addStretch(1);
  yearRow->addWidget(reload);
  auto* left = new QVBoxLayout;
  left->addWidget(meetingList_, 1);
  left->addLayout(yearRow);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(twips(120), twips(120), twips(120), twips(120));
  layout->setSpacing(twips(45));
  layout->addLayout(left);
  layout->addWidget(raceList_, 1);
  connect(reload, &QPushButton::clicked, this, &MeetingsTab::reloadMeetings);
}

bool MeetingsTab::hasMeetings() const {
  return meetingList_->topLevelItemCount() > 0;
}

// The race list is emptied first, so races of the previous listing never stand beside another
// year's meetings.
void MeetingsTab::ListMeetings(const QString& year) {
  raceList_->clear();
  // The race card folder is read afresh: a folder changed in the settings
  // dialog counts at once.
  const MeetingListResult listing = sv::ListMeetings(state_.Setting.Dir[DirSlot::Den], year.toStdString());
  meetingList_->clear();
  for (const MeetingRow& row : listing.rows) {
    auto* item = new QTreeWidgetItem(meetingList_, {q(row.Baba), q(row.Date)});
    for (int c = 0; c < 2; ++c) item->setTextAlignment(c, kMeetingAlign[static_cast<std::size_t>(c)]);
  }
  // The explanatory label shows only when the listing returned no rows.
  noMeetings_->setVisible(listing.rows.empty());
  // Listing errors are shown after the list is filled, as one warning with the "ERR " prefix.
  if (!listing.errors.empty()) showMessage(this, q(listing.errors.message("ERR ")), MsgIcon::Warning);
}

void MeetingsTab::ReloadDenList(const std::string& meetingKey) {
  // Emitted before anything is read, so a race card of the old list can close while the list still
  // shows it.
  emit raceListReplacing();
  // Cleared so that a restore report of the previously opened meeting is never shown for this one.
  restored_ = {};
  const DenListResult listing = Den_List(state_.Setting, meetingKey, extractSaved_);
  // DenLoaded is written even when the meeting is not found; in that case the race list, RunnerCum
  // and raceListKey_ keep their previous values.
  state_.DenLoaded = listing.DenLoaded;
  if (!listing.found) return;
  // A restore that failed is said once, not left to look like races without PAT odds.
  const RestoreReport restore = meetingRestoreReport(state_, meetingKey, restored_);
  if (restore.failed) showMessage(this, q(restore.text), MsgIcon::Warning);
  // RunnerCum is taken from the same listing that fills the rows below.
  state_.RunnerCum = listing.RunnerCum;
  raceList_->clear();
  for (const RaceListRow& row : listing.rows) {
    const QStringList cells = {q(row.Baba),     q(row.RaceNo), q(row.Class),
                               q(row.RaceName), q(row.Course), q(row.Tosu)};
    auto* item = new QTreeWidgetItem(raceList_, cells);
    for (int c = 0; c < cells.size(); ++c) item->setTextAlignment(c, kRaceAlign[static_cast<std::size_t>(c)]);
  }
  // Race names show in full: their column widens to the longest one.
  raceNameFill_->refit();
  // Recorded last, only after a successful listing, so openRaceCard always pairs RaceIndex with
  // the meeting whose races are listed.
  raceListKey_ = meetingKey;
}

void MeetingsTab::meetingClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // The key is built from the two visible cells, course (column 0) and date (column 1).
  state_.MeetingKey = meetingKeyOf(item->text(0).toStdString(), item->text(1).toStdString());
}

// Differs from openMeetingRaces only in the byDoubleClick flag passed with meetingOpened.
void MeetingsTab::meetingDoubleClicked() {
  if (!hasMeetings()) return;
  ReloadDenList(state_.MeetingKey);
  emit meetingOpened(state_.MeetingKey, true);
}

void MeetingsTab::openMeetingRaces() {
  if (!hasMeetings()) return;
  ReloadDenList(state_.MeetingKey);
  emit meetingOpened(state_.MeetingKey, false);
}

void MeetingsTab::raceClicked(QTreeWidgetItem* item) {
  if (!item) return;
  // RaceIndex is 1-based: the first row (index 0) gives 1. An item not in the list gives -1 + 1 =
  // 0, which openRaceCard rejects.
  state_.RaceIndex = raceList_->indexOfTopLevelItem(item) + 1;
}

void MeetingsTab::openRaceCard() {
  // Needs a listed race and a recorded index of at least 1.
  if (raceList_->topLevelItemCount() == 0 || state_.RaceIndex < 1) return;
  // The race list shows the races of the meeting opened last, whichever
  // meeting was clicked since: its key goes with the race.
  state_.MeetingKey = raceListKey_;
  emit raceCardRequested(readRaceRef(state_.Setting.Dir[DirSlot::Den], raceListKey_, state_.RaceIndex));
}

void MeetingsTab::yearUp() {
  // The year is stepped by one as text and the meeting list is rebuilt for the new value.
  yearBox_->setText(q(steppedYear(yearBox_->text().toStdString(), 1)));
  ListMeetings(yearBox_->text());
}

void MeetingsTab::yearDown() {
  yearBox_->setText(q(steppedYear(yearBox_->text().toStdString(), -1)));
  ListMeetings(yearBox_->text());
}

void MeetingsTab::reloadMeetings() {
  ListMeetings(yearBox_->text());
}

}  // namespace sv
