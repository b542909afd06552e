/*
 * Shows the bundled HTML help in a window split between a tab pane and a text browser. At
 * construction the contents tree and the keyword list are filled from two text resources, and each
 * entry keeps its page target under kTargetRole. Selecting a tree item, clicking or activating a
 * keyword, or pressing Enter in the keyword box all end in openTopic, which loads that target into
 * the browser. Typing in the keyword box hides the keywords that do not contain the text and makes
 * the first visible one current.
 */
#include "core/windows/frmHelp.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/windows/EscapeCloses.h"
#include "core/windows/Resources.h"
#include "core/windows/Twips.h"
#include "core/windows/WindowPosition.h"

namespace sv {

namespace {
// Every topic target is appended to this root, so "index.html" loads qrc:/help/index.html.
constexpr const char* kHelpRoot = "qrc:/help/";
// Role under which each tree item and keyword keeps the page it opens.
constexpr int kTargetRole = Qt::UserRole + 1;

// Returns the lines of a resource that are neither blank nor start with '#'. An unopenable
// resource gives an empty list, which leaves the tree or list empty. Lines are kept untrimmed so
// that a leading tab survives for loadContents.
QStringList resourceLines(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
    if (!line.trimmed().isEmpty() && !line.startsWith('#')) lines << line;
  return lines;
}
}  // namespace

frmHelp::frmHelp(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("frmHelp");
  EscapeCloses::install(this);
  initWindowResources();
  setWindowTitle("Sorvanta for TAV ヘルプ");
  resize(twipsSize(11000, 7500));
  placeWhenShown(this);

  auto* split = new QSplitter(this);
  tabs_ = new QTabWidget(split);
  contents_ = new QTreeWidget;
  contents_->setHeaderHidden(true);
  tabs_->addTab(contents_, "目次");
  auto* indexPage = new QWidget;
  auto* indexLayout = new QVBoxLayout(indexPage);
  keywordBox_ = new QLineEdit;
  keywordBox_->setPlaceholderText("キーワードを入力");
  keywords_ = new QListWidget;
  indexLayout->addWidget(keywordBox_);
  indexLayout->addWidget(keywords_);
  tabs_->addTab(indexPage, "ｷｰﾜｰﾄﾞ");
  browser_ = new QTextBrowser(split);
  browser_->setOpenExternalLinks(true);
  // Relative links inside a page resolve against the help resources, and external links open in
  // the desktop browser.
  browser_->setSearchPaths({":/help"});
  split->addWidget(tabs_);
  split->addWidget(browser_);
  // The browser takes three times the tab pane's share of any extra width.
  split->setStretchFactor(1, 3);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(split);

  loadContents();
  loadKeywords();
  connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item) openTopic(item->data(0, kTargetRole).toString());
  });
  // Both signals open the keyword, so a single click as well as Enter or a double-click shows the
  // page.
  connect(keywords_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { openTopic(item->data(kTargetRole).toString()); });
  connect(keywords_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { openTopic(item->data(kTargetRole).toString()); });
  connect(keywordBox_, &QLineEdit::textChanged, this, &frmHelp::filterKeywords);
  // Typing a keyword and pressing Enter opens the keyword the list has chosen.
  connect(keywordBox_, &QLineEdit::returnPressed, this, [this] {
    const QListWidgetItem* item = keywords_->currentItem();
    // After a filter with no match the current item is a hidden one, and the check keeps it from
    // being opened.
    if (item && !item->isHidden()) openTopic(item->data(kTargetRole).toString());
  });
  openTopic("index.html");
}

void frmHelp::loadContents() {
  // Lines "title|page"; a leading tab puts the entry under the one before.
  QTreeWidgetItem* parent = nullptr;
  for (const QString& line : resourceLines(":/help/contents.txt")) {
    const bool child = line.startsWith('\t');
    // Trimming drops the leading tab and any trailing carriage return before the split. A line
    // without exactly one '|' is skipped.
    const QStringList parts = line.trimmed().split('|');
    if (parts.size() != 2) continue;
    // A tabbed line with no top-level entry before it becomes top-level itself. A child never
    // becomes a parent, so the tree has one level of nesting: for "A|a.html" then "\tB|b.html", B
    // sits under A.
    QTreeWidgetItem* item = child && parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(contents_);
    item->setText(0, parts[0]);
    item->setData(0, kTargetRole, parts[1]);
    if (!child) parent = item;
  }
  contents_->expandAll();
}

void frmHelp::loadKeywords() {
  for (const QString& line : resourceLines(":/help/keywords.txt")) {
    const QStringList parts = line.trimmed().split('|');
    if (parts.size() != 2) continue;
    auto* item = new QListWidgetItem(parts[0], keywords_);
    item->setData(kTargetRole, parts[1]);
  }
  // Sorted by caption, whatever the order in the file.
  keywords_->sortItems();
}

void frmHelp::filterKeywords(const QString& text) {
  QListWidgetItem* first = nullptr;
  for (int i = 0; i < keywords_->count(); ++i) {
    QListWidgetItem* item = keywords_->item(i);
    // An empty filter matches every keyword, which shows the whole list again.
    const bool match = item->text().contains(text, Qt::CaseInsensitive);
    item->setHidden(!match);
    if (match && !first) first = item;
  }
  if (first) keywords_->setCurrentItem(first);
}

void frmHelp::openTopic(const QString& target) {
  // An item without a page gives an empty target, which leaves the current page in place.
  if (target.isEmpty()) return;
  browser_->setSource(QUrl(QString(kHelpRoot) + target));
}

void frmHelp::showContents() {
  tabs_->setCurrentIndex(0);
  show();
  // raise and activateWindow bring a window that is already open to the front.
  raise();
  activateWindow();
}

void frmHelp::showIndex() {
  tabs_->setCurrentIndex(1);
  show();
  raise();
  activateWindow();
  // The focus goes to the keyword box, so typing filters the list at once.
  keywordBox_->setFocus();
}

}  // namespace sv
