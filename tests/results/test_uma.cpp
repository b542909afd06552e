// Horse records and their summaries: single fields, record counters, running
// style, distance bands, prize per start, intervals between runs and the
// four-line text of a past run.
#include <gtest/gtest.h>

#include "RecordFixture.h"
#include "results/records/RecordText.h"
#include "results/records/TavUma.h"
#include "results/summary/UmaSummary.h"

namespace sv {
namespace {

using test::RecordBuilder;

constexpr std::size_t kRun = tavUma::kRunsAt;
// Turns a 1-based past-run index and an offset within the run into an absolute offset: run 2
// starts kRunWidth characters after kRunsAt.
std::size_t run(int i, std::size_t offset) {
  return kRun + tavUma::kRunWidth * (i - 1) + offset;
}

// A horse record whose counters are all "0" digits.
RecordBuilder horse() {
  RecordBuilder b(tavUma::kRecordLength);
  // Counters at 632 to 655 and 656 to 943 are filled with "0", because strict summaries refuse a
  // blank counter, as FourFigureRecords shows.
  b.put(632, std::string(24, '0'));
  b.put(656, std::string(944 - 656, '0'));
  return b;
}

// Past run i on the given date, a flat turf race with every field set.
void putRun(RecordBuilder& b, int i, const char* year, const char* month, const char* day) {
  // These fields are read back in PastRunFourLines. Course "04" shows 東京, "2400" is the distance
  // and "2252" the time. "003" is the time difference and "345" the last 3F. "02030302" holds four
  // two-digit corners.
  b.put(run(i, 0), "04").put(run(i, 12), year).put(run(i, 16), month).put(run(i, 18), day);
  b.put(run(i, 25), "0").put(run(i, 59), "ダービーステークス").put(run(i, 73), "0").put(run(i, 100), "00004");
  b.put(run(i, 115), "1").put(run(i, 119), "2400").put(run(i, 123), "18").put(run(i, 127), "1");
  b.put(run(i, 128), "0").put(run(i, 129), "0").put(run(i, 242), "570").put(run(i, 245), "480");
  b.put(run(i, 248), "+04").put(run(i, 251), "105").put(run(i, 291), "武豊").put(run(i, 359), "01");
  b.put(run(i, 361), "00032").put(run(i, 366), "01").put(run(i, 368), "01").put(run(i, 370), "01");
  b.put(run(i, 372), "0").put(run(i, 374), "2252").put(run(i, 381), "003").put(run(i, 384), "361");
  b.put(run(i, 387), "345").put(run(i, 390), "02030302").put(run(i, 516), "ライバルホース");
}

TEST(TavUma, SingleFields) {
  auto b = horse();
  // Age "03" shows as "3". The prize uses its first six characters, so "012345" becomes "12,345".
  // The birth date gets slashes.
  b.put(7, "サンプルホース").put(95, "03").put(569, "0123451234").put(77, "19990415");
  putRun(b, 1, "2002", "05", "26");
  // A blank time difference stays blank. Zero odds give the no-odds text, zero speed gives empty
  // text, and weight "545" gives "54.5".
  b.put(run(1, 381), "   ").put(run(1, 361), "00000").put(run(1, 251), "000").put(run(1, 242), "545");
  tavUma u(b.bytes());
  EXPECT_EQ(u.Age(), "3");
  EXPECT_EQ(u.Syokin(), "12,345");
  EXPECT_EQ(u.BirthDate(), "1999/04/15");
  EXPECT_EQ(u.SeiTimesa(1), "   ");
  EXPECT_EQ(u.SeiOdds(1), "ﾄﾘｹｼ");
  EXPECT_EQ(u.SeiSpeed(1), "");
  EXPECT_EQ(u.SeiKinryo(1), "54.5");
  EXPECT_EQ(u.SeiAgariKou(1), "34.5");
  b.put(run(1, 381), "005").put(run(1, 361), "00123").put(run(1, 251), "098").put(run(1, 384), "   ");
  tavUma v(b.bytes());
  // The past-run time difference "005" shows as " 0.5", a different layout from the result
  // record's "00.5".
  EXPECT_EQ(v.SeiTimesa(1), " 0.5");
  EXPECT_EQ(v.SeiOdds(1), "  12.3");
  EXPECT_EQ(v.SeiSpeed(1), "98");
  EXPECT_EQ(v.SeiAgariZen(1), " 0. ");  // three blanks are not kept specially here
  // Indexes past the end give empty text: run 6, run 0, entry 51 of Sei50Year and entry 7 of
  // KettoBamei.
  EXPECT_EQ(v.SeiYear(6), "");
  EXPECT_EQ(v.SeiKakutei(0), "");
  EXPECT_EQ(v.Sei50Year(51), "");
  EXPECT_EQ(v.KettoBamei(7), "");
}

TEST(UmaSummary, FourFigureRecords) {
  auto b = horse();
  // Total reads four three-digit counters: "002001000010" is 2, 1, 0 and 10.
  b.put(632, "002001000010");
  // Turf right and turf left are four two-digit counters each. Siba adds them place by place: 1+2,
  // 0+1, 1+0, 2+3, giving 3-1-1-5.
  b.put(672, "01000102").put(680, "02010003");  // turf right, turf left
  UmaSummary s{tavUma(b.bytes())};
  // Widths differ by summary. Total pads every figure to three, TotalNews pads every figure to
  // two, and Siba pads only its last figure to three.
  EXPECT_EQ(s.Total(), "  2-  1-  0- 10");
  EXPECT_EQ(s.TotalNews(), " 2- 1- 0- 10");
  EXPECT_EQ(s.Siba(), " 3- 1- 1-  5");
  EXPECT_EQ(s.SibaRight(), " 1- 0- 1- 2");
  EXPECT_EQ(s.Dirt(), " 0- 0- 0- 0");
  EXPECT_EQ(s.SibaJotai(5), "");
  EXPECT_EQ(s.SibaJotai(0), "");

  // Blanks the first total counter and the first two turf right characters, to show lenient and
  // strict reading side by side.
  b.put(632, "   001000010").put(672, "  ");
  UmaSummary blank{tavUma(b.bytes())};
  EXPECT_EQ(blank.Total(), "  0-  1-  0- 10");  // read leniently: a blank counts 0
  EXPECT_EQ(blank.SibaRight(), " 0- 0- 1- 2");
  EXPECT_THROW(blank.Siba(), RecordError);  // a strict record refuses a blank counter
  // Also checks the error number 13 beyond the exception type. If nothing is thrown, the catch
  // checks nothing more.
  try {
    blank.Siba();
  } catch (const RecordError& e) {
    EXPECT_EQ(e.number(), 13);
  }
}

TEST(UmaSummary, DistanceBandsOverlapAtTheirEdges) {
  auto b = horse();
  for (int band = 1; band <= 8; ++band) {
    // Each band takes eight characters, four two-digit counters: from 816 for turf and from 880
    // for dirt. Band n gets n turf wins and n dirt seconds, so each sum shows which bands it took.
    b.put(816 + 8 * (band - 1), "0" + std::to_string(band) + "000000");  // turf: band wins
    b.put(880 + 8 * (band - 1), "000" + std::to_string(band) + "0000");  // dirt: band seconds
  }
  UmaSummary s{tavUma(b.bytes())};
  // Band 4 alone makes the 1600 figure, turf and dirt together: 4 wins and 4 seconds.
  EXPECT_EQ(s.M1600(), " 4- 4- 0-  0");
  EXPECT_EQ(s.KyoriSibaSprint(), " 6- 0- 0-  0");  // bands 1, 2, 3
  EXPECT_EQ(s.KyoriSibaMile(), "12- 0- 0-  0");    // bands 3, 4, 5
  EXPECT_EQ(s.KyoriDirtLong(), " 0-15- 0-  0");    // bands 7, 8
  struct Case {
    int distance;
    std::string expected;
  };
  // Up to 1400 is sprint, 1401 to 1800 mile, 1801 to 2200 middle and above 2200 long. Each edge
  // distance belongs to the shorter class.
  const Case cases[] = {{1000, s.KyoriSprint()}, {1400, s.KyoriSprint()}, {1401, s.KyoriMile()},
                        {1800, s.KyoriMile()},   {1801, s.KyoriMiddle()}, {2200, s.KyoriMiddle()},
                        {2201, s.KyoriLong()},   {2400, s.KyoriLong()}};
  for (const auto& c : cases) EXPECT_EQ(s.RaceKyori(c.distance), c.expected) << c.distance;
  // Mile joins turf and dirt bands 3, 4 and 5: 3+4+5 = 12 wins and 12 seconds.
  EXPECT_EQ(s.KyoriMile(), "12-12- 0-  0");
  EXPECT_EQ(s.RaceKyoriSiba(1600), s.KyoriSibaMile());
  EXPECT_EQ(s.RaceKyoriDirt(3000), s.KyoriDirtLong());
}

TEST(UmaSummary, RunningStyleLowestWinsTies) {
  struct Case {
    const char* counters;
    int code;
    const char* type;
  };
  // Four two-digit counters at 664, one per style in the order 逃, 先, 差, 追. The code is the 1-based
  // place of the largest count. For "01020303" the 3s tie in places 3 and 4, so the code is 3. All
  // zeros give code 0 and no text.
  const Case cases[] = {{"03030100", 1, "逃"}, {"00020201", 2, "先"}, {"00000000", 0, ""},
                        {"01020303", 3, "差"}, {"00000001", 4, "追"}, {"02010300", 3, "差"},
                        {"02010003", 4, "追"}, {"05050505", 1, "逃"}};
  for (const auto& c : cases) {
    auto b = horse();
    b.put(664, c.counters);
    UmaSummary s{tavUma(b.bytes())};
    EXPECT_EQ(s.KyakusituCode(), c.code) << c.counters;
    EXPECT_EQ(s.KyakusituType(), c.type) << c.counters;
  }
}

TEST(UmaSummary, PrizePerStart) {
  struct Case {
    const char* prize;     // SyokinTotal field
    const char* counters;  // all races
    const char* expected;
  };
  // Prize per start is the first six prize characters divided by the sum of the four counters at
  // 632, dropping any fraction. 1,200 / (1+1+1+1) = 300, and 1,000 / 3 = 333.
  const Case cases[] = {
      {"0012000000", "001001001001", "300"},  // the first six characters: 1,200
      {"0010000000", "000000000003", "333"},
      {"1234567000", "000001000000", "123,456"},  // thousands separators read back
      {"0000000000", "000000000000", "0"},        // no prize: "0"
      {"0000009999", "000000000002", "0"},        // only the first six characters count
      {"0012000000", "000000000000", ""},         // prize but no start on record: nothing to divide by
  };
  for (const auto& c : cases) {
    auto b = horse();
    b.put(579, c.prize).put(632, c.counters);
    EXPECT_EQ(UmaSummary{tavUma(b.bytes())}.RaceSyokin(), c.expected) << c.prize << " " << c.counters;
  }
  auto b = horse();
  // The jump prize at 599 is divided by the jump counters at 712: 900 / (1+0+0+2) = 300.
  b.put(599, "0009000000").put(712, "01000002");
  EXPECT_EQ(UmaSummary{tavUma(b.bytes())}.RaceSyokinJump(), "300");
}

TEST(UmaSummary, RotationTexts) {
  struct Case {
    int days;
    const char* text;
  };
  // Under 14 days, from 7 up, is 連闘, while 3 days, negative gaps and 7000 days count as a first
  // start. From 14 days the text gives weeks rounded from days/7, so 20/7 = 2.86 gives 3. From 35
  // days it gives months rounded from days/30, so 75/30 = 2.5 gives 2.
  const Case cases[] = {{7, "連闘"},    {13, "連闘"},     {14, "中２週"},    {20, "中３週"}, {34, "中５週"},
                        {35, "１ヶ月"}, {60, "２ヶ月"},   {400, "１３ヶ月"}, {3, "初出走"},  {-5, "初出走"},
                        {0, ""},        {7000, "初出走"}, {45, "２ヶ月"},  // exact halves go to the even
                                                                           // number, as classic rounding does
                        {75, "２ヶ月"}};
  for (const auto& c : cases) EXPECT_EQ(rotationText(c.days, false), c.text) << c.days;
  // With the second argument true, 7000 days is shown as months: 7000/30 = 233.3 gives 233.
  EXPECT_EQ(rotationText(7000, true), "２３３ヶ月");
}

TEST(UmaSummary, RotationAcrossMonthsAndWithFewerRuns) {
  auto b = horse();
  // Run 1 is the newest, and Rotesion(i) measures the gap from run i+1 to run i.
  putRun(b, 1, "2002", "03", "02");  // 14 days after 2002/02/16, across February
  putRun(b, 2, "2002", "02", "16");
  // 23 December to 16 February is 8+31+16 = 55 days, and 55/30 = 1.8 rounds to 2 months.
  putRun(b, 3, "2001", "12", "23");  // 55 days before, across the year end
  UmaSummary s{tavUma(b.bytes())};
  EXPECT_EQ(s.Rotesion(1), "中２週");
  EXPECT_EQ(s.Rotesion(2), "２ヶ月");
  EXPECT_EQ(s.Rotesion(3), "初出走");  // the oldest run has no run before it
  EXPECT_EQ(s.Rotesion(4), "");
  EXPECT_EQ(s.Rotesion(5), "");
  // RotesionDay measures from the newest run to the given day. 2002/3/2 to 2003/4/6 is 365+35 =
  // 400 days, which gives 13 months. The same day gives empty text.
  EXPECT_EQ(s.RotesionDay(daySerial(2002, 3, 9)), "連闘");
  EXPECT_EQ(s.RotesionDay(daySerial(2003, 4, 6)), "１３ヶ月");
  EXPECT_EQ(s.RotesionDay(daySerial(2002, 3, 2)), "");
  EXPECT_EQ(s.RaceSeiKakutei(), " 1- 1- 1- 0- 0");

  UmaSummary none{tavUma(horse().bytes())};
  EXPECT_EQ(none.Rotesion(1), "");
  EXPECT_EQ(none.RotesionDay(daySerial(2002, 3, 9)), "");
  EXPECT_EQ(none.Sei_Info(1, 0), "");

  // 30 February is not a date, so the gap throws a RecordError instead of yielding a day count.
  putRun(b, 2, "2002", "02", "30");
  EXPECT_THROW(UmaSummary{tavUma(b.bytes())}.Rotesion(1), RecordError);
  // daySerial makes 1899/12/30 day 0, and differences of serials are day counts.
  EXPECT_EQ(daySerial(1899, 12, 30), 0);
  EXPECT_EQ(daySerial(2002, 3, 2) - daySerial(2002, 2, 16), 14);
}

TEST(UmaSummary, PastRunFourLines) {
  auto b = horse();
  putRun(b, 1, "2002", "05", "26");
  UmaSummary s{tavUma(b.bytes())};
  // The date is two-digit year, month and day. Grade "0" at offset 73 shows as G1, right-aligned
  // in six characters.
  EXPECT_EQ(s.SeiDate(1), "02/05/26");
  EXPECT_EQ(s.SeiTrack(1), "芝");
  EXPECT_EQ(s.SeiClassNews(1), "    G1");
  EXPECT_EQ(s.SeiTuka(1), "03-03-02");
  EXPECT_EQ(s.SeiKakuteiFuri(1), "");
  // Line one holds course, date, the first three characters of the race name, grade, field size
  // with ﾄ, and the full-width placing. Line two holds distance, track, time, pace, jockey, weight
  // and the 人 figure. Line three holds the signed difference, the rival's half-width name, body
  // weight and change. Line four holds 晴良, the 3F time, corners and speed.
  const std::string lines[] = {"東京05/26ダービ G1 18ﾄ１", "2400芝2252 M 武豊57  1人",
                               "-0.3ﾗｲﾊﾞﾙﾎｰｽ   480kg(+4)", "晴良 3F34.5 03-03-02 SP105"};
  EXPECT_EQ(s.Sei_Info(1, 0), lines[0] + "\r\n" + lines[1] + "\r\n" + lines[2] + "\r\n" + lines[3]);
  EXPECT_EQ(s.Sei_Info(1, 1), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]);
  // Mode 0 joins the lines with CRLF and mode 1 with LF. Mode 2 gives empty text.
  EXPECT_EQ(s.Sei_Info(1, 2), "");
  EXPECT_EQ(s.Sei_Info(6, 0), "");

  // Beaten in a jump race: the winner's name first, then the time difference.
  b.put(run(1, 25), "1").put(run(1, 366), "04").put(run(1, 73), " ").put(run(1, 100), "05000");
  UmaSummary jump{tavUma(b.bytes())};
  EXPECT_EQ(jump.SeiClassNews(1), "   500");
  auto info = jump.Sei_Info(1, 1);
  EXPECT_NE(info.find("東京05/26ダービ 500 18ﾄ４\n"), std::string::npos) << info;
  // In a beaten jump run the rival's name comes first and the difference has no minus sign. The
  // last text shows 1F where a flat run shows 3F.
  EXPECT_NE(info.find("\nﾗｲﾊﾞﾙﾎｰｽ   0.3 480kg(+4)\n"), std::string::npos) << info;
  EXPECT_NE(info.find("晴良 1F34.5 03-03-02 SP105"), std::string::npos) << info;

  // Did not finish: corners and the abnormality replace the run part.
  b.put(run(1, 372), "4").put(run(1, 366), "00").put(run(1, 392), "05  00");
  UmaSummary stopped{tavUma(b.bytes())};
  EXPECT_EQ(stopped.SeiTuka(1), "05-  -00");  // corners not passed are shown as stored
  EXPECT_EQ(stopped.SeiKakuteiFuri(1), "01");
  info = stopped.Sei_Info(1, 1);
  EXPECT_NE(info.find("18ﾄ除外\n"), std::string::npos) << info;
  EXPECT_NE(info.find("晴良 05-  -00 競走中止 SP105"), std::string::npos) << info;
}

}  // namespace
}  // namespace sv
