#include "prediction/windows/PrintGrid.h"

#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

#include "core/windows/MessageService.h"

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

}  // namespace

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
  painter.drawText(QRect(page.left(), page.top(), page.width(), fm.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   header);
  // The grid goes below the header line, never over it.
  const int gap = fm.height() + fm.height() / 2;
  const QPixmap picture = grid->grab();
  const QRect box(page.left(), page.top() + gap, page.width(), page.height() - gap);
  painter.drawPixmap(fitPicture(picture.size(), box), picture);
  const bool ok = painter.end();
  if (!ok && error) *error = QStringLiteral("印刷できませんでした");
  return ok;
}

void PrintGrid(QWidget* owner, QWidget* grid, const QString& header, PrintOrientation orientation,
               const PrintDialogFn& dialog) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageOrientation(orientation == PrintOrientation::Landscape ? QPageLayout::Landscape
                                                                        : QPageLayout::Portrait);
  bool accepted = false;
  if (dialog) {
    accepted = dialog(owner, printer);
  } else {
    QPrintDialog box(&printer, owner);
    accepted = box.exec() == QDialog::Accepted;
  }
  if (!accepted) return;
  QString error;
  if (!renderGridPage(printer, grid, header, &error))
    showMessage(owner, QStringLiteral("Print Err 482 ") + error, MsgIcon::Warning);
}

}  // namespace sv
