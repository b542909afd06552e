// Demo PAT files: consistent with the demo world, readable by the PAT readers,
// and laid out so that a bet log can be checked against odds and results.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ctime>
#include <map>

#include "PatTestUtil.h"
#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "pat/files/PatBetLog.h"
#include "pat/files/PatFileNames.h"
#include "pat/sample/PatSample.h"
#include "tavdata/codes/CodeTables.h"

namespace sv::demo {
namespace {

// Built once, on the first call, and shared by every test: seed 7 and three race days, so repeated
// calls to filesOf see the same world and the same generated files.
const DemoWorld& world() {
  static const DemoWorld w = [] {
    DemoOptions o;
    o.seed = 7;
    o.days = 3;
    return generateDemoWorld(o);
  }();
  return w;
}

// Generates the sample files for the world's last day with the world's own seed and indexes them
// by relative path; a path produced twice would keep only its later bytes.
std::map<std::string, std::string> filesOf(PatEdition e) {
  std::map<std::string, std::string> out;
  for (const auto& f : patSampleFiles(world().days.back(), world().options.seed, e)) out[f.path] = f.bytes;
  return out;
}

// PatBabaCode gives the racecourse code as hexadecimal text, parsed here in base 16, so a code
// "0A" would become 10; std::stoi throws if the text holds no hex digit.
int venueOf(const DemoMeeting& m) {
  return std::stoi(PatBabaCode(m.racecourseName), nullptr, 16);
}

TEST(PatSample, OddsFolderHoldsEveryRaceConsistentWithTheWorld) {
  const DemoRaceDay& day = world().days.back();
  for (PatEdition e : {PatEdition::Pat98, PatEdition::Pat95}) {
    auto files = filesOf(e);
    const std::string odds = patOddsFolder(e) + "/";
    for (const DemoMeeting& m : day.meetings) {
      const int venue = venueOf(m);
      for (const DemoRace& race : m.races) {
        SCOPED_TRACE(m.meetingKey() + " race " + std::to_string(race.raceNo));
        const std::string zo = odds + patWakFileName(venue, m.nichi, race.raceNo);
        // ASSERT leaves the whole test when the win-odds file is missing, since every later read
        // for this race depends on it.
        ASSERT_TRUE(files.count(zo));
        pWak wak;
        wak.readRecord(files[zo]);
        EXPECT_EQ(wak.DateFile(), day.date.yyyymmdd());
        EXPECT_EQ(wak.Baba(), m.racecourseName);
        EXPECT_EQ(wak.tosuNumber(), race.fieldSize());
        EXPECT_EQ(wak.UmaFile(), race.odds.quinellaSold);
        for (const DemoRunner& r : race.runners) {
          const int h = r.horseNumber;
          // A scratched runner shows the scratch marker instead of odds, padded so it is trimmed
          // first, and its popularity rank equals the field size.
          if (r.scratched) {
            EXPECT_EQ(trim(wak.Tan(h)), "ﾄﾘｹｼ");
            EXPECT_EQ(wak.Ninki(h), race.fieldSize());
          } else {
            // The world keeps odds in tenths: a stored 35 must read back as 3.5.
            EXPECT_DOUBLE_EQ(std::stod(wak.Tan(h)), race.odds.win[h] / 10.0);
          }
        }
        // The results file is named by the SeiFile field read from the odds file, not by venue and
        // race, so this also checks the link between the two files.
        const std::string ks = odds + "Ks-" + wak.SeiFile() + ".jra";
        ASSERT_TRUE(files.count(ks)) << ks;
        pSei sei = makePatSei(e);
        sei.readRecord(files[ks]);
        EXPECT_EQ(sei.tanHaitoYen(1), race.payouts.win.front().yen);
        EXPECT_EQ(std::stoi(sei.Tan(1)), race.payouts.win.front().combination[0]);
        // PAT95 records carry no wide payouts, so the field reads back empty.
        if (e == PatEdition::Pat95) {
          EXPECT_EQ(sei.WideRen(1), "");
        }

        const std::string uo = odds + patUmaFileName(venue, m.nichi, race.raceNo);
        ASSERT_EQ(files.count(uo), race.odds.quinellaSold ? 1u : 0u);
        if (race.odds.quinellaSold) {
          pUma uma = makePatUma(e);
          uma.readRecord(files[uo]);
          const DemoPayout& q = race.payouts.quinella.front();
          // The file's pair index depends on the actual field size while the world's quinella
          // table is laid out for 18 runners; both indexes name the same winning pair.
          const int idx = UmaPairIndex(q.combination[0], q.combination[1], race.fieldSize());
          const int tenths18 = race.odds.quinella[UmaPairIndex18(q.combination[0], q.combination[1])];
          EXPECT_DOUBLE_EQ(std::stod(uma.UmaOdds(idx)), tenths18 / 10.0);
          EXPECT_EQ(uma.WideL(idx).empty(), e == PatEdition::Pat95);
        }
        pTkg tkg;
        tkg.readRecord(files.at(odds + patTkgFileName(venue, m.nichi, race.raceNo)));
        EXPECT_EQ(std::stoi(tkg.Tosu()), race.fieldSize());
        ASSERT_TRUE(files.count(odds + patDenFileName(venue, m.nichi, race.raceNo)));
      }
    }
  }
}

TEST(PatSample, BetLogsMatchTheirRacesOddsAndResults) {
  for (PatEdition e : {PatEdition::Pat98, PatEdition::Pat95}) {
    SCOPED_TRACE(static_cast<int>(e));
    auto files = filesOf(e);
    const std::string odds = patOddsFolder(e) + "/", prog = patProgramFolder(e) + "/";

    // Account days: venue and day digit by venue + sale kind, as the report pairs them.
    std::map<std::string, std::string> dayDigit;
    long long available = 0;
    // Account files are tried under the letters a to h and absent ones skipped; available keeps
    // the value of the last file found, and the map ties a venue key to the last character of its
    // day field.
    for (char c : std::string("abcdefgh")) {
      auto it = files.find(prog + patAccountFileName(c));
      if (it == files.end()) continue;
      PatAccountFile a;
      a.readRecord(it->second);
      EXPECT_EQ(a.date(), world().days.back().date.yyyymmdd());
      dayDigit[a.BabaHex() + "1"] = charRight(a.Nichi(), 1);
      available = a.availableYen();
      EXPECT_EQ(a.bankYen(), 100000);
    }
    ASSERT_FALSE(dayDigit.empty());

    PatLogDirectory dir;
    dir.readRecord(files.at(prog + std::string(kPatLogDirectoryName)));
    EXPECT_EQ(dir.dates().size(), 3u);

    long long funds = available, paid = 0;  // the first vote starts from the available amount
    int won = 0, lost = 0, refused = 0;
    for (int n = 0; n < 3; ++n) {
      pLog log = makePatLog(e);
      log.readRecord(files.at(prog + patLogFileName(n)));
      EXPECT_EQ(log.LogDate(), world().days.back().date.yyyymmdd());
      // Each log must open with the funds the previous log closed with, which chains the three
      // logs together.
      EXPECT_EQ(log.LogMoto(), funds);
      for (int i = 1; i <= pLog::kEntries && log.betKind(i) != PatBetKind::None; ++i) {
        if (e == PatEdition::Pat95) {
          EXPECT_NE(log.betKind(i), PatBetKind::Wide);
        }
        // Only entries carrying the accepted mark are matched to files; the others count as
        // refused, and exactly two are expected over the three logs.
        if (log.LogKeka(i) != "○") {
          ++refused;
          continue;
        }
        ASSERT_TRUE(dayDigit.count(log.LogMaeuri(i))) << log.LogMaeuri(i);
        // The odds-file suffix is rebuilt from the sale key's first character, the day digit
        // recorded for that key and the race number in hex, the same pieces the odds-folder names
        // use.
        const std::string tail = charLeft(log.LogMaeuri(i), 1) + dayDigit[log.LogMaeuri(i)] +
                                 patRaceHex(log.raceNumber(i)) + ".jra";
        pWak wak;
        wak.readRecord(files.at(odds + "Zo-" + tail));
        pUma uma = makePatUma(e);
        if (files.count(odds + "Uo-" + tail)) uma.readRecord(files.at(odds + "Uo-" + tail));
        pSei sei = makePatSei(e);
        sei.readRecord(files.at(odds + "Ks-" + wak.SeiFile() + ".jra"));
        EXPECT_NE(trim(log.LogOdds(i, wak, uma)), "") << "entry " << i;
        if (log.LogSei(i, sei)) {
          ++won;
          paid += log.LogBackMoney();
        } else {
          ++lost;
        }
      }
      funds = log.LogZanKin();
    }
    // Win, place, bracket, quinella and (PAT98/95 only) wide in the first two votes.
    EXPECT_GE(won, e == PatEdition::Pat98 ? 5 : 4);
    EXPECT_GE(lost, 2);
    EXPECT_EQ(refused, 2);
    EXPECT_GT(paid, 0);
  }
}

TEST(PatSample, SameSeedSameFilesAndLogsCarryTheirVoteTimes) {
  EXPECT_EQ(filesOf(PatEdition::Pat98), filesOf(PatEdition::Pat98));

  pattest::ScratchDir dir;
  SampleOutput out(dir.path().string());
  for (const DemoRaceDay& day : world().days) writePatSample(world(), day, out);
  EXPECT_TRUE(out.errors().empty());
  EXPECT_EQ(out.written().size(), filesOf(PatEdition::Pat98).size() + filesOf(PatEdition::Pat95).size());
  struct stat st {};
  // The written log file's modification time is expected to be the vote time, 11:45 local time on
  // the last race day.
  ASSERT_EQ(stat((dir / "pat/prog/Lg-01.jra").c_str(), &st), 0);
  std::tm tm{};
  localtime_r(&st.st_mtime, &tm);
  const DemoDate& d = world().days.back().date;
  EXPECT_EQ(tm.tm_year + 1900, d.year);
  EXPECT_EQ(tm.tm_mon + 1, d.month);
  EXPECT_EQ(tm.tm_mday, d.day);
  EXPECT_EQ(tm.tm_hour, 11);
  EXPECT_EQ(tm.tm_min, 45);
}

}  // namespace
}  // namespace sv::demo
