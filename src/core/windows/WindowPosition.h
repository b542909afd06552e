#pragma once
// A window's stored position: the settings keep its top and left edge in
// twips; a window opens there and stores them again when it closes in the
// normal state (not minimised or maximised; negative values as 0). A stored
// position that lies on no screen opens the window on the primary screen.
class QWidget;

namespace sv {

void moveToStoredPosition(QWidget* window, int topTwips, int leftTwips);
// Stores the window's position unless it is minimised or maximised.
void storeWindowPosition(const QWidget* window, int& topTwips, int& leftTwips);

}  // namespace sv
