/*
 * Builds the bet tab's widgets and routes their input into the shared BetList and settings. The
 * model's insert, reset and data-changed signals are relayed as betsChanged, and inserts also as
 * betsAdded. Text in the stake box passes through StakeBox::normalise into setting_.Money and the
 * list's default stake. The keypad only rewrites the box text, so its input takes the same path as
 * typing. The plan buttons run tPlan over the list with the box's text.
 */
#include "betting/windows/BetTab.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "betting/BetPlan.h"
#include "betting/windows/BetListModel.h"
#include "core/Keypad.h"
#include "core/text/Utf8.h"
#include "core/windows/DigitsOnly.h"
#include "core/windows/EnterKey.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"

namespace sv {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// None, and any value not listed, maps to no icon.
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
  // An insertion reports both betsAdded and betsChanged.
  connect(model_.get(), &QAbstractItemModel::rowsInserted, this, [this] {
    emit betsAdded();
    emit betsChanged();
  });
  connect(model_.get(), &QAbstractItemModel::modelReset, this, &BetTab::betsChanged);
  connect(model_.get(), &QAbstractItemModel::dataChanged, this, &BetTab::betsChanged);
  betView_->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(betView_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    // The context menu is only requested when the list has rows.
    if (list_.empty()) return;
    emit betMenuRequested(betView_->viewport()->mapToGlobal(at));
  });
  // Only on the list itself, so Delete in the stake box still edits the text.
  EnterKey::installKey(betView_, Qt::Key_Delete, [this] {
    if (!list_.empty()) emit deleteRowsRequested();
  });

  auto* stakeFrame = new QGroupBox("購入額設定", this);
  stakeFrame->setObjectName("fraStake");
  // Both frames get this fixed width so that only the list view grows.
  stakeFrame->setFixedWidth(twips(1275));
  buildKeypad(stakeFrame);

  auto* planFrame = new QGroupBox("投資計算", this);
  planFrame->setObjectName("fraPlan");
  planFrame->setFixedWidth(twips(1275));
  auto* planLayout = new QVBoxLayout(planFrame);
  auto* equalStakes = new QPushButton("平均投資", planFrame);
  equalStakes->setObjectName("cmdEqualStakes");
  connect(equalStakes, &QPushButton::clicked, this, [this] { planStakes(PlanMode::EqualStakes); });
  auto* equalReturn = new QPushButton("平均払戻", planFrame);
  equalReturn->setObjectName("cmdEqualReturn");
  connect(equalReturn, &QPushButton::clicked, this, [this] { planStakes(PlanMode::EqualReturn); });
  planLayout->addWidget(equalStakes);
  planLayout->addWidget(equalReturn);

  // The list takes every pixel the window gains; the two frames keep their width.
  auto* side = new QVBoxLayout;
  side->addWidget(stakeFrame);
  side->addWidget(planFrame);
  side->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(twips(60), twips(120), twips(120), twips(120));
  layout->setSpacing(twips(165));
  layout->addWidget(betView_, 1);
  layout->addLayout(side);

  // setText only emits textChanged when the text differs, for example not when Money is empty. The
  // explicit call below therefore makes sure the list always gets the stored stake.
  stakeBox_->setText(q(setting_.Money));
  list_.setDefaultStake(trim(setting_.Money));
}

BetTab::~BetTab() = default;

void BetTab::buildKeypad(QWidget* frame) {
  // Full-width digits, indexed by the digit's value.
  static const char* const kDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  auto* grid = new QGridLayout;
  grid->setSpacing(0);
  auto key = [&](const QString& text, const QString& name) {
    auto* b = new QPushButton(text, frame);
    b->setObjectName(name);
    // NoFocus, so pressing a key leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumHeight(twips(315));
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return b;
  };
  // Rows read 7 8 9 at the top, as on a numeric keypad. Zero spans the first two columns of the
  // fourth row, and clear takes the third.
  const int rows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      const int d = rows[r][col];
      QPushButton* b = key(QString::fromUtf8(kDigits[d]), QString("cmdKey%1").arg(d));
      grid->addWidget(b, r, col);
      connect(b, &QPushButton::clicked, this, [this, d] { keypadDigit(d); });
    }
  QPushButton* zero = key(QString::fromUtf8(kDigits[0]), "cmdKey0");
  grid->addWidget(zero, 3, 0, 1, 2);
  connect(zero, &QPushButton::clicked, this, [this] { keypadDigit(0); });
  QPushButton* clear = key("Ｃ", "cmdKeyClear");
  grid->addWidget(clear, 3, 2);
  connect(clear, &QPushButton::clicked, this, [this] { keypadClear(); });

  stakeBox_ = new QLineEdit(frame);
  stakeBox_->setObjectName("txtMoney");
  stakeBox_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The box accepts at most six characters.
  stakeBox_->setMaxLength(6);
  QFont stakeFont = stakeBox_->font();
  stakeFont.setPointSize(10);
  stakeBox_->setFont(stakeFont);
  DigitsOnly::install(stakeBox_);
  // Every change of the text, typed or set by the keypad, goes through stakeTextChanged.
  connect(stakeBox_, &QLineEdit::textChanged, this, &BetTab::stakeTextChanged);

  auto* layout = new QVBoxLayout(frame);
  layout->addLayout(grid);
  layout->addSpacing(twips(120));
  layout->addWidget(stakeBox_);
}

void BetTab::stakeTextChanged(const QString& text) {
  // Skips the textChanged that the correcting setText below raises.
  if (adjustingStake_) return;
  const std::string typed = text.toStdString();
  // When normalise gives no value, setting_.Money and stakeChanged are left alone. The list's
  // default stake still follows the box text.
  if (auto corrected = StakeBox::normalise(typed)) {
    if (*corrected != typed) {
      adjustingStake_ = true;
      // Writes the corrected text back under the guard, then stores and announces it.
      stakeBox_->setText(q(*corrected));
      adjustingStake_ = false;
    }
    setting_.Money = *corrected;
    emit stakeChanged(q(*corrected));
  }
  // Uses the box's current text, which is the corrected text when a correction was made.
  list_.setDefaultStake(trim(stakeBox_->text().toStdString()));
}

void BetTab::keypadDigit(int digit) {
  const std::string text = stakeBox_->text().toStdString();
  // Zero has its own rule. On a beep the box text is left unchanged.
  const KeypadResult r = digit == 0 ? StakeBox::pressZero(text) : StakeBox::pressDigit(text, digit);
  if (r.beep) {
    beep();
    return;
  }
  stakeBox_->setText(q(r.text));
}

void BetTab::keypadClear() {
  // Goes through textChanged like any other edit, so the setting and the default stake follow.
  stakeBox_->setText(q(StakeBox::pressClear().text));
}

void BetTab::planStakes(PlanMode mode) {
  const tPlan plan;
  const tPlan::SonekiResult result = plan.Soneki(list_, stakeBox_->text().toStdString(), mode);
  // Messages are shown one after another in the plan's order. betsChanged is emitted whatever the
  // result.
  for (const BetMessage& m : result.messages) showBetMessage(this, m);
  emit betsChanged();
}

}  // namespace sv
