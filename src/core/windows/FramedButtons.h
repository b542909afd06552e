#pragma once
// The look of the grid windows' toolbars: a grey window whose tool buttons
// are framed, so a disabled button (plain grey caption) reads as such at a
// glance. The race card and the odds windows share it.
class QWidget;

namespace sv {

// Grey window background and grey disabled captions for the window.
void useGreyButtonPalette(QWidget* window);
// Frames every tool button on the window's toolbars (call once they are built).
void frameToolBarButtons(QWidget* window);

}  // namespace sv
