#pragma once
// Options that exist only on Linux, in their own file of the profile folder
// ("SorvantaLinux.ini", UTF-8, one "Key=Value" a line), so that the settings
// file keeps its layout: how the Windows programs (PAT and the betting-support
// programs) are started, and the addresses of the help menu's pages.
#include <array>
#include <string>

namespace sv {

inline constexpr const char* kLinuxOptionsFileName = "SorvantaLinux.ini";

struct LinuxOptions {
  // Program that runs a Windows program: it gets the program file as its one
  // argument (no shell). A name without "/" is looked up in PATH.
  std::string Launcher = "wine";
  // WINEPREFIX for the started programs; empty leaves the environment's.
  std::string WinePrefix;
  // Addresses of the help menu's pages 0..4; empty keeps the built-in one.
  std::array<std::string, 5> Link;

  bool operator==(const LinuxOptions&) const = default;
};

// The help menu's page that starts a new mail: its address may be "mailto:".
inline constexpr std::size_t kMailLinkIndex = 4;

std::string linuxOptionsFilePath(const std::string& profileFolder);

// Why an address cannot be used for help page `index`, empty when it can
// (an empty address keeps the built-in one): a web page needs "http://" or
// "https://" and a host, the mail page may also take "mailto:"; no blanks
// or control characters.
std::string linkAddressProblem(std::size_t index, const std::string& address);

// Reads the file; a missing or unreadable file, unknown keys and blank values
// leave the defaults.
LinuxOptions loadLinuxOptions(const std::string& profileFolder);
// Writes the whole file atomically; returns an error text, empty on success.
// A value with a line break or another control character is refused (it
// would read back as other keys) and the old file stays.
std::string saveLinuxOptions(const std::string& profileFolder, const LinuxOptions& options);

}  // namespace sv
