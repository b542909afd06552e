#include "core/LinuxOptions.h"

#include "core/FileIo.h"
#include "core/text/Utf8.h"

namespace sv {

std::string linuxOptionsFilePath(const std::string& profileFolder) {
  return joinPath(profileFolder, kLinuxOptionsFileName);
}

LinuxOptions loadLinuxOptions(const std::string& profileFolder) {
  LinuxOptions options;
  const auto bytes = readFileBytes(linuxOptionsFilePath(profileFolder));
  if (!bytes || bytes->size() > 64 * 1024) return options;
  for (std::string_view line : splitLines(*bytes)) {
    const auto eq = line.find('=');
    if (eq == std::string_view::npos) continue;
    const std::string key = trim(line.substr(0, eq));
    const std::string value = trim(line.substr(eq + 1));
    if (value.empty()) continue;
    if (key == "Launcher") {
      options.Launcher = value;
    } else if (key == "WinePrefix") {
      options.WinePrefix = value;
    } else if (key.size() == 5 && key.rfind("Link", 0) == 0 && key[4] >= '0' && key[4] <= '4') {
      options.Link[static_cast<std::size_t>(key[4] - '0')] = value;
    }
  }
  return options;
}

std::string saveLinuxOptions(const std::string& profileFolder, const LinuxOptions& options) {
  std::string text = "# Sorvanta: options of the Linux edition\n";
  text += "Launcher=" + options.Launcher + "\n";
  text += "WinePrefix=" + options.WinePrefix + "\n";
  for (std::size_t i = 0; i < options.Link.size(); ++i)
    text += "Link" + std::to_string(i) + "=" + options.Link[i] + "\n";
  return writeFileAtomic(linuxOptionsFilePath(profileFolder), text);
}

}  // namespace sv
