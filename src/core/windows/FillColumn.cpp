/*
 * Keeps one tree-view column sized to the viewport's spare width. Refit runs on viewport resizes
 * and when other sections are resized. The width never drops below the starting width or the
 * column's content hint.
 */
#include "core/windows/FillColumn.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace sv {

FillColumn::FillColumn(QTreeView* view, int column)
    : QObject(view), view_(view), column_(column), least_(view->columnWidth(column)) {
  view_->header()->setStretchLastSection(false);
  view_->viewport()->installEventFilter(this);
  // Another column resized by the user gives or takes the room of this one.
  connect(view_->header(), &QHeaderView::sectionResized, this, [this](int section) {
    if (section != column_) refit();
  });
}

void FillColumn::refit() {
  // Setting the width can trigger resize signals that reach refit again; the flag stops that
  // re-entry.
  if (fitting_) return;
  fitting_ = true;
  QHeaderView* header = view_->header();
  int others = 0;
  for (int c = 0; c < header->count(); ++c)
    if (c != column_ && !header->isSectionHidden(c)) others += header->sectionSize(c);
  const QAbstractItemView* items = view_;  // the size hint is public on the base
  const int contents = std::max(items->sizeHintForColumn(column_), header->sectionSizeHint(column_));
  const int spare = view_->viewport()->width() - others;
  // Example: viewport 600, other columns 350, least 120, contents 180 → spare 250, width 250. With
  // viewport 400 the spare is 50, so the width is 180.
  view_->setColumnWidth(column_, std::max({least_, contents, spare}));
  fitting_ = false;
}

bool FillColumn::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_->viewport() && event->type() == QEvent::Resize) refit();
  return QObject::eventFilter(watched, event);
}

}  // namespace sv
