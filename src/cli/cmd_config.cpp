// sorvanta-cli config: show or change the settings file of a profile.
#include <algorithm>
#include <iostream>

#include "cli/Command.h"
#include "core/Identity.h"
#include "core/Settings.h"
#include "core/text/Cp932.h"
#include "platform/SecretStore.h"

namespace {

using sv::Settings;

// "KEY=VALUE" lines of the settings, in file order; the title, the version,
// section headers, blank lines and the two secrets are left out.
std::vector<std::string> settingLines(const Settings& s) {
  std::vector<std::string> out;
  auto lines = sv::settingsFileLines(s, sv::appTitle(s.PatType), sv::kAppVersion);
  // Starts at index 2, past the title and version lines that settingsFileLines writes first.
  for (std::size_t i = 2; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.find('=') == std::string::npos) continue;
    // rfind(prefix, 0) == 0 is a prefix test; the subscriber number and PIN are never printed or
    // settable here.
    if (l.rfind("PatNum=", 0) == 0 || l.rfind("PassWord=", 0) == 0) continue;
    out.push_back(l);
  }
  return out;
}

std::string keyOf(const std::string& line) {
  // The key keeps its '=': "DenDir=/data/den" gives "DenDir=", so a key that only starts another
  // key's name cannot match it.
  return line.substr(0, line.find('=') + 1);
}

int runConfig(const sv::cli::Args& args) {
  // Printing reads the profile; setting keys may create it.
  std::string profile = sv::cli::profileFolder(args);
  // Printing needs an existing folder; with assignments the folder from profileFolder is used as
  // is and may be created by the save.
  if (args.positional().empty() && !sv::cli::existingProfileFolder(args, "config", profile)) return 2;
  Settings s;
  sv::MemorySecretStore secrets;
  sv::SettingsLoadResult loaded = sv::loadSettings(profile, s, &secrets);
  if (!loaded.error.empty()) {
    // Never shown as defaults, never written over.
    std::cerr << "config: " << loaded.error << "\n";
    return 1;
  }

  const auto& assignments = args.positional();
  if (assignments.empty()) {
    for (const std::string& l : settingLines(s)) std::cout << l << "\n";
    return 0;
  }

  // Assignments go through the same rules as lines read from the file.
  std::vector<std::string> known;
  // The known keys come from settingLines, so PatNum= and PassWord= are refused like unknown keys.
  for (const std::string& l : settingLines(s)) known.push_back(keyOf(l));
  std::vector<std::string> lines = sv::settingsFileLines(s, sv::appTitle(s.PatType), sv::kAppVersion);
  for (const std::string& a : assignments) {
    auto eq = a.find('=');
    std::string key = eq == std::string::npos ? a : a.substr(0, eq + 1);
    if (eq == std::string::npos || std::find(known.begin(), known.end(), key) == known.end()) {
      std::cerr << "config: unknown setting \"" << a
                << "\" (expected KEY=VALUE with a key of the settings file;"
                << " the PAT subscriber number and PIN are set in the settings dialog)\n";
      return 2;
    }
    // Refused before anything is written, with status 2, so a partial set of assignments never
    // reaches the file.
    if (!sv::utf8ToCp932Strict(a)) {
      std::cerr << "config: \"" << a << "\" has characters the settings file (Shift-JIS) cannot hold\n";
      return 2;
    }
    // Every line starting with the key is replaced; when a key is given twice, the later
    // assignment wins.
    for (std::size_t i = 2; i < lines.size(); ++i)
      if (lines[i].rfind(key, 0) == 0) lines[i] = a;
  }
  Settings changed = s;
  // The edited lines are parsed back into a copy, so the values follow the same rules as lines
  // read from the file.
  sv::applySettingsLines(sv::IniLines(lines), changed);
  // The secrets are put back from the loaded settings, whatever the line pass left in them.
  changed.PatNum = s.PatNum;
  changed.PassWord = s.PassWord;

  std::string error =
      sv::saveSettings(profile, changed, sv::appTitle(changed.PatType), sv::kAppVersion, nullptr);
  if (!error.empty()) {
    std::cerr << "config: " << error << "\n";
    return 1;
  }
  // Printed only after a successful save, which leaves the old secrets out of the file.
  if (loaded.legacySecretsFound)
    std::cerr << "config: the PAT subscriber number and PIN are no longer kept in the settings file;"
                 " enter them again in the settings dialog\n";
  // Prints the settings as saved, so the user sees how each value was read back.
  for (const std::string& l : settingLines(changed)) std::cout << l << "\n";
  return 0;
}

}  // namespace

SV_CLI_COMMAND("config",
               "config --profile DIR [KEY=VALUE ...] : print the settings as KEY=VALUE lines, or set keys "
               "(e.g. DenDir=/data/den) and rewrite the settings file",
               runConfig);
