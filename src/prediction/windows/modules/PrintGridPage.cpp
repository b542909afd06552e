// The print module: the printer dialog and the printed page of a grid. Only
// this module links the print library, so it is mapped at the first print,
// not at every start.
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <type_traits>

#include "prediction/windows/PrintGrid.h"

namespace sv {

namespace {

// The picture scaled into the box keeping its ratio.
QRect fitPicture(const QSize& picture, const QRect& box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  const double ratio = double(picture.width()) / picture.height();
  int w = box.width(), h = box.height();
  if (ratio >= double(w) / h)
    h = static_cast<int>(w / ratio);
  else
    w = static_cast<int>(h * ratio);
  return {box.topLeft(), QSize(w, h)};
}

// Draws the header line and the grid picture on the printer's first page.
// False, with a description, when the printer cannot be drawn on.
bool renderGridPage(QPrinter& printer, QWidget* grid, const QString& header, QString* error) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    if (error) *error = QStringLiteral("プリンタを開けません");
    return false;
  }
  const QRect page = painter.viewport();
  QFont font = grid->font();
  font.setPointSizeF(10.5);
  painter.setFont(font);
  const QFontMetrics fm(painter.font(), &printer);
  painter.drawText(QRect(page.left(), page.top(), page.width(), fm.height()),
                   Qt::AlignLeft | Qt::AlignVCenter, header);
  // The grid goes below the header line, never over it.
  const int gap = fm.height() + fm.height() / 2;
  const QPixmap picture = grid->grab();
  const QRect box(page.left(), page.top() + gap, page.width(), page.height() - gap);
  painter.drawPixmap(fitPicture(picture.size(), box), picture);
  const bool ok = painter.end();
  if (!ok && error) *error = QStringLiteral("印刷できませんでした");
  return ok;
}

}  // namespace

}  // namespace sv

extern "C" __attribute__((visibility("default"))) bool sorvanta_print_grid_page_v1(
    QWidget* owner, QWidget* grid, const QString& header, bool landscape, const sv::PrintDialogFn* dialog,
    QString* error) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  bool accepted = false;
  if (dialog && *dialog) {
    accepted = (*dialog)(owner, printer);
  } else {
    QPrintDialog box(&printer, owner);
    accepted = box.exec() == QDialog::Accepted;
  }
  if (!accepted) return true;
  return sv::renderGridPage(printer, grid, header, error);
}
static_assert(std::is_same_v<decltype(&sorvanta_print_grid_page_v1), sv::PrintGridPageFn>);
