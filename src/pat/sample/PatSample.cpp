/*
 * Builds the PAT files of one race day for one PAT edition, as paths, bytes and file times, and
 * writes them for the world's last day. For each race at a racecourse PAT numbers, patSampleFiles
 * turns the day's data into odds, card, body-weight and result values and passes them to the
 * writers. It then picks up to two racecourses with fully paid races and makes three votes with a
 * generator seeded from the seed, the edition and the day. It writes each vote as a bet log while
 * carrying the funds and bets left, then adds the log directory and the account files.
 * writePatSample runs this for both editions and sets each written file's times.
 */
#include "pat/sample/PatSample.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/Shared.h"
#include "pat/files/PatBetLog.h"
#include "pat/files/PatFileNames.h"
#include "pat/writers/PatWriters.h"
#include "tavdata/codes/CodeTables.h"

namespace sv::demo {
namespace {

// PAT racecourse number of a meeting (1..10), 0 for a course PAT does not know.
int patVenueOf(const DemoMeeting& m) {
  // Only a one-character code other than "0" counts; it is read in base 16, so "A" would yield 10.
  const std::string digit = PatBabaCode(m.racecourseName);
  if (digit.size() != 1 || digit == "0") return 0;
  return static_cast<int>(std::stoi(digit, nullptr, 16));
}

std::optional<double> tenths(int value) {
  if (value <= 0) return std::nullopt;
  return value / 10.0;
}

// The condition text joins the converted age kind, age and class codes; the two one-character
// codes are passed as one-character strings.
std::string jokenText(const DemoRace& race) {
  return CnvJokenAgeKind(std::string(1, race.ageKindCode)) + CnvJokenAge(std::string(1, race.ageCode)) +
         CnvClass(race.classCode);
}

// Moves a clock time back by `back` minutes and clamps at 00:00 rather than wrapping to the
// previous day: 15:01 back 2 gives 14:59, 0:01 back 2 gives 0:00.
void minutesBack(int& hour, int& minute, int back) {
  int t = std::max(0, hour * 60 + minute - back);
  hour = t / 60;
  minute = t % 60;
}

// The race's day, racecourse, meeting and race number, which every PAT header holds.
template <typename Header>
void fillRaceIdentity(Header& h, const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  h.year = day.date.year;
  h.month = day.date.month;
  h.day = day.date.day;
  h.baba = m.racecourseName;
  h.kaiji = m.kaiji;
  h.nichi = m.nichi;
  h.race = race.raceNo;
}

// Shared by the win and quinella files, so both carry the same time, two minutes before the start,
// and the same field size.
PatOddsHeaderValues oddsHeader(const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  PatOddsHeaderValues h;
  fillRaceIdentity(h, day, m, race);
  h.hour = race.startHour;
  h.minute = race.startMinute;
  minutesBack(h.hour, h.minute, 2);  // the last odds before the start
  h.racemei = race.name;
  h.joken = jokenText(race);
  h.tosu = race.fieldSize();
  return h;
}

PatRaceHeaderValues raceHeader(const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  PatRaceHeaderValues h;
  fillRaceIdentity(h, day, m, race);
  return h;
}

// writePatWak labels entry k as horse k+1, so this relies on race.runners listing horses 1, 2, 3
// in order. A scratched runner or unsold win odds give an empty entry, which the writer prints as
// scratched.
PatWakValues wakValues(const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  PatWakValues v;
  v.header = oddsHeader(day, m, race);
  for (const DemoRunner& r : race.runners) {
    const int h = r.horseNumber;
    if (r.scratched || race.odds.win[h] <= 0)
      v.runners.push_back({});
    else
      v.runners.push_back(
          {race.odds.win[h] / 10.0, race.odds.placeLow[h] / 10.0, race.odds.placeHigh[h] / 10.0});
  }
  // Race data numbers bracket pairs from 1; here they run 0..35, one for each pair a<=b of 8
  // brackets (8*9/2 = 36). When brackets are unsold, every slot stays empty.
  if (race.odds.bracketSold)
    for (int k = 0; k < 36; ++k) v.wakOdds[k] = tenths(race.odds.bracketQuinella[k + 1]);
  return v;
}

// Pairs are emitted for a<b in the same order writePatUma walks them, e.g. a field of 3 gives
// (1,2), (1,3), (2,3); UmaPairIndex18 maps each pair to its slot in the race's odds arrays.
PatUmaValues umaValues(const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  PatUmaValues v;
  v.header = oddsHeader(day, m, race);
  const int n = race.fieldSize();
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b) {
      const int idx = UmaPairIndex18(a, b);
      v.pairs.push_back(
          {tenths(race.odds.quinella[idx]), tenths(race.odds.wideLow[idx]), tenths(race.odds.wideHigh[idx])});
    }
  return v;
}

// Linear search by horse number; nullptr when the horse is not among the runners.
const DemoRunner* runnerOf(const DemoRace& race, int horse) {
  for (const DemoRunner& r : race.runners)
    if (r.horseNumber == horse) return &r;
  return nullptr;
}

// Finishers with a position of 0 or less are left out. A margin is converted only when there is a
// margin code or a positive length. A horse not found among the runners gets an empty name.
// combination.at() throws on a payout with too few horses.
PatSeiValues seiValues(const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  PatSeiValues v;
  v.header = raceHeader(day, m, race);
  v.tenki = CnvTenki(std::to_string(race.weatherCode));
  v.babajoutai = CnvBabaJotai(std::to_string(race.goingCode));
  v.racemei = race.name;
  v.joken = jokenText(race);
  for (const DemoFinish& f : race.finish) {
    if (f.finishPos <= 0) continue;
    const DemoRunner* r = runnerOf(race, f.horseNumber);
    std::string margin;
    if (f.marginCode >= 0 || f.marginLengths > 0)
      margin =
          CnvChakusa(std::to_string(f.marginLengths), f.marginCode >= 0 ? std::to_string(f.marginCode) : "");
    v.finishers.push_back({f.finishPos, f.horseNumber, r ? r->name : std::string(), margin});
  }
  for (const auto& p : race.payouts.win) v.tan.push_back({p.combination.at(0), p.yen});
  for (const auto& p : race.payouts.place) v.fuk.push_back({p.combination.at(0), p.yen});
  auto pairs = [](const std::vector<DemoPayout>& from, std::vector<PatPairPayoutValues>& to) {
    for (const auto& p : from) to.push_back({p.combination.at(0), p.combination.at(1), p.yen});
  };
  pairs(race.payouts.bracketQuinella, v.wakRen);
  pairs(race.payouts.quinella, v.umaRen);
  pairs(race.payouts.wide, v.wide);
  return v;
}

// The sign code starts at 3 and stays 3 for scratched runners and for a zero change. A horse with
// no history gets 7 and no change; a gain gets 1 and a loss gets 2. The change is stored as an
// absolute value, so -6 becomes 6 with code 2.
PatTkgValues tkgValues(const DemoRaceDay& day, const DemoMeeting& m, const DemoRace& race) {
  PatTkgValues v;
  v.header = raceHeader(day, m, race);
  v.startHour = race.startHour;
  v.startMinute = race.startMinute;
  v.kyori = race.distance;
  v.racemei = race.name;
  v.joken = jokenText(race);
  v.tosu = race.fieldSize();
  for (const DemoRunner& r : race.runners) {
    PatTkgRunner t{r.horseNumber, r.scratched ? 0 : r.bodyWeight, std::abs(r.bodyWeightChange), 3};
    if (r.scratched) {
      t.zogen = 0;
    } else if (r.history.empty()) {
      t.signCode = 7;  // first run: no change
      t.zogen = 0;
    } else if (r.bodyWeightChange > 0) {
      t.signCode = 1;
    } else if (r.bodyWeightChange < 0) {
      t.signCode = 2;
    }
    v.runners.push_back(t);
  }
  return v;
}

// ---- bets -----------------------------------------------------------------------

// A race that sells every bet kind and has its payouts.
const DemoRace* betRace(const DemoMeeting& m, int preferredNo) {
  // Walks back from preferredNo and wraps; the double modulo keeps the index non-negative, since %
  // can be negative. With 12 races and preferredNo 11 the indexes run 10, 9, …, 0, then 11. With
  // no races it returns nullptr.
  const int n = static_cast<int>(m.races.size());
  for (int k = 0; k < n; ++k) {
    const DemoRace& r =
        m.races[((preferredNo - 1 - k) % n + n) % n];  // the preferred race, else earlier ones
    if (r.odds.quinellaSold && !r.payouts.win.empty() && !r.payouts.place.empty() &&
        !r.payouts.bracketQuinella.empty() && !r.payouts.quinella.empty() && !r.payouts.wide.empty())
      return &r;
  }
  return nullptr;
}

// A starter that finished out of the places (or did not finish).
int loserOf(const DemoRace& race) {
  // Scans the finish list from its end, so the lowest-placed non-scratched runner outside the
  // first three, or without a position, is picked first. If none qualifies, the last listed runner
  // is returned.
  for (auto it = race.finish.rbegin(); it != race.finish.rend(); ++it) {
    const DemoRunner* r = runnerOf(race, it->horseNumber);
    if (r && !r->scratched && (it->finishPos == 0 || it->finishPos > 3)) return it->horseNumber;
  }
  return race.runners.back().horseNumber;
}

// A batch of bet entries sent at one time; hour and minute become the log's time and file time.
struct Vote {
  int hour = 9, minute = 30;
  std::vector<PatLogEntryValues> entries;
};

// Single-horse kinds (win, place) store the horse in ren2 and 0 in ren1. Pair kinds store the
// lower number first, so (7,3) becomes ren1 3, ren2 7. State "01" is the only state patSampleFiles
// counts as accepted.
PatLogEntryValues entry(int venue, const DemoRace& race, PatBetKind kind, int a, int b, long long stake,
                        const char* state = "01") {
  PatLogEntryValues e;
  e.baba = venue;
  e.race = race.raceNo;
  e.kind = kind;
  if (kind == PatBetKind::Tan || kind == PatBetKind::Fuk) {
    e.ren1 = 0;
    e.ren2 = a;
  } else {
    e.ren1 = std::min(a, b);
    e.ren2 = std::max(a, b);
  }
  e.stakeHundreds = stake;
  e.state = state;
  return e;
}

struct BetPlace {
  const DemoMeeting* meeting = nullptr;
  const DemoRace* race = nullptr;
  int venue = 0;
};

// Three votes, in a fixed order that patSampleFiles matches with its results array. At 9:30 on the
// first race: win on the winner, place on the last paid place horse, win on a loser, and a
// winner-loser quinella in state "11". At 11:45 on the second race: the paid bracket and quinella
// pairs, wide on the last paid wide pair for Pat98 or place on the loser otherwise, a winner-loser
// quinella, and a win on the winner in state "31". At 14:20 on the third race: up to four random
// bets of kind 1..5 (1..4 unless Pat98) on two different starters, made only when there are at
// least two starters. Bracket bets convert the horses to brackets.
std::vector<Vote> makeVotes(const BetPlace& first, const BetPlace& second, const BetPlace& third,
                            DemoRng& rng, PatEdition edition) {
  std::vector<Vote> votes;
  {
    const DemoRace& r = *first.race;
    const int winner = r.payouts.win.front().combination[0], loser = loserOf(r);
    Vote v{9, 30, {}};
    v.entries.push_back(entry(first.venue, r, PatBetKind::Tan, winner, 0, 10));
    v.entries.push_back(entry(first.venue, r, PatBetKind::Fuk, r.payouts.place.back().combination[0], 0, 5));
    v.entries.push_back(entry(first.venue, r, PatBetKind::Tan, loser, 0, 3));
    v.entries.push_back(entry(first.venue, r, PatBetKind::UmaRen, winner, loser, 2, "11"));
    votes.push_back(v);
  }
  {
    const DemoRace& r = *second.race;
    const int winner = r.payouts.win.front().combination[0], loser = loserOf(r);
    Vote v{11, 45, {}};
    const auto& bq = r.payouts.bracketQuinella.front().combination;
    v.entries.push_back(entry(second.venue, r, PatBetKind::WakRen, bq[0], bq[1], 2));
    const auto& q = r.payouts.quinella.front().combination;
    v.entries.push_back(entry(second.venue, r, PatBetKind::UmaRen, q[0], q[1], 3));
    if (edition == PatEdition::Pat98) {
      const auto& w = r.payouts.wide.back().combination;
      v.entries.push_back(entry(second.venue, r, PatBetKind::Wide, w[0], w[1], 4));
    } else {
      v.entries.push_back(entry(second.venue, r, PatBetKind::Fuk, loser, 0, 4));
    }
    v.entries.push_back(entry(second.venue, r, PatBetKind::UmaRen, winner, loser, 1));
    v.entries.push_back(entry(second.venue, r, PatBetKind::Tan, winner, 0, 50, "31"));
    votes.push_back(v);
  }
  {
    const DemoRace& r = *third.race;
    Vote v{14, 20, {}};
    std::vector<int> starters;
    for (const DemoRunner& x : r.runners)
      if (!x.scratched) starters.push_back(x.horseNumber);
    const int kinds = edition == PatEdition::Pat98 ? 5 : 4;
    for (int k = 0; k < 4 && starters.size() >= 2; ++k) {
      const auto kind = static_cast<PatBetKind>(rng.range(1, kinds));
      int a = starters[static_cast<std::size_t>(rng.range(0, static_cast<int>(starters.size()) - 1))];
      int b = a;
      while (b == a)
        b = starters[static_cast<std::size_t>(rng.range(0, static_cast<int>(starters.size()) - 1))];
      if (kind == PatBetKind::WakRen) {
        a = UmaToWak(a, r.fieldSize());
        b = UmaToWak(b, r.fieldSize());
      }
      v.entries.push_back(entry(third.venue, r, kind, a, b, rng.range(1, 10)));
    }
    votes.push_back(v);
  }
  return votes;
}

int weekdayCode(const DemoDate& d) {
  // 1970-01-01 was a Thursday; the code counts 1 (Sunday) .. 7 (Saturday).
  long long days = daysFromCivil(d.year, d.month, d.day);
  // Adding 11 before the final modulo makes negative remainders non-negative: day 0 gives
  // (0+11)%7+1 = 5 (Thursday), and day -1 gives (-1+11)%7+1 = 4.
  return static_cast<int>(((days % 7) + 11) % 7) + 1;
}

// An empty tail marks a race whose file names cannot be made; such races are skipped.
std::string raceTail(int venue, const DemoMeeting& m, const DemoRace& race) {
  return patRaceTail(venue, m.nichi, race.raceNo);
}

}  // namespace

// Each edition lives in its own folder tree under the output folder.
std::string patOddsFolder(PatEdition edition) {
  return edition == PatEdition::Pat95 ? "pat95/odds" : "pat/odds";
}
std::string patProgramFolder(PatEdition edition) {
  return edition == PatEdition::Pat95 ? "pat95/prog" : "pat/prog";
}

// Each file carries the race day plus an hour and minute that become its file time.
std::vector<PatSampleFile> patSampleFiles(const DemoRaceDay& day, std::uint64_t seed, PatEdition edition) {
  std::vector<PatSampleFile> files;
  const std::string odds = patOddsFolder(edition) + "/", prog = patProgramFolder(edition) + "/";
  auto add = [&](const std::string& path, std::string bytes, int hour, int minute) {
    files.push_back({path, std::move(bytes), day.date, hour, minute});
  };

  // Odds folder: every race of every racecourse PAT knows.
  for (const DemoMeeting& m : day.meetings) {
    const int venue = patVenueOf(m);
    for (const DemoRace& race : m.races) {
      // Races of a course PAT does not number, or without a file-name tail, get no files at all.
      if (venue == 0 || raceTail(venue, m, race).empty()) continue;
      const int no = race.raceNo;
      int h = race.startHour, mi = race.startMinute;
      minutesBack(h, mi, 2);
      const PatTkgValues tkg = tkgValues(day, m, race);
      // File times: the card at 8:00, the win and quinella odds two minutes before the start, body
      // weights 30 minutes before, and the result an hour after the start, capped at hour 23. The
      // quinella file exists only when quinellas were sold.
      add(odds + patDenFileName(venue, m.nichi, no), writePatDen(tkg), 8, 0);
      add(odds + patWakFileName(venue, m.nichi, no), writePatWak(wakValues(day, m, race)), h, mi);
      if (race.odds.quinellaSold)
        add(odds + patUmaFileName(venue, m.nichi, no), writePatUma(umaValues(day, m, race), edition), h, mi);
      int th = race.startHour, tm = race.startMinute;
      minutesBack(th, tm, 30);
      add(odds + patTkgFileName(venue, m.nichi, no), writePatTkg(tkg), th, tm);
      add(odds + patSeiFileName(venue, day.date.year, m.kaiji, m.nichi, no),
          writePatSei(seiValues(day, m, race), edition), std::min(23, race.startHour + 1), race.startMinute);
    }
  }

  // Program folder: the bets of two racecourses.
  std::vector<BetPlace> places;
  for (const DemoMeeting& m : day.meetings) {
    const int venue = patVenueOf(m);
    // Bets are placed only at a numbered course whose meeting and day numbers are at most 9. The
    // course needs a fully paid race both at or before race 11 and at or before race 12, and the
    // search stops at two courses.
    if (venue == 0 || m.nichi > 9 || m.kaiji > 9) continue;
    const DemoRace* early = betRace(m, 11);
    const DemoRace* late = betRace(m, 12);
    if (!early || !late) continue;
    places.push_back({&m, early, venue});
    if (places.size() == 2) break;
  }
  if (places.empty()) return files;
  // With only one course, first and second are the same place. The third vote goes to the first
  // course's race chosen from 12, which can be the same race as the first vote's.
  const BetPlace first = places.front(), second = places.back();
  BetPlace third = first;
  third.race = betRace(*first.meeting, 12);

  // The generator depends only on the seed, the edition and the day number, so equal inputs give
  // equal files.
  DemoRng rng(
      mixSeed(seed, 0x50415400ULL + static_cast<std::uint64_t>(edition),
              static_cast<std::uint64_t>(daysFromCivil(day.date.year, day.date.month, day.date.day))));
  const std::vector<Vote> votes = makeVotes(first, second, third, rng, edition);

  // Results of the races bet on, to credit the winnings to the account.
  auto resultOf = [&](const BetPlace& p, const DemoRace& race) {
    pSei sei = makePatSei(edition);
    sei.readRecord(writePatSei(seiValues(day, *p.meeting, race), edition));
    return sei;
  };
  const pSei seis[] = {resultOf(first, *first.race), resultOf(second, *second.race),
                       resultOf(third, *third.race)};

  // The account: the bank balance, and what is available for betting before the
  // day's first vote (the bank balance plus the net of earlier days).
  const long long bankYen = 100000;
  // Funds are counted in hundreds of yen: 100000 yen gives 1000, moved by a draw between -200 and
  // 300.
  const long long availableBefore = bankYen / 100 + rng.range(-200, 300);
  long long funds = availableBefore;  // hundreds of yen
  long long paidYen = 0;
  int betsLeft = 100;
  std::vector<std::string> logDates;
  for (std::size_t k = 0; k < votes.size(); ++k) {
    const Vote& v = votes[k];
    long long accepted = 0;
    // Only entries in state "01" count toward the accepted stake and use up one of the 100 bets.
    // For the first vote that is 10+5+3 = 18, with 97 bets left; the "11" quinella is not counted.
    for (const auto& e : v.entries)
      if (e.state == "01") accepted += e.stakeHundreds, --betsLeft;
    PatLogValues lv;
    lv.year = day.date.year;
    lv.month = day.date.month;
    lv.day = day.date.day;
    lv.hour = v.hour;
    lv.minute = v.minute;
    lv.num = static_cast<int>(k) + 1;
    lv.bet = "000001";
    lv.entries = v.entries;
    lv.betKeiHundreds = accepted;
    lv.betZan = betsLeft;
    // The balance after this vote is written before funds is reduced, so each log shows what
    // remained after its own accepted stake.
    lv.zanKinHundreds = funds - accepted;
    char receipt[16];
    // An eight-digit, zero-padded receipt number drawn from the generator.
    std::snprintf(receipt, sizeof receipt, "%08d", rng.range(1, 99999999));
    lv.uketuke = receipt;
    funds -= accepted;
    const std::string bytes = writePatLog(lv, edition);
    pLog log = makePatLog(edition);
    log.readRecord(bytes);
    // Each accepted entry of the read-back log is checked against the result of the vote's race,
    // seis[k]; a win adds LogBackMoney to paidYen.
    for (int i = 1; i <= static_cast<int>(v.entries.size()); ++i)
      if (log.stateCode(i) == "01" && log.LogSei(i, seis[k])) paidYen += log.LogBackMoney();
    add(prog + patLogFileName(static_cast<int>(k)), bytes, v.hour, v.minute);
    logDates.push_back(day.date.yyyymmdd());
  }
  // The log directory lists one date per log and takes the last vote's time as its file time.
  add(prog + std::string(kPatLogDirectoryName), writePatLogDirectory(logDates), votes.back().hour,
      votes.back().minute);

  // One account file per betting course, named from 'a' upward, timed at 17:00. Each holds the
  // funds available before the day's first vote.
  char letter = 'a';
  for (const BetPlace& p : places) {
    PatAccountValues a;
    a.year = day.date.year;
    a.month = day.date.month;
    a.day = day.date.day;
    a.availableHundreds = availableBefore;
    a.bankYen = bankYen;
    a.baba = p.venue;
    a.kaiji = p.meeting->kaiji;
    a.nichi = p.meeting->nichi;
    a.weekday = weekdayCode(day.date);
    add(prog + patAccountFileName(letter++), writePatAccount(a), 17, 0);
  }
  return files;
}

void writePatSample(const DemoWorld& world, const DemoRaceDay& day, SampleOutput& out) {
  // The match is by address, so `day` must be an element of world.days itself, not a copy.
  if (world.days.empty() || &day != &world.days.back()) return;
  for (PatEdition edition : {PatEdition::Pat98, PatEdition::Pat95}) {
    for (const PatSampleFile& f : patSampleFiles(day, world.options.seed, edition)) {
      // A file that could not be written is skipped and gets no file time.
      if (!out.writeFile(f.path, f.bytes)) continue;
      // File times matter: the profit-and-loss report finds a day's logs by them.
      std::tm tm{};
      tm.tm_year = f.date.year - 1900;
      tm.tm_mon = f.date.month - 1;
      tm.tm_mday = f.date.day;
      tm.tm_hour = f.hour;
      tm.tm_min = f.minute;
      // tm_isdst -1 lets mktime work out daylight saving for the local time.
      tm.tm_isdst = -1;
      const std::time_t t = std::mktime(&tm);
      // Access and modification times are both set to the same moment; the path joins the output
      // folder with the file's relative path.
      const timespec times[2] = {{t, 0}, {t, 0}};
      const std::string path = (std::filesystem::path(out.folder()) / f.path).string();
      utimensat(AT_FDCWD, path.c_str(), times, 0);
    }
  }
}

}  // namespace sv::demo
