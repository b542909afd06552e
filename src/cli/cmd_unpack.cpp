// sorvanta-cli unpack: unpacks TAV archives into the folders of a profile's
// settings, as the unpack dialog does.
#include <iostream>

#include "cli/Command.h"
#include "core/Settings.h"
#include "tavdata/unpack/Unpack.h"

namespace {

// Unpacks each archive named on the command line into the folders taken from a profile's settings,
// and lists what each archive produced. The profile folder must exist and its settings must load
// before any archive is touched. The backup switch comes from --backup, otherwise from LzhBackUp,
// and only the exact text "1" turns it on, so "yes" means off.
int runUnpack(const sv::cli::Args& args) {
  if (args.positional().empty())
    return sv::cli::badInput("unpack",
                             "an archive is required (unpack --profile P [--backup 0|1] ARCHIVE...)");
  std::string profile;
  if (!sv::cli::existingProfileFolder(args, "unpack", profile)) return 2;
  sv::Settings settings;
  if (!sv::cli::loadProfileSettings(profile, "unpack", settings)) return 1;
  const bool backup = args.valueOr("--backup", settings.LzhBackUp == 1 ? "1" : "0") == "1";
  const sv::unpack::UnpackFolders folders = sv::unpack::unpackFoldersFor(settings, profile);

  int status = 0;
  for (const std::string& archive : args.positional()) {
    sv::unpack::UnpackResult r = sv::unpack::UnpackArchive(archive, backup, folders);
    if (r.outcome == sv::unpack::UnpackOutcome::Ignored) {
      std::cout << archive << ": ignored (its name selects no folder)\n";
      continue;
    }
    for (const std::string& file : r.written) std::cout << file << "\n";
    if (r.movedToBackup) std::cout << archive << ": moved to " << folders.backupFolder << "\n";
    // A non-empty message marks this archive as failed, but the loop still goes on to the
    // remaining archives, and the command exits 1 at the end.
    if (std::string message = r.message(); !message.empty()) {
      std::cerr << archive << ": " << message << "\n";
      status = 1;
    }
  }
  return status;
}

}  // namespace

SV_CLI_COMMAND(
    "unpack",
    "unpack --profile P [--backup 0|1] ARCHIVE... : split TAV archives into per-meeting files in the "
    "settings' folders (backup default: the settings' LzhBackUp)",
    runUnpack);
