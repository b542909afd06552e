/*
 * Computes the width a window's caption needs and widens message boxes to it by adding a spacer.
 */
#include "core/windows/TitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace sv {

int titleFitWidth(const QString& title) {
  // The title bar's icon and its minimize, maximize and close buttons.
  constexpr int kFrameRoom = 160;
  const QFontMetrics metrics(QApplication::font());
  // Example: a 200-pixel caption gives 360.
  return metrics.horizontalAdvance(title) + kFrameRoom;
}

void fitTitle(QMessageBox& box) {
  auto* grid = qobject_cast<QGridLayout*>(box.layout());
  if (!grid) return;
  const int margins = grid->contentsMargins().left() + grid->contentsMargins().right();
  // The spacer spans every column in a new bottom row. Margins are subtracted because the layout
  // adds them around its items.
  grid->addItem(new QSpacerItem(titleFitWidth(box.windowTitle()) - margins, 0, QSizePolicy::Minimum,
                                QSizePolicy::Minimum),
                grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace sv
