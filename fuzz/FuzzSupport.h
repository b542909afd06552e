#pragma once
// Shared parts of the fuzz harnesses: a private profile whose folders the
// harnesses fill, a container of several named files in one input, and the
// command-line program's commands run in-process.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace svfuzz {

// Files in one input: each begins with a line "--SVFILE <name>" (the mark
// below), its bytes run up to the next mark. Names with a "/", "..", or
// other than letters, digits, ".", "-", "_" and non-ASCII bytes are dropped.
inline constexpr std::string_view kFileMark = "\n--SVFILE ";
struct NamedFile {
  std::string name;
  std::string_view bytes;
};
std::vector<NamedFile> splitFiles(const std::uint8_t* data, std::size_t size);

// A profile in a private temporary folder, made once per process, with
// every settings folder set (Dir[i] = profile/d<i>/) and removed at exit.
class Profile {
 public:
  static Profile& instance();
  const std::string& folder() const { return folder_; }
  std::string dir(int i) const;
  // Empties every settings folder.
  void clear() const;
  // Rewrites the settings file with the odds type given (0 TAV, 1 PAT).
  void setOddsType(int oddsType) const;

 private:
  Profile();
  std::string folder_;
};

// The meeting the TAV harnesses fill, and its files by their names in an
// input ("M.de1", "M.de2", "M.uma", "M.ods", "M.se1", "M.se2").
inline const std::string kMeetingKey = "東京20020105";
// Writes a file of the meeting into its settings folder; false for any other name.
bool writeMeetingFile(const Profile& profile, const NamedFile& file);

// Runs a command of sorvanta-cli ("race", "result", ...) with its output
// discarded; returns its exit status.
int runCommand(const std::vector<std::string>& args);

}  // namespace svfuzz
