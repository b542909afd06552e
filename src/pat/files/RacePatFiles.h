#pragma once
// The PAT files of one race: the copies restored from the meeting's capture
// archive when there are any, else the files PAT keeps in its odds folder.
// Files of another day than the race are discarded.
#include <string>
#include <utility>
#include <vector>

#include "pat/files/PatOddsFiles.h"
#include "pat/files/PatResultFiles.h"
#include "tavdata/records/tavDen1.h"

namespace sv {

enum class PatFilesFrom { None, Restored, OddsFolder };

struct RacePatFiles {
  pWak PatWak;
  pUma PatUma = pUma98();
  pSei PatSei = pSei98();
  pTkg PatTkg;
  bool PatWakLoaded = false;
  bool PatUmaLoaded = false;
  bool PatSeiLoaded = false;
  bool PatTkgLoaded = false;
  PatFilesFrom from = PatFilesFrom::None;

  // Readers of the PAT edition of the setting PatType, nothing loaded.
  static RacePatFiles forEdition(int patType);
  void clearFlags();
};

// Which of the files to read.
struct RacePatWanted {
  bool weights = false;  // the body-weight file ("Ut-" / ".tkg")
};

// The file names of one folder, listed once, looked up without regard to
// ASCII case: a batch reads up to three names per race in each of two folders
// and most of them do not exist.
class PatFolderIndex {
 public:
  PatFolderIndex() = default;
  // Lists the regular files of folder (nothing for an empty or missing folder).
  explicit PatFolderIndex(const std::string& folder);
  const std::string& folder() const { return folder_; }
  // The path of the file named `name` in any ASCII case; empty when there is none.
  std::string pathOf(const std::string& name) const;

 private:
  std::string folder_;
  std::vector<std::pair<std::string, std::string>> names_;  // lower-case name, real name; sorted
};

// Reads the race's copies "<restoreFolder><capture stem>.wak/.uma/.sei(/.tkg)"
// when restoreFolder is set; when no win copy was read, the files
// "Zo-/Uo-/Ks-(/Ut-)" of oddsFolder. Names made from the race record that are
// not plain file names are not read.
RacePatFiles readRacePatFiles(const std::string& restoreFolder, const std::string& oddsFolder,
                              const tavDen1& den, int patType, RacePatWanted wanted = {});

// The same with the two folders listed beforehand.
RacePatFiles readRacePatFiles(const PatFolderIndex& restore, const PatFolderIndex& odds, const tavDen1& den,
                              int patType, RacePatWanted wanted = {});

// The race date of a header record as yyyymmdd.
std::string raceDateOf(const tavDen1& den);

// True when the win file was read and is dated the race's day.
bool patFilesOfRaceDay(const RacePatFiles& files, const tavDen1& den);

// Clears every flag when the win file is dated another day than the race.
// Returns true when the files were discarded.
bool discardPatFilesOfOtherDay(RacePatFiles& files, const tavDen1& den);

}  // namespace sv
