#pragma once
// The settings dialog "初期設定": the ten folders on three tabs, the PAT
// options on the fourth and the Linux options (how Windows programs are
// started, the help menu's addresses) on the fifth. OK stores everything and
// rewrites the settings file, and the Linux options file when they changed.
#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <tuple>
#include <string>

#include "core/AppState.h"
#include "core/LinuxOptions.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace sv {

class SecretStore;

// Said once a run when the PAT subscriber number and PIN cannot go to a keyring.
inline constexpr const char* kNoKeyringNote =
    "キーリングが使用できないため、加入者番号と暗証番号はプログラムを終了するまでの間だけ保持されます。";

class frmSettei : public QDialog {
  Q_OBJECT
 public:
  // Shows the system folder picker: prompt (the title), start folder (may be
  // empty); returns the chosen folder or empty when cancelled.
  using FolderPicker = std::function<QString(const QString& prompt, const QString& startFolder)>;
  // Shows the system file picker for a program: title, start file (may be
  // empty); returns the chosen file or empty when cancelled.
  using FilePicker = std::function<QString(const QString& title, const QString& startFile)>;
  static constexpr int kLinkCount = static_cast<int>(std::tuple_size_v<decltype(LinuxOptions::Link)>);

  static constexpr int kFolderCount = 10;
  static const std::array<const char*, kFolderCount> kFolderCaptions;

  frmSettei(AppState& state, std::string profileFolder, SecretStore* secrets, QWidget* parent = nullptr);

  void setFolderPicker(FolderPicker picker) { picker_ = std::move(picker); }
  void setFilePicker(FilePicker picker) { filePicker_ = std::move(picker); }
  // The help menu's captions of the addresses and the built-in addresses
  // (shown while a box is empty).
  void setLinkLabels(const std::array<QString, kLinkCount>& captions,
                     const std::array<QString, kLinkCount>& builtIn);
  // Whether this run already said that the number and PIN are kept in memory
  // only (no keyring); tests set it back.
  static bool& keyringNoteShown();

  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* folderBox(int i) const { return folderBoxes_.at(static_cast<std::size_t>(i)); }
  QPushButton* browseButton(int i) const { return browseButtons_.at(static_cast<std::size_t>(i)); }
  QLineEdit* patNumBox() const { return patNum_; }
  QLineEdit* passWordBox() const { return passWord_; }
  QCheckBox* kidoBox() const { return kido_; }
  QCheckBox* patEndBox() const { return patEnd_; }
  QRadioButton* patTypeOption(int i) const { return patType_.at(static_cast<std::size_t>(i)); }
  QRadioButton* oddsTypeOption(int i) const { return oddsType_.at(static_cast<std::size_t>(i)); }
  QComboBox* waitABox() const { return waitA_; }
  QComboBox* waitBBox() const { return waitB_; }
  QLineEdit* launcherBox() const { return launcher_; }
  QLineEdit* winePrefixBox() const { return winePrefix_; }
  QLineEdit* linkBox(int i) const { return linkBoxes_.at(static_cast<std::size_t>(i)); }

 public slots:
  void browse(int index);
  void browseLauncher();
  void browseWinePrefix();
  // OK: stores the boxes into the settings and rewrites the file.
  void acceptSettings();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildLinuxPage(QWidget* page);
  // The Linux options in the boxes; false (the user told why) when an address cannot be used.
  bool linuxOptionsFromBoxes(LinuxOptions& options);

  AppState& state_;
  std::string profileFolder_;
  SecretStore* secrets_;
  FolderPicker picker_;
  FilePicker filePicker_;
  LinuxOptions linuxOptions_;  // as read when the dialog opened
  QTabWidget* tabs_ = nullptr;
  std::array<QLineEdit*, kFolderCount> folderBoxes_{};
  std::array<QPushButton*, kFolderCount> browseButtons_{};
  QLineEdit* patNum_ = nullptr;
  QLineEdit* passWord_ = nullptr;
  QCheckBox* kido_ = nullptr;
  QCheckBox* patEnd_ = nullptr;
  std::array<QRadioButton*, 2> patType_{};
  std::array<QRadioButton*, 2> oddsType_{};
  QComboBox* waitA_ = nullptr;
  QComboBox* waitB_ = nullptr;
  QLineEdit* launcher_ = nullptr;
  QLineEdit* winePrefix_ = nullptr;
  std::array<QLineEdit*, kLinkCount> linkBoxes_{};
  std::array<QLabel*, kLinkCount> linkLabels_{};
};

// The system folder picker, owned by no window; title "フォルダを選択して下さい。"
// when the prompt is empty.
QString pickFolder(const QString& prompt, const QString& startFolder);
// The system file picker, owned by no window.
QString pickProgramFile(const QString& title, const QString& startFile);

}  // namespace sv
