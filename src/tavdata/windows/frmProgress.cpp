/*
 * Shows a fixed-size progress window with a 0..100 bar and the label "読込み中", placed relative to
 * its owner; callers change the range and value through setMaximum and setValue.
 */
#include "tavdata/windows/frmProgress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>

#include "core/windows/Twips.h"

namespace sv {

frmProgress::frmProgress(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("frmProgress");
  setWindowTitle(QCoreApplication::applicationName());
  setFixedSize(twips(5775), twips(960));
  bar_ = new QProgressBar(this);
  bar_->setRange(0, 100);
  bar_->setValue(0);
  bar_->setTextVisible(false);
  placeTwips(bar_, 120, 120, 5535, 495);
  auto* label = new QLabel("読込み中", this);
  label->setAlignment(Qt::AlignCenter);
  placeTwips(label, 120, 645, 5535, 255);
  // Without an owner the position is left to Qt.
  if (owner) move(owner->x() + twips(350), owner->y() + twips(50));
}

void frmProgress::setMaximum(int maximum) {
  bar_->setMaximum(maximum);
}

void frmProgress::setValue(int value) {
  bar_->setValue(value);
}

}  // namespace sv
