#include "platform/qt/QtWaiter.h"

#include <QCoreApplication>
#include <QThread>

namespace sv {

void QtWaiter::WaitMs(int milliseconds) {
  if (milliseconds > 0) QThread::msleep(static_cast<unsigned long>(milliseconds));
  QCoreApplication::processEvents();
}

}  // namespace sv
