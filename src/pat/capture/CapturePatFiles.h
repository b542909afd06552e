#pragma once
// Capture of the PAT files of a race day: PAT overwrites its files in the
// odds folder at every download, so the race card ("De-"), odds ("Zo-",
// "Uo-"), body weight ("Ut-") and result ("Ks-") files are copied under
// readable names (東京２日11.wak) into one LHA archive per racecourse and
// date in the save folder ("<save folder>東京20020302.lzh"), from which the
// restore (ExtractSaved.h) unpacks them again.
//
// The racecourse comes from the file name's digit and the date from the first
// eight bytes of the file's own record, accepted only as a real date; each
// file goes to the archive of its own date. PAT's files are never changed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

enum class PatCaptureKind { De, Zo, Uo, Ut, Ks };

struct PatCaptureName {
  PatCaptureKind kind = PatCaptureKind::Zo;
  std::string venueDigit;  // "1".."9", "A"
  std::string copyName;    // venue + full-width day + "日" + race (two digits) + extension
};

// The capture name of a PAT file name (prefix case ignored), nullopt for any
// other name: "Zo-52B.jra" → 東京２日11.wak, "Ks-5223B.jra" → 東京３日11.sei.
std::optional<PatCaptureName> patCaptureNameOf(std::string_view fileName);

// The date yyyymmdd at the start of a PAT record, when it is a real date.
std::optional<std::string> patRecordDate(std::string_view bytes);

struct CaptureResult {
  std::vector<std::string> archives;  // file names of the archives written
  std::vector<std::string> problems;  // one Japanese line each: skipped files, failures
  bool refused = false;               // nothing was tried (a folder is not set)
  bool ok() const { return problems.empty() && !refused; }
};

// Archives the PAT files of oddsDir into saveDir. A failure leaves the
// archive as it was and is listed; PAT's files stay where they are.
CaptureResult CapturePatFiles(std::string_view oddsDir, std::string_view saveDir);

}  // namespace sv
