#pragma once
// The meetings tab of the main window ("TAV"): the meeting list of a year,
// the race list of the meeting opened last, and the year control. Opening a
// race hands its identity to whoever shows race cards.
#include <QWidget>
#include <string>

#include "core/AppState.h"
#include "pat/capture/ExtractSaved.h"
#include "tavdata/DenList.h"
#include "tavdata/RaceRef.h"

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace sv {

class FillColumn;

class MeetingsTab : public QWidget {
  Q_OBJECT
 public:
  // Reads the race card folder and writes MeetingKey, RaceIndex, DenLoaded
  // and RunnerCum of the state.
  explicit MeetingsTab(AppState& state, QWidget* parent = nullptr);

  // Rebuilds the meeting list for a year (four digits); clears the race list.
  void ListMeetings(const QString& year);
  // Lists the races of a meeting in the race list.
  void ReloadDenList(const std::string& meetingKey);
  // Restores a meeting's captured PAT files when its race list is opened;
  // by default from the capture folder of the settings, and a restore that
  // fails is said in one warning.
  void setExtractSaved(ExtractSavedFn restore) { extractSaved_ = std::move(restore); }

  void yearUp();
  void yearDown();
  void reloadMeetings();
  // "開催レース": lists the races of the meeting clicked last.
  void openMeetingRaces();
  // Double-click on a race or "出馬表": the race picked in the race list.
  void openRaceCard();

  bool hasMeetings() const;
  // The meeting whose races the race list shows (empty when none).
  const std::string& raceListMeetingKey() const { return raceListKey_; }
  QTreeWidget* meetingList() const { return meetingList_; }
  QTreeWidget* raceList() const { return raceList_; }
  QLineEdit* yearBox() const { return yearBox_; }

 signals:
  // The race list now shows the races of meetingKey; byDoubleClick when the
  // meeting was opened from the meeting list itself (the date box follows).
  void meetingOpened(const std::string& meetingKey, bool byDoubleClick);
  // The race list is about to be replaced: a race card of the old list closes.
  void raceListReplacing();
  void raceCardRequested(const sv::RaceRef& race);
  void meetingMenuRequested(const QPoint& globalPos);
  void raceMenuRequested(const QPoint& globalPos);

 private:
  void meetingClicked(QTreeWidgetItem* item);
  void meetingDoubleClicked();
  void raceClicked(QTreeWidgetItem* item);

  AppState& state_;
  ExtractSavedFn extractSaved_;
  ExtractSavedResult restored_;  // of the race list opened last
  std::string raceListKey_;
  QTreeWidget* meetingList_ = nullptr;
  QLabel* noMeetings_ = nullptr;  // over the empty meeting list: why it is empty
  QTreeWidget* raceList_ = nullptr;
  FillColumn* raceNameFill_ = nullptr;
  QLineEdit* yearBox_ = nullptr;
};

}  // namespace sv
