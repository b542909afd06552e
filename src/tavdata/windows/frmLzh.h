#pragma once
// The unpack dialog "ファイル解凍と変換": pick a TAV archive (drive, folder,
// ".lzh" file) and unpack it into per-meeting record files.
#include <QDialog>
#include <string>

#include "core/AppState.h"

class QCheckBox;
class QComboBox;
class QFileSystemModel;
class QListWidget;
class QMenu;
class QTreeView;

namespace sv {

class frmLzh : public QDialog {
  Q_OBJECT
 public:
  frmLzh(AppState& state, std::string profileFolder, QWidget* parent = nullptr);

  // The folder whose ".lzh" files the file list shows.
  QString folder() const { return folder_; }
  void setFolder(const QString& folder);
  // Shows the root of a drive (a mounted volume) in the folder list.
  void setDrive(const QString& root);

  QComboBox* driveList() const { return drives_; }
  QTreeView* folderList() const { return folders_; }
  QListWidget* fileList() const { return files_; }
  QCheckBox* backupBox() const { return backup_; }
  QMenu* unpackMenu() const { return unpackMenu_; }

 public slots:
  // "UnLha": unpacks the selected file (nothing when none is selected).
  void unpackSelected();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void done(int result) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void unpack(const QString& fileName);
  void ensureBackupFolder();
  void fillFiles();
  void revealFolder();

  AppState& state_;
  std::string profileFolder_;
  QString folder_;
  // The folder list is read in the background, and each part read moves its
  // rows: until the user works the list, the start folder is brought back
  // into view after each.
  bool revealing_ = false;
  bool revealScheduled_ = false;
  QComboBox* drives_ = nullptr;
  QFileSystemModel* folderModel_ = nullptr;
  QTreeView* folders_ = nullptr;
  QListWidget* files_ = nullptr;
  QCheckBox* backup_ = nullptr;
  QMenu* unpackMenu_ = nullptr;
};

}  // namespace sv
