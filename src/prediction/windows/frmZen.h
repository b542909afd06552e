#pragma once
// The batch window: one row per race of a meeting's batch prediction with the
// hits coloured, bet marks that become bets, and the comma output. A batch
// runs on its own copy of the settings and folders, so the open race card's
// race, field size and odds stay as they were.
#include <QMainWindow>
#include <array>

#include "core/AppState.h"
#include "core/BetSink.h"
#include "prediction/scoring/BatchCsv.h"
#include "prediction/scoring/BatchMarks.h"
#include "prediction/scoring/BatchView.h"

class QAction;
class QLabel;
class QTableWidget;

namespace sv {

class frmZen : public QMainWindow {
  Q_OBJECT
 public:
  // state: read for the settings and folders (copied for each run) and for
  // the stored window top; profileFolder: where "Txt/" is; sink: where marked
  // bets go (none: 買目追加 is disabled).
  frmZen(AppState& state, std::string profileFolder, BetSink* sink, QWidget* parent = nullptr);

  // Runs the batch of a meeting with the progress window, then shows it.
  void run(const std::string& meetingKey, BatchKind kind);
  // Shows a batch that was run elsewhere.
  void showBatch(BatchView view);

  const BatchView& view() const { return view_; }
  const BatchMarks& marks() const { return marks_; }
  QTableWidget* grid() const { return grid_; }
  QLabel* statusPanel(int index) const { return panels_.at(static_cast<std::size_t>(index - 1)); }

  // Mouse press on a cell (row 0 is the header row).
  void pressCell(int row, int column, bool rightButton);
  // "馬連設定" / "ワイド設定" / "設定解除".
  void markAllPairs(BetMark mark);
  // "買目追加": hands the marked bets to the sink; clears the marks of those added.
  int addBets();
  // "カンマ": writes the comma output and tells the user where, or why not.
  CsvWriteResult exportCsv();

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void render();
  void paintCell(int row, int column);

  AppState& state_;
  std::string profileFolder_;
  BetSink* sink_ = nullptr;
  BatchView view_;
  BatchMarks marks_;
  QTableWidget* grid_ = nullptr;
  QAction* actAdd_ = nullptr;
  std::array<QLabel*, 6> panels_{};
};

}  // namespace sv
