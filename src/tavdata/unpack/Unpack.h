#pragma once
// Unpacking a TAV archive: extraction into a private scratch folder, then
// every data file split into one file per meeting (named by the meeting key,
// e.g. 東京20020105.de1) in the folder the archive's name selects. Lines are
// copied as raw bytes with CR LF.
//
// The files of an archive are replaced together or not at all: a member that
// cannot be extracted, an entry file without its horse file (or of another
// line count) or a write that fails leaves every meeting as it was. A line
// whose length is not its file kind's record length leaves its meeting as it
// was (counted and named in the message).
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ErrorReport.h"
#include "platform/lha/Lha.h"

namespace sv {
struct Settings;
}

namespace sv::unpack {

struct UnpackFolders {
  std::array<std::string, 10> dirs;  // the settings folders Dir[0..9]
  std::string backupFolder;          // where archives are kept after unpacking (profile + "OldLzh/")
  std::string scratchParent;  // where the private scratch folder is made; empty: the system's temp folder
  lha::ExtractLimits extractLimits;  // how much one archive may expand to
};

UnpackFolders unpackFoldersFor(const Settings& settings, const std::string& profileFolder);

// Called before each data file is handled: its name, how many were handled, how many there are.
using UnpackProgress = std::function<void(std::string_view file, int done, int total)>;

// What the split steps share: where files go and what went wrong.
struct SplitContext {
  std::string targetFolder;
  ErrorReport* errors = nullptr;
  UnpackProgress progress;
  int filesDone = 0, filesTotal = 0;         // data files handled / present, for progress
  int badDateLines = 0;                      // lines skipped because their date is not 8 digits
  int wrongLengthLines = 0;                  // lines whose length is not their file kind's record length
  std::vector<std::string> refusedMeetings;  // meetings (e.g. "東京20020105") not updated because of them
  bool failed = false;               // a data file was missing its partner or unreadable: nothing is written
  std::vector<std::string> written;  // full paths of the files written, in order
  std::vector<std::pair<std::filesystem::path, std::string>> pending;  // split but not yet written
};

enum class UnpackOutcome {
  Done,         // every step ran; errors says whether one failed
  FileMissing,  // no file at the path: "File Err"
  Ignored,      // the archive's name selects no folder: nothing happens, nothing is reported
};

struct UnpackResult {
  UnpackOutcome outcome = UnpackOutcome::Done;
  ErrorReport errors;
  int badDateLines = 0;
  int wrongLengthLines = 0;
  std::vector<std::string> refusedMeetings;
  std::vector<std::string> written;
  bool movedToBackup = false;
  // Extraction: the first problem (empty when the archive read cleanly) and
  // whether it was only members refused for names that leave the folder.
  std::string extractProblem;
  bool membersRefused = false;
  // The text of the message box shown at the end, empty when none is shown.
  std::string message() const;
};

UnpackResult UnpackArchive(const std::filesystem::path& archive, bool backup, const UnpackFolders& folders,
                           const UnpackProgress& progress = {});

// tav_den1.kd2 into ".de1" files; tav_den2.kd2 with tav_uma.kd2 into ".de2" and ".uma" files.
void SplitRaceCards(const std::filesystem::path& scratch, SplitContext& ctx);
// tav_kod.kd2, tav_ods.kd2, tav_sei1.kd2, tav_sei2.kd2 into ".kod", ".ods", ".se1", ".se2" files.
void SplitOtherFiles(const std::filesystem::path& scratch, SplitContext& ctx);
// tav_kis.kd2 to "Tav_Kisi.dat" and tav_kyu.kd2 to "Tav_Chok.dat", replacing older ones.
void MoveMasterFile(const std::filesystem::path& scratch, SplitContext& ctx);

// Splits raw file content on CR LF. An empty final line is not a line.
std::vector<std::string_view> splitCrLf(std::string_view bytes);

// The per-meeting file name of a record line ("東京20020105" + extension),
// or empty when the line's date (8 bytes from offset 12) is not 8 digits.
std::string meetingFileName(std::string_view line, std::string_view extension);

}  // namespace sv::unpack
