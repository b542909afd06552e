#pragma once
// The help viewer: the bundled HTML help with its contents ("目次") and
// keyword index ("ｷｰﾜｰﾄﾞ").
#include <QWidget>

class QLineEdit;
class QListWidget;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

namespace sv {

class frmHelp : public QWidget {
  Q_OBJECT
 public:
  explicit frmHelp(QWidget* parent = nullptr);

  // Shows the window on the contents tab and the first page.
  void showContents();
  // Shows the window on the keyword index.
  void showIndex();
  // Opens a help page ("page.html" or "page.html#anchor").
  void openTopic(const QString& target);

  QTextBrowser* browser() const { return browser_; }
  QTreeWidget* contents() const { return contents_; }
  QListWidget* keywords() const { return keywords_; }
  QTabWidget* tabs() const { return tabs_; }

 private:
  void loadContents();
  void loadKeywords();
  void filterKeywords(const QString& text);

  QTabWidget* tabs_ = nullptr;
  QTreeWidget* contents_ = nullptr;
  QLineEdit* keywordBox_ = nullptr;
  QListWidget* keywords_ = nullptr;
  QTextBrowser* browser_ = nullptr;
};

}  // namespace sv
