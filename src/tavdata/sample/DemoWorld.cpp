#include "tavdata/sample/DemoWorld.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>

namespace sv::demo {

// ---------------------------------------------------------------- generator

std::uint64_t DemoRng::next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int DemoRng::range(int lo, int hi) {
  if (hi <= lo) return lo;
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
  // Multiply-shift mapping of the top 32 bits: exact and portable.
  const std::uint64_t r = (next() >> 32) * span >> 32;
  return lo + static_cast<int>(r);
}

bool DemoRng::percent(int chance) {
  return range(0, 99) < chance;
}

double DemoRng::unit() {
  return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int DemoRng::weighted(const std::vector<std::int64_t>& weights) {
  std::int64_t total = 0;
  for (auto w : weights) total += std::max<std::int64_t>(w, 0);
  if (total <= 0) return -1;
  const std::int64_t pick = static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(total));
  std::int64_t run = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    run += std::max<std::int64_t>(weights[i], 0);
    if (pick < run) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t d) {
  DemoRng r(a ^ 0x5851F42D4C957F2DULL);
  std::uint64_t h = r.next();
  for (std::uint64_t v : {b, c, d}) {
    DemoRng s(h ^ (v * 0xD1342543DE82EF95ULL + 0x2545F4914F6CDD1DULL));
    h = s.next();
  }
  return h;
}

// ---------------------------------------------------------------- dates

long long daysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DemoDate civilFromDays(long long z) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int y = static_cast<int>(yoe + era * 400 + (m <= 2));
  return {y, m, d};
}

DemoDate addDays(const DemoDate& date, int days) {
  return civilFromDays(daysFromCivil(date.year, date.month, date.day) + days);
}

std::string DemoDate::yyyymmdd() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", year, month, day);
  return buf;
}

std::string DemoDate::slashed() const {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", year, month, day);
  return buf;
}

// ---------------------------------------------------------------- pairs

int demoBracketOf(int h, int n) {
  if (n <= 8) return h;
  const int a = n / 8;
  if ((8 - n % 8) * a < h) return 8 - (n - h) / (a + 1);
  return (h - 1) / a + 1;
}

int demoBracketPairIndex(int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b), c = lo - 1;
  return (c * c - c) / 2 + (8 - c) * c + hi;
}

int demoHorsePairIndex18(int a, int b) {
  const int lo = std::min(a, b), hi = std::max(a, b), c = lo - 1;
  if (lo == hi) return 0;
  return (c * c - c) / 2 + (18 - c) * c + hi - lo;
}

int DemoRace::scratchedCount() const {
  return static_cast<int>(std::count_if(runners.begin(), runners.end(), [](auto& r) { return r.scratched; }));
}

std::string DemoMeeting::meetingKey() const {
  return racecourseName + date.yyyymmdd();
}

namespace {

// ---------------------------------------------------------------- tables

struct Course {
  const char* code;
  const char* name;
  int direction;  // CnvRightLeft
  const char* centreHint;
};

const Course kCourses[] = {
    {"00", "京都", 0, "50"}, {"01", "阪神", 0, "50"}, {"02", "中京", 1, "50"}, {"03", "小倉", 0, "50"},
    {"04", "東京", 1, "51"}, {"05", "中山", 0, "51"}, {"06", "福島", 0, "51"}, {"07", "新潟", 1, "51"},
    {"08", "札幌", 0, "51"}, {"09", "函館", 0, "51"},
};

const Course& courseByCode(const std::string& code) {
  for (const auto& c : kCourses)
    if (code == c.code) return c;
  return kCourses[0];
}

// Racecourse groups, one per block of four weekends; the third course runs
// in two blocks out of three.
const char* const kGroups[][3] = {
    {"05", "00", "03"}, {"04", "01", "02"}, {"06", "07", "00"},
    {"05", "01", "08"}, {"04", "00", "09"}, {"07", "01", "03"},
};
constexpr int kGroupCount = 6;

const char* const kNamePrefixes[] = {"サクラ",   "ソルヴァ",   "シルバー", "ゴールド", "ミスター", "ノーブル",
                                     "ソーラー", "キング",     "クイーン", "エアー",   "マイネ",   "ビッグ",
                                     "スーパー", "トウショウ", "ダンス",   "ソニック"};
const char* const kNameSuffixes[] = {"ソング",   "ローズ",   "ハヤテ",   "ドリーム", "スター",   "フラッシュ",
                                     "ボーイ",   "レディ",   "ウイング", "ブレーヴ", "ソレイユ", "カイザー",
                                     "ヒーロー", "チャンス", "ホープ",   "ゾーン",   "ヴォイス", "パレード"};

struct Person {
  const char* full;
  const char* shortName;
};

// Jockeys: full name and the short name of the race card (four characters at
// most; foreign riders are written in half-width katakana).
const Person kJockeys[] = {
    {"佐藤　一郎", "佐藤一"},  {"鈴木　健太", "鈴木健"},   {"高橋　翔", "高橋"},     {"田中　大輔", "田中大"},
    {"伊藤　誠", "伊藤"},      {"渡辺　浩二", "渡辺浩"},   {"山本　拓也", "山本拓"}, {"中村　達也", "中村"},
    {"表川　雄一", "表川"},    {"十和田　和也", "十和田"}, {"能勢　隆", "能勢"},     {"小林　修", "小林"},
    {"加藤　剛", "加藤"},      {"吉田　豊", "吉田豊"},     {"山田　哲", "山田"},     {"松本　浩", "松本"},
    {"井上　亮", "井上"},      {"木村　聡", "木村"},       {"清水　淳", "清水"},     {"森　健一", "森"},
    {"Ｍ．ルーベン", "ﾙｰﾍﾞﾝ"}, {"Ｏ．ソレル", "ｿﾚﾙ"},      {"池田　望", "池田"},     {"橋本　司", "橋本"},
};
const Person kTrainers[] = {
    {"阿部　正", "阿部"},     {"石川　勝", "石川"},   {"前田　実", "前田"}, {"藤田　進", "藤田"},
    {"岡田　茂", "岡田"},     {"後藤　勇", "後藤"},   {"表　武志", "表"},   {"十倉　昭", "十倉"},
    {"長谷川　譲", "長谷川"}, {"村上　清", "村上"},   {"近藤　博", "近藤"}, {"坂本　学", "坂本"},
    {"遠藤　仁", "遠藤"},     {"青木　誠司", "青木"}, {"藤井　光", "藤井"}, {"西村　和夫", "西村"},
};
const char* const kOwners[] = {"㈱ソルヴァＨＤ", "表参道牧場",   "㈲ノーブル", "山田　太郎",
                               "㈱サクラ商事",   "ソニック組合", "北野　花子", "㈱十勝ファーム",
                               "中央レーシング", "㈱能登興業"};
const char* const kBreeders[] = {"社台牧場", "ノーザン牧場", "表ファーム",
                                 "十勝牧場", "静内スタッド", "門別牧場"};
const char* const kSires[] = {"サンデーソング", "ブライアンズ", "トニービン",
                              "ソルヴァキング", "ダンスインザ", "フジキセキ"};
const char* const kSanchi[] = {"003", "005", "006", "007", "027", "044", "073", "075"};
const int kCoats[] = {1, 2, 3, 4, 5, 6, 7};
const char* const kSpecialNames[] = {"ソメイヨシノ賞",   "表参道ステークス", "白梅賞",         "若竹賞",
                                     "初富士ステークス", "ソレイユ特別",     "紅梅ステークス", "寿ステークス",
                                     "雅ステークス",     "十和田湖特別",     "能登特別",       "ソーダ水杯"};
const char* const kTrainingComments[] = {"動き軽快①",        "ｼﾏｲ一杯で好時計",   "表情良く仕上がり上々",
                                         "ソツなく調整",     "①番時計、気配上昇", "併せ馬で先着",
                                         "馬なりで余力十分", "ﾃﾝｼｮﾝ高め"};
const char* const kAshiIro[] = {"馬也", "強目", "一杯", "末強", "ｶﾞﾁ"};
const char* const kWorkPlaces[][2] = {{"51", "美浦"}, {"50", "栗東"}};

std::string horseName(DemoRng& rng) {
  std::string name = kNamePrefixes[rng.range(0, std::size(kNamePrefixes) - 1)];
  name += kNameSuffixes[rng.range(0, std::size(kNameSuffixes) - 1)];
  // Nine characters at most (each katakana here is three UTF-8 bytes).
  if (name.size() > 27) name.resize(27);
  return name;
}

std::string digits(long long value, int width) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%0*lld", width, value);
  return buf;
}

// ---------------------------------------------------------------- race plans

struct RacePlan {
  const char* name;
  const char* classCode;
  char ageKind, age;
  int juryo;
  int surface;
  int distance;
  bool special;
};

// Races 1..12 of an ordinary flat card.
const RacePlan kPlans[12] = {
    {"３歳未勝利", "00003", '2', '1', 1, 0, 1200, false},
    {"３歳未勝利", "00003", '2', '1', 1, 1, 1600, false},
    {"３歳新馬", "00001", '2', '1', 1, 1, 1800, false},
    {"４歳以上５００万下", "05000", '4', '4', 1, 0, 1700, false},
    {"３歳新馬", "00001", '2', '1', 1, 0, 1400, false},
    {"３歳５００万下", "05000", '2', '1', 1, 1, 2000, false},
    {"４歳以上５００万下", "05000", '4', '4', 3, 0, 1800, false},
    {"４歳以上１０００万下", "10000", '4', '4', 3, 1, 1400, false},
    {"", "05000", '2', '1', 1, 1, 1600, true},
    {"", "10000", '4', '4', 2, 0, 1800, true},
    {"", "16000", '4', '4', 0, 1, 2000, true},
    {"４歳以上１０００万下", "10000", '4', '4', 3, 0, 1200, false},
};

// ---------------------------------------------------------------- probabilities

// Harville probabilities over weights b (scratched: 0): pair finishing 1-2
// in either order, pair both in the top three, runner in the top k.
struct Harville {
  std::vector<double> p;  // normalised weights
  explicit Harville(const std::vector<std::int64_t>& w) {
    double total = 0;
    for (auto x : w) total += static_cast<double>(x);
    for (auto x : w) p.push_back(total > 0 ? static_cast<double>(x) / total : 0.0);
  }
  double ordered2(int i, int j) const { return p[i] * p[j] / (1.0 - p[i]); }
  double ordered3(int i, int j, int k) const {
    return p[i] * p[j] / (1.0 - p[i]) * p[k] / (1.0 - p[i] - p[j]);
  }
  double quinella(int i, int j) const {
    if (p[i] <= 0 || p[j] <= 0) return 0;
    return ordered2(i, j) + ordered2(j, i);
  }
  double trio(int i, int j, int k) const {
    if (p[i] <= 0 || p[j] <= 0 || p[k] <= 0) return 0;
    return ordered3(i, j, k) + ordered3(i, k, j) + ordered3(j, i, k) + ordered3(j, k, i) + ordered3(k, i, j) +
           ordered3(k, j, i);
  }
};

std::int64_t stakeOf(std::int64_t pool, double share) {
  if (share <= 0) return 0;
  std::int64_t s = static_cast<std::int64_t>(static_cast<double>(pool) * share) / 100 * 100;
  return std::max<std::int64_t>(s, 100);
}

int oddsTenths(std::int64_t net, std::int64_t stake) {
  if (stake <= 0) return 0;
  std::int64_t t = net * 10 / stake;
  return static_cast<int>(std::clamp<std::int64_t>(t, 10, 99999));
}

// Payout in tenths per unit when the winning outcomes have the given stakes
// (the profit after returning the winning stakes is split equally).
int sharedTenths(std::int64_t net, std::int64_t stake, std::int64_t winningStakes, int winners) {
  if (stake <= 0 || winners <= 0) return 0;
  const std::int64_t profit = net - winningStakes;
  if (profit <= 0) return 10;
  const std::int64_t t = (stake + profit / winners) * 10 / stake;
  return static_cast<int>(std::clamp<std::int64_t>(t, 10, 99999));
}

struct PoolStakes {
  std::vector<std::int64_t> win, place;                   // [horse index]
  std::vector<std::vector<std::int64_t>> quinella, wide;  // [i][j], i < j
  std::array<std::array<std::int64_t, 9>, 9> bracket{};   // [a][b], a <= b
  std::int64_t netWin = 0, netPlace = 0, netQuinella = 0, netWide = 0, netBracket = 0;
};

int placesPaid(int starters) {
  return starters >= 8 ? 3 : 2;
}

// ---------------------------------------------------------------- generation

class Generator {
 public:
  explicit Generator(const DemoOptions& o) : opt_(o) {}

  DemoWorld run() {
    DemoWorld world;
    world.options = opt_;
    std::map<std::string, int> blocksSeen;  // kaiji counting per racecourse
    int lastBlock = -1;
    for (int d = 0; d < opt_.days; ++d) {
      const int weekend = d / 2;
      const int block = weekend / 4;
      const DemoDate date = addDays(opt_.firstDay, weekend * 7 + d % 2);
      const auto& group = kGroups[block % kGroupCount];
      const int courses = (block % 3 == 1) ? 2 : 3;
      if (block != lastBlock) {
        for (int c = 0; c < courses; ++c) blocksSeen[group[c]]++;
        lastBlock = block;
      }
      DemoRaceDay day;
      day.date = date;
      for (int c = 0; c < courses; ++c) {
        DemoMeeting m;
        const Course& course = courseByCode(group[c]);
        m.racecourseCode = course.code;
        m.racecourseName = course.name;
        m.date = date;
        m.weekCode = d % 2 == 0 ? "01" : "02";
        m.kaiji = (blocksSeen[group[c]] - 1) % 5 + 1;
        m.nichi = (weekend % 4) * 2 + d % 2 + 1;
        DemoRng rng(mixSeed(opt_.seed, static_cast<std::uint64_t>(d), static_cast<std::uint64_t>(c)));
        const int serialBase = (d * 3 + c) * 12 * 18;
        for (int r = 1; r <= opt_.racesPerMeeting; ++r)
          m.races.push_back(makeRace(rng, m, course, r, serialBase));
        day.meetings.push_back(std::move(m));
      }
      world.days.push_back(std::move(day));
    }
    return world;
  }

 private:
  const DemoOptions& opt_;

  DemoRace makeRace(DemoRng& rng, const DemoMeeting& m, const Course& course, int raceNo, int serialBase) {
    DemoRace race;
    race.raceNo = raceNo;
    const RacePlan& plan = kPlans[(raceNo - 1) % 12];
    race.classCode = plan.classCode;
    race.ageKindCode = plan.ageKind;
    race.ageCode = plan.age;
    race.juryoCode = plan.juryo;
    race.surface = plan.surface;
    race.distance = plan.distance + 200 * rng.range(-1, 1) * (plan.distance >= 1400 ? 1 : 0);
    race.directionCode = course.direction;
    race.innerOuterCode = rng.percent(80) ? 0 : 1;
    race.railCode = rng.range(0, 3);
    race.jokenFukaCode = rng.percent(50) ? "04" : (rng.percent(50) ? "21" : "13");
    if (plan.special) {
      race.name = kSpecialNames[rng.range(0, std::size(kSpecialNames) - 1)];
      race.tokubetuCode = 1;
      if (raceNo == 11 && rng.percent(25)) {
        race.gradeCode = rng.range(0, 2);
        race.tokubetuCode = 3;
        race.classCode = "00004";
        race.juryoCode = 0;
      }
    } else {
      race.name = plan.name;
    }
    // Race 4 is a jump race on the odd days of a meeting.
    if (raceNo == 4 && m.nichi % 2 == 1) {
      race.jump = true;
      race.name = "障害４歳以上未勝利";
      race.ageKindCode = '9';
      race.ageCode = '4';
      race.classCode = "00003";
      race.surface = 1;
      race.distance = 3000 + 100 * rng.range(0, 4);
      race.innerOuterCode = 4;
      race.juryoCode = 3;
    }
    race.shortName = race.name.substr(0, std::min<std::size_t>(race.name.size(), 21));
    const int minutes = 10 * 60 + 5 + (raceNo - 1) * 30 + (raceNo >= 6 ? 45 : 0);
    race.startHour = minutes / 60;
    race.startMinute = minutes % 60;
    race.weatherCode = rng.percent(70) ? 0 : rng.range(1, 3);
    race.goingCode = race.weatherCode >= 2 ? rng.range(1, 3) : (rng.percent(85) ? 0 : 1);
    race.paceCode = rng.range(0, 2);
    const int base = race.classCode == "00004" ? 3500
                                               : (race.classCode == "16000"   ? 1800
                                                  : race.classCode == "10000" ? 1400
                                                  : race.classCode == "05000" ? 1000
                                                                              : 500);
    const int gradeBoost = race.gradeCode == 0 ? 8 : race.gradeCode >= 1 ? 4 : 1;
    race.prizes = {base * gradeBoost, base * gradeBoost * 2 / 5, base * gradeBoost / 4,
                   base * gradeBoost * 3 / 20, base * gradeBoost / 10};

    const int n = rng.range(opt_.minRunners, opt_.maxRunners);
    for (int h = 1; h <= n; ++h) race.runners.push_back(makeRunner(rng, m, race, h, n, serialBase));
    // Scratched runners now and then, never more than two.
    if (rng.percent(15)) race.runners[rng.range(0, n - 1)].scratched = true;
    if (rng.percent(3)) race.runners[rng.range(0, n - 1)].scratched = true;
    std::int64_t total = 0;
    for (auto& r : race.runners) {
      if (r.scratched) continue;
      total += r.strength;
    }
    for (auto& r : race.runners)
      r.winProbability = r.scratched || total == 0 ? 0.0 : static_cast<double>(r.strength) / total;

    makeOdds(rng, race);
    drawResult(rng, race);
    makePayouts(race);
    for (auto& r : race.runners) makeHistory(rng, m, race, r);
    return race;
  }

  DemoRunner makeRunner(DemoRng& rng, const DemoMeeting& m, const DemoRace& race, int h, int n,
                        int serialBase) {
    DemoRunner r;
    r.horseNumber = h;
    r.bracket = demoBracketOf(h, n);
    const bool young = race.ageKindCode == '2';
    r.age = young ? 3 : rng.range(4, 7);
    r.birthYear = m.date.year - r.age;
    r.horseCode =
        digits(r.birthYear % 100, 2) + digits((serialBase + (race.raceNo - 1) * 18 + h - 1) % 100000, 5);
    r.name = horseName(rng);
    r.sexCode = young ? rng.range(0, 1) : (rng.percent(10) ? 2 : rng.range(0, 1));
    r.kigoCode = rng.percent(85) ? 0 : std::array<int, 6>{3, 4, 5, 6, 20, 22}[rng.range(0, 5)];
    r.coatCode = kCoats[rng.range(0, std::size(kCoats) - 1)];
    r.sanchiCode = kSanchi[rng.range(0, std::size(kSanchi) - 1)];
    const int owner = rng.range(0, std::size(kOwners) - 1);
    r.ownerCode = digits(100000 + owner * 37, 6);
    r.ownerName = kOwners[owner];
    r.breederName = kBreeders[rng.range(0, std::size(kBreeders) - 1)];
    r.sireName = kSires[rng.range(0, std::size(kSires) - 1)];
    r.damName = horseName(rng);
    r.damSireName = kSires[rng.range(0, std::size(kSires) - 1)];
    const int j = rng.range(0, std::size(kJockeys) - 1);
    r.jockeyCode = digits(1001 + j, 5);
    r.jockeyName = kJockeys[j].full;
    r.jockeyShort = kJockeys[j].shortName;
    r.jockeyRegion = j % 2 == 0 ? 2 : 1;
    r.jockeyBase = r.jockeyRegion == 2 ? "51" : "50";
    r.apprentice = j >= 18 && j < 20 ? j - 17 : 0;
    r.jockeyChanged = rng.percent(8);
    const int t = rng.range(0, std::size(kTrainers) - 1);
    r.trainerCode = digits(2001 + t, 5);
    r.trainerName = kTrainers[t].full;
    r.trainerShort = kTrainers[t].shortName;
    r.trainerBase = t % 2 == 0 ? "51" : "50";
    r.trainerArea = t % 2 == 0 ? (t % 4 == 0 ? 2 : 3) : 1;
    const int baseWeight = race.juryoCode == 1 ? (r.sexCode == 1 ? 530 : 550) : 540;
    r.weightCarried = race.juryoCode == 2 ? rng.range(48, 58) * 10 + (rng.percent(30) ? 5 : 0)
                                          : baseWeight + (race.jump ? 50 : 0) - r.apprentice * 10;
    r.bodyWeight = rng.range(400, 540);
    r.bodyWeightChange = rng.range(-12, 12) / 2 * 2;
    r.blinker = rng.percent(12);
    r.forecastMark = rng.percent(40) ? rng.range(0, 4) : -1;
    r.rating = race.classCode == "00004" ? rng.range(700, 999) : 0;
    r.prizeMoney = rng.range(0, 3000);
    const int x = rng.range(3, 30);
    r.strength = static_cast<std::int64_t>(x) * x;
    r.publicWeight = std::max<std::int64_t>(1, r.strength * rng.range(65, 135) / 100);
    r.trainingComment = kTrainingComments[rng.range(0, std::size(kTrainingComments) - 1)];
    const int works = rng.range(1, 3);
    for (int k = 0; k < works; ++k) {
      DemoWorkout w;
      w.date = addDays(m.date, -(3 + 7 * k + rng.range(0, 2)));
      w.rider = rng.percent(60) ? r.jockeyShort : "助手";
      w.place = kWorkPlaces[r.trainerBase == "51" ? 0 : 1][1];
      w.course = std::string(1, "WPCB"[rng.range(0, 3)]);
      w.goingCode = rng.percent(80) ? 0 : rng.range(1, 3);
      const int six = rng.range(780, 880);
      const int slots[7] = {
          0, six, six * 65 / 82, six * 52 / 82, six * 38 / 82, six * 25 / 82, rng.range(118, 135)};
      for (int s = 0; s < 7; ++s) w.furlongs[s] = (s == 1 && rng.percent(40)) ? 0 : slots[s];
      w.lane = "0123456789 "[rng.range(0, 10)];
      w.ashiIro = kAshiIro[rng.range(0, std::size(kAshiIro) - 1)];
      w.trendCode = rng.range(0, 5);
      w.finalWork = k == 0;
      r.workouts.push_back(w);
    }
    return r;
  }

  void makeOdds(DemoRng& rng, DemoRace& race) {
    const int n = race.fieldSize();
    std::vector<std::int64_t> pw(n);
    for (int i = 0; i < n; ++i) pw[i] = race.runners[i].scratched ? 0 : race.runners[i].publicWeight;
    const Harville hv(pw);
    const int starters = n - race.scratchedCount();
    const int paid = placesPaid(starters);

    DemoPools& pools = race.pools;
    pools.win = static_cast<std::int64_t>(rng.range(400, 3000)) * 100000;
    pools.place = pools.win * rng.range(30, 60) / 100;
    pools.quinella = pools.win * rng.range(80, 150) / 100;
    pools.wide = pools.win * rng.range(25, 50) / 100;
    pools.bracketQuinella = pools.win * rng.range(15, 40) / 100;

    PoolStakes& st = stakes_;
    st = PoolStakes{};
    st.netWin = pools.win * 80 / 100;
    st.netPlace = pools.place * 80 / 100;
    st.netQuinella = pools.quinella * 775 / 1000;
    st.netWide = pools.wide * 775 / 1000;
    st.netBracket = pools.bracketQuinella * 775 / 1000;
    st.win.assign(n, 0);
    st.place.assign(n, 0);
    st.quinella.assign(n, std::vector<std::int64_t>(n, 0));
    st.wide.assign(n, std::vector<std::int64_t>(n, 0));

    // Chance of each runner to be in the paid places, from the pair and trio terms.
    std::vector<double> top(n, 0.0);
    std::vector<std::vector<double>> wideShare(n, std::vector<double>(n, 0.0));
    double topSum = 0, wideSum = 0, quinellaSum = 0;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        quinellaSum += hv.quinella(i, j);
        for (int k = j + 1; k < n; ++k) {
          const double t = hv.trio(i, j, k);
          wideShare[i][j] += t;
          wideShare[i][k] += t;
          wideShare[j][k] += t;
          if (paid == 3) {
            top[i] += t;
            top[j] += t;
            top[k] += t;
          }
        }
        if (paid == 2) {
          const double q = hv.quinella(i, j);
          top[i] += q;
          top[j] += q;
        }
      }
    for (int i = 0; i < n; ++i) topSum += top[i];
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) wideSum += wideShare[i][j];

    for (int i = 0; i < n; ++i) {
      st.win[i] = stakeOf(pools.win, hv.p[i]);
      st.place[i] = topSum > 0 ? stakeOf(pools.place, top[i] / topSum) : 0;
      for (int j = i + 1; j < n; ++j) {
        st.quinella[i][j] = quinellaSum > 0 ? stakeOf(pools.quinella, hv.quinella(i, j) / quinellaSum) : 0;
        st.wide[i][j] = wideSum > 0 ? stakeOf(pools.wide, wideShare[i][j] / wideSum) : 0;
        const int a = race.runners[i].bracket, b = race.runners[j].bracket;
        st.bracket[std::min(a, b)][std::max(a, b)] +=
            quinellaSum > 0 ? stakeOf(pools.bracketQuinella, hv.quinella(i, j) / quinellaSum) : 0;
      }
    }

    DemoOdds& od = race.odds;
    od.quinellaSold = n >= 9;
    od.bracketSold = true;
    for (int i = 0; i < n; ++i) {
      const int h = race.runners[i].horseNumber;
      od.win[h] = oddsTenths(st.netWin, st.win[i]);
      if (st.place[i] == 0) continue;
      // Place range: the other paid runners the most and the least backed.
      int lo = 99999, hi = 0;
      for (int j = 0; j < n; ++j) {
        if (j == i || st.place[j] == 0) continue;
        if (paid == 2) {
          const int v = sharedTenths(st.netPlace, st.place[i], st.place[i] + st.place[j], 2);
          lo = std::min(lo, v);
          hi = std::max(hi, v);
          continue;
        }
        for (int k = j + 1; k < n; ++k) {
          if (k == i || st.place[k] == 0) continue;
          const int v = sharedTenths(st.netPlace, st.place[i], st.place[i] + st.place[j] + st.place[k], 3);
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
      }
      if (hi > 0) {
        od.placeLow[h] = lo;
        od.placeHigh[h] = hi;
      }
    }
    for (int a = 1; a <= 8; ++a)
      for (int b = a; b <= 8; ++b)
        od.bracketQuinella[demoBracketPairIndex(a, b)] = oddsTenths(st.netBracket, st.bracket[a][b]);
    if (!od.quinellaSold) return;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        const int idx = demoHorsePairIndex18(race.runners[i].horseNumber, race.runners[j].horseNumber);
        od.quinella[idx] = oddsTenths(st.netQuinella, st.quinella[i][j]);
        if (st.wide[i][j] == 0) continue;
        int lo = 99999, hi = 0;
        for (int k = 0; k < n; ++k) {
          if (k == i || k == j || st.wide[std::min(i, k)][std::max(i, k)] == 0) continue;
          const std::int64_t others =
              st.wide[std::min(i, k)][std::max(i, k)] + st.wide[std::min(j, k)][std::max(j, k)];
          const int v = sharedTenths(st.netWide, st.wide[i][j], st.wide[i][j] + others, 3);
          lo = std::min(lo, v);
          hi = std::max(hi, v);
        }
        if (hi > 0) {
          od.wideLow[idx] = lo;
          od.wideHigh[idx] = hi;
        }
      }
  }

  void drawResult(DemoRng& rng, DemoRace& race) {
    const int n = race.fieldSize();
    // Win popularity: rank of the win odds among the priced runners.
    std::vector<int> popularity(n + 1, 0);
    for (int i = 0; i < n; ++i) {
      const int oi = race.odds.win[race.runners[i].horseNumber];
      if (oi == 0) continue;
      int rank = 1;
      for (int j = 0; j < n; ++j) {
        const int oj = race.odds.win[race.runners[j].horseNumber];
        if (oj != 0 && (oj < oi || (oj == oi && j < i))) ++rank;
      }
      popularity[race.runners[i].horseNumber] = rank;
    }

    std::vector<int> remaining, nonFinishers, scratched;
    for (int i = 0; i < n; ++i) {
      if (race.runners[i].scratched)
        scratched.push_back(i);
      else if (rng.range(0, 199) == 0)
        nonFinishers.push_back(i);
      else
        remaining.push_back(i);
    }
    std::vector<int> order;
    while (!remaining.empty()) {
      std::vector<std::int64_t> w;
      for (int i : remaining) w.push_back(race.runners[i].strength);
      const int pick = rng.weighted(w);
      order.push_back(remaining[pick]);
      remaining.erase(remaining.begin() + pick);
    }

    const double speed = race.jump ? 14.2 : race.surface == 1 ? 16.6 : 16.0;
    int time = static_cast<int>(race.distance * 10 / speed) + race.goingCode * 5 + rng.range(-8, 8);
    const int deadHeatAt = rng.percent(4) && order.size() >= 4 ? rng.range(1, 3) : 0;  // places k and k+1
    int last3f = (race.jump ? 390 : race.surface == 1 ? 345 : 370) + rng.range(-15, 15);
    int placing = 0;
    for (std::size_t p = 0; p < order.size(); ++p) {
      const DemoRunner& r = race.runners[order[p]];
      DemoFinish f;
      f.horseNumber = r.horseNumber;
      f.popularity = popularity[r.horseNumber];
      if (p == 0) {
        placing = 1;
        f.marginCode = -1;
      } else if (static_cast<int>(p) == deadHeatAt) {
        f.marginCode = 6;  // same placing as the runner in front
      } else {
        placing = static_cast<int>(p) + 1;
        const int g = rng.range(0, 99);
        int gapTenths;
        if (g < 10)
          f.marginCode = 0, gapTenths = 0;
        else if (g < 20)
          f.marginCode = 1, gapTenths = 0;
        else if (g < 35)
          f.marginCode = 2, gapTenths = 1;
        else if (g < 55)
          f.marginCode = 3, gapTenths = 1;
        else if (g < 70)
          f.marginLengths = 1, f.marginCode = -1, gapTenths = 2;
        else if (g < 82)
          f.marginLengths = 1, f.marginCode = 3, gapTenths = 3;
        else if (g < 97)
          f.marginLengths = rng.range(2, 5), f.marginCode = -1, gapTenths = f.marginLengths * 2;
        else
          f.marginCode = 7, gapTenths = rng.range(20, 40);
        time += gapTenths;
        last3f += rng.range(0, 4);
      }
      f.finishPos = placing;
      f.timeTenths = time;
      f.last3fTenths = last3f;
      f.first3fTenths = (race.jump ? 400 : 350) + rng.range(-10, 15);
      f.cornerCode = rng.range(0, 4);
      race.finish.push_back(f);
    }
    for (int i : nonFinishers) {
      DemoFinish f;
      f.horseNumber = race.runners[i].horseNumber;
      f.abnormality = 4;
      f.popularity = popularity[f.horseNumber];
      race.finish.push_back(f);
    }
    for (int i : scratched) {
      DemoFinish f;
      f.horseNumber = race.runners[i].horseNumber;
      f.abnormality = 1;
      race.finish.push_back(f);
    }
    // Positions at the corners: the final order with noise, fewer corners on
    // short courses, sharper towards the finish.
    const int corners = race.distance <= 1400 ? 2 : 4;
    const int runnersIn = static_cast<int>(order.size() + nonFinishers.size());
    for (int c = 4 - corners; c < 4; ++c) {
      std::vector<std::pair<int, int>> key;  // (noisy key, finish index)
      for (int f = 0; f < runnersIn; ++f) key.push_back({f * 10 + rng.range(-60 + c * 12, 60 - c * 12), f});
      std::sort(key.begin(), key.end());
      for (int pos = 0; pos < runnersIn; ++pos) race.finish[key[pos].second].corners[c] = pos + 1;
    }
    // Furlong laps of the winner.
    if (!order.empty()) {
      const int laps = (race.distance + 199) / 200;
      int left = race.finish[0].timeTenths;
      for (int l = 0; l < laps; ++l) {
        int lap = l == laps - 1 ? left : std::max(105, left / (laps - l) + rng.range(-6, 6));
        if (l == 0 && race.distance % 200 != 0) lap = lap * (race.distance % 200) / 200;
        race.lapTenths.push_back(lap);
        left -= lap;
      }
      if (left != 0) race.lapTenths.back() += left;
    }
  }

  // Rank of a value among the sold combinations of a pool (lower odds first).
  static int rankIn(const std::vector<int>& sold, int value) {
    int rank = 1;
    for (int v : sold)
      if (v > 0 && v < value) ++rank;
    return rank;
  }

  void makePayouts(DemoRace& race) {
    const int n = race.fieldSize();
    const int starters = n - race.scratchedCount();
    const int paid = placesPaid(starters);
    std::vector<int> pos(n, 0);  // finishing placing by runner index
    for (const auto& f : race.finish)
      if (f.finishPos > 0) pos[f.horseNumber - 1] = f.finishPos;
    const PoolStakes& st = stakes_;
    DemoPayouts& out = race.payouts;

    auto pairWins = [&](int i, int j, int places) {
      if (pos[i] == 0 || pos[j] == 0) return false;
      if (pos[i] == pos[j]) return pos[i] + 1 <= places;
      return pos[i] <= places && pos[j] <= places;
    };

    std::vector<int> soldWin, soldPlace, soldQ, soldW, soldB;
    for (int i = 0; i < n; ++i) {
      soldWin.push_back(oddsTenths(st.netWin, st.win[i]));
      soldPlace.push_back(oddsTenths(st.netPlace, st.place[i]));
      for (int j = i + 1; j < n; ++j) {
        soldQ.push_back(oddsTenths(st.netQuinella, st.quinella[i][j]));
        soldW.push_back(oddsTenths(st.netWide, st.wide[i][j]));
      }
    }
    for (int a = 1; a <= 8; ++a)
      for (int b = a; b <= 8; ++b) soldB.push_back(oddsTenths(st.netBracket, st.bracket[a][b]));

    // Win and place.
    std::vector<int> winners, placed;
    for (int i = 0; i < n; ++i) {
      if (pos[i] == 1) winners.push_back(i);
      if (pos[i] >= 1 && pos[i] <= paid) placed.push_back(i);
    }
    std::int64_t winStakes = 0, placeStakes = 0;
    for (int i : winners) winStakes += st.win[i];
    for (int i : placed) placeStakes += st.place[i];
    for (int i : winners)
      out.win.push_back({{i + 1},
                         10 * sharedTenths(st.netWin, st.win[i], winStakes, static_cast<int>(winners.size())),
                         rankIn(soldWin, oddsTenths(st.netWin, st.win[i]))});
    for (int i : placed)
      out.place.push_back(
          {{i + 1},
           10 * sharedTenths(st.netPlace, st.place[i], placeStakes, static_cast<int>(placed.size())),
           rankIn(soldPlace, oddsTenths(st.netPlace, st.place[i]))});

    // Pairs.
    std::vector<std::pair<int, int>> qWin, wWin;
    std::int64_t qStakes = 0, wStakes = 0;
    for (int i = 0; i < n; ++i)
      for (int j = i + 1; j < n; ++j) {
        if (pairWins(i, j, 2)) qWin.push_back({i, j}), qStakes += st.quinella[i][j];
        if (pairWins(i, j, 3)) wWin.push_back({i, j}), wStakes += st.wide[i][j];
      }
    if (race.odds.quinellaSold) {
      for (auto [i, j] : qWin)
        out.quinella.push_back(
            {{i + 1, j + 1},
             10 * sharedTenths(st.netQuinella, st.quinella[i][j], qStakes, static_cast<int>(qWin.size())),
             rankIn(soldQ, oddsTenths(st.netQuinella, st.quinella[i][j]))});
      for (auto [i, j] : wWin)
        out.wide.push_back(
            {{i + 1, j + 1},
             10 * sharedTenths(st.netWide, st.wide[i][j], wStakes, static_cast<int>(wWin.size())),
             rankIn(soldW, oddsTenths(st.netWide, st.wide[i][j]))});
    }
    // Bracket quinella: the bracket pairs of the winning horse pairs.
    std::vector<std::pair<int, int>> bWin;
    for (auto [i, j] : qWin) {
      const int a = std::min(race.runners[i].bracket, race.runners[j].bracket);
      const int b = std::max(race.runners[i].bracket, race.runners[j].bracket);
      if (std::find(bWin.begin(), bWin.end(), std::make_pair(a, b)) == bWin.end()) bWin.push_back({a, b});
    }
    std::int64_t bStakes = 0;
    for (auto [a, b] : bWin) bStakes += st.bracket[a][b];
    for (auto [a, b] : bWin)
      out.bracketQuinella.push_back(
          {{a, b},
           10 * sharedTenths(st.netBracket, st.bracket[a][b], bStakes, static_cast<int>(bWin.size())),
           rankIn(soldB, oddsTenths(st.netBracket, st.bracket[a][b]))});
  }

  void makeHistory(DemoRng& rng, const DemoMeeting& m, const DemoRace& race, DemoRunner& r) {
    if (race.classCode == "00001") return;  // newcomers have no past runs
    const int runs = rng.range(race.classCode == "00003" ? 1 : 2, 5);
    DemoDate date = m.date;
    int weight = r.bodyWeight - r.bodyWeightChange;
    for (int k = 0; k < runs; ++k) {
      DemoPastRun p;
      // Two to six weeks earlier, on the Saturday or the Sunday of that weekend.
      date = addDays(date, -7 * rng.range(2, 6));
      const bool saturday = daysFromCivil(date.year, date.month, date.day) % 7 == 2;
      if (rng.percent(50)) date = addDays(date, saturday ? 1 : -1);
      p.date = date;
      const Course& c = kCourses[rng.range(0, 9)];
      p.racecourseCode = c.code;
      p.kaiji = rng.range(1, 5);
      p.nichi = rng.range(1, 8);
      p.raceNo = rng.range(1, 12);
      p.weekCode = daysFromCivil(date.year, date.month, date.day) % 7 == 2 ? "01" : "02";
      p.raceName = rng.percent(30) ? kSpecialNames[rng.range(0, std::size(kSpecialNames) - 1)] : "未勝利";
      p.classCode = race.classCode;
      p.surface = rng.range(0, 1);
      p.distance = 1000 + 200 * rng.range(0, 7);
      p.directionCode = c.direction;
      p.weatherCode = rng.percent(70) ? 0 : rng.range(1, 3);
      p.goingCode = rng.percent(75) ? 0 : rng.range(1, 3);
      p.fieldSize = rng.range(8, 18);
      p.horseNumber = rng.range(1, p.fieldSize);
      p.bracket = demoBracketOf(p.horseNumber, p.fieldSize);
      // Stronger horses placed better in the past too.
      const int quality = static_cast<int>(r.strength / 60);  // 0..15
      p.finishPos = std::clamp(rng.range(1, p.fieldSize) - quality / 2, 1, p.fieldSize);
      p.popularity = std::clamp(p.finishPos + rng.range(-3, 3), 1, p.fieldSize);
      p.winOddsTenths = 14 + p.popularity * p.popularity * rng.range(8, 20);
      if (rng.range(0, 99) == 0) {
        p.abnormality = 4;
        p.finishPos = 0;
      } else {
        const double speed = p.surface == 1 ? 16.6 : 16.0;
        p.timeTenths = static_cast<int>(p.distance * 10 / speed) + p.finishPos * 2 + rng.range(-5, 5);
        p.marginLengths = p.finishPos == 1 ? 0 : rng.range(0, 2);
        p.marginCode = p.finishPos == 1 ? -1 : rng.range(0, 4);
        p.last3fTenths = (p.surface == 1 ? 345 : 370) + rng.range(-10, 20);
        const int corners = p.distance <= 1400 ? 2 : 4;
        for (int c2 = 4 - corners; c2 < 4; ++c2)
          p.corners[c2] = std::clamp(p.finishPos + rng.range(-4, 4), 1, p.fieldSize);
      }
      p.jockeyShort =
          rng.percent(70) ? r.jockeyShort : kJockeys[rng.range(0, std::size(kJockeys) - 1)].shortName;
      p.weightCarried = r.weightCarried + 10 * rng.range(-2, 1);
      p.bodyWeightChange = rng.range(-8, 8) / 2 * 2;
      p.bodyWeight = weight;
      weight -= p.bodyWeightChange;
      p.otherHorse = horseName(rng);
      r.history.push_back(p);
    }
  }

  PoolStakes stakes_;
};

}  // namespace

DemoWorld generateDemoWorld(const DemoOptions& options) {
  DemoOptions o = options;
  o.days = std::max(0, o.days);
  o.minRunners = std::clamp(o.minRunners, 2, 18);
  o.maxRunners = std::clamp(o.maxRunners, o.minRunners, 18);
  o.racesPerMeeting = std::clamp(o.racesPerMeeting, 1, 12);
  Generator g(o);
  return g.run();
}

}  // namespace sv::demo
