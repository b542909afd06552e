// The demo TAV lines read back through the record classes.
#include <gtest/gtest.h>

#include <cstdio>

#include "core/Shared.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "tavdata/records/tavDen1.h"
#include "tavdata/records/tavDen2.h"
#include "tavdata/records/tavOdds.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/RecordBuilder.h"
#include "tavdata/sample/TavSampleLines.h"

using namespace sv;
using namespace sv::demo;

namespace {

// Built once on first use and shared by every test here; seed 11 and four days fix its content.
const DemoWorld& world() {
  static const DemoWorld w = [] {
    DemoOptions o;
    o.seed = 11;
    o.days = 4;
    return generateDemoWorld(o);
  }();
  return w;
}

// Formats tenths the way odds texts appear: 123 gives "  12.3", six characters for values up to
// 9999.9.
std::string oddsText(int tenths) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%4d.%d", tenths / 10, tenths % 10);
  return buf;
}

}  // namespace

TEST(SampleLines, RecordBuilderCutsOnCharacterBoundaries) {
  RecordBuilder b(10);
  // "ソ表ソ" needs six bytes but the field has five, so the third character is dropped whole and a
  // space fills the gap. The number is zero-padded to two digits, and the change carries its sign.
  b.text(0, 5, "ソ表ソ").number(5, 2, 7).signedChange(7, -4);
  EXPECT_EQ(b.bytes(), std::string("\x83\x5C\x95\x5C 07-04", 10));
  // Zero gets no sign.
  EXPECT_EQ(RecordBuilder(3).signedChange(0, 0).bytes(), "000");
  EXPECT_EQ(RecordBuilder(3).signedChange(0, 6).bytes(), "+06");
  EXPECT_EQ(RecordBuilder(4).right(0, 4, "12").bytes(), "  12");
}

TEST(SampleLines, HeaderEntryAndOddsLinesReadBack) {
  int races = 0, scratched = 0;
  for (const auto& day : world().days)
    for (const auto& m : day.meetings)
      for (const auto& race : m.races) {
        ++races;
        const std::string l1 = den1Line(m, race);
        ASSERT_EQ(l1.size(), kDen1LineLength);
        // CR LF is appended so the header reads like a line taken from a file.
        const tavDen1 d(l1 + "\r\n");
        EXPECT_EQ(d.JraBabaDate(), m.meetingKey());
        EXPECT_EQ(d.RaceNo(), std::to_string(race.raceNo));
        EXPECT_EQ(d.RaceName(), race.name);
        EXPECT_EQ(std::stoi(d.Tosu()), race.fieldSize());
        EXPECT_EQ(std::stoi(d.Kyori()), race.distance);
        EXPECT_EQ(d.Kaiji(), std::to_string(m.kaiji));
        EXPECT_EQ(d.Nichi(), std::to_string(m.nichi));

        const std::string lo = oddsLine(m, race);
        ASSERT_EQ(lo.size(), kOddsLineLength);
        const tavOdds o(lo + "\r\n");
        EXPECT_EQ(o.CurTosu(), race.fieldSize());
        for (const auto& r : race.runners) {
          const int h = r.horseNumber;
          EXPECT_EQ(d.Uma(h), (h < 10 ? "0" : "") + std::to_string(h));
          EXPECT_EQ(d.UmaCode(h), r.horseCode);
          EXPECT_EQ(d.Wak(h), std::to_string(UmaToWak(h, race.fieldSize())));
          if (r.scratched) {
            ++scratched;
            EXPECT_EQ(o.Tan(h), "      ");
            // A scratched runner ranks one past the runners still priced.
            EXPECT_EQ(o.Ninki(h), race.fieldSize() - race.scratchedCount() + 1);
          } else {
            EXPECT_EQ(o.Tan(h), oddsText(race.odds.win[h]));
          }
          const std::string l2 = den2Line(m, race, r);
          ASSERT_EQ(l2.size(), kDen2LineLength);
          const tavDen2 e(l2);
          EXPECT_EQ(trim(e.Bamei()), toHalfWidth(r.name));
          EXPECT_EQ(e.Kisi(), r.jockeyShort);
          EXPECT_EQ(e.KisiFullName(), r.jockeyName);
          EXPECT_EQ(e.Banusi(), r.ownerName);
          EXPECT_EQ(e.Chokyo(), static_cast<int>(r.workouts.size()));
          EXPECT_EQ(umaLine(m, race, r).size(), kUmaLineLength);
        }
        if (race.odds.quinellaSold) {
          const int idx = UmaPairIndex18(1, 2);
          const int v = race.odds.quinella[idx];
          // Only values from 1 up to 99999 tenths fit the six-character text that oddsText builds.
          if (v > 0 && v < 100000) {
            EXPECT_EQ(o.UmaOdds(idx), oddsText(v));
          }
        }
      }
  // Ensures the world is large enough and that the scratched branch actually ran.
  EXPECT_GT(races, 100);
  EXPECT_GT(scratched, 0);
}

TEST(SampleLines, DayFilesHoldEveryLineAndTheAwkwardBytes) {
  const DemoRaceDay& day = world().days[0];
  const auto files = raceCardDataFiles(day);
  ASSERT_EQ(files.size(), 4u);
  std::size_t races = 0, runners = 0;
  for (const auto& m : day.meetings)
    for (const auto& r : m.races) ++races, runners += r.runners.size();
  EXPECT_EQ(files[0].name, "tav_den1.kd2");
  // Per-race and per-runner sizes of 779, 743, 5166 and 1504 bytes are the line lengths of each
  // file kind plus CR LF.
  EXPECT_EQ(files[0].bytes.size(), races * 779);
  EXPECT_EQ(files[1].bytes.size(), runners * 743);
  EXPECT_EQ(files[2].bytes.size(), runners * 5166);
  EXPECT_EQ(files[3].bytes.size(), races * 1504);
  std::string all;
  for (const auto& f : files) all += f.bytes;
  // Each search must find at least one occurrence, so the day files exercise every awkward byte
  // form.
  EXPECT_NE(all.find("\x83\x5C"), std::string::npos);              // ソ
  EXPECT_NE(all.find("\x95\x5C"), std::string::npos);              // 表
  EXPECT_NE(all.find("\x87\x40"), std::string::npos);              // ①
  EXPECT_NE(all.find("\x87\x8A"), std::string::npos);              // ㈱
  EXPECT_NE(all.find("\xD9\xB0\xCD\xDE\xDD"), std::string::npos);  // ﾙｰﾍﾞﾝ, half-width katakana
}
