/*
 * meeting() builds the fixture lazily inside a function-local static, so the first caller pays for
 * generating and writing it and every later call returns the same root and key. Nothing here
 * removes root; the benchmark mains delete it after running. Each record is one line ending in
 * CRLF: header and odds lines once per race, entry and horse lines once per runner.
 */
#pragma once
// An 18-runner demo meeting on disk for the race card benchmarks: race card,
// entry, horse and odds files, and the PAT files of every race in "odds/";
// "none/" is an empty PAT folder. Made once per program.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/FileIo.h"
#include "pat/sample/PatSample.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/TavSampleLines.h"

namespace benchmeeting {

namespace fs = std::filesystem;

struct Meeting {
  fs::path root;
  std::string key;
};

inline std::string crlf(const std::string& line) {
  return line + "\r\n";
}

inline const Meeting& meeting() {
  static const Meeting m = [] {
    Meeting out;
    std::string tmpl = (fs::temp_directory_path() / "sv-bench-racecard-XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place, which is why the string's own buffer is passed. No
    // benchmark can run without the folder, so a failure aborts.
    if (!mkdtemp(tmpl.data())) std::abort();
    out.root = tmpl;
    for (const char* sub : {"den", "odds", "none"}) fs::create_directories(out.root / sub);
    sv::demo::DemoOptions options;
    options.days = 1;
    // Every race gets exactly 18 runners, which the race card benchmarks check through CurTosu.
    options.minRunners = options.maxRunners = 18;
    const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(options);
    const auto& day = world.days[0];
    const auto& mt = day.meetings[0];
    std::string de1, de2, uma, ods;
    for (const auto& race : mt.races) {
      de1 += crlf(sv::demo::den1Line(mt, race));
      ods += crlf(sv::demo::oddsLine(mt, race));
      for (const auto& h : race.runners) {
        de2 += crlf(sv::demo::den2Line(mt, race, h));
        uma += crlf(sv::demo::umaLine(mt, race, h));
      }
    }
    out.key = mt.meetingKey();
    // The pairs hold references to the four strings built above, so each file's bytes are written
    // straight from them.
    for (const auto& [ext, bytes] : {std::pair<const char*, const std::string&>{".de1", de1},
                                     {".de2", de2},
                                     {".uma", uma},
                                     {".ods", ods}})
      sv::writeFileAtomic(out.root / "den" / (out.key + ext), bytes);
    // Only files under the PAT98 odds folder are kept, with that prefix and its slash cut off so
    // they land directly in odds/. An rfind at position 0 is a starts-with test.
    const std::string folder = sv::demo::patOddsFolder(sv::PatEdition::Pat98) + "/";
    for (const auto& f : sv::demo::patSampleFiles(day, options.seed, sv::PatEdition::Pat98))
      if (f.path.rfind(folder, 0) == 0)
        sv::writeFileAtomic(out.root / "odds" / f.path.substr(folder.size()), f.bytes);
    return out;
  }();
  return m;
}

}  // namespace benchmeeting
