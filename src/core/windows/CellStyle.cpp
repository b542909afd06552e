/*
 * Maps the grid model's colour and alignment values to the Qt types used when painting cells.
 */
#include "core/windows/CellStyle.h"

namespace sv {

QColor toQColor(const Rgb& c) {
  return QColor(c.r, c.g, c.b);
}

Qt::Alignment toQtAlignment(CellAlign align) {
  switch (align) {
    case CellAlign::LeftBottom:
      return Qt::AlignLeft | Qt::AlignBottom;
    case CellAlign::CenterBottom:
      return Qt::AlignHCenter | Qt::AlignBottom;
    case CellAlign::RightBottom:
      return Qt::AlignRight | Qt::AlignBottom;
    case CellAlign::CenterCenter:
      return Qt::AlignCenter;
    case CellAlign::Default:
      break;
  }
  // Default and any unlisted value fall through to left, vertically centred.
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace sv
