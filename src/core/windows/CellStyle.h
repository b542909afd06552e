#pragma once
// How a builder's cell looks in a Qt grid: its colours and its alignment.
#include <QColor>

#include "core/CellGrid.h"

namespace sv {

QColor toQColor(const Rgb& colour);
Qt::Alignment toQtAlignment(CellAlign align);

}  // namespace sv
