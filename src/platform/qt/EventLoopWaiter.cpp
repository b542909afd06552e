#include "platform/qt/EventLoopWaiter.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

namespace sv {

void EventLoopWaiter::WaitMs(int milliseconds) {
  if (milliseconds <= 0) {
    QCoreApplication::processEvents();
    return;
  }
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  timer.start(milliseconds);
  if (loop.exec() != 0 || timer.isActive()) {
    // The application is ending and its loops return at once: wait plainly.
    QThread::msleep(static_cast<unsigned long>(timer.remainingTime() > 0 ? timer.remainingTime() : 0));
  }
}

}  // namespace sv
