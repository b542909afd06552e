#pragma once
// The bet list view's model: the bet tab's list view shows the rows of
// a BetList (check boxes in the first column) and keeps the list's selection
// flags in step with the view's selection.
#include <QAbstractTableModel>

#include "betting/BetList.h"

class QTreeView;

namespace sv {

class BetListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit BetListModel(BetList& list, QObject* parent = nullptr);
  ~BetListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  BetList& list() { return list_; }
  // Sets up a view: report style, check boxes, multiple full-row selection,
  // font size 10, the column widths and alignment of the bet list; keeps the
  // list's selection flags current.
  void attach(QTreeView* view);

 private:
  void onListChanged(const BetListChange& change);

  BetList& list_;
  int shownRows_ = 0;
};

}  // namespace sv
