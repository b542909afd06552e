/*
 * A Qt table model over a BetList. The list reports its changes through a callback, and the model
 * turns each change into row-insert, data-changed or reset notifications. shownRows_ is the row
 * count the views were last told, so rowCount stays consistent while a change is being announced.
 * attach sets up a view and copies the view's selection back into the list's flags.
 */
#include "betting/windows/BetListModel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

#include "core/windows/Twips.h"

namespace sv {

BetListModel::BetListModel(BetList& list, QObject* parent) : QAbstractTableModel(parent), list_(list) {
  shownRows_ = list_.size();
  // The callback captures this, and the destructor clears it so the list never calls into a
  // destroyed model.
  list_.setChangeCallback([this](const BetListChange& change) { onListChanged(change); });
}

BetListModel::~BetListModel() {
  list_.setChangeCallback({});
}

void BetListModel::onListChanged(const BetListChange& change) {
  switch (change.kind) {
    case BetListChange::RowsInserted:
      // Only an append at exactly the old end becomes an insert. Example: shownRows_ 5 and rows
      // 5..7 added gives beginInsertRows(5, 7). Any other insertion falls through to a full reset.
      if (change.first == shownRows_ && change.last >= change.first) {
        beginInsertRows({}, change.first, change.last);
        shownRows_ = list_.size();
        endInsertRows();
        return;
      }
      break;
    case BetListChange::DataChanged:
      // Changed rows must all be rows the view already knows about. Otherwise the change falls
      // through to a reset.
      if (change.last < shownRows_ && change.first <= change.last) {
        emit dataChanged(index(change.first, 0), index(change.last, BetColumnCount - 1));
        return;
      }
      break;
    case BetListChange::Reset:
      break;
  }
  // The fallback for resets and for changes that do not fit the cases above: the view re-reads the
  // whole list.
  beginResetModel();
  shownRows_ = list_.size();
  endResetModel();
}

int BetListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownRows_;
}

int BetListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : BetColumnCount;
}

namespace {
Qt::Alignment alignmentOf(BetAlign align) {
  switch (align) {
    case BetAlign::Left:
      return Qt::AlignLeft | Qt::AlignVCenter;
    case BetAlign::Center:
      return Qt::AlignCenter;
    case BetAlign::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
}  // namespace

QVariant BetListModel::data(const QModelIndex& index, int role) const {
  // Checks the row against the list's current size, not against shownRows_.
  if (!index.isValid() || index.row() >= list_.size()) return {};
  const BetRow& row = list_.row(index.row());
  switch (role) {
    case Qt::DisplayRole:
      return QString::fromStdString(row.column(index.column()));
    case Qt::CheckStateRole:
      if (index.column() == 0) return row.checked ? Qt::Checked : Qt::Unchecked;
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(alignmentOf(betColumns()[index.column()].align));
    default:
      return {};
  }
}

bool BetListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.column() != 0 || role != Qt::CheckStateRole) return false;
  // Anything other than Qt::Checked, including PartiallyChecked, unchecks the row.
  list_.setChecked(index.row(), value.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags BetListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() == 0) f |= Qt::ItemIsUserCheckable;
  return f;
}

QVariant BetListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= BetColumnCount) return {};
  if (role == Qt::DisplayRole) return QString::fromUtf8(betColumns()[section].header);
  if (role == Qt::TextAlignmentRole) return QVariant::fromValue(alignmentOf(betColumns()[section].align));
  return {};
}

void BetListModel::attach(QTreeView* view) {
  view->setModel(this);
  view->setRootIsDecorated(false);
  view->setItemsExpandable(false);
  view->setUniformRowHeights(true);
  view->setAllColumnsShowFocus(true);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setSelectionBehavior(QAbstractItemView::SelectRows);
  QFont font = view->font();
  font.setPointSize(10);
  view->setFont(font);
  view->header()->setStretchLastSection(true);  // その他 takes what the window gains
  for (int c = 0; c < BetColumnCount; ++c) view->setColumnWidth(c, twips(betColumns()[c].widthTwips));
  // Builds one flag per list row. Selected indexes beyond the list's size are ignored, so the
  // vector is never overrun.
  auto syncSelection = [this, view] {
    std::vector<bool> selected(static_cast<std::size_t>(list_.size()), false);
    for (const QModelIndex& i : view->selectionModel()->selectedRows())
      if (i.row() < list_.size()) selected[static_cast<std::size_t>(i.row())] = true;
    list_.setSelection(selected);
  };
  connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, view, syncSelection);
  // Also rebuilds the list's flags after a model reset, so they match the view's selection once
  // the rows are replaced.
  connect(this, &QAbstractItemModel::modelReset, view, syncSelection);
}

}  // namespace sv
