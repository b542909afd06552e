/*
 * Runs the unpack dialog: a drive list, a folder tree over a file system model, the chosen
 * folder's .lzh files, and a backup check box. setFolder is the one route to a folder: it syncs
 * the drive list and the tree, then refills the file list. A double-click, Enter or the UnLha menu
 * all end in unpack, which runs synchronously, shows its message and refills the list. The backup
 * setting is read on opening and stored on closing, and the start folder is kept in view while the
 * tree loads until the user works the tree.
 */
#include "tavdata/windows/frmLzh.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QStorageInfo>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>
#include <filesystem>

#include "core/Settings.h"
#include "core/windows/EnterKey.h"
#include "core/windows/MessageService.h"
#include "core/windows/Twips.h"
#include "tavdata/unpack/UnpackBinding.h"

namespace sv {

namespace {
QString q(const std::string& text) {
  return QString::fromStdString(text);
}

// Only regular files count, so a folder holding nothing but subfolders gives false. A missing or
// unreadable folder ends the loop through ec and also gives false.
bool holdsAFile(const std::string& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) return true;
  return false;
}
}  // namespace

frmLzh::frmLzh(AppState& state, std::string profileFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      state_(state),
      profileFolder_(std::move(profileFolder)) {
  setObjectName("frmLzh");
  setWindowTitle("ファイル解凍と変換");
  setModal(true);

  auto* bar = new QMenuBar(this);
  QMenu* file = bar->addMenu("ﾌｧｲﾙ(&F)");
  file->addAction("終了", this, &QDialog::reject);
  unpackMenu_ = bar->addMenu("解凍(&K)");
  unpackMenu_->addAction("UnLha", this, &frmLzh::unpackSelected);
  bar->addAction("閉じる(&C)", this, &QDialog::reject);

  auto* body = new QWidget(this);
  body->setFixedSize(twips(6000) - 8, twips(4200));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(bar);
  layout->addWidget(body);

  drives_ = new QComboBox(body);
  drives_->setObjectName("drvDrive");
  placeTwips(drives_, 120, 120, 2415, 300);
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    if (!volume.isValid()) continue;
    drives_->addItem(volume.rootPath());
  }
  // Adds "/" when no mounted volume reports it, so setFolder's fallback root always has an entry
  // to select.
  if (drives_->findText("/") < 0) drives_->insertItem(0, "/");

  folderModel_ = new QFileSystemModel(this);
  folderModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  folders_ = new QTreeView(body);
  folders_->setObjectName("dirFolder");
  folders_->setModel(folderModel_);
  folders_->setHeaderHidden(true);
  // Leaves only the name column, hiding the others the file system model supplies.
  for (int c = 1; c < folderModel_->columnCount(); ++c) folders_->hideColumn(c);
  placeTwips(folders_, 120, 600, 2415, 3450);

  files_ = new QListWidget(body);
  files_->setObjectName("filLzh");
  files_->setContextMenuPolicy(Qt::CustomContextMenu);
  placeTwips(files_, 2640, 600, 3255, 3510);

  backup_ = new QCheckBox("解凍後にファイルを移動保存", body);
  backup_->setObjectName("chkBackUp");
  placeTwips(backup_, 2760, 150, 2895, 255);

  // The size is fixed after the layout has taken in the menu bar, so the dialog is the body plus
  // the bar.
  adjustSize();
  setFixedSize(sizeHint());

  // Opening state: the check box, the start folder and, with backups on,
  // the backup folder.
  backup_->setChecked(state_.Setting.LzhBackUp == 1);
  const std::string& lzh = state_.Setting.Dir[DirSlot::Lzh];
  // The saved Lzh folder is used only when it is set, is not the root and holds at least one
  // regular file; otherwise the dialog opens in the profile folder.
  const std::string start = (!lzh.empty() && lzh != "/" && holdsAFile(lzh)) ? lzh : profileFolder_;
  if (state_.Setting.LzhBackUp == 1) ensureBackupFolder();

  connect(drives_, &QComboBox::textActivated, this, &frmLzh::setDrive);
  connect(folders_, &QTreeView::clicked, this,
          [this](const QModelIndex& index) { setFolder(folderModel_->filePath(index)); });
  connect(files_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { unpack(item->text()); });
  EnterKey::install(files_, [this] {
    if (QListWidgetItem* item = files_->currentItem()) unpack(item->text());
  });
  connect(files_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { unpackMenu_->exec(files_->viewport()->mapToGlobal(at)); });
  // Only creates the folder when the box is now checked; unchecking it removes nothing.
  connect(backup_, &QCheckBox::clicked, this, [this] { ensureBackupFolder(); });

  // The start folder is set before revealing_ is turned on and before the model signals are
  // connected, so only the later background loading triggers revealFolder.
  setFolder(q(start));
  revealing_ = true;
  connect(folderModel_, &QAbstractItemModel::rowsInserted, this, &frmLzh::revealFolder);
  connect(folderModel_, &QAbstractItemModel::layoutChanged, this, &frmLzh::revealFolder);
  // Mouse, wheel and key events can reach any of these three widgets, and each must turn revealing
  // off.
  for (QObject* part : {static_cast<QObject*>(folders_), static_cast<QObject*>(folders_->viewport()),
                        static_cast<QObject*>(folders_->verticalScrollBar())})
    part->installEventFilter(this);
}

void frmLzh::revealFolder() {
  // Several rowsInserted or layoutChanged signals in a row are merged into one queued scroll
  // through revealScheduled_.
  if (!revealing_ || revealScheduled_) return;
  revealScheduled_ = true;
  QTimer::singleShot(0, this, [this] {
    revealScheduled_ = false;
    // Checked again because the user may have taken the list over between scheduling and running.
    if (!revealing_) return;
    const QModelIndex current = folderModel_->index(folder_);
    if (current.isValid()) folders_->scrollTo(current, QAbstractItemView::PositionAtCenter);
  });
}

bool frmLzh::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::KeyPress:
      revealing_ = false;  // the user has taken the list over
      break;
    default:
      break;
  }
  // The event is passed on unchanged, so the tree still gets every click, wheel turn and key.
  return QDialog::eventFilter(watched, event);
}

void frmLzh::showEvent(QShowEvent* event) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  QDialog::showEvent(event);
}

void frmLzh::setDrive(const QString& root) {
  // Error numbers of a drive that cannot be opened: 68 gone (device
  // unavailable), 71 not ready, 70 present but not readable (permission denied).
  const QStorageInfo volume(root);
  int error = 0;
  // The checks run in order and the first failure wins: an invalid or missing root is 68, a volume
  // that is not ready is 71, and an unreadable root is 70.
  if (!volume.isValid() || !QFileInfo::exists(root))
    error = 68;
  else if (!volume.isReady())
    error = 71;
  else if (!QFileInfo(volume.rootPath()).isReadable())
    error = 70;
  if (error != 0) {
    showMessage(this, q(driveErrorMessage(error)), MsgIcon::Error);
    return;
  }
  setFolder(volume.rootPath());
}

void frmLzh::setFolder(const QString& folder) {
  // cleanPath can give an empty string for empty input, and "/" is used instead.
  QString path = QDir::cleanPath(folder);
  if (path.isEmpty()) path = "/";
  folder_ = path;
  const QStorageInfo volume(path);
  const QString root = volume.isValid() ? volume.rootPath() : QStringLiteral("/");
  const int drive = drives_->findText(root);
  if (drive >= 0) drives_->setCurrentIndex(drive);
  // The model is rooted at the volume, so the whole drive shows and the folder is selected inside
  // it.
  folders_->setRootIndex(folderModel_->setRootPath(root));
  const QModelIndex current = folderModel_->index(path);
  if (current.isValid()) {
    folders_->setCurrentIndex(current);
    folders_->scrollTo(current);
  }
  fillFiles();
}

void frmLzh::fillFiles() {
  files_->clear();
  QDir dir(folder_);
  const QStringList names = dir.entryList({"*.lzh"}, QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names) files_->addItem(name);
}

void frmLzh::unpackSelected() {
  QListWidgetItem* item = files_->currentItem();
  // The current item must also be selected, so a current item without a selection does nothing.
  if (!item || !item->isSelected()) return;
  unpack(item->text());
}

void frmLzh::unpack(const QString& fileName) {
  // Joins with exactly one slash, whether or not folder_ already ends in one.
  const QString path = folder_.endsWith('/') ? folder_ + fileName : folder_ + "/" + fileName;
  // The unpack blocks the event loop, so the wait cursor shows until it returns and is restored
  // before any message box.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const UnpackMessage outcome =
      unpackArchiveFile(state_, profileFolder_, path.toStdString(), backup_->isChecked() ? 1 : 0);
  QApplication::restoreOverrideCursor();
  if (!outcome.message.empty())
    showMessage(this, q(outcome.message), outcome.done ? MsgIcon::Information : MsgIcon::Warning);
  // Refilled because a successful unpack with backup on can move the archive out of this folder.
  fillFiles();
}

void frmLzh::ensureBackupFolder() {
  if (backup_->isChecked()) createFolderPath(backupFolder(profileFolder_));
}

// Both closing paths store the check box, so the setting is kept whether the window's close button
// or a menu item closes the dialog.
void frmLzh::closeEvent(QCloseEvent* event) {
  state_.Setting.LzhBackUp = backup_->isChecked() ? 1 : 0;
  QDialog::closeEvent(event);
}

void frmLzh::done(int result) {
  state_.Setting.LzhBackUp = backup_->isChecked() ? 1 : 0;
  QDialog::done(result);
}

}  // namespace sv
