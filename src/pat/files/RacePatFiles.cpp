/*
 * Finds and loads the four files PAT saves for one race: win odds, quinella odds, result and body
 * weights. Each readRacePatFiles overload first tries the restore folder, using the den.PatBackUp
 * stem with the copy extensions, and keeps that set only when its win-odds file loaded. Otherwise
 * it reads the "Zo-", "Uo-", "Ks-" and "Ut-" names from the odds folder. The PatFolderIndex
 * overload resolves names against a sorted listing built once per folder. The loaded flags and
 * from record which files loaded and where, and the date helpers can drop a set that belongs to
 * another race day.
 */
#include "pat/files/RacePatFiles.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/FileIo.h"
#include "pat/capture/ExtractSaved.h"

namespace sv {

RacePatFiles RacePatFiles::forEdition(int patType) {
  RacePatFiles f;
  // The quinella and result readers get the edition's layout before any read, because their record
  // lengths and offsets depend on it.
  f.PatUma = makePatUma(patType);
  f.PatSei = makePatSei(patType);
  return f;
}

void RacePatFiles::clearFlags() {
  // Only the flags and the source are cleared; the readers keep their records.
  PatWakLoaded = PatUmaLoaded = PatSeiLoaded = PatTkgLoaded = false;
  from = PatFilesFrom::None;
}

namespace {

std::string lowerAscii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

}  // namespace

PatFolderIndex::PatFolderIndex(const std::string& folder) : folder_(folder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A missing or unreadable folder leaves the index empty, so pathOf finds nothing. Error codes
  // are used, so listing the folder does not throw.
  if (folder.empty() || !fs::is_directory(fs::path(folder), ec)) return;
  // Listing stops at the first iteration error and keeps the names gathered so far.
  for (fs::directory_iterator it(fs::path(folder), ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    std::string name = it->path().filename().string();
    // Each entry pairs the lowercased key with the real name, so sorting orders entries by key
    // first.
    names_.emplace_back(lowerAscii(name), std::move(name));
  }
  std::sort(names_.begin(), names_.end());
}

std::string PatFolderIndex::pathOf(const std::string& name) const {
  const std::string key = lowerAscii(name);
  // Searching with an empty second member finds the first entry with this key. When two names
  // differ only in case, the one that sorts first by real name is used.
  auto it = std::lower_bound(names_.begin(), names_.end(), std::make_pair(key, std::string()));
  if (it == names_.end() || it->first != key) return {};
  return joinPath(folder_, it->second);
}

namespace {

// Reads folder + name with the reader when the name is a plain file name.
template <typename Read>
bool readIn(const std::string& folder, const std::string& name, Read read) {
  // Names failing isPlainFileStem are rejected before any path is built.
  if (folder.empty() || !isPlainFileStem(name)) return false;
  return read(joinPath(folder, name));
}

void readSet(RacePatFiles& f, const std::string& folder, const std::string& wakName,
             const std::string& umaName, const std::string& seiName, const std::string& tkgName,
             bool weights) {
  // Each flag is reassigned on every call, so a file missing from the second folder clears a flag
  // set by the first attempt.
  f.PatWakLoaded = readIn(folder, wakName, [&](const std::string& p) { return f.PatWak.Pat_Wak(p); });
  f.PatUmaLoaded = readIn(folder, umaName, [&](const std::string& p) { return f.PatUma.Pat_Uma(p); });
  f.PatSeiLoaded = readIn(folder, seiName, [&](const std::string& p) { return f.PatSei.Pat_Sei(p); });
  if (weights)
    f.PatTkgLoaded = readIn(folder, tkgName, [&](const std::string& p) { return f.PatTkg.Pat_Tkg(p); });
}

}  // namespace

RacePatFiles readRacePatFiles(const std::string& restoreFolder, const std::string& oddsFolder,
                              const tavDen1& den, int patType, RacePatWanted wanted) {
  RacePatFiles f = RacePatFiles::forEdition(patType);
  if (!restoreFolder.empty()) {
    const std::string stem = den.PatBackUp();
    readSet(f, restoreFolder, stem + ".wak", stem + ".uma", stem + ".sei", stem + ".tkg", wanted.weights);
    // Without the win-odds file, the restored files that did load are discarded in effect: all
    // four are read again from the odds folder and their flags overwritten.
    if (f.PatWakLoaded) {
      f.from = PatFilesFrom::Restored;
      return f;
    }
  }
  const std::string tail = den.PatFile();
  // The result file takes its own tail from PatFileSei; the other three share PatFile.
  readSet(f, oddsFolder, "Zo-" + tail, "Uo-" + tail, "Ks-" + den.PatFileSei(), "Ut-" + tail, wanted.weights);
  // If the win-odds file fails here too, from is left as forEdition made it, even when other files
  // loaded.
  if (f.PatWakLoaded) f.from = PatFilesFrom::OddsFolder;
  return f;
}

namespace {

template <typename Read>
bool readIndexed(const PatFolderIndex& index, const std::string& name, Read read) {
  if (!isPlainFileStem(name)) return false;
  const std::string path = index.pathOf(name);
  return !path.empty() && read(path);
}

void readIndexedSet(RacePatFiles& f, const PatFolderIndex& index, const std::string& wakName,
                    const std::string& umaName, const std::string& seiName, const std::string& tkgName,
                    bool weights) {
  f.PatWakLoaded = readIndexed(index, wakName, [&](const std::string& p) { return f.PatWak.Pat_Wak(p); });
  f.PatUmaLoaded = readIndexed(index, umaName, [&](const std::string& p) { return f.PatUma.Pat_Uma(p); });
  f.PatSeiLoaded = readIndexed(index, seiName, [&](const std::string& p) { return f.PatSei.Pat_Sei(p); });
  if (weights)
    f.PatTkgLoaded = readIndexed(index, tkgName, [&](const std::string& p) { return f.PatTkg.Pat_Tkg(p); });
}

}  // namespace

RacePatFiles readRacePatFiles(const PatFolderIndex& restore, const PatFolderIndex& odds, const tavDen1& den,
                              int patType, RacePatWanted wanted) {
  RacePatFiles f = RacePatFiles::forEdition(patType);
  // An index built for an empty folder name skips the restore attempt, as an empty restoreFolder
  // does above.
  if (!restore.folder().empty()) {
    const std::string stem = den.PatBackUp();
    readIndexedSet(f, restore, stem + ".wak", stem + ".uma", stem + ".sei", stem + ".tkg", wanted.weights);
    if (f.PatWakLoaded) {
      f.from = PatFilesFrom::Restored;
      return f;
    }
  }
  const std::string tail = den.PatFile();
  readIndexedSet(f, odds, "Zo-" + tail, "Uo-" + tail, "Ks-" + den.PatFileSei(), "Ut-" + tail, wanted.weights);
  if (f.PatWakLoaded) f.from = PatFilesFrom::OddsFolder;
  return f;
}

std::string raceDateOf(const tavDen1& den) {
  return den.DateLabel();
}

bool patFilesOfRaceDay(const RacePatFiles& files, const tavDen1& den) {
  // The yyyymmdd text from the odds file must equal the race's date label exactly.
  return files.PatWakLoaded && files.PatWak.DateFile() == raceDateOf(den);
}

bool discardPatFilesOfOtherDay(RacePatFiles& files, const tavDen1& den) {
  // Returns true only when a loaded set from another day was dropped. The records stay, but with
  // every flag cleared callers treat all four files as absent.
  if (!files.PatWakLoaded || files.PatWak.DateFile() == raceDateOf(den)) return false;
  files.clearFlags();
  return true;
}

}  // namespace sv
