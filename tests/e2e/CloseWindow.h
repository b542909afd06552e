#pragma once
// Asks a top-level window to close, as its title bar's close button does.
namespace sv::e2e {

void closeWindow(unsigned long window);

}  // namespace sv::e2e
