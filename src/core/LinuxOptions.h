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

std::string linuxOptionsFilePath(const std::string& profileFolder);

// Reads the file; a missing or unreadable file, unknown keys and blank values
// leave the defaults.
LinuxOptions loadLinuxOptions(const std::string& profileFolder);
// Writes the whole file atomically; returns an error text, empty on success.
std::string saveLinuxOptions(const std::string& profileFolder, const LinuxOptions& options);

}  // namespace sv
