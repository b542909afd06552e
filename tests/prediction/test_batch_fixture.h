#pragma once
// A meeting on disk for the batch and race card tests: race card files made
// from the demo lines (field sizes chosen per race), and PAT odds, result and
// weight files written with the PAT writers.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/Shared.h"
#include "pat/writers/PatWriters.h"
#include "support/TempPath.h"
#include "tavdata/records/tavDen1.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/TavSampleLines.h"

namespace sv::test {

namespace fs = std::filesystem;

inline std::string crlf(const std::string& line) {
  return line + "\r\n";
}

struct MeetingFixture {
  fs::path root;
  demo::DemoWorld world;
  const demo::DemoMeeting* meeting = nullptr;
  std::string key;
  AppState state;

  // Races of `runners` runners each (1..18), every field of the demo meeting.
  MeetingFixture(const std::string& name, int races, int runners) {
    root = svtest::freshTempFolder(name);
    for (const char* sub : {"den", "odds", "save", "zove", "profile", "sei"})
      fs::create_directories(root / sub);
    demo::DemoOptions o;
    o.days = 1;
    o.seed = 11;
    o.racesPerMeeting = races;
    o.minRunners = o.maxRunners = runners;
    world = demo::generateDemoWorld(o);
    meeting = &world.days[0].meetings[0];
    key = meeting->meetingKey();
    Settings& s = state.Setting;
    s.Dir[DirSlot::Den] = folder("den");
    s.Dir[DirSlot::Sei] = folder("sei");
    s.Dir[DirSlot::Odds] = folder("odds");
    s.Dir[DirSlot::Save] = folder("save");
    s.Dir[DirSlot::Zove] = folder("zove");
    s.OddsType = 1;
    state.applyStartupSettings();
    state.MeetingKey = key;
  }

  std::string folder(const char* sub) const { return (root / sub).string() + "/"; }
  const demo::DemoRace& race(int r) const { return meeting->races[static_cast<std::size_t>(r - 1)]; }

  // The race card header record of race r with the field size `tosu`.
  std::string den1Record(int r, int tosu) const {
    std::string line = demo::den1Line(*meeting, race(r));
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", tosu);
    line.replace(336, 2, buf);
    return crlf(line);
  }
  tavDen1 den1(int r) const { return tavDen1(den1Record(r, race(r).fieldSize())); }

  // ".de1" with the given field sizes (race r gets tosu[r - 1]).
  void writeDen1(const std::vector<int>& tosu) const {
    std::string bytes;
    for (std::size_t r = 0; r < tosu.size(); ++r) bytes += den1Record(static_cast<int>(r + 1), tosu[r]);
    writeFileAtomic(root / "den" / (key + ".de1"), bytes);
  }
  // ".de1", ".de2", ".uma" and ".ods" of every race as generated.
  void writeRaceCardFiles() const {
    std::string de1, de2, uma, ods;
    for (const auto& r : meeting->races) {
      de1 += crlf(demo::den1Line(*meeting, r));
      ods += crlf(demo::oddsLine(*meeting, r));
      for (const auto& h : r.runners) {
        de2 += crlf(demo::den2Line(*meeting, r, h));
        uma += crlf(demo::umaLine(*meeting, r, h));
      }
    }
    writeFileAtomic(root / "den" / (key + ".de1"), de1);
    writeFileAtomic(root / "den" / (key + ".de2"), de2);
    writeFileAtomic(root / "den" / (key + ".uma"), uma);
    writeFileAtomic(root / "den" / (key + ".ods"), ods);
  }
  void writeOds() const {
    std::string ods;
    for (const auto& r : meeting->races) ods += crlf(demo::oddsLine(*meeting, r));
    writeFileAtomic(root / "den" / (key + ".ods"), ods);
  }

  PatOddsHeaderValues patHeader(int r, int tosu, int hour, int minute, int dayShift = 0) const {
    PatOddsHeaderValues h;
    h.year = meeting->date.year;
    h.month = meeting->date.month;
    h.day = meeting->date.day + dayShift;
    h.baba = meeting->racecourseName;
    h.kaiji = meeting->kaiji;
    h.nichi = meeting->nichi;
    h.race = r;
    h.hour = hour;
    h.minute = minute;
    h.tosu = tosu;
    return h;
  }

  // Win file of race r: win odds per horse (nullopt = scratched), place odds
  // derived, bracket odds 10.0 + pair index.
  std::string winFile(int r, const std::vector<std::optional<double>>& tan, int hour, int minute,
                      int dayShift = 0) const {
    PatWakValues v;
    v.header = patHeader(r, static_cast<int>(tan.size()), hour, minute, dayShift);
    for (const auto& t : tan) {
      PatWakRunner runner;
      runner.tan = t;
      if (t) {
        runner.fukL = 1.0 + *t / 5;
        runner.fukH = 1.5 + *t / 4;
      }
      v.runners.push_back(runner);
    }
    for (int i = 0; i < 36; ++i) v.wakOdds[i] = 10.0 + i;
    return writePatWak(v);
  }

  // Pair file of race r: quinella odds = product of the two win odds, wide a
  // third and a half of it.
  std::string pairFile(int r, const std::vector<std::optional<double>>& tan, int hour, int minute,
                       int dayShift = 0) const {
    const int n = static_cast<int>(tan.size());
    PatUmaValues v;
    v.header = patHeader(r, n, hour, minute, dayShift);
    v.pairs.resize(static_cast<std::size_t>(n * (n - 1) / 2));
    for (int a = 1; a < n; ++a)
      for (int b = a + 1; b <= n; ++b) {
        PatUmaPair& p = v.pairs[static_cast<std::size_t>(UmaPairIndex(a, b, n) - 1)];
        if (tan[a - 1] && tan[b - 1]) {
          const double q = *tan[a - 1] * *tan[b - 1];
          p.umaOdds = q;
          p.wideL = q / 3;
          p.wideH = q / 2;
        }
      }
    return writePatUma(v, PatEdition::Pat98);
  }

  void put(const char* folderName, const std::string& name, const std::string& bytes) const {
    writePatFile(root / folderName, name, bytes);
  }
};

// Win odds 1.5, 2.0, 2.5, ... for horses 1..n (nullopt for the scratched ones).
inline std::vector<std::optional<double>> steppedOdds(int n, std::vector<int> scratched = {}) {
  std::vector<std::optional<double>> out;
  for (int h = 1; h <= n; ++h) {
    bool s = false;
    for (int x : scratched) s = s || x == h;
    out.push_back(s ? std::nullopt : std::optional<double>(1.0 + 0.5 * h));
  }
  return out;
}

}  // namespace sv::test
