#include "core/windows/WindowPosition.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/WindowPlacement.h"
#include "core/windows/Twips.h"

namespace sv {

namespace {

PlacementRect placementRect(const QRect& r) {
  return {r.left(), r.top(), r.width(), r.height()};
}

// The frame the window manager draws around a window, read from a shown
// window (a new one has none yet); empty when unknown.
QMargins frameMargins(const QWidget* shown) {
  if (!shown || !shown->isVisible()) return {};
  const QRect frame = shown->frameGeometry();
  const QRect inner = shown->geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

bool isOpenWindow(const QWidget* w) {
  const Qt::WindowType type = w->windowType();
  return w->isVisible() && !w->isMinimized() &&
         (type == Qt::Window || type == Qt::Dialog || type == Qt::Tool);
}

// Puts the window where a window without a stored position opens.
void placeOverOpener(QWidget* window, const QWidget* opener) {
  if (opener && !opener->isVisible()) opener = nullptr;
  const QScreen* screen = opener ? opener->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QMargins margins = frameMargins(opener);
  // The cascade step: the title bar of the opener, at least the style's.
  const int titleBar =
      std::max(margins.top(), window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window));
  PlacementRequest request;
  const QSize inner = window->size();
  request.width = inner.width() + margins.left() + margins.right();
  request.height = inner.height() + margins.top() + margins.bottom();
  if (opener) request.opener = placementRect(opener->frameGeometry());
  request.available = placementRect(screen->availableGeometry());
  for (const QWidget* other : QApplication::topLevelWidgets())
    if (other != window && other != opener && isOpenWindow(other))
      request.others.push_back(placementRect(other->frameGeometry()));
  request.step = std::max(titleBar, 1);
  const PlacementPoint at = placeNewWindow(request);
  // Placed by its client area (the frame is not known before the window is
  // mapped): the frame then lands on the point.
  window->setGeometry(QRect(QPoint(at.x + margins.left(), at.y + margins.top()), inner));
}

// Places its window once, when the window is first shown: by then the
// window has its final size and its opener is on the screen.
class FirstShowPlacer : public QObject {
 public:
  explicit FirstShowPlacer(QWidget* window) : QObject(window), window_(window) {
    setObjectName(QStringLiteral("firstShowPlacer"));
    window->installEventFilter(this);
  }
  void setOpener(QWidget* opener) { opener_ = opener; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show) {
      window_->removeEventFilter(this);
      const QWidget* opener = opener_ ? opener_.data() : nullptr;
      if (!opener && window_->parentWidget()) opener = window_->parentWidget()->window();
      placeOverOpener(window_, opener);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* window_;
  QPointer<QWidget> opener_;
};

FirstShowPlacer* placerOf(const QWidget* window) {
  return window->findChild<FirstShowPlacer*>(QStringLiteral("firstShowPlacer"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void moveToStoredPosition(QWidget* window, int topTwips, int leftTwips) {
  if (topTwips <= 0 && leftTwips <= 0) {
    placeWhenShown(window);
    return;
  }
  if (FirstShowPlacer* placer = placerOf(window)) {
    window->removeEventFilter(placer);
    delete placer;
  }
  QPoint at(twips(std::max(leftTwips, 0)), twips(std::max(topTwips, 0)));
  // A position stored on a larger screen, or on a second one that is gone:
  // the window opens on the primary screen instead of out of reach.
  const QScreen* primary = QGuiApplication::primaryScreen();
  if (!QGuiApplication::screenAt(at) && primary) {
    const QRect room = primary->availableGeometry();
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - window->width() + 1)));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - window->height() + 1)));
  }
  window->move(at);
}

void storeWindowPosition(const QWidget* window, int& topTwips, int& leftTwips) {
  if (window->isMinimized() || window->isMaximized() || window->isFullScreen()) return;
  const QPoint at = window->pos();
  topTwips = std::max(0, static_cast<int>(std::lround(pixelsToTwips(at.y()))));
  leftTwips = std::max(0, static_cast<int>(std::lround(pixelsToTwips(at.x()))));
}

void placeWhenShown(QWidget* window) {
  if (window->isVisible()) {
    placeOverOpener(window, window->parentWidget() ? window->parentWidget()->window() : nullptr);
    return;
  }
  if (!placerOf(window)) new FirstShowPlacer(window);
}

void setOpener(QWidget* window, QWidget* opener) {
  if (FirstShowPlacer* placer = placerOf(window)) placer->setOpener(opener);
}

}  // namespace sv
