// Temporary: replaced by the main window.
namespace sv {
int windowsLibraryAnchor() { return 0; }
}  // namespace sv
