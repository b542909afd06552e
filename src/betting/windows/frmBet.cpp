/*
 * The bet history window. A toolbar holds the date list and the save, refresh and close actions,
 * and a vertical splitter holds the report text above the chart. pnl_ supplies the dates, each
 * day's report and the status texts, so LoadPatInfo has to run before buildStatusBar and
 * refreshDates. computedDate_ and lastReport_ pair the shown report with its date. Saving writes
 * exactly that pair, and refreshDates clears the date to disable saving.
 */
#include "betting/windows/frmBet.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "betting/windows/BetTab.h"
#include "betting/windows/ProfitLossChart.h"
#include "core/ErrorReport.h"
#include "core/windows/EscapeCloses.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"

namespace sv {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

frmBet::frmBet(AppState& state, std::string profileFolder, QWidget* parent)
    : QMainWindow(parent),
      state_(state),
      profileFolder_(std::move(profileFolder)),
      pnl_(state.Setting.Dir[DirSlot::Pat], state.Setting.Dir[DirSlot::Odds], state.Setting.PatType) {
  setObjectName("frmBet");
  EscapeCloses::install(this);
  setWindowTitle(QString::fromUtf8(kBetHistoryCaption));

  QToolBar* tools = addToolBar("投票履歴");
  tools->setMovable(false);
  dates_ = new QComboBox(this);
  dates_->setToolTip("投票確認選択");
  dates_->setMinimumContentsLength(14);
  tools->addWidget(dates_);
  actSave_ = tools->addAction("保存");
  actRefresh_ = tools->addAction("更新");
  QToolBar* closeBar = addToolBar("閉じる");
  closeBar->setMovable(false);
  QAction* close = closeBar->addAction("閉じる");
  connect(actSave_, &QAction::triggered, this, [this] { saveReport(); });
  connect(actRefresh_, &QAction::triggered, this, &frmBet::refreshDates);
  connect(close, &QAction::triggered, this, &QWidget::close);
  connect(dates_, qOverload<int>(&QComboBox::activated), this, &frmBet::chooseDate);

  auto* split = new QSplitter(Qt::Vertical, this);
  report_ = new QPlainTextEdit(split);
  report_->setReadOnly(true);
  report_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // A font whose full-width characters are two half-width ones wide, so the report's columns line up.
  QFont fixed("IPAGothic", 10);
  fixed.setStyleHint(QFont::Monospace);
  fixed.setFixedPitch(true);
  report_->setFont(fixed);
  // The chart, or the fallback panel, is parented to the splitter, which owns it.
  chart_ = makeProfitLossChart(split);
  split->addWidget(report_);
  split->addWidget(chart_->widget());
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  setCentralWidget(split);

  // Must come before buildStatusBar and refreshDates, which read what it loads.
  pnl_.LoadPatInfo();
  buildStatusBar();
  refreshDates();
  // The report box at its designed size, the chart below it.
  resize(std::max(twips(7500), 760), twips(4635) + 320);
  moveToStoredPosition(this, state_.Setting.frmBetTop, state_.Setting.frmBetLeft);
}

void frmBet::buildStatusBar() {
  const std::vector<std::string> texts = pnl_.statusPanels();
  // All panels except the last two are day panels, centred and narrower. Example: five texts gives
  // three day panels. With fewer than two texts, no panel counts as a day panel.
  const std::size_t dayPanels = texts.size() >= 2 ? texts.size() - 2 : 0;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto* label = new QLabel(q(texts[i]), this);
    const bool day = i < dayPanels;
    label->setAlignment(day ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(twips(day ? 800 : 1500));
    statusBar()->addWidget(label);
    panels_.push_back(label);
  }
}

void frmBet::refreshDates() {
  // A refreshed list has no chosen date: nothing to save until one is computed.
  actSave_->setEnabled(false);
  computedDate_.clear();
  // When RefreshDates gives nothing, the combo keeps its previous items.
  if (auto items = pnl_.RefreshDates()) {
    dates_->clear();
    for (const std::string& item : *items) dates_->addItem(q(item));
    dates_->setCurrentIndex(0);
  }
  // The report stays empty until a date is chosen: say so, or say why there is none.
  report_->setPlaceholderText(dates_->count() > 1
                                  ? "左上の一覧から日付を選ぶと、その日の投票と収支を表示します"
                                  : "PATの投票履歴ファイルが見つかりません");
  // profitLossSeries calls RefreshDates again itself, and the chart is rebuilt even when the combo
  // kept its old items.
  chart_->setSeries(profitLossSeries(pnl_));
}

void frmBet::chooseDate(int index) {
  // Index 0 is not a date, so nothing is computed and the previous report stays.
  if (index <= 0) return;
  if (dates_->currentIndex() != index) dates_->setCurrentIndex(index);
  const std::string date = dates_->itemText(index).toStdString();
  lastReport_ = pnl_.CalcSoneki(date);
  QString text = q(lastReport_.text);
  // Only the displayed copy has CRLF changed to LF; lastReport_.text is saved with its original
  // line ends.
  text.replace("\r\n", "\n");
  report_->setPlainText(text);
  computedDate_ = date;
  actSave_->setEnabled(true);
  // The error is shown after the text is in place, and saving stays enabled.
  if (lastReport_.error) showBetMessage(this, *lastReport_.error);
}

bool frmBet::saveReport() {
  // Without a computed report there is nothing to save.
  if (computedDate_.empty()) return false;
  const auto path = betTextPath(profileFolder_, computedDate_);
  if (!path) return false;
  std::error_code ec;
  // With the error_code overload, a failed check counts as the file not existing, so no prompt is
  // shown.
  if (std::filesystem::exists(*path, ec)) {
    const MsgAnswer answer = showMessage(this, q(*path + " は既にあります。置き換えますか？"), MsgIcon::Question,
                                         MsgButtons::YesNo);
    if (answer != MsgAnswer::Yes) return false;
  }
  std::string error;
  const auto written = SaveBetText(profileFolder_, computedDate_, lastReport_.text, &error);
  if (!written) {
    // The warning starts with the file-access error number, followed by the error text from
    // SaveBetText.
    showMessage(this, q("Bet P/L" + std::to_string(ErrPathFileAccess) + " " + error), MsgIcon::Warning);
    return false;
  }
  showMessage(this, q(*written + " 保存しました"), MsgIcon::Information);
  return true;
}

void frmBet::closeEvent(QCloseEvent* event) {
  // Stores the position on every close, including one triggered by Escape or the close action.
  storeWindowPosition(this, state_.Setting.frmBetTop, state_.Setting.frmBetLeft);
  event->accept();
}

}  // namespace sv
