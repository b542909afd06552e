#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tavdata/codes/CodeTables.h"

using namespace sv;

namespace {

// Each case names the function for the failure message and wraps it as a std::function that takes
// a string_view and returns a string, so functions of different types fit one table.
struct Case {
  const char* name;
  // The lambda from the C macro, calling the named conversion on the code.
  std::function<std::string(std::string_view)> fn;
  std::string code;
  std::string expected;
};

// Stringizes fn for the name and wraps the call in a lambda, so any conversion callable with a
// string_view joins the table.
#define C(fn, code, expected)                                     \
  Case {                                                          \
#fn, [](std::string_view c) { return fn(c); }, code, expected \
  }

}  // namespace

// Checks the code-to-text conversions against fixed cases. A table of single-argument cases runs
// through one loop. Sweeps over the racecourse and birthplace codes count how many have a name. A
// round trip ties racecourse codes to PAT numbers and back. The two-argument margin text is
// checked last.
TEST(CodeTables, ConversionsAndOtherResults) {
  // The cases pin down the rules. CnvBaba needs exactly two digits: "4", " 4" and "" give four
  // blanks. PatBabaName trims " 9 ", and reads "10", "A" and "a" all as 小倉. PatBabaCode gives "0"
  // for any name it does not know. CnvClass spells "05000" as 500万. CnvChokyoIchi shows "A" as its
  // full-width form. CnvSanchi returns a listed but unnamed code as the code itself. CnvZogen
  // drops the leading zero of a weight change but keeps its sign.
  const std::vector<Case> cases = {
      C(CnvBaba, "04", "東京"),
      C(CnvBaba, "00", "京都"),
      C(CnvBaba, "35", "札幌"),
      C(CnvBaba, "46", "境町"),
      C(CnvBaba, "55", "岩手"),
      C(CnvBaba, "65", "ア首"),
      C(CnvBaba, "74", "伯国"),
      C(CnvBaba, "99", "北海"),
      C(CnvBaba, "47", "    "),
      C(CnvBaba, "4", "    "),
      C(CnvBaba, " 4", "    "),
      C(CnvBaba, "", "    "),
      C(CnvBaba, "56", "    "),
      C(CnvBaba, "75", "    "),

      C(CnvBabaJra, "00", "8"),
      C(CnvBabaJra, "03", "A"),
      C(CnvBabaJra, "08", "1"),
      C(CnvBabaJra, "09", "2"),
      C(CnvBabaJra, "10", ""),
      C(CnvBabaJra, "0", ""),

      C(PatBabaName, "1", "札幌"),
      C(PatBabaName, " 9 ", "阪神"),
      C(PatBabaName, "10", "小倉"),
      C(PatBabaName, "A", "小倉"),
      C(PatBabaName, "a", "小倉"),
      C(PatBabaName, "0", ""),
      C(PatBabaName, "B", ""),
      C(PatBabaName, "", ""),
      C(PatBabaCode, "小倉", "A"),
      C(PatBabaCode, "札幌", "1"),
      C(PatBabaCode, "阪神", "9"),
      C(PatBabaCode, "大井", "0"),
      C(PatBabaCode, "", "0"),

      C(CnvClass, "00000", "未受"),
      C(CnvClass, "00004", "ｵｰﾌﾟﾝ"),
      C(CnvClass, "00009", "ｵｰﾌﾟﾝ牝馬ｱﾗﾌﾞ混合"),
      C(CnvClass, "00010", "A"),
      C(CnvClass, "00023", "B3"),
      C(CnvClass, "00044", "D4"),
      C(CnvClass, "00093", "調教試験"),
      C(CnvClass, "00094", "能力試験"),
      C(CnvClass, "05000", "500万"),
      C(CnvClass, "16000", "1600万"),
      C(CnvClass, "00095", "10万"),
      C(CnvClass, "00015", ""),
      C(CnvClass, "00045", ""),
      C(CnvClass, "00092", ""),
      C(CnvClassShort, "00004", "OP"),
      C(CnvClassShort, "00005", "OP牝"),
      C(CnvClassShort, "00007", "勝入"),
      C(CnvClassShort, "00009", "OP混"),
      C(CnvClassShort, "00094", "能試"),
      C(CnvClassShort, "00093", "調試"),
      C(CnvClassShort, "05000", "500"),
      C(CnvClassShort, "00015", ""),

      C(CnvJokenFuka, "00", "勝入"),
      C(CnvJokenFuka, "17", "[抽]関西配布馬"),
      C(CnvJokenFuka, "19", "(市)(抽)関西配布馬"),
      C(CnvJokenFuka, "27", "(混)牡せん馬"),
      C(CnvJokenFuka, "34", "ＪＲＡ認定"),
      C(CnvJokenFuka, "35", "牝馬(国際)"),
      C(CnvJokenFuka, "36", ""),
      C(CnvJokenFuka, "0", ""),

      C(CnvJokenAgeKind, "0", "サラ障害"),
      C(CnvJokenAgeKind, "7", "アラブ３歳以上 道営・公営"),
      C(CnvJokenAgeKind, "A", "アラブ４歳以上"),
      C(CnvJokenAgeKind, "K", "サラ系"),
      C(CnvJokenAgeKind, "a", ""),
      C(CnvJokenAgeKind, "D", ""),
      C(CnvJokenAge, "0", "２歳"),
      C(CnvJokenAge, "5", "３歳以上"),
      C(CnvJokenAge, "8", "４歳以上"),
      C(CnvJokenAge, "9", ""),
      C(CnvJokenSitei, "01", "(指定)"),
      C(CnvJokenSitei, "03", "[指定]"),
      C(CnvJokenSitei, "00", ""),
      C(CnvJuryo, "02", "ﾊﾝﾃﾞ"),
      C(CnvJuryo, "90", "規定"),
      C(CnvJuryo, "04", ""),
      C(CnvArea, "1", "南関東"),
      C(CnvArea, "5", ""),

      C(CnvTokubetu, "0", "一般　"),
      C(CnvTokubetu, "2", "準重賞"),
      C(CnvTokubetu, "3", "重賞　"),
      C(CnvTokubetu, "4", "　　　"),
      C(CnvGrade, "0", "G1"),
      C(CnvGrade, "5", "J3"),
      C(CnvGrade, "6", "  "),
      C(CnvWeek, "21", "土"),
      C(CnvWeek, "02", "日"),
      C(CnvWeek, "37", "金"),
      C(CnvWeek, "08", ""),
      C(CnvWeek, "41", ""),
      C(CnvWeek, "1", ""),
      C(CnvWeek, "10", ""),
      C(CnvSibaDirt, "0", "ダ"),
      C(CnvSibaDirt, "1", "芝"),
      C(CnvSibaDirt, "2", ""),
      C(CnvRightLeft, "0", "右　"),
      C(CnvRightLeft, "2", "直線"),
      C(CnvRightLeft, "3", "　　"),
      C(CnvUchiSoto, "2", "外→内"),
      C(CnvUchiSoto, "5", "内２週"),
      C(CnvUchiSoto, "7", ""),
      C(CnvCouse, "0", "A "),
      C(CnvCouse, "5", "A2"),
      C(CnvCouse, "6", "  "),
      C(CnvPace, "1", "M"),
      C(CnvPace, "3", " "),
      C(CnvMaeuri, "1", "前売"),
      C(CnvMaeuri, "0", ""),
      C(CnvTenki, "3", "小雨"),
      C(CnvTenki, "6", ""),
      C(CnvBabaJotai, "1", "稍"),
      C(CnvBabaJotai, "4", "  "),
      C(CnvSex, "2", "ｾﾝ"),
      C(CnvSex, "3", "　"),

      C(CnvKigo, "00", ""),
      C(CnvKigo, "12", "(父)(市)(地)"),
      C(CnvKigo, "19", "(招)(父)(市)"),
      C(CnvKigo, "27", "(父)[外]"),
      C(CnvKigo, "13", ""),
      C(CnvKigo, "28", ""),
      C(CnvKigoMark, "22", "L"),
      C(CnvKigoMark, "20", "$"),
      C(CnvKigoMark, "03", ""),
      C(CnvKigoMark, "06", "$"),
      C(CnvKigoMark, "26", "$"),
      C(CnvKigoMark, "25", "L"),
      C(CnvKigoMark, "11", "$"),
      C(CnvKigoMark, "01", ""),
      C(CnvKigoMark, "99", ""),
      C(CnvKigoBlood, "03", "(父)"),
      C(CnvKigoBlood, "20", "(外)"),
      C(CnvKigoBlood, "27", "(外)"),
      C(CnvKigoBlood, "23", "(父)"),
      C(CnvKigoBlood, "21", ""),
      C(CnvKigoBlood, "00", ""),

      C(CnvKeiro, "01", "栗"),
      C(CnvKeiro, "04", "黒鹿"),
      C(CnvKeiro, "13", "粕"),
      C(CnvKeiro, "28", "鹿"),
      C(CnvKeiro, "29", "芦"),
      C(CnvKeiro, "35", "黒鹿"),
      C(CnvKeiro, "14", ""),
      C(CnvKeiro, "36", ""),

      C(CnvSanchi, "000", "北檜山"),
      C(CnvSanchi, "003", "浦河"),
      C(CnvSanchi, "005", "静内"),
      C(CnvSanchi, "006", "新冠"),
      C(CnvSanchi, "007", "門別"),
      C(CnvSanchi, "027", "帯広"),
      C(CnvSanchi, "032", "札幌"),
      C(CnvSanchi, "044", "苫小牧"),
      C(CnvSanchi, "049", "函館"),
      C(CnvSanchi, "057", "青森"),
      C(CnvSanchi, "066", "千葉"),
      C(CnvSanchi, "073", "米国"),
      C(CnvSanchi, "074", "英国"),
      C(CnvSanchi, "075", "愛国"),
      C(CnvSanchi, "076", "仏国"),
      C(CnvSanchi, "079", "カナダ"),
      C(CnvSanchi, "081", "豪州"),
      C(CnvSanchi, "092", "東京"),
      C(CnvSanchi, "099", "チリ"),
      C(CnvSanchi, "104", "伯国"),
      C(CnvSanchi, "112", "木古内"),
      C(CnvSanchi, "200", "アルジ"),
      C(CnvSanchi, "201", "墺国"),
      C(CnvSanchi, "214", "香港"),
      C(CnvSanchi, "221", "日本"),
      C(CnvSanchi, "228", ""),
      C(CnvSanchi, "255", "ロシア"),
      C(CnvSanchi, "001", "001"),  // no source names it: the code itself, never an invented name
      C(CnvSanchi, "110", "110"),
      C(CnvSanchi, "254", "254"),
      C(CnvSanchi, "113", ""),
      C(CnvSanchi, "199", ""),
      C(CnvSanchi, "256", ""),
      C(CnvSanchi, "3", ""),

      C(CnvNorikawari, "1", "*"),
      C(CnvNorikawari, "0", " "),
      C(CnvTozai, "3", "招"),
      C(CnvTozai, "0", ""),
      C(CnvMinarai, "1", "☆"),
      C(CnvMinarai, "3", "▲"),
      C(CnvMinarai, "0", "  "),
      C(CnvChokBetu, "4", "招"),
      C(CnvChokBetu, "5", ""),
      C(CnvBlinker, "1", "B"),
      C(CnvBlinker, "0", " "),
      C(CnvYosou, "0", "◎"),
      C(CnvYosou, "4", "×"),
      C(CnvYosou, "5", ""),
      C(CnvYajirushi, "5", "下降気味"),
      C(CnvYajirushi, "0", ""),
      C(CnvChokyoIchi, " ", ""),
      C(CnvChokyoIchi, "0", "内ラチ"),
      C(CnvChokyoIchi, "9", "外ラチ"),
      C(CnvChokyoIchi, "3", "３分目"),
      C(CnvChokyoIchi, "A", "Ａ分目"),
      C(CnvIjo, "6", "発走除外"),
      C(CnvIjo, "0", ""),
      C(CnvCorner, "0", "最内"),
      C(CnvCorner, "4", "大外"),
      C(CnvCorner, "5", ""),
      C(CnvKettoKyori, "3", "長"),
      C(CnvKettoKyori, "0", "　"),
      C(CnvKettoMark, "1", "◎"),
      C(CnvKettoMark, "4", ""),

      C(CnvChakujun, "05", "05"),
      C(CnvChakujun, "00", "除外"),
      C(CnvChakujun, "45", "5"),
      C(CnvChakujun, "28", "28"),
      C(CnvChakujun, "1 ", "1 "),
      C(CnvChakujun, "31", "落馬"),
      C(CnvChakujun, "35", "除外"),
      C(CnvChakujun, "37", "繰上"),
      C(CnvChakujun, "30", "-10"),
      C(CnvChakujun, "  ", "除外"),
      C(CnvZogen, "000", "0"),
      C(CnvZogen, "   ", ""),
      C(CnvZogen, "+04", "+4"),
      C(CnvZogen, "-12", "-12"),
      C(CnvZogen, "+00", "+0"),
  };
  // A failing case prints the function name and the quoted code, so each of the many cases can be
  // told apart.
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.code), c.expected) << c.name << "(\"" << c.code << "\")";
}

TEST(CodeTables, EveryCodeOfTheFullTablesHasAText) {
  // Racecourse: exactly the listed codes have a name, everything else is four blanks.
  int named = 0;
  for (int i = 0; i < 100; ++i) {
    // Builds the two-digit code "00" to "99" without padding by a format call.
    char code[3] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10), 0};
    if (CnvBaba(code) != "    ") ++named;
  }
  // 71 of the 100 two-digit codes name a racecourse, and the rest give four blanks.
  EXPECT_EQ(named, 71);
  // Birthplaces: codes 000..112 and 200..255, all named except 228.
  int places = 0;
  for (int i = 0; i < 1000; ++i) {
    char code[4];
    std::snprintf(code, sizeof code, "%03d", i);
    // Listed codes are 000 to 112 and 200 to 255: 113 + 56 = 169, and with 228 unnamed that makes
    // 168 named codes.
    bool listed = (i <= 112) || (i >= 200 && i <= 255);
    if (!CnvSanchi(code).empty()) ++places;
    // Each code outside the listed ranges, and 228, must give an empty text and not the code
    // itself.
    if (!listed || i == 228) {
      EXPECT_EQ(CnvSanchi(code), "") << code;
    }
  }
  EXPECT_EQ(places, 168);
  // The JRA racecourses turn into PAT numbers and back into their names.
  for (int i = 0; i <= 9; ++i) {
    // Racecourse codes 00 to 09 go to a PAT number and back to the same name, and each name goes
    // to the same PAT number.
    std::string code = "0" + std::to_string(i);
    EXPECT_EQ(PatBabaName(CnvBabaJra(code)), CnvBaba(code)) << code;
    EXPECT_EQ(PatBabaCode(CnvBaba(code)), CnvBabaJra(code)) << code;
  }
}

TEST(CodeTables, Margins) {
  struct M {
    std::string count, fraction, expected;
  };
  // The count is shown in full-width digits and the fraction code adds its text. "3" adds 1/2 and
  // "4" adds 1/4. "9" adds nothing, so "0" with "9" is empty. A blank count with "6" is a dead
  // heat. Some codes with a zero count stand alone, such as "1" for アタマ.
  for (const M& m : std::vector<M>{{"1", "3", "１ 1/2"},
                                   {"0", "1", "アタマ"},
                                   {"2", "9", "２"},
                                   {"00", "0", "ハナ"},
                                   {"  ", "6", "同着"},
                                   {"0", "9", ""},
                                   {"12", "4", "１２ 1/4"},
                                   {"3", "7", "３ 大差"}}) {
    EXPECT_EQ(CnvChakusa(m.count, m.fraction), m.expected) << m.count << "," << m.fraction;
  }
}
