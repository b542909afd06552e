#pragma once
// Sub-commands of sorvanta-cli. Each file src/cli/cmd_<subsystem>.cpp
// registers its commands with SV_CLI_COMMAND; main() dispatches by name.
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {
struct Settings;
}

namespace sv::cli {

// Parsed arguments: "--name value" options (or "--flag" alone), and positionals.
class Args {
 public:
  Args(std::vector<std::string> raw, std::vector<std::string> flagsWithoutValue = {"--help", "--save"});
  bool has(const std::string& option) const;
  std::optional<std::string> value(const std::string& option) const;
  std::string valueOr(const std::string& option, const std::string& fallback) const;
  const std::vector<std::string>& positional() const { return positional_; }

 private:
  std::map<std::string, std::string> options_;
  std::vector<std::string> positional_;
};

struct Command {
  std::string name;
  std::string usage;  // one line shown by --help
  std::function<int(const Args&)> run;
};

std::vector<Command>& registry();

struct Registrar {
  Registrar(std::string name, std::string usage, std::function<int(const Args&)> run);
};

// The profile folder of --profile, else $SORVANTA_PROFILE, else the default.
std::string profileFolder(const Args& args);

// The profile folder of a command that reads it. False, with one line on
// standard error, when the folder does not exist: a mistyped --profile must
// not read as an empty profile.
bool existingProfileFolder(const Args& args, const std::string& command, std::string& folder);

// Loads the settings of a profile for a command that reads them. False,
// with one line "<command>: cannot read <file>: <reason>" on standard error,
// when the settings file is there but cannot be read: the command must not
// run on empty folders as if the profile had none.
bool loadProfileSettings(const std::string& profile, const std::string& command, Settings& settings);

// Bad input: one line "<command>: <message>" on standard error; returns the
// exit status 2.
int badInput(const std::string& command, const std::string& message);

// A listing cell as a person reads it: the grid's padding removed, and no
// blanks around "-" (" 2- 7" gives "2-7", "  2.2 -  4.8 " gives "2.2-4.8").
std::string readableCell(std::string_view cell);

// One listing row: the cells joined by tabs, then a line break.
void printRow(const std::vector<std::string>& cells);

}  // namespace sv::cli

#define SV_CLI_CONCAT2(a, b) a##b
#define SV_CLI_CONCAT(a, b) SV_CLI_CONCAT2(a, b)
#define SV_CLI_COMMAND(name, usage, fn) \
  static ::sv::cli::Registrar SV_CLI_CONCAT(sv_cli_registrar_, __LINE__)(name, usage, fn)
