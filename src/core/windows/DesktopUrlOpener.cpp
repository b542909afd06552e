/*
 * Hands an address string to Qt's desktop services and returns whether opening succeeded.
 */
#include "core/windows/DesktopUrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace sv {

bool DesktopUrlOpener::openUrl(const std::string& address) {
  return QDesktopServices::openUrl(QUrl(QString::fromStdString(address)));
}

}  // namespace sv
