/*
 * The constructor does all the work, in a fixed order. It generates a one-day demo world with a
 * fixed seed and writes its archives and PAT sample under the temporary folder's sample/. It then
 * creates the data folders and points Settings.Dir at them. Next it unpacks every sample archive
 * into them and re-dates the bet logs to the race day. Finally it saves the settings and applies
 * them to the held AppState. The accessors afterwards only read the results: the profile folder,
 * the state, the generated world, meeting keys, race references read back from the unpacked .de1
 * files, and the date as text.
 */
#pragma once
// A demo profile for window tests of the race-day windows: one generated race
// day unpacked through the program's own unpack code (race cards, horses,
// odds, results), the day's PAT files and bet logs, and a settings file, as
// scripts/make-demo prepares it.
#include <sys/time.h>

#include <filesystem>
#include <string>

#include "WindowTestSupport.h"
#include "core/AppState.h"
#include "core/Settings.h"
#include "pat/sample/PatSample.h"
#include "results/sample/ResultSampleLines.h"
#include "tavdata/RaceRef.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/SampleOutput.h"
#include "tavdata/unpack/Unpack.h"

namespace svtest {

class DemoProfile {
 public:
  explicit DemoProfile(const std::string& tag) : folder_(tag) {
    namespace fs = std::filesystem;
    sv::demo::DemoOptions options;
    options.seed = 2002;
    options.days = 1;
    world_ = sv::demo::generateDemoWorld(options);
    const fs::path root = folder_.path();
    sv::demo::SampleOutput out((root / "sample").string());
    for (const auto& day : world_.days) {
      sv::demo::writeRaceCardArchive(world_, day, out);
      sv::demo::writeResultArchive(world_, day, out);
      sv::demo::writePatSample(world_, day, out);
    }
    // Only the folders the program writes to are created here; the PAT folders in Dir[5] and
    // Dir[6] lie inside the sample output written above.
    for (const char* f : {"Lzh", "den", "sei", "ods", "stf", "save", "Txt"}) fs::create_directories(root / f);
    sv::Settings& s = state_.Setting;
    s.Dir[0] = folder() + "Lzh/";
    s.Dir[1] = folder() + "den/";
    s.Dir[2] = folder() + "sei/";
    s.Dir[3] = folder() + "ods/";
    s.Dir[4] = folder() + "stf/";
    s.Dir[5] = folder() + "sample/pat/prog/";
    s.Dir[6] = folder() + "sample/pat/odds/";
    s.Dir[7] = folder() + "save/";
    s.Dir[9] = folder() + "Txt/";
    s.Money = "500";
    s.OddsType = 1;
    // The unpack destinations are taken from the settings, so this call comes after every Dir
    // entry it may use has been filled.
    const auto unpack = sv::unpack::unpackFoldersFor(s, folder());
    for (const auto& entry : fs::directory_iterator(root / "sample")) {
      if (entry.path().extension() == ".lzh") sv::unpack::UnpackArchive(entry.path(), false, unpack);
    }
    // The bet logs are PAT's files of the race day: dated that day.
    const sv::demo::DemoDate day = world_.days.back().date;
    // Dir[5] is the sample's PAT prog folder. Only files whose names start with "Lg-", other than
    // Lg-file.jra, get their times set.
    for (const auto& entry : fs::directory_iterator(s.Dir[5])) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("Lg-", 0) == 0 && name != "Lg-file.jra") setLocalNoon(entry.path(), day);
    }
    // The file is saved first; applyStartupSettings then works on the in-memory state, which holds
    // the same values.
    sv::saveSettings(folder(), s, state_.AppTitle, state_.AppVersion, nullptr);
    state_.applyStartupSettings();
  }

  std::string folder() const { return folder_.folder(); }
  sv::AppState& state() { return state_; }
  const sv::demo::DemoWorld& world() const { return world_; }
  // Key of meeting m (0-based) of the demo day, e.g. 中山20020105.
  std::string meetingKey(std::size_t m) const { return world_.days.back().meetings.at(m).meetingKey(); }
  // The header is read from the meeting's .de1 file in Dir[1]. Race number and runner count are
  // space-padded texts: they are trimmed and prefixed with "0", so " 11" becomes "011", which is
  // 11, and an all-blank field becomes "0", which is 0.
  sv::RaceRef race(const std::string& key, int raceIndex) const {
    sv::RaceRef r;
    r.meetingKey = key;
    r.raceIndex = raceIndex;
    r.header.Den_Read(state_.Setting.Dir[1] + key + ".de1", raceIndex);
    r.raceNo = static_cast<int>(std::stoi("0" + trimmed(r.header.RaceNo())));
    r.tosu = static_cast<int>(std::stoi("0" + trimmed(r.header.Tosu())));
    return r;
  }
  // For year 2002, month 1, day 5 this gives "2002/01/05". Its ten characters and the terminator
  // fit the 16-byte buffer.
  std::string dayText() const {
    const auto& d = world_.days.back().date;
    char text[16];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", d.year, d.month, d.day);
    return text;
  }

 private:
  // Only spaces are stripped, from both ends; tabs and other blanks stay.
  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(0, 1);
    return s;
  }
  // mktime reads tm as local time. tm_isdst of -1 lets it decide daylight saving, so the file
  // shows noon of that day on the clock of the machine running the tests. Both the access and the
  // modification time get the same value.
  static void setLocalNoon(const std::filesystem::path& path, const sv::demo::DemoDate& d) {
    std::tm tm{};
    tm.tm_year = d.year - 1900;
    tm.tm_mon = d.month - 1;
    tm.tm_mday = d.day;
    tm.tm_hour = 12;
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    struct timeval times[2] = {{t, 0}, {t, 0}};
    ::utimes(path.c_str(), times);
  }

  // folder_ is declared first, so it is built before the constructor body uses its path. It is
  // also destroyed last, removing the folder after state_ and world_ are gone.
  TempFolder folder_;
  sv::AppState state_;
  sv::demo::DemoWorld world_;
};

}  // namespace svtest
