// sorvanta-cli: headless commands over the core, for scripting, demo data and benchmarks.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "cli/Command.h"
#include "core/Identity.h"
#include "core/Profile.h"
#include "core/Settings.h"

namespace sv::cli {

// Splits the arguments into options and positionals. "--name=value" keeps the text after the first
// "=". A name listed in flagsWithoutValue, or one given as the last argument, gets an empty value.
// Any other "--name" takes the next argument as its value, even when that argument starts with
// "--". A bare "--" and single-dash words such as "-x" are positionals, and a repeated option
// keeps its last value. For example, "--out dir --days=3 a" gives --out=dir, --days=3 and the
// positional "a".
Args::Args(std::vector<std::string> raw, std::vector<std::string> flagsWithoutValue) {
  for (std::size_t i = 0; i < raw.size(); ++i) {
    const std::string& a = raw[i];
    if (a.size() > 2 && a.rfind("--", 0) == 0) {
      auto eq = a.find('=');
      if (eq != std::string::npos) {
        options_[a.substr(0, eq)] = a.substr(eq + 1);
      } else if (std::find(flagsWithoutValue.begin(), flagsWithoutValue.end(), a) !=
                     flagsWithoutValue.end() ||
                 i + 1 >= raw.size()) {
        options_[a] = "";
      } else {
        options_[a] = raw[++i];
      }
    } else {
      positional_.push_back(a);
    }
  }
}

bool Args::has(const std::string& option) const {
  return options_.count(option) != 0;
}

std::optional<std::string> Args::value(const std::string& option) const {
  auto it = options_.find(option);
  if (it == options_.end()) return std::nullopt;
  return it->second;
}

// An option given with an empty value still counts as present, so "--days" with no value yields ""
// rather than the fallback.
std::string Args::valueOr(const std::string& option, const std::string& fallback) const {
  auto v = value(option);
  return v ? *v : fallback;
}

// The list is a function-local static, so registrars running in other files' static initialisers
// can append to it whatever the initialisation order.
std::vector<Command>& registry() {
  static std::vector<Command> commands;
  return commands;
}

Registrar::Registrar(std::string name, std::string usage, std::function<int(const Args&)> run) {
  registry().push_back({std::move(name), std::move(usage), std::move(run)});
}

std::string profileFolder(const Args& args) {
  return resolveProfileFolder(args.valueOr("--profile", ""));
}

bool existingProfileFolder(const Args& args, const std::string& command, std::string& folder) {
  folder = profileFolder(args);
  std::error_code ec;
  // A filesystem error is absorbed by ec and reads as "not a directory"; folder keeps the resolved
  // path either way.
  if (std::filesystem::is_directory(folder, ec)) return true;
  std::cerr << command << ": the profile folder '" << folder << "' does not exist\n";
  return false;
}

bool loadProfileSettings(const std::string& profile, const std::string& command, Settings& settings) {
  const SettingsLoadResult loaded = loadSettings(profile, settings, nullptr);
  if (loaded.error.empty()) return true;
  std::cerr << command << ": " << loaded.error << "\n";
  return false;
}

int badInput(const std::string& command, const std::string& message) {
  std::cerr << command << ": " << message << "\n";
  return 2;
}

// Only the space character counts as a blank; tabs and full-width spaces are kept. For example, "
// 1 - 2  x " becomes "1-2 x".
std::string readableCell(std::string_view cell) {
  std::string out;
  for (std::size_t i = 0; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c != ' ') {
      out += c;
      continue;
    }
    // A run of blanks: dropped at either end and beside "-", else one blank.
    std::size_t end = cell.find_first_not_of(' ', i);
    if (end == std::string_view::npos) break;
    if (!out.empty() && out.back() != '-' && cell[end] != '-') out += ' ';
    // end - 1 so that the loop's ++i lands on the first non-blank.
    i = end - 1;
  }
  return out;
}

void printRow(const std::vector<std::string>& cells) {
  for (std::size_t c = 0; c < cells.size(); ++c) std::cout << (c ? "\t" : "") << cells[c];
  std::cout << '\n';
}

}  // namespace sv::cli

namespace {

// One command of the list: its synopsis, then what it does on indented lines
// short enough for a terminal.
void printCommandUsage(const std::string& usage) {
  // The synopsis is the text before the first " : "; a usage without that separator is printed
  // whole as the synopsis.
  const std::size_t split = usage.find(" : ");
  std::cout << "  " << usage.substr(0, split) << "\n";
  if (split == std::string::npos) return;
  constexpr std::size_t kWidth = 72;
  std::string line;
  std::istringstream words(usage.substr(split + 3));
  for (std::string word; words >> word;) {
    // Wraps greedily: a word starts a new line when adding it with its blank would pass 72
    // characters, and a longer single word gets a line of its own unbroken. Length is counted in
    // bytes, so multi-byte text wraps earlier than it looks.
    if (!line.empty() && line.size() + 1 + word.size() > kWidth) {
      std::cout << "      " << line << "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) std::cout << "      " << line << "\n";
}

void printHelp() {
  std::cout << "sorvanta-cli " << sv::kAppVersion << " - headless commands of Sorvanta for TAV\n\n"
            << "usage: sorvanta-cli COMMAND [options]\n\ncommands:\n";
  // The registry is copied, so sorting for display leaves the registry order untouched.
  auto commands = sv::cli::registry();
  std::sort(commands.begin(), commands.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (const auto& c : commands) printCommandUsage(c.usage);
  std::cout
      << "\n"
         "MEETINGKEY  a meeting: racecourse name + yyyymmdd, e.g. 東京20020105; the first column\n"
         "            of 'meetings' (the name of its race card file without \".de1\")\n"
         "RACE        a race by its place in the meeting's list ('races'), from 1; usually its number\n"
         "YEAR        four digits, e.g. 2002\n"
         "DATE        yyyy/mm/dd, yyyy-mm-dd, yyyymmdd or yyyy年mm月dd日 (one-digit month and day too)\n"
         "--profile P the profile folder (default $SORVANTA_PROFILE, else $XDG_DATA_HOME/sorvanta);\n"
         "            commands that read it need it to exist\n"
         "\nListings are tab-separated with a header row first. Bad input exits with status 2,\n"
         "missing or unreadable data with status 1.\n"
         "\n'sorvanta-cli COMMAND --help' shows the usage of one command.\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> raw(argv + 1, argv + argc);
  if (raw.empty() || raw[0] == "--help" || raw[0] == "-h" || raw[0] == "help") {
    printHelp();
    // No arguments at all is a usage error (2), while an explicit help request succeeds (0).
    return raw.empty() ? 2 : 0;
  }
  if (raw[0] == "--version") {
    std::cout << "sorvanta-cli " << sv::kAppVersion << "\n";
    return 0;
  }
  for (const auto& c : sv::cli::registry()) {
    if (c.name != raw[0]) continue;
    // Only the arguments after the command name are parsed, so a --help there prints just that
    // command's usage.
    sv::cli::Args args(std::vector<std::string>(raw.begin() + 1, raw.end()));
    if (args.has("--help")) {
      std::cout << "usage: sorvanta-cli " << c.usage << "\n";
      return 0;
    }
    try {
      // An exception escaping a command becomes exit status 1 with its message, the same status as
      // missing data.
      return c.run(args);
    } catch (const std::exception& e) {
      std::cerr << "sorvanta-cli " << c.name << ": " << e.what() << "\n";
      return 1;
    }
  }
  std::cerr << "sorvanta-cli: unknown command '" << raw[0] << "' (try --help)\n";
  return 2;
}
