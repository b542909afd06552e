/*
 * Captures the PAT files of the odds folder into LHA archives in the save folder, one for each
 * racecourse and day. A file is kept when patCaptureNameOf recognises its name and its first eight
 * bytes form a valid date. The kept files are grouped by racecourse digit and that date. Each
 * group that has both a race-card file and a data file is copied, under its new names, into a
 * temporary scratch folder and then handed to lha::moveIntoArchive. The odds folder is only read.
 * Problems are collected in the CaptureResult instead of stopping the run; refused is set only
 * when a folder setting is empty.
 */
#include "pat/capture/CapturePatFiles.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "core/FileIo.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/text/Width.h"
#include "pat/capture/ExtractSaved.h"
#include "platform/lha/Lha.h"
#include "tavdata/codes/CodeTables.h"

namespace sv {
namespace fs = std::filesystem;
namespace {

// An ASCII-only upper case that does not depend on the locale.
char upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool isHexDigit(char c) {
  c = upper(c);
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool isLeapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// A private scratch folder, removed with everything in it at the end.
class ScratchFolder {
 public:
  // mkdtemp replaces the XXXXXX and creates the folder. If it fails, path_ stays empty, which
  // callers must check.
  ScratchFolder() {
    std::string tmpl = (fs::temp_directory_path() / "sorvanta-capture-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  // Removal errors are swallowed, because a destructor cannot report them.
  ~ScratchFolder() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

struct Source {
  fs::path path;
  PatCaptureName name;
};

}  // namespace

// Expects "XX-" followed by the venue, for ks two more characters, then the day and a one- or
// two-digit hexadecimal race, and ".jra"; the prefix and extension are matched in any case. For
// example, "de-35c.jra" gives venue "3", day "5" and race "c". Its copyName is the racecourse
// name, a full-width "５", "日", the race number and ".de1".
std::optional<PatCaptureName> patCaptureNameOf(std::string_view fileName) {
  static const struct {
    const char* prefix;
    PatCaptureKind kind;
    const char* extension;
  } kinds[] = {{"de", PatCaptureKind::De, ".de1"},
               {"zo", PatCaptureKind::Zo, ".wak"},
               {"uo", PatCaptureKind::Uo, ".uma"},
               {"ut", PatCaptureKind::Ut, ".tkg"},
               {"ks", PatCaptureKind::Ks, ".sei"}};
  // Ten characters is the shortest possible name: 3 for "XX-", 4 for ".jra" and 3 for the shortest
  // body.
  if (fileName.size() < 10 || fileName[2] != '-') return std::nullopt;
  std::string lower(fileName);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  if (!lower.ends_with(".jra")) return std::nullopt;
  for (const auto& k : kinds) {
    if (lower.compare(0, 2, k.prefix) != 0) continue;
    // After "XX-": venue, [year, meeting,] day, race in hexadecimal.
    const std::string_view body = fileName.substr(3, fileName.size() - 3 - 4);
    const std::size_t dayAt = k.kind == PatCaptureKind::Ks ? 3 : 1;
    // The body holds one or two race digits after the day, so de/zo/uo/ut bodies are 3 or 4
    // characters long and ks bodies 5 or 6.
    if (body.size() < dayAt + 2 || body.size() > dayAt + 3) return std::nullopt;
    const char venue = upper(body[0]);
    if (!((venue >= '1' && venue <= '9') || venue == 'A')) return std::nullopt;
    if (k.kind == PatCaptureKind::Ks && (!isDigit(body[1]) || !isHexDigit(body[2]))) return std::nullopt;
    const char day = upper(body[dayAt]);
    if (!isHexDigit(day) || day == '0') return std::nullopt;
    const std::string_view race = body.substr(dayAt + 1);
    if (!std::all_of(race.begin(), race.end(), isHexDigit)) return std::nullopt;
    const std::string raceNumber = HexToDec2(race);
    // Race "0" or "00" is refused.
    if (raceNumber == "00" || raceNumber.size() != 2) return std::nullopt;
    PatCaptureName out;
    out.kind = k.kind;
    out.venueDigit = std::string(1, venue);
    out.copyName =
        PatBabaName(out.venueDigit) + toFullWidth(std::string(1, day)) + "日" + raceNumber + k.extension;
    return out;
  }
  return std::nullopt;
}

// The first eight bytes must be a real calendar date from 1980 on, as YYYYMMDD: "20240229" passes,
// "20230229" and "20241301" do not. The eight characters are returned unchanged and become part of
// the archive name.
std::optional<std::string> patRecordDate(std::string_view bytes) {
  if (bytes.size() < 8) return std::nullopt;
  const std::string_view date = bytes.substr(0, 8);
  if (!std::all_of(date.begin(), date.end(), isDigit)) return std::nullopt;
  const int y = std::stoi(std::string(date.substr(0, 4)));
  const int m = std::stoi(std::string(date.substr(4, 2)));
  const int d = std::stoi(std::string(date.substr(6, 2)));
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 1980 || m < 1 || m > 12 || d < 1) return std::nullopt;
  const int last = days[m - 1] + (m == 2 && isLeapYear(y) ? 1 : 0);
  if (d > last) return std::nullopt;
  return std::string(date);
}

CaptureResult CapturePatFiles(std::string_view oddsDir, std::string_view saveDir) {
  CaptureResult result;
  if (saveDir.empty()) {
    result.refused = true;
    result.problems.push_back("PATファイルの保存先フォルダが設定されていません");
    return result;
  }
  if (oddsDir.empty()) {
    result.refused = true;
    result.problems.push_back("PATのオッズフォルダが設定されていません");
    return result;
  }
  PrepareRestoreFolder(saveDir);

  // The PAT files, in name order so that every run decides alike.
  std::vector<fs::path> names;
  std::error_code ec;
  // The error-code overload does not throw. Symlinks are excluded even when they point to regular
  // files.
  for (const auto& entry : fs::directory_iterator(fs::path(oddsDir), ec)) {
    std::error_code e2;
    if (entry.is_regular_file(e2) && !entry.is_symlink(e2)) names.push_back(entry.path());
  }
  if (ec) {
    result.problems.push_back("PATのオッズフォルダ「" + std::string(oddsDir) +
                              "」を読めません: " + ec.message());
    return result;
  }
  std::sort(names.begin(), names.end());

  // Grouped by racecourse and the date inside each file.
  std::map<std::pair<std::string, std::string>, std::vector<Source>> groups;
  for (const fs::path& path : names) {
    const std::string shown = path.filename().string();
    auto name = patCaptureNameOf(shown);
    // A file with an unrecognised name is skipped without a message; a recognised one with no
    // readable date is reported.
    if (!name) continue;
    const auto bytes = readFileBytes(path);
    const auto date = bytes ? patRecordDate(*bytes) : std::nullopt;
    if (!date) {
      result.problems.push_back(shown + ": 日付が読めないため保存しませんでした");
      continue;
    }
    // The venue is upper-cased in patCaptureNameOf, so "a" and "A" files fall into the same group.
    groups[{name->venueDigit, *date}].push_back({path, std::move(*name)});
  }

  for (auto& [key, sources] : groups) {
    const auto& [venueDigit, date] = key;
    bool card = false, data = false;
    // A card file is de, zo or uo; any kind other than de counts as data. de files alone, or ut
    // and ks files alone, make no archive; a single zo file counts as both.
    for (const Source& s : sources) {
      card |= s.name.kind == PatCaptureKind::De || s.name.kind == PatCaptureKind::Zo ||
              s.name.kind == PatCaptureKind::Uo;
      data |= s.name.kind != PatCaptureKind::De;
    }
    if (!card || !data) continue;  // nothing worth an archive for this racecourse and day

    const std::string archiveName = PatBabaName(venueDigit) + date + ".lzh";
    ScratchFolder scratch;
    if (scratch.path().empty()) {
      result.problems.push_back(archiveName + ": 作業フォルダを作れません");
      continue;
    }
    // Two sources can share a copy name, for example names that differ only in case. The first in
    // sorted order wins and the later ones are reported.
    std::set<std::string> taken;
    std::vector<fs::path> copies;
    bool copyFailed = false;
    for (const Source& s : sources) {
      if (!taken.insert(s.name.copyName).second) {
        result.problems.push_back(s.path.filename().string() + ": 同じ名前「" + s.name.copyName +
                                  "」になるファイルが先にあるため保存しませんでした");
        continue;
      }
      const fs::path copy = scratch.path() / s.name.copyName;
      const auto bytes = readFileBytes(s.path);
      // One failed copy abandons the whole group. The scratch folder and the copies already made
      // are removed when scratch goes out of scope.
      if (!bytes || !writeFileAtomic(copy, *bytes).empty()) {
        result.problems.push_back(s.path.filename().string() + ": 作業フォルダに写せません");
        copyFailed = true;
        break;
      }
      copies.push_back(copy);
    }
    if (copyFailed) continue;
    createFolderPath(saveDir);
    const lha::MoveResult moved = lha::moveIntoArchive(fs::path(joinPath(saveDir, archiveName)), copies);
    if (!moved.ok()) {
      // Each error is prefixed with the archive name, and the group is left out of
      // result.archives.
      for (const std::string& e : moved.errors) result.problems.push_back(archiveName + ": " + e);
      continue;
    }
    result.archives.push_back(archiveName);
  }
  return result;
}

}  // namespace sv
