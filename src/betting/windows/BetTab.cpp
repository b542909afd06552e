#include "betting/windows/BetTab.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "betting/BetPlan.h"
#include "betting/windows/BetListModel.h"
#include "core/Keypad.h"
#include "core/text/Utf8.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"

namespace sv {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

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

}  // namespace

void showBetMessage(QWidget* owner, const BetMessage& message) {
  showMessage(owner, q(message.text), iconOf(message.icon));
}

BetTab::BetTab(BetList& list, Settings& setting, QWidget* parent)
    : QWidget(parent), list_(list), setting_(setting), model_(std::make_unique<BetListModel>(list)) {
  setObjectName("tabBets");
  betView_ = new QTreeView(this);
  betView_->setObjectName("lvwBet");
  model_->attach(betView_);
  connect(model_.get(), &QAbstractItemModel::rowsInserted, this, [this] {
    emit betsAdded();
    emit betsChanged();
  });
  connect(model_.get(), &QAbstractItemModel::modelReset, this, &BetTab::betsChanged);
  connect(model_.get(), &QAbstractItemModel::dataChanged, this, &BetTab::betsChanged);
  betView_->setContextMenuPolicy(Qt::CustomContextMenu);
  placeTwips(betView_, 60, 120, 6735, 3255);
  connect(betView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    if (list_.empty()) return;
    emit betMenuRequested(betView_->viewport()->mapToGlobal(at));
  });

  auto* stakeFrame = new QGroupBox("購入額設定", this);
  placeTwips(stakeFrame, 6960, 120, 1275, 2175);
  buildKeypad(stakeFrame);

  auto* planFrame = new QGroupBox("投資計算", this);
  placeTwips(planFrame, 6960, 2400, 1275, 975);
  auto* equalStakes = new QPushButton("平均投資", planFrame);
  equalStakes->setObjectName("cmdEqualStakes");
  placeTwips(equalStakes, 120, 240, 1035, 315);
  connect(equalStakes, &QPushButton::clicked, this, [this] { planStakes(0); });
  auto* equalReturn = new QPushButton("平均払戻", planFrame);
  equalReturn->setObjectName("cmdEqualReturn");
  placeTwips(equalReturn, 120, 600, 1035, 315);
  connect(equalReturn, &QPushButton::clicked, this, [this] { planStakes(1); });

  stakeBox_->setText(q(setting_.Money));
  list_.setDefaultStake(trim(setting_.Money));
}

BetTab::~BetTab() = default;

void BetTab::buildKeypad(QWidget* frame) {
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  const int layout[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      const int d = layout[r][col];
      auto* b = new QPushButton(QString::fromUtf8(kDigits[d]), frame);
      b->setObjectName(QString("cmdKey%1").arg(d));
      b->setFocusPolicy(Qt::NoFocus);
      placeTwips(b, 120 + col * 315, 240 + r * 315, 315, 315);
      connect(b, &QPushButton::clicked, this, [this, d] { keypadDigit(d); });
    }
  auto* zero = new QPushButton(QString::fromUtf8(kDigits[0]), frame);
  zero->setObjectName("cmdKey0");
  zero->setFocusPolicy(Qt::NoFocus);
  placeTwips(zero, 120, 240 + 3 * 315, 675, 315);
  connect(zero, &QPushButton::clicked, this, [this] { keypadDigit(0); });
  auto* clear = new QPushButton("Ｃ", frame);
  clear->setObjectName("cmdKeyClear");
  clear->setFocusPolicy(Qt::NoFocus);
  placeTwips(clear, 120 + 2 * 315, 240 + 3 * 315, 315, 315);
  connect(clear, &QPushButton::clicked, this, [this] { keypadClear(); });
  stakeBox_ = new QLineEdit(frame);
  stakeBox_->setObjectName("txtMoney");
  stakeBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  stakeBox_->setMaxLength(6);
  QFont stakeFont = stakeBox_->font();
  stakeFont.setPointSize(10);
  stakeBox_->setFont(stakeFont);
  placeTwips(stakeBox_, 120, 1800, 1035, 270);
  connect(stakeBox_, &QLineEdit::textChanged, this, &BetTab::stakeTextChanged);
}

void BetTab::stakeTextChanged(const QString& text) {
  if (adjustingStake_) return;
  const std::string typed = text.toStdString();
  if (auto corrected = StakeBox::normalise(typed)) {
    if (*corrected != typed) {
      adjustingStake_ = true;
      stakeBox_->setText(q(*corrected));
      adjustingStake_ = false;
    }
    setting_.Money = *corrected;
    emit stakeChanged(q(*corrected));
  }
  list_.setDefaultStake(trim(stakeBox_->text().toStdString()));
}

void BetTab::keypadDigit(int digit) {
  const std::string text = stakeBox_->text().toStdString();
  const KeypadResult r = digit == 0 ? StakeBox::pressZero(text) : StakeBox::pressDigit(text, digit);
  if (r.beep) {
    beep();
    return;
  }
  stakeBox_->setText(q(r.text));
}

void BetTab::keypadClear() {
  stakeBox_->setText(q(StakeBox::pressClear().text));
}

void BetTab::planStakes(int keisan) {
  const tPlan plan;
  const tPlan::SonekiResult result = plan.Soneki(list_, stakeBox_->text().toStdString(), keisan);
  for (const BetMessage& m : result.messages) showBetMessage(this, m);
  emit betsChanged();
}

}  // namespace sv
