#pragma once
// A window's stored position: the settings keep its top and left edge in
// twips; a window opens there and stores them again when it closes in the
// normal state (not minimised or maximised; negative values as 0). A stored
// position that lies on no screen opens the window on the primary screen.
// A window with none stored (both 0, as in a fresh profile) opens, when first
// shown, centred over the window that opened it and cascaded from the other
// open windows (see core/WindowPlacement.h).
class QWidget;

namespace sv {

void moveToStoredPosition(QWidget* window, int topTwips, int leftTwips);
// Stores the window's position unless it is minimised or maximised.
void storeWindowPosition(const QWidget* window, int& topTwips, int& leftTwips);

// Places the window over its opener when it is first shown (for windows that
// store no position).
void placeWhenShown(QWidget* window);
// The window a window placed at its first show opens over; without one it
// opens over its parent's window, or centred on the primary screen.
void setOpener(QWidget* window, QWidget* opener);

}  // namespace sv
