#pragma once
// Window captions shown in full: a window or message box is at least as wide
// as its caption needs in the title bar.
#include <QString>

class QMessageBox;

namespace sv {

// Width in pixels a window needs so that its caption is not cut: the text in
// the application font plus room for the window icon and the frame buttons.
int titleFitWidth(const QString& title);

// Widens a message box so that its caption shows in full.
void fitTitle(QMessageBox& box);

}  // namespace sv
