/*
 * Builds the settings dialog from the settings in AppState: ten folder rows spread over three
 * tabs, the PAT options on the fourth tab, and on the fifth the Linux options read from the
 * profile folder. The browse buttons call picker functions that default to the system dialogs and
 * can be replaced, so the boxes can be filled without a real dialog. Nothing reaches the settings
 * before OK. acceptSettings first checks every folder box and every help address, and keeps the
 * dialog open at the first problem. Only then does it copy the boxes into state_.Setting, save the
 * settings file, and save the Linux options if they differ from those read at construction.
 */
#include "core/windows/frmSettei.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>

#include "core/MainWindowRules.h"
#include "core/Settings.h"
#include "core/windows/DigitsOnly.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "platform/SecretStore.h"

namespace sv {

// The order of Setting.Dir: entry i is the caption of folder box i and the prompt of its browse
// button. The constructor puts entries 0..4 on the first tab, 5..7 on the second and 8..9 on the
// third.
const std::array<const char*, frmSettei::kFolderCount> frmSettei::kFolderCaptions = {
    "解凍ファイル先",    "出馬表 / 競走馬", "成績",
    "予想オッズ",        "騎手 / 調教師",   "PAT",
    "PATオッズ",         "PATオッズ保存先", "買目ファイル送出先",
    "ZOVEテキスト保存先"};

namespace {
// Turns the std::string texts of the settings and of the rule helpers into QString, reading them
// as UTF-8.
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Every row of the dialog sits in one of these captioned boxes, placed in twips relative to its
// page.
QGroupBox* frame(const QString& caption, QWidget* parent, int left, int top, int width, int height) {
  auto* box = new QGroupBox(caption, parent);
  placeTwips(box, left, top, width, height);
  return box;
}
}  // namespace

// A function-local static: the flag lasts for the whole run and is shared by every dialog. It is
// returned by reference so that acceptSettings can set it and tests can clear it.
bool& frmSettei::keyringNoteShown() {
  static bool shown = false;
  return shown;
}

// The default pickers, installed by the constructor. Both return an empty string on cancel, which
// every browse handler treats as no change.
QString pickProgramFile(const QString& title, const QString& startFile) {
  return QFileDialog::getOpenFileName(nullptr, title, startFile);
}

QString pickFolder(const QString& prompt, const QString& startFolder) {
  const QString title = prompt.isEmpty() ? QStringLiteral("フォルダを選択して下さい。") : prompt;
  return QFileDialog::getExistingDirectory(nullptr, title, startFolder, QFileDialog::ShowDirsOnly);
}

frmSettei::frmSettei(AppState& state, std::string profileFolder, SecretStore* secrets, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      profileFolder_(std::move(profileFolder)),
      secrets_(secrets),
      picker_(pickFolder),
      filePicker_(pickProgramFile) {
  setObjectName("frmSettei");
  setWindowTitle("初期設定");
  // The subscriber number and PIN are read from the store the first time they are shown.
  readSecrets(state_.Setting, secrets_);
  setModal(true);
  setFixedSize(twips(6135), twips(4980 - 390));  // the border and caption are outside the client area

  tabs_ = new QTabWidget(this);
  placeTwips(tabs_, 60, 60, 6015, 4080);
  const char* const tabCaptions[] = {"TAVﾌｫﾙﾀﾞ", "PATﾌｫﾙﾀﾞ", "BETﾌｫﾙﾀﾞ", "PAT設定", "Linux"};
  // The tab indexes are fixed: 0..2 hold the folders, 3 the PAT options and 4 the Linux options.
  // linuxOptionsFromBoxes switches to index 4 by number, so reordering the tabs would show the
  // wrong page.
  QWidget* pages[5];
  for (int t = 0; t < 5; ++t) {
    pages[t] = new QWidget;
    tabs_->addTab(pages[t], QString::fromUtf8(tabCaptions[t]));
  }

  const Settings& s = state_.Setting;
  for (int i = 0; i < kFolderCount; ++i) {
    // Five rows fit on a tab, 720 twips apart. For example, i = 6 gives tab 1, slot 1 and a top of
    // 60 + 720 = 780 twips; i = 9 gives tab 2, slot 1.
    const int tab = i < 5 ? 0 : i < 8 ? 1 : 2;
    const int slot = i < 5 ? i : i < 8 ? i - 5 : i - 8;
    QGroupBox* f = frame(QString::fromUtf8(kFolderCaptions[static_cast<std::size_t>(i)]), pages[tab], 120,
                         60 + slot * 720, 5655, 615);
    auto* box = new QLineEdit(f);
    box->setObjectName(QString("txtDir%1").arg(i));
    placeTwips(box, 120, 255, 4695, 270);
    // The box shows what settingsDialogFolder makes of the stored entry and the profile folder,
    // not necessarily the raw Dir value.
    box->setText(q(settingsDialogFolder(i, s.Dir[static_cast<std::size_t>(i)], profileFolder_)));
    auto* button = new QPushButton("参照", f);
    button->setObjectName(QString("cmdBrowse%1").arg(i));
    placeTwips(button, 4920, 255, 615, 270);
    // i is captured by value, so each button browses its own row.
    connect(button, &QPushButton::clicked, this, [this, i] { browse(i); });
    // acceptSettings reads the boxes back by this index into Dir, so the two orders must stay the
    // same.
    folderBoxes_[static_cast<std::size_t>(i)] = box;
    browseButtons_[static_cast<std::size_t>(i)] = button;
  }

  QWidget* pat = pages[3];
  QGroupBox* startEnd = frame("PAT 起動/終了", pat, 120, 120, 2760, 900);
  kido_ = new QCheckBox("自動起動", startEnd);
  placeTwips(kido_, 180, 270, 2400, 255);
  patEnd_ = new QCheckBox("自動終了", startEnd);
  placeTwips(patEnd_, 180, 570, 2400, 255);
  // The settings hold these as 1 or 0. Any other stored value shows as unchecked, and OK then
  // writes 0.
  kido_->setChecked(s.Kido == 1);
  patEnd_->setChecked(s.PatEnd == 1);

  QGroupBox* edition = frame("PAT 種類", pat, 3000, 120, 2775, 900);
  auto* editionGroup = new QButtonGroup(edition);
  patType_[0] = new QRadioButton("PAT98/95", edition);
  placeTwips(patType_[0], 180, 270, 2400, 255);
  patType_[1] = new QRadioButton("PAT95", edition);
  placeTwips(patType_[1], 180, 570, 2400, 255);
  editionGroup->addButton(patType_[0], 0);
  editionGroup->addButton(patType_[1], 1);
  // A stored type other than 0 or 1 leaves both options unchecked. acceptSettings then keeps that
  // stored value, because it writes PatType only from a checked option.
  if (s.PatType == 0 || s.PatType == 1) patType_[static_cast<std::size_t>(s.PatType)]->setChecked(true);

  QGroupBox* account = frame("PAT 加入者番号/暗証番号", pat, 120, 1140, 2760, 1020);
  patNum_ = new QLineEdit(account);
  patNum_->setObjectName("txtPatNum");
  patNum_->setMaxLength(8);
  DigitsOnly::install(patNum_);
  patNum_->setToolTip("加入者番号");
  // The two boxes share one caption: each says in grey which one it is while empty.
  patNum_->setPlaceholderText("加入者番号（8桁）");
  placeTwips(patNum_, 180, 300, 2400, 300);
  patNum_->setText(q(s.PatNum));
  passWord_ = new QLineEdit(account);
  passWord_->setObjectName("txtPassWord");
  passWord_->setMaxLength(4);
  passWord_->setEchoMode(QLineEdit::Password);
  passWord_->setToolTip("暗証番号");
  passWord_->setPlaceholderText("暗証番号（4桁）");
  placeTwips(passWord_, 180, 660, 2400, 300);
  passWord_->setText(q(s.PassWord));

  QGroupBox* waits = frame("PAT ｳｪｲﾄ 起動速度/番号送出", pat, 3000, 1140, 2775, 1020);
  waitA_ = new QComboBox(waits);
  waitB_ = new QComboBox(waits);
  waitA_->setObjectName("cboWaitA");
  waitB_->setObjectName("cboWaitB");
  placeTwips(waitA_, 180, 300, 2400, 300);
  placeTwips(waitB_, 180, 660, 2400, 300);
  // The item index equals the wait step, which lets acceptSettings store currentIndex directly as
  // WaitA and WaitB.
  static const char* const kFullDigits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  for (const char* d : kFullDigits) {
    waitA_->addItem(QString::fromUtf8(d));
    waitB_->addItem(QString::fromUtf8(d));
  }
  // A stored step outside 0..9 selects the nearest one.
  waitA_->setCurrentIndex(std::clamp(s.WaitA, 0, 9));
  waitB_->setCurrentIndex(std::clamp(s.WaitB, 0, 9));

  QGroupBox* odds = frame("ｵｯｽﾞ 種類", pat, 120, 2280, 5655, 700);
  auto* oddsGroup = new QButtonGroup(odds);
  oddsType_[0] = new QRadioButton("TAVオッズ", odds);
  placeTwips(oddsType_[0], 180, 300, 2400, 255);
  oddsType_[1] = new QRadioButton("PATオッズ", odds);
  placeTwips(oddsType_[1], 3000, 300, 2400, 255);
  oddsGroup->addButton(oddsType_[0], 0);
  oddsGroup->addButton(oddsType_[1], 1);
  if (s.OddsType == 0 || s.OddsType == 1) oddsType_[static_cast<std::size_t>(s.OddsType)]->setChecked(true);

  buildLinuxPage(pages[4]);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOk");
  ok->setDefault(true);
  placeTwips(ok, 3480, 4170, 1200, 360);
  auto* cancel = new QPushButton("ｷｬﾝｾﾙ", this);
  cancel->setObjectName("cmdCancel");
  placeTwips(cancel, 4800, 4170, 1200, 360);
  connect(ok, &QPushButton::clicked, this, &frmSettei::acceptSettings);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  tabs_->setCurrentIndex(0);
}

void frmSettei::buildLinuxPage(QWidget* page) {
  // Kept as read so that acceptSettings can tell whether the options file needs rewriting.
  linuxOptions_ = loadLinuxOptions(profileFolder_);
  // How PAT and the betting-support programs (Windows programs) are started.
  const struct {
    const char* caption;
    const char* name;
    QLineEdit*& box;
    const std::string& value;
    void (frmSettei::*browse)();
  } programRows[] = {
      {"PAT の起動プログラム", "txtLauncher", launcher_, linuxOptions_.Launcher, &frmSettei::browseLauncher},
      {"WINEPREFIX フォルダ", "txtWinePrefix", winePrefix_, linuxOptions_.WinePrefix, &frmSettei::browseWinePrefix},
  };
  int top = 60;
  for (const auto& row : programRows) {
    QGroupBox* f = frame(QString::fromUtf8(row.caption), page, 120, top, 5655, 615);
    row.box = new QLineEdit(f);
    row.box->setObjectName(row.name);
    placeTwips(row.box, 120, 255, 4695, 270);
    row.box->setText(q(row.value));
    auto* button = new QPushButton("参照", f);
    // For example, "txtLauncher" gives "cmdBrowseLauncher".
    button->setObjectName(QString(row.name).replace("txt", "cmdBrowse"));
    placeTwips(button, 4920, 255, 615, 270);
    connect(button, &QPushButton::clicked, this, row.browse);
    top += 720;
  }
  // While the box is empty it shows the built-in launcher in grey. linuxOptionsFromBoxes stores
  // that same default when the box is left empty.
  launcher_->setPlaceholderText(q(LinuxOptions{}.Launcher));
  // Unlike the launcher, an empty prefix is stored as empty.
  winePrefix_->setPlaceholderText("（環境のまま）");

  QGroupBox* links = frame("ヘルプメニューのアドレス", page, 120, top, 5655, 2100);
  // The rows are 360 twips apart: Link2's label sits at 255 + 2 × 360 = 975 twips.
  for (int i = 0; i < kLinkCount; ++i) {
    auto* label = new QLabel(QString("Link%1").arg(i), links);
    placeTwips(label, 120, 255 + i * 360, 1200, 270);
    auto* box = new QLineEdit(links);
    box->setObjectName(QString("txtLink%1").arg(i));
    placeTwips(box, 1380, 240 + i * 360, 4155, 300);
    box->setText(q(linuxOptions_.Link[static_cast<std::size_t>(i)]));
    // With a buddy, a shortcut in a caption set by setLinkLabels moves the focus to its box.
    label->setBuddy(box);
    linkLabels_[static_cast<std::size_t>(i)] = label;
    linkBoxes_[static_cast<std::size_t>(i)] = box;
  }
}

// Works on the boxes made in the constructor. The generic "LinkN" caption moves into the tool tip,
// and the built-in address shows while the box is empty.
void frmSettei::setLinkLabels(const std::array<QString, kLinkCount>& captions,
                              const std::array<QString, kLinkCount>& builtIn) {
  for (std::size_t i = 0; i < linkBoxes_.size(); ++i) {
    linkLabels_[i]->setText(captions[i]);
    linkLabels_[i]->setToolTip(QString("Link%1").arg(i));
    linkBoxes_[i]->setPlaceholderText(builtIn[i]);
  }
}

void frmSettei::browseLauncher() {
  // If the picker was set to an empty function, or the user cancels, the box keeps its text.
  const QString chosen = filePicker_ ? filePicker_("起動プログラムを選択して下さい。", launcher_->text()) : QString();
  if (!chosen.isEmpty()) launcher_->setText(chosen);
}

void frmSettei::browseWinePrefix() {
  QString chosen = picker_ ? picker_("WINEPREFIX フォルダ", winePrefix_->text()) : QString();
  while (chosen.size() > 1 && chosen.endsWith('/')) chosen.chop(1);
  if (!chosen.isEmpty()) winePrefix_->setText(chosen);
}

// Trims every box. The addresses are checked in order, and the first one with a problem brings the
// Linux tab forward, selects that box, warns and returns false. In that case options is only
// partly filled and must not be stored.
bool frmSettei::linuxOptionsFromBoxes(LinuxOptions& options) {
  options.Launcher = launcher_->text().trimmed().toStdString();
  if (options.Launcher.empty()) options.Launcher = LinuxOptions{}.Launcher;
  options.WinePrefix = winePrefix_->text().trimmed().toStdString();
  for (std::size_t i = 0; i < linkBoxes_.size(); ++i) {
    const std::string address = linkBoxes_[i]->text().trimmed().toStdString();
    const std::string problem = linkAddressProblem(i, address);
    if (!problem.empty()) {
      tabs_->setCurrentIndex(4);
      linkBoxes_[i]->setFocus();
      linkBoxes_[i]->selectAll();
      showMessage(this, linkLabels_[i]->text() + "\n" + q(problem), MsgIcon::Warning);
      return false;
    }
    options.Link[i] = address;
  }
  return true;
}

void frmSettei::showEvent(QShowEvent* event) {
  // Centres the dialog, title bar included, on the primary screen's free area each time it is
  // shown. Without a screen, Qt's own placement stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

void frmSettei::browse(int index) {
  // The picker starts at the stored folder, not at the box text, with any trailing slash removed.
  // Its answer goes through pickedFolderText, and an empty result leaves the box as it was.
  const QString prompt = q(folderPickerPrompt(kFolderCaptions[static_cast<std::size_t>(index)]));
  QString start = q(state_.Setting.Dir[static_cast<std::size_t>(index)]);
  if (start.endsWith('/')) start.chop(1);
  const std::string text = pickedFolderText(picker_ ? picker_(prompt, start).toStdString() : std::string());
  if (!text.empty()) folderBoxes_[static_cast<std::size_t>(index)]->setText(q(text));
}

void frmSettei::acceptSettings() {
  // A folder the settings file cannot hold would come back as another path:
  // keep the dialog open instead of storing it.
  for (int i = 0; i < kFolderCount; ++i) {
    const std::string warning = unstorableFolderWarning(
        normaliseFolderEntry(folderBoxes_[static_cast<std::size_t>(i)]->text().toStdString()));
    if (!warning.empty()) {
      showMessage(this, q(warning), MsgIcon::Warning);
      return;
    }
  }
  LinuxOptions linuxOptions;
  if (!linuxOptionsFromBoxes(linuxOptions)) return;
  Settings& s = state_.Setting;
  for (int i = 0; i < kFolderCount; ++i) {
    const std::string value =
        normaliseFolderEntry(folderBoxes_[static_cast<std::size_t>(i)]->text().toStdString());
    std::string& stored = s.Dir[static_cast<std::size_t>(i)];
    // An empty box is stored as empty. A missing folder leads to a question; answering No skips
    // only this entry and moves on to the next folder.
    if (!value.empty() && !folderExists(value)) {
      // A missing folder the user does not want created, or one that cannot
      // be created, leaves the folder stored before in place.
      const MsgAnswer answer =
          showMessage(this, q(missingFolderQuestion(value)), MsgIcon::Question, MsgButtons::YesNo);
      if (answer != MsgAnswer::Yes) continue;
      // Existence is checked again after creation, so a creation call that reports success without
      // a folder appearing is still refused.
      if (!createFolderPath(value) || !folderExists(value)) {
        showMessage(this, q(uncreatableFolderWarning(value)), MsgIcon::Warning);
        continue;
      }
    }
    stored = value;
  }
  // These values reach state_.Setting even when saving fails below.
  s.PatNum = patNum_->text().toStdString();
  s.PassWord = passWord_->text().toStdString();
  s.Kido = kido_->isChecked() ? 1 : 0;
  s.PatEnd = patEnd_->isChecked() ? 1 : 0;
  s.WaitA = waitA_->currentIndex();
  s.WaitB = waitB_->currentIndex();
  // Only a checked option overrides the stored value.
  if (patType_[0]->isChecked()) s.PatType = 0;
  if (patType_[1]->isChecked()) s.PatType = 1;
  if (oddsType_[0]->isChecked()) s.OddsType = 0;
  if (oddsType_[1]->isChecked()) s.OddsType = 1;
  const std::string error = saveSettings(profileFolder_, s, state_.AppTitle, state_.AppVersion, secrets_);
  // A failed save is only reported: the dialog still closes with accept.
  if (!error.empty()) showMessage(this, q(error), MsgIcon::Warning);
  // The Linux options file is rewritten only when something changed: a
  // file the user edited by hand keeps its comments otherwise.
  if (linuxOptions != linuxOptions_) {
    const std::string linuxError = saveLinuxOptions(profileFolder_, linuxOptions);
    // linuxOptions_ follows only a successful save, so it keeps matching what is on disk.
    if (linuxError.empty())
      linuxOptions_ = linuxOptions;
    else
      showMessage(this, q(linuxError), MsgIcon::Warning);
  }
  // Without a keyring the number and PIN live in memory only: say so, once a run.
  if (secrets_ && !secrets_->persistent() && (!s.PatNum.empty() || !s.PassWord.empty()) &&
      !keyringNoteShown()) {
    keyringNoteShown() = true;
    showMessage(this, QString::fromUtf8(kNoKeyringNote), MsgIcon::Information);
  }
  accept();
}

}  // namespace sv
