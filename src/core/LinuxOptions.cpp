/*
 * Reads and writes the Linux edition's key=value options file in the profile folder, and checks
 * link addresses. Loading is lenient: a missing or unreadable file, or one over 64 KiB, gives
 * default options, and lines without "=", with empty values or with unknown keys are skipped.
 * Saving writes every field, blank ones included, after refusing any value with a control
 * character, since a newline would break the one-line-per-key format. linkAddressProblem returns a
 * Japanese message for the user, or an empty string when the address is accepted.
 */
#include "core/LinuxOptions.h"

#include <optional>
#include <string_view>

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
    // An empty value leaves the field as it was, so "Launcher=" cannot clear it.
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

namespace {

bool hasControlCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

std::string lowerAscii(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The rest after a scheme prefix, when the address starts with it.
std::optional<std::string_view> afterScheme(std::string_view address, std::string_view scheme) {
  if (lowerAscii(address.substr(0, scheme.size())) != scheme) return std::nullopt;
  return address.substr(scheme.size());
}

}  // namespace

std::string linkAddressProblem(std::size_t index, const std::string& address) {
  const std::string name = "Link" + std::to_string(index);
  // An empty address means an unset link and has no problem.
  if (address.empty()) return "";
  if (hasControlCharacter(address) || address.find(' ') != std::string::npos)
    return name + " のアドレスに空白や制御文字は使用できません。";
  for (std::string_view scheme : {"http://", "https://"}) {
    if (auto rest = afterScheme(address, scheme)) {
      const std::string_view host = rest->substr(0, rest->find_first_of("/?#"));
      if (host.empty()) return name + " のアドレスにホスト名がありません。";
      return "";
    }
  }
  // Only the link at kMailLinkIndex may also use mailto:, and its address then needs an "@"
  // somewhere after the scheme.
  if (index == kMailLinkIndex) {
    if (auto rest = afterScheme(address, "mailto:")) {
      if (rest->find('@') == std::string_view::npos) return name + " のメールアドレスが正しくありません。";
      return "";
    }
    return name + " のアドレスは http:// か https:// か mailto: で始めてください。";
  }
  return name + " のアドレスは http:// か https:// で始めてください。";
}

std::string saveLinuxOptions(const std::string& profileFolder, const LinuxOptions& options) {
  bool unsafe = hasControlCharacter(options.Launcher) || hasControlCharacter(options.WinePrefix);
  for (const std::string& link : options.Link) unsafe = unsafe || hasControlCharacter(link);
  if (unsafe) return std::string(kLinuxOptionsFileName) + " に改行や制御文字を含む値は保存できません。";
  std::string text = "# Sorvanta: options of the Linux edition\n";
  text += "Launcher=" + options.Launcher + "\n";
  text += "WinePrefix=" + options.WinePrefix + "\n";
  for (std::size_t i = 0; i < options.Link.size(); ++i)
    text += "Link" + std::to_string(i) + "=" + options.Link[i] + "\n";
  return writeFileAtomic(linuxOptionsFilePath(profileFolder), text);
}

}  // namespace sv
