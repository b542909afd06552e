/*
 * Converts the code text of record fields into display text. Most conversions pass an inline table
 * to lookup, a linear search that returns the paired text on an exact match and the table's
 * "other" text otherwise. Class codes instead go through classText, which reads the code as a
 * number. A few functions parse their code directly: week, birthplace, training position, margin,
 * finishing order and weight change. CnvKigoMark and CnvKigoBlood are built from the text CnvKigo
 * returns, and no function keeps state between calls.
 */
#include "tavdata/codes/CodeTables.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

namespace {

using Entry = std::pair<std::string_view, std::string_view>;

// The first matching entry wins and the comparison is exact, so " 1" does not match "1". Each call
// scans the whole table in the worst case.
std::string lookup(std::string_view code, std::initializer_list<Entry> table, std::string_view other) {
  for (const Entry& e : table)
    if (e.first == code) return std::string(e.second);
  return std::string(other);
}

// Class codes below 95, read as numbers: long and short texts.
struct ClassEntry {
  // The code is compared with the double that leadingNumber returns, so "00010" matches code 10
  // and shows "A".
  int code;
  std::string_view text;
  std::string_view shortText;
};

// Codes between the listed ones, such as 15, 45 or 92, have no entry and fall through to the empty
// result.
constexpr ClassEntry kClasses[] = {
    {0, "未受", "未受"},      {1, "新馬", "新馬"},
    {2, "未出走", "未出走"},  {3, "未勝利", "未勝利"},
    {4, "ｵｰﾌﾟﾝ", "OP"},       {5, "ｵｰﾌﾟﾝ牝馬", "OP牝"},
    {6, "指定馬", "指定"},    {7, "勝入ｵｰﾌﾟﾝ", "勝入"},
    {8, "牝馬", "牝馬"},      {9, "ｵｰﾌﾟﾝ牝馬ｱﾗﾌﾞ混合", "OP混"},
    {10, "A", "A"},           {11, "A1", "A1"},
    {12, "A2", "A2"},         {13, "A3", "A3"},
    {14, "A4", "A4"},         {20, "B", "B"},
    {21, "B1", "B1"},         {22, "B2", "B2"},
    {23, "B3", "B3"},         {24, "B4", "B4"},
    {30, "C", "C"},           {31, "C1", "C1"},
    {32, "C2", "C2"},         {33, "C3", "C3"},
    {34, "C4", "C4"},         {40, "D", "D"},
    {41, "D1", "D1"},         {42, "D2", "D2"},
    {43, "D3", "D3"},         {44, "D4", "D4"},
    {93, "調教試験", "調試"}, {94, "能力試験", "能試"},
};

std::string classText(std::string_view code, bool shortForm) {
  double n = leadingNumber(code);
  // Values above 94 are not class codes here: they are divided by ten and rounded. For example,
  // 12345 gives round(1234.5) = 1235, which becomes "1235万", or "1235" in the short form.
  if (n > 94) {
    std::string tenThousands = plainNumber(std::round(n / 10));
    return shortForm ? tenThousands : tenThousands + "万";
  }
  for (const ClassEntry& e : kClasses)
    if (n == e.code) return std::string(shortForm ? e.shortText : e.text);
  // A number that matches no entry, including a fractional one, gives "".
  return {};
}

}  // namespace

std::string CnvBaba(std::string_view code) {
  // Several codes share a name, such as "08" and "35", or "02" and "40". A miss gives four blanks,
  // so the racecourse column keeps its width.
  return lookup(
      code, {{"00", "京都"}, {"01", "阪神"}, {"02", "中京"}, {"03", "小倉"}, {"04", "東京"}, {"05", "中山"},
             {"06", "福島"}, {"07", "新潟"}, {"08", "札幌"}, {"09", "函館"}, {"10", "大井"}, {"11", "川崎"},
             {"12", "船橋"}, {"13", "浦和"}, {"14", "岩見"}, {"15", "旭川"}, {"16", "帯広"}, {"17", "野田"},
             {"18", "北見"}, {"19", "笠松"}, {"20", "金沢"}, {"21", "荒尾"}, {"22", "宇都"}, {"23", "佐賀"},
             {"24", "中津"}, {"25", "高崎"}, {"26", "高知"}, {"27", "足利"}, {"28", "上山"}, {"29", "水沢"},
             {"30", "三条"}, {"31", "紀井"}, {"32", "益田"}, {"33", "盛岡"}, {"34", "名古"}, {"35", "札幌"},
             {"36", "函館"}, {"37", "園田"}, {"38", "福山"}, {"39", "姫路"}, {"40", "中京"}, {"41", "新潟"},
             {"42", "門別"}, {"43", "弥富"}, {"44", "小林"}, {"45", "西脇"}, {"46", "境町"}, {"50", "栗東"},
             {"51", "美南"}, {"52", "美北"}, {"53", "白井"}, {"54", "道営"}, {"55", "岩手"}, {"60", "香港"},
             {"61", "米国"}, {"62", "英国"}, {"63", "仏国"}, {"64", "愛国"}, {"65", "ア首"}, {"66", "加国"},
             {"67", "伊国"}, {"68", "独国"}, {"69", "豪州"}, {"70", "西独"}, {"71", "新国"}, {"72", "チリ"},
             {"73", "亜国"}, {"74", "伯国"}, {"90", "兵庫"}, {"91", "栃木"}, {"99", "北海"}},
      "    ");
}

std::string CnvBabaJra(std::string_view code) {
  // Only codes "00".."09" have a PAT digit. For example, "03" gives "A", which PatBabaName turns
  // back into the same racecourse that CnvBaba("03") shows.
  return lookup(code,
                {{"00", "8"},
                 {"01", "9"},
                 {"02", "7"},
                 {"03", "A"},
                 {"04", "5"},
                 {"05", "6"},
                 {"06", "3"},
                 {"07", "4"},
                 {"08", "1"},
                 {"09", "2"}},
                "");
}

std::string PatBabaName(std::string_view code) {
  // Only this function trims its code first, so " 5" and "5" both match. "10", "A" and "a" all
  // give the same name.
  std::string c = trim(code);
  return lookup(c,
                {{"1", "札幌"},
                 {"2", "函館"},
                 {"3", "福島"},
                 {"4", "新潟"},
                 {"5", "東京"},
                 {"6", "中山"},
                 {"7", "中京"},
                 {"8", "京都"},
                 {"9", "阪神"},
                 {"10", "小倉"},
                 {"A", "小倉"},
                 {"a", "小倉"}},
                "");
}

std::string PatBabaCode(std::string_view name) {
  // Going the other way, the name always gives "A", never "10". An unknown name gives "0", not "".
  return lookup(name,
                {{"札幌", "1"},
                 {"函館", "2"},
                 {"福島", "3"},
                 {"新潟", "4"},
                 {"東京", "5"},
                 {"中山", "6"},
                 {"中京", "7"},
                 {"京都", "8"},
                 {"阪神", "9"},
                 {"小倉", "A"}},
                "0");
}

std::string CnvClass(std::string_view code) {
  return classText(code, false);
}

std::string CnvClassShort(std::string_view code) {
  return classText(code, true);
}

std::string CnvJokenFuka(std::string_view code) {
  return lookup(code,
                {{"00", "勝入"},
                 {"01", "九州産馬"},
                 {"02", "内国"},
                 {"03", "牝"},
                 {"04", "(混)"},
                 {"05", "(父)"},
                 {"06", "(抽)"},
                 {"07", "(市)(抽)"},
                 {"08", "(混)勝入"},
                 {"09", "[抽]"},
                 {"10", "(混)牝"},
                 {"11", "(市)"},
                 {"12", "(招)"},
                 {"13", "(混)(指)"},
                 {"14", "(抽)勝入"},
                 {"15", "(抽)関西配布馬"},
                 {"16", "(抽)関東配布馬"},
                 {"17", "[抽]関西配布馬"},
                 {"18", "[抽]関東配布馬"},
                 {"19", "(市)(抽)関西配布馬"},
                 {"20", "(市)(抽)関東配布馬"},
                 {"21", "(指)"},
                 {"22", "芦毛"},
                 {"23", "栗毛"},
                 {"24", "牡"},
                 {"25", "交流"},
                 {"26", "千葉産"},
                 {"27", "(混)牡せん馬"},
                 {"28", "牡せん馬"},
                 {"29", "国際"},
                 {"30", "(指定)"},
                 {"31", "(特)指"},
                 {"32", "[指定]"},
                 {"33", "牡・牝"},
                 {"34", "ＪＲＡ認定"},
                 {"35", "牝馬(国際)"}},
                "");
}

std::string CnvJokenAgeKind(std::string_view code) {
  return lookup(code,
                {{"0", "サラ障害"},
                 {"1", "サラ２歳"},
                 {"2", "サラ３歳"},
                 {"3", "サラ３歳以上"},
                 {"4", "サラ４歳以上"},
                 {"5", "アラブ２歳"},
                 {"6", "アラブ３歳"},
                 {"7", "アラブ３歳以上 道営・公営"},
                 {"8", "サラ障害３歳以上"},
                 {"9", "サラ障害４歳以上"},
                 {"A", "アラブ４歳以上"},
                 {"B", "サラ４歳"},
                 {"C", "アラブ４歳"},
                 {"K", "サラ系"}},
                "");
}

std::string CnvJokenAge(std::string_view code) {
  // Several codes collapse to the same age text: "3", "5" and "7" all give the same string.
  return lookup(code,
                {{"0", "２歳"},
                 {"1", "３歳"},
                 {"2", "４歳"},
                 {"3", "３歳以上"},
                 {"4", "４歳以上"},
                 {"5", "３歳以上"},
                 {"6", "４歳以上"},
                 {"7", "３歳以上"},
                 {"8", "４歳以上"}},
                "");
}

std::string CnvJokenSitei(std::string_view code) {
  return lookup(code, {{"01", "(指定)"}, {"02", "(特指)"}, {"03", "[指定]"}, {"04", "(指)"}}, "");
}

std::string CnvJuryo(std::string_view code) {
  return lookup(code, {{"00", "別定"}, {"01", "馬齢"}, {"02", "ﾊﾝﾃﾞ"}, {"03", "定量"}, {"90", "規定"}}, "");
}

std::string CnvArea(std::string_view code) {
  return lookup(code, {{"0", "中央"}, {"1", "南関東"}, {"2", "公営"}, {"3", "道営"}, {"4", "外国"}}, "");
}

std::string CnvTokubetu(std::string_view code) {
  // Each text is padded with full-width spaces to three characters, and the "other" text is three
  // full-width spaces, so columns line up.
  return lookup(code, {{"0", "一般　"}, {"1", "特別　"}, {"2", "準重賞"}, {"3", "重賞　"}}, "　　　");
}

std::string CnvGrade(std::string_view code) {
  return lookup(code, {{"0", "G1"}, {"1", "G2"}, {"2", "G3"}, {"3", "J1"}, {"4", "J2"}, {"5", "J3"}}, "  ");
}

std::string CnvWeek(std::string_view code) {
  // The code must be exactly two characters with a first character from '0' to '3'. Only the
  // second character picks the day, so "21" and "01" give the same text, while "41" gives "".
  if (code.size() != 2 || code[0] < '0' || code[0] > '3') return {};
  return lookup(code.substr(1),
                {{"1", "土"}, {"2", "日"}, {"3", "月"}, {"4", "火"}, {"5", "水"}, {"6", "木"}, {"7", "金"}},
                "");
}

std::string CnvSibaDirt(std::string_view code) {
  return lookup(code, {{"0", "ダ"}, {"1", "芝"}}, "");
}

std::string CnvRightLeft(std::string_view code) {
  // Single-character directions carry a trailing full-width space to match the two-character "直線".
  return lookup(code, {{"0", "右　"}, {"1", "左　"}, {"2", "直線"}}, "　　");
}

std::string CnvUchiSoto(std::string_view code) {
  return lookup(code,
                {{"0", "内"},
                 {"1", "外"},
                 {"2", "外→内"},
                 {"3", "タスキ"},
                 {"4", "大障害"},
                 {"5", "内２週"},
                 {"6", "内→外"}},
                "");
}

std::string CnvCouse(std::string_view code) {
  // One-letter courses are padded with a blank to two characters, the same width as "A1" and "A2".
  return lookup(code, {{"0", "A "}, {"1", "B "}, {"2", "C "}, {"3", "D "}, {"4", "A1"}, {"5", "A2"}}, "  ");
}

std::string CnvPace(std::string_view code) {
  return lookup(code, {{"0", "H"}, {"1", "M"}, {"2", "S"}}, " ");
}

std::string CnvMaeuri(std::string_view code) {
  return lookup(code, {{"1", "前売"}}, "");
}

std::string CnvTenki(std::string_view code) {
  return lookup(code, {{"0", "晴"}, {"1", "曇"}, {"2", "雨"}, {"3", "小雨"}, {"4", "雪"}, {"5", "風"}}, "");
}

std::string CnvBabaJotai(std::string_view code) {
  return lookup(code, {{"0", "良"}, {"1", "稍"}, {"2", "重"}, {"3", "不"}}, "  ");
}

std::string CnvSex(std::string_view code) {
  return lookup(code, {{"0", "牡"}, {"1", "牝"}, {"2", "ｾﾝ"}}, "　");
}

std::string CnvKigo(std::string_view code) {
  return lookup(code,
                {{"01", "(抽)"},         {"02", "[抽]"},     {"03", "(父)"},         {"04", "(市)"},
                 {"05", "(地)"},         {"06", "(外)"},     {"07", "(父)(抽)"},     {"08", "(父)(市)"},
                 {"09", "(父)(地)"},     {"10", "(市)(地)"}, {"11", "(外)(地)"},     {"12", "(父)(市)(地)"},
                 {"15", "(招)"},         {"16", "(招)(外)"}, {"17", "(招)(父)"},     {"18", "(招)(市)"},
                 {"19", "(招)(父)(市)"}, {"20", "(父)(外)"}, {"21", "[地]"},         {"22", "(外)[地]"},
                 {"23", "(父)[地]"},     {"24", "(市)[地]"}, {"25", "(父)(市)[地]"}, {"26", "[外]"},
                 {"27", "(父)[外]"}},
                "");
}

std::string CnvKigoMark(std::string_view code) {
  const std::string kigo = CnvKigo(code);
  auto has = [&](std::string_view part) { return kigo.find(part) != std::string::npos; };
  // The checks run in order and a later match overrides an earlier one. Code "22" gives "(外)[地]",
  // which first sets "$" and then "L".
  std::string mark;
  if (has("(父)")) mark.clear();
  if (has("(外)") || has("[外]")) mark = "$";
  if (has("[地]")) mark = "L";
  return mark;
}

std::string CnvKigoBlood(std::string_view code) {
  const std::string kigo = CnvKigo(code);
  auto has = [&](std::string_view part) { return kigo.find(part) != std::string::npos; };
  // "(外)" is checked last, so code "20" ("(父)(外)") gives "(外)", while "07" ("(父)(抽)") gives "(父)".
  std::string blood;
  if (has("(父)")) blood = "(父)";
  if (has("(外)") || has("[外]")) blood = "(外)";
  return blood;
}

std::string CnvKeiro(std::string_view code) {
  // Many codes share a colour text, and the entries are not in numeric order; no code appears
  // twice, so the order does not change any result.
  return lookup(
      code, {{"01", "栗"},   {"02", "栃栗"}, {"03", "鹿"},   {"05", "青鹿"}, {"06", "青"},   {"07", "芦"},
             {"08", "栗粕"}, {"09", "鹿粕"}, {"10", "青粕"}, {"11", "白"},   {"12", "芦鹿"}, {"13", "粕"},
             {"23", "鹿"},   {"28", "鹿"},   {"21", "芦"},   {"22", "芦"},   {"25", "芦"},   {"26", "芦"},
             {"27", "芦"},   {"29", "芦"},   {"04", "黒鹿"}, {"20", "黒鹿"}, {"24", "黒鹿"}, {"30", "黒鹿"},
             {"31", "黒鹿"}, {"32", "黒鹿"}, {"33", "黒鹿"}, {"34", "黒鹿"}, {"35", "黒鹿"}},
      "");
}

std::string CnvSanchi(std::string_view code) {
  // Only the names known for certain; until the data service's full list is
  // at hand, any other code of the two ranges shows as the code itself, so a
  // user never sees an invented birthplace.
  static const std::initializer_list<Entry> kKnown = {
      {"000", "北檜山"}, {"003", "浦河"},   {"005", "静内"},   {"006", "新冠"}, {"007", "門別"},
      {"027", "帯広"},   {"032", "札幌"},   {"044", "苫小牧"}, {"049", "函館"}, {"057", "青森"},
      {"066", "千葉"},   {"073", "米国"},   {"074", "英国"},   {"075", "愛国"}, {"076", "仏国"},
      {"079", "カナダ"}, {"081", "豪州"},   {"092", "東京"},   {"099", "チリ"}, {"104", "伯国"},
      {"112", "木古内"}, {"200", "アルジ"}, {"201", "墺国"},   {"214", "香港"}, {"221", "日本"},
      {"228", ""},       {"255", "ロシア"}};
  // The known names are checked first, so a listed code never reaches the range test below.
  for (const Entry& e : kKnown)
    if (e.first == code) return std::string(e.second);
  // Anything other than three ASCII digits, such as "1A2" or "12", gives "".
  const bool threeDigits =
      code.size() == 3 && std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!threeDigits) return "";
  const int n = (code[0] - '0') * 100 + (code[1] - '0') * 10 + (code[2] - '0');
  // Unlisted codes show as themselves only in 000..112 and 200..255. For example, "050" gives
  // "050", while "150" gives "".
  return (n <= 112 || (n >= 200 && n <= 255)) ? std::string(code) : std::string();
}

std::string CnvNorikawari(std::string_view code) {
  return lookup(code, {{"1", "*"}}, " ");
}

std::string CnvTozai(std::string_view code) {
  return lookup(code, {{"1", "西"}, {"2", "東"}, {"3", "招"}}, "");
}

std::string CnvMinarai(std::string_view code) {
  return lookup(code, {{"1", "☆"}, {"2", "△"}, {"3", "▲"}}, "  ");
}

std::string CnvChokBetu(std::string_view code) {
  return lookup(code, {{"1", "栗"}, {"2", "南"}, {"3", "北"}, {"4", "招"}}, "");
}

std::string CnvBlinker(std::string_view code) {
  return lookup(code, {{"1", "B"}}, " ");
}

std::string CnvYosou(std::string_view code) {
  return lookup(code, {{"0", "◎"}, {"1", "○"}, {"2", "▲"}, {"3", "△"}, {"4", "×"}}, "");
}

std::string CnvYajirushi(std::string_view code) {
  return lookup(code, {{"1", "一変"}, {"2", "平行"}, {"3", "下降"}, {"4", "良化"}, {"5", "下降気味"}}, "");
}

std::string CnvChokyoIchi(std::string_view code) {
  // A single blank means no position. "0" and "9" name the rails, and any other code is widened by
  // toFullWidth: "3" becomes "３分目".
  if (code == " ") return {};
  if (code == "0") return "内ラチ";
  if (code == "9") return "外ラチ";
  return toFullWidth(code) + "分目";
}

std::string CnvIjo(std::string_view code) {
  return lookup(code,
                {{"1", "出走取消"},
                 {"2", "出走除外"},
                 {"3", "競走除外"},
                 {"4", "競走中止"},
                 {"5", "放馬"},
                 {"6", "発走除外"}},
                "");
}

std::string CnvChakusa(std::string_view count, std::string_view fraction) {
  // Fraction codes "4" and "5" give the same text. An unknown fraction gives "", and the trim
  // below removes the blank that would trail behind it.
  std::string part = lookup(fraction,
                            {{"0", "ハナ"},
                             {"1", "アタマ"},
                             {"2", "クビ"},
                             {"3", "1/2"},
                             {"4", "1/4"},
                             {"5", "1/4"},
                             {"6", "同着"},
                             {"7", "大差"}},
                            "");
  double lengths = leadingNumber(count);
  // With no whole lengths only the fraction is shown, so count "0" with fraction "2" gives "クビ".
  // Count "1" with fraction "3" gives the widened "1" followed by " 1/2".
  if (lengths == 0) return trim(part);
  return trim(toFullWidth(plainNumber(lengths)) + " " + part);
}

std::string CnvChakujun(std::string_view code) {
  double n = leadingNumber(code);
  if (n == 0) return "除外";
  // Places 1..28 return the code exactly as given, keeping any padding, rather than the parsed
  // number.
  if (n >= 1 && n <= 28) return std::string(code);
  if (n == 31) return "落馬";
  if (n == 32) return "失格";
  if (n == 33) return "中止";
  if (n == 34) return "取消";
  if (n == 35) return "除外";
  if (n == 36) return "降着";
  if (n == 37) return "繰上";
  // Any code not handled above is shown as its value minus 40, so "43" gives "3".
  return plainNumber(n - 40);
}

std::string CnvCorner(std::string_view code) {
  return lookup(code, {{"0", "最内"}, {"1", "内"}, {"2", "中"}, {"3", "外"}, {"4", "大外"}}, "");
}

std::string CnvZogen(std::string_view code) {
  // All zeros gives "0" and three blanks give "". Otherwise the first character is kept as the
  // sign and the last two are read as a number: "+04" gives "+4".
  if (code == "000") return "0";
  if (code == "   ") return {};
  return charLeft(code, 1) + plainNumber(leadingNumber(charRight(code, 2)));
}

std::string CnvKettoKyori(std::string_view code) {
  return lookup(code, {{"1", "短"}, {"2", "中"}, {"3", "長"}}, "　");
}

std::string CnvKettoMark(std::string_view code) {
  return lookup(code, {{"1", "◎"}, {"2", "○"}, {"3", "△"}}, "");
}

}  // namespace sv
