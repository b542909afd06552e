#pragma once
// The PAT files of one race: the copies restored from the meeting's capture
// archive when there are any, else the files PAT keeps in its odds folder.
// Files of another day than the race are discarded.
#include <string>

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

// Reads the race's copies "<restoreFolder><capture stem>.wak/.uma/.sei(/.tkg)"
// when restoreFolder is set; when no win copy was read, the files
// "Zo-/Uo-/Ks-(/Ut-)" of oddsFolder. Names made from the race record that are
// not plain file names are not read.
RacePatFiles readRacePatFiles(const std::string& restoreFolder, const std::string& oddsFolder, const tavDen1& den,
                              int patType, RacePatWanted wanted = {});

// The race date of a header record as yyyymmdd.
std::string raceDateOf(const tavDen1& den);

// True when the win file was read and is dated the race's day.
bool patFilesOfRaceDay(const RacePatFiles& files, const tavDen1& den);

// Clears every flag when the win file is dated another day than the race.
// Returns true when the files were discarded.
bool discardPatFilesOfOtherDay(RacePatFiles& files, const tavDen1& den);

}  // namespace sv
