#pragma once
namespace sv {
// Registers the bundled icons and help pages (the windows library is static,
// so its resources need an explicit registration). Safe to call repeatedly.
void initWindowResources();
}  // namespace sv
