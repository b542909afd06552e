/*
 * Chooses the profile folder: the explicit argument, else SORVANTA_PROFILE, else a "sorvanta"
 * folder under XDG_DATA_HOME or HOME.
 */
#include "core/Profile.h"

#include <cstdlib>

namespace sv {

std::string resolveProfileFolder(const std::string& explicitFolder) {
  std::string folder = explicitFolder;
  if (folder.empty()) {
    if (const char* env = std::getenv("SORVANTA_PROFILE"); env && *env) folder = env;
  }
  if (folder.empty()) {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
      folder = std::string(xdg) + "/sorvanta";
    } else {
      const char* home = std::getenv("HOME");
      // With HOME unset or empty this gives "./.local/share/sorvanta".
      folder = std::string(home && *home ? home : ".") + "/.local/share/sorvanta";
    }
  }
  // folder is never empty here, so back() is valid.
  if (folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace sv
