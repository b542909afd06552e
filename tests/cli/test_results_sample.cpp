// The demo data seen through the result and horse readers: "sample" writes a
// season, "unpack" splits it into per-meeting files of a temporary profile,
// and every result header, result entry and horse record of the generated
// meetings must decode with its required fields set and its payouts matching
// the placings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/FileIo.h"
#include "core/text/Utf8.h"
#include "results/ResultRows.h"
#include "results/records/RecordText.h"
#include "results/records/TavSei1.h"
#include "results/records/TavSei2.h"
#include "results/records/TavUma.h"
#include "results/summary/UmaSummary.h"
#include "tavdata/records/RecordFile.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

// Wraps the path in single quotes without escaping, so the path must not contain a single quote.
std::string shellQuoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// Appends both output streams to the log file. The result is std::system's raw status, which is
// zero only on success.
int run(const std::string& arguments, const fs::path& log) {
  std::string command =
      std::string("'") + SORVANTA_CLI + "' " + arguments + " >>" + shellQuoted(log) + " 2>&1";
  return std::system(command.c_str());
}

class ResultsSample : public ::testing::Test {
 protected:
  // Prepared by the first test that runs, so that a failed preparation fails
  // that test instead of silently skipping the suite.
  void SetUp() override {
    if (!attempted_) {
      attempted_ = true;
      prepare();
    }
    ASSERT_TRUE(ready_) << "the demo profile could not be prepared";
  }
  static void prepare() {
    // mkdtemp fills in the XXXXXX of this buffer in place.
    char pattern[] = "/tmp/sv_results_sampleXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = new fs::path(pattern);
    const fs::path& root = *root_;
    for (const char* sub : {"profile", "out", "den", "sei"}) fs::create_directories(root / sub);
    const fs::path log = root / "log.txt";
    ASSERT_EQ(run("config --profile " + shellQuoted(root / "profile") +
                      " DenDir=" + shellQuoted((root / "den").string() + "/") +
                      " SeiDir=" + shellQuoted((root / "sei").string() + "/"),
                  log),
              0);
    // Two demo days, so the results span more than one race day.
    ASSERT_EQ(run("sample --out " + shellQuoted(root / "out") + " --days 2 --seed 3", log), 0);
    std::string archives;
    // Every archive the sample command wrote is unpacked in a single call.
    for (const auto& e : fs::directory_iterator(root / "out"))
      if (e.path().extension() == ".lzh") archives += " " + shellQuoted(e.path());
    ASSERT_EQ(run("unpack --profile " + shellQuoted(root / "profile") + archives, log), 0);
    ready_ = true;
  }
  static void TearDownTestSuite() {
    if (root_) fs::remove_all(*root_);
    delete root_;
    root_ = nullptr;
  }

  // Sorted so that tests visit the files in the same order on every run.
  static std::vector<fs::path> files(const char* sub, const char* extension) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(*root_ / sub))
      if (e.path().extension() == extension) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
  }

  static fs::path* root_;
  static bool attempted_;
  static bool ready_;
};

fs::path* ResultsSample::root_ = nullptr;
bool ResultsSample::attempted_ = false;
bool ResultsSample::ready_ = false;

// True only for a horse placed from 1 to places. A scratched horse, or one that did not finish,
// has no placing and gives false.
bool placedWithin(const std::map<int, int>& placing, int horse, int places) {
  auto it = placing.find(horse);
  return it != placing.end() && it->second >= 1 && it->second <= places;
}

TEST_F(ResultsSample, ResultFilesDecodeAndPayoutsFollowThePlacings) {
  auto headers = files("sei", ".se1");
  ASSERT_GE(headers.size(), 4u);  // two days of two or more meetings
  int races = 0, jumpRaces = 0, deadHeats = 0, scratched = 0, nonFinishers = 0;
  for (const fs::path& se1 : headers) {
    SCOPED_TRACE(se1.filename().string());
    fs::path se2 = fs::path(se1).replace_extension(".se2");
    ASSERT_TRUE(fs::exists(se2));
    const std::string stem = se1.stem().string();
    // The index holds count + 1 entries. The entry at position count carries the runner total,
    // which must equal the number of fixed-size records in the .se2 file.
    SeiRunnerIndex index = tavSei1::Sei_Tosu(se1);
    const int count = tavSei1::recordCount(se1);
    ASSERT_EQ(static_cast<int>(index.size()), count + 1);
    EXPECT_EQ(seiRunnerEntry(index, count).runners, fixedRecordCount(se2.string(), tavSei2::kRecordStride));

    for (int race = 1; race <= count; ++race) {
      SCOPED_TRACE("race " + std::to_string(race));
      // Loads one race's header and runner entries from the sei folder.
      ResultRace r = loadResultRace((*root_ / "sei").string() + "/", stem, race);
      ASSERT_TRUE(r.filesFound);
      EXPECT_TRUE(r.errors.empty()) << r.errors.message("成績 ERR ");
      const tavSei1& h = r.header;
      ++races;
      // The file stem is the track followed by year, month and day.
      EXPECT_EQ(h.Baba() + h.Year() + h.Month() + h.Day(), stem);
      EXPECT_EQ(h.RaceNo(), std::to_string(seiRunnerEntry(index, race).raceNo));
      EXPECT_FALSE(h.RaceName().empty());
      EXPECT_FALSE(trim(h.Kyori()).empty());
      EXPECT_FALSE(trim(h.SibaDirt()).empty());
      EXPECT_FALSE(trim(h.Tenki()).empty());
      EXPECT_FALSE(trim(h.BabaJotai()).empty());
      EXPECT_FALSE(h.Lap().empty());
      EXPECT_FALSE(h.KeikaMidasi(1).empty());
      EXPECT_FALSE(trim(h.KeikaText(1)).empty());
      EXPECT_EQ(trim(h.Syokin(1)).empty(), false);
      if (h.HeichiJump() == "1") ++jumpRaces;
      ASSERT_GE(r.fieldSize, 1);
      ASSERT_LE(r.fieldSize, kMaxRunners);
      ASSERT_EQ(static_cast<int>(r.runners.size()), r.fieldSize);

      std::map<int, int> placing, bracket;
      int winners = 0, starters = 0;
      for (const tavSei2& e : r.runners) {
        const int horse = static_cast<int>(leadingNumber(e.Uma()));
        // Runner entries carry the header's BabaCode, where the file stem uses Baba.
        EXPECT_EQ(e.Baba() + e.Year() + e.Month() + e.Day(), h.BabaCode() + h.Year() + h.Month() + h.Day());
        EXPECT_EQ(leadingNumber(e.RaceNo()), leadingNumber(h.RaceNo()));
        EXPECT_FALSE(e.Bamei().empty());
        EXPECT_FALSE(e.Kisi().empty());
        EXPECT_FALSE(e.ChokRyaku().empty());
        EXPECT_FALSE(trim(e.SeiKakutei()).empty());
        EXPECT_FALSE(trim(e.SeiTime()).empty());
        bracket[horse] = static_cast<int>(leadingNumber(e.Wak()));
        // An empty SeiIjoCode means the horse finished. Otherwise it was scratched (取消), or
        // stopped or fell (中止, 落馬).
        if (e.SeiIjoCode().empty()) {
          ++starters;
          const int p = static_cast<int>(leadingNumber(e.SeiKakutei()));
          EXPECT_GE(p, 1);
          placing[horse] = p;
          if (p == 1) ++winners;
          EXPECT_NE(e.SeiOdds(), "ﾄﾘｹｼ");
        } else if (e.SeiKakutei() == "取消") {
          ++scratched;
          EXPECT_EQ(e.SeiOdds(), "ﾄﾘｹｼ");
        } else {
          ++nonFinishers;
          EXPECT_TRUE(e.SeiKakutei() == "中止" || e.SeiKakutei() == "落馬") << e.SeiKakutei();
        }
      }
      // Each placing value shared by more than one horse counts once: placings 1, 2, 2 and 4 add
      // one dead heat.
      std::multiset<int> placings;
      for (auto [horse, p] : placing) placings.insert(p);
      for (int p : std::set<int>(placings.begin(), placings.end()))
        if (placings.count(p) > 1) ++deadHeats;
      // With more than one winner, the second payout row must also be a win row.
      if (winners > 1) {  // one win row per winner
        EXPECT_EQ(payoutRows(h)[1].group, "単勝");
      }

      // Runner rows stand in finishing order.
      auto rows = runnerRows(r.runners);
      double last = 0;
      for (const auto& row : rows) {
        double v = leadingNumber(row[kPlacingColumn]);
        if (v == 0) break;
        EXPECT_GE(v, last);
        last = v;
      }

      // Place bets pay three places when 8 or more horses started, otherwise two.
      const int places = starters >= 8 ? 3 : 2;
      int winRows = 0, placeRows = 0;
      for (const PayoutRow& p : payoutRows(h)) {
        SCOPED_TRACE(p.group + " " + p.numbers);
        EXPECT_FALSE(p.payout.empty());
        EXPECT_FALSE(p.numbers.empty());
        if (p.group == "単勝") {
          ++winRows;
          EXPECT_TRUE(placedWithin(placing, std::stoi(p.numbers), 1));
        } else if (p.group == "複勝") {
          ++placeRows;
          EXPECT_TRUE(placedWithin(placing, std::stoi(p.numbers), places));
        } else {
          // Pair bets are written "a-b" with a no greater than b.
          auto parts = split(p.numbers, "-");
          ASSERT_EQ(parts.size(), 2u);
          const int a = std::stoi(parts[0]), b = std::stoi(parts[1]);
          EXPECT_LE(a, b);
          EXPECT_FALSE(p.popularity.empty());
          // A bracket pair is valid if some two horses placed within 2 sit in brackets a and b. A
          // dead heat can give more than two such horses.
          if (p.group == "枠連") {
            bool found = false;
            for (auto [x, px] : placing)
              for (auto [y, py] : placing)
                if (x < y && px <= 2 && py <= 2 && std::min(bracket[x], bracket[y]) == a &&
                    std::max(bracket[x], bracket[y]) == b)
                  found = true;
            EXPECT_TRUE(found);
          } else {
            // 馬連 pays on the top two and ﾜｲﾄﾞ on the top three. Two horses sharing a placing are
            // accepted as a pair whatever that placing is.
            const int within = p.group == "馬連" ? 2 : 3;
            EXPECT_TRUE(p.group == "馬連" || p.group == "ﾜｲﾄﾞ");
            EXPECT_TRUE(placedWithin(placing, a, within) || placing[a] == placing[b]);
            EXPECT_TRUE(placedWithin(placing, b, within) || placing[a] == placing[b]);
          }
        }
      }
      // The header has kTanSlots win slots, so winners beyond that get no row.
      EXPECT_EQ(winRows, std::min(winners, tavSei1::kTanSlots));
      // Place rows are only counted when at least 5 horses started.
      if (starters >= 5) {
        EXPECT_GE(placeRows, places);
      }
    }
  }
  EXPECT_GT(races, 0);
  EXPECT_GT(jumpRaces, 0);
  EXPECT_GT(scratched + nonFinishers, 0);
  // Dead heats are recorded as a property of the test, not asserted, since a given seed need not
  // produce any.
  RecordProperty("dead_heats", deadHeats);
}

TEST_F(ResultsSample, HorseRecordsDecodeWithPastRunsBeforeTheRaceDay) {
  auto horses = files("den", ".uma");
  ASSERT_GE(horses.size(), 4u);
  int withRuns = 0, withoutRuns = 0;
  for (const fs::path& uma : horses) {
    SCOPED_TRACE(uma.filename().string());
    const std::string stem = uma.stem().string();
    // The last eight characters of the stem are the race day as yyyymmdd.
    const std::string date = stem.substr(stem.size() - 8);
    const long raceDay =
        daySerial(std::stoi(date.substr(0, 4)), std::stoi(date.substr(4, 2)), std::stoi(date.substr(6, 2)));
    const int count = static_cast<int>(fixedRecordCount(uma.string(), tavUma::kRecordStride));
    ASSERT_GT(count, 0);
    for (int k = 1; k <= count; ++k) {
      auto horse = tavUma::read(uma, k);
      ASSERT_TRUE(horse.has_value());
      SCOPED_TRACE("record " + std::to_string(k));
      UmaSummary s(*horse);
      EXPECT_FALSE(trim(horse->Bamei()).empty());
      EXPECT_FALSE(trim(horse->KettoBamei(1)).empty());
      // Counters hold digits, never blanks: the strict records all convert.
      EXPECT_NO_THROW({
        s.Siba();
        s.Dirt();
        s.RaceSibaOmo();
        s.RaceDirtOmo();
        s.RaceJumpOmo();
        s.M1000();
        s.M2400();
        s.RaceKyori(1600);
        s.KyakusituCode();
      });
      EXPECT_EQ(split(s.Total(), "-").size(), 4u);

      // Starts at the race day, so even the newest past run must come before it.
      long previous = raceDay;
      int runs = 0;
      for (int i = 1; i <= tavUma::kRuns; ++i) {
        if (trim(horse->SeiYear(i)).empty()) {
          EXPECT_EQ(s.Sei_Info(i, 0), "");
          continue;
        }
        ++runs;
        // Filled slots come first: the i-th filled slot must be slot i, with no gaps.
        EXPECT_EQ(runs, i) << "past runs fill the slots from the first";
        long day = 0;
        ASSERT_NO_THROW(day = daySerial(horse->SeiYear(i), horse->SeiMonth(i), horse->SeiDay(i)));
        EXPECT_LT(day, previous) << "newest first, all before the race day";
        previous = day;
        EXPECT_FALSE(trim(horse->SeiBaba(i)).empty());
        EXPECT_FALSE(trim(horse->SeiKakutei(i)).empty());
        EXPECT_FALSE(s.SeiDate(i).empty());
        EXPECT_FALSE(s.SeiTrack(i).empty());
        auto lines = split(s.Sei_Info(i, 1), "\n");
        EXPECT_EQ(lines.size(), 4u);
        // The last slot has no older run to measure its interval from.
        if (i < tavUma::kRuns) {  // the fifth has no run to measure from
          EXPECT_FALSE(s.Rotesion(i).empty());
        }
      }
      // Horses with no past runs give an empty interval to the race day.
      if (runs > 0) {
        ++withRuns;
        EXPECT_FALSE(s.RotesionDay(raceDay).empty());
        EXPECT_FALSE(s.RaceSyokin().empty());
      } else {
        ++withoutRuns;
        EXPECT_EQ(s.RotesionDay(raceDay), "");
      }
    }
  }
  EXPECT_GT(withRuns, 0);
  EXPECT_GT(withoutRuns, 0);
}

TEST_F(ResultsSample, ResultCommandPrintsPayoutsThenRunners) {
  auto headers = files("sei", ".se1");
  ASSERT_FALSE(headers.empty());
  const std::string stem = headers.front().stem().string();
  const fs::path out = *root_ / "result.txt";
  ASSERT_EQ(run("result --profile " + shellQuoted(*root_ / "profile") + " " + shellQuoted(stem) + " 1", out),
            0);
  auto bytes = readFileBytes(out);
  ASSERT_TRUE(bytes.has_value());
  auto lines = splitLines(*bytes);
  ResultRace race = loadResultRace((*root_ / "sei").string() + "/", stem, 1);
  auto payouts = payoutRows(race.header);
  auto runners = runnerRows(race.runners);
  // Header, payouts, a blank line, header, runners.
  ASSERT_EQ(lines.size(), 1 + payouts.size() + 1 + 1 + runners.size());
  EXPECT_EQ(lines[0], "式別\t馬番\t人気\t配当");
  for (std::size_t i = 0; i < payouts.size(); ++i)
    EXPECT_EQ(split(lines[1 + i], "\t"),
              (std::vector<std::string>{payouts[i].group, trim(payouts[i].numbers), payouts[i].popularity,
                                        payouts[i].payout}));
  EXPECT_EQ(lines[1 + payouts.size()], "");
  const std::size_t first = payouts.size() + 3;
  EXPECT_EQ(lines[first - 1].rfind("枠\t馬\t馬名\t", 0), 0u) << lines[first - 1];
  for (std::size_t i = 0; i < runners.size(); ++i) {
    SCOPED_TRACE(lines[first + i]);
    const auto cells = split(lines[first + i], "\t");
    const RunnerRow& row = runners[i];
    ASSERT_EQ(cells.size(), row.size());
    EXPECT_EQ(cells[2], trim(row[2]));  // name without its padding
    EXPECT_EQ(cells[9], trim(row[9]));  // odds without leading blanks
    EXPECT_EQ(cells[kPlacingColumn], row[kPlacingColumn]);
    const std::string time = trim(row[kTimeColumn]);
    // A four-digit time such as "1234" must be printed as "1:23.4".
    if (time.size() == 4 && time.find_first_not_of("0123456789") == std::string::npos) {
      EXPECT_EQ(cells[kTimeColumn], time.substr(0, 1) + ":" + time.substr(1, 2) + "." + time.substr(3));
    }
  }
  // "単勝" is two three-byte UTF-8 characters, so the first payout line must start with a win row.
  EXPECT_EQ(lines[1].substr(0, 6), "単勝");

  const fs::path err = *root_ / "result-missing.txt";
  // An unknown meeting and race 0 must both fail.
  EXPECT_NE(run("result --profile " + shellQuoted(*root_ / "profile") + " 函館19990101 1", err), 0);
  EXPECT_NE(run("result --profile " + shellQuoted(*root_ / "profile") + " " + shellQuoted(stem) + " 0", err),
            0);
}

}  // namespace
}  // namespace sv
