#pragma once
// The demo generator's tables: racecourses and their groups over the season,
// name parts, people, race plans. The texts hold awkward characters on
// purpose (ソ and 表 with a second byte 0x5C, ① and ㈱, half-width katakana).
#include <string>

#include "tavdata/sample/DemoRng.h"

namespace sv::demo::detail {

struct Course {
  const char* code;
  const char* name;
  int direction;  // CnvRightLeft
  const char* centreHint;
};

inline constexpr Course kCourses[] = {
    {"00", "京都", 0, "50"}, {"01", "阪神", 0, "50"}, {"02", "中京", 1, "50"}, {"03", "小倉", 0, "50"},
    {"04", "東京", 1, "51"}, {"05", "中山", 0, "51"}, {"06", "福島", 0, "51"}, {"07", "新潟", 1, "51"},
    {"08", "札幌", 0, "51"}, {"09", "函館", 0, "51"},
};

// Racecourse groups, one per block of four weekends; the third course runs
// in two blocks out of three.
inline constexpr const char* kGroups[][3] = {
    {"05", "00", "03"}, {"04", "01", "02"}, {"06", "07", "00"},
    {"05", "01", "08"}, {"04", "00", "09"}, {"07", "01", "03"},
};
inline constexpr int kGroupCount = 6;

inline constexpr const char* kNamePrefixes[] = {
    "サクラ",   "ソルヴァ", "シルバー", "ゴールド", "ミスター", "ノーブル",   "ソーラー", "キング",
    "クイーン", "エアー",   "マイネ",   "ビッグ",   "スーパー", "トウショウ", "ダンス",   "ソニック"};
inline constexpr const char* kNameSuffixes[] = {"ソング",     "ローズ",   "ハヤテ",   "ドリーム", "スター",
                                                "フラッシュ", "ボーイ",   "レディ",   "ウイング", "ブレーヴ",
                                                "ソレイユ",   "カイザー", "ヒーロー", "チャンス", "ホープ",
                                                "ゾーン",     "ヴォイス", "パレード"};

struct Person {
  const char* full;
  const char* shortName;
};

// Jockeys: full name and the short name of the race card (four characters at
// most; foreign riders are written in half-width katakana).
inline constexpr Person kJockeys[] = {
    {"佐藤　一郎", "佐藤一"},  {"鈴木　健太", "鈴木健"},   {"高橋　翔", "高橋"},     {"田中　大輔", "田中大"},
    {"伊藤　誠", "伊藤"},      {"渡辺　浩二", "渡辺浩"},   {"山本　拓也", "山本拓"}, {"中村　達也", "中村"},
    {"表川　雄一", "表川"},    {"十和田　和也", "十和田"}, {"能勢　隆", "能勢"},     {"小林　修", "小林"},
    {"加藤　剛", "加藤"},      {"吉田　豊", "吉田豊"},     {"山田　哲", "山田"},     {"松本　浩", "松本"},
    {"井上　亮", "井上"},      {"木村　聡", "木村"},       {"清水　淳", "清水"},     {"森　健一", "森"},
    {"Ｍ．ルーベン", "ﾙｰﾍﾞﾝ"}, {"Ｏ．ソレル", "ｿﾚﾙ"},      {"池田　望", "池田"},     {"橋本　司", "橋本"},
};
inline constexpr Person kTrainers[] = {
    {"阿部　正", "阿部"},     {"石川　勝", "石川"},   {"前田　実", "前田"}, {"藤田　進", "藤田"},
    {"岡田　茂", "岡田"},     {"後藤　勇", "後藤"},   {"表　武志", "表"},   {"十倉　昭", "十倉"},
    {"長谷川　譲", "長谷川"}, {"村上　清", "村上"},   {"近藤　博", "近藤"}, {"坂本　学", "坂本"},
    {"遠藤　仁", "遠藤"},     {"青木　誠司", "青木"}, {"藤井　光", "藤井"}, {"西村　和夫", "西村"},
};
inline constexpr const char* kOwners[] = {"㈱ソルヴァＨＤ", "表参道牧場",   "㈲ノーブル", "山田　太郎",
                                          "㈱サクラ商事",   "ソニック組合", "北野　花子", "㈱十勝ファーム",
                                          "中央レーシング", "㈱能登興業"};
inline constexpr const char* kBreeders[] = {"社台牧場", "ノーザン牧場", "表ファーム",
                                            "十勝牧場", "静内スタッド", "門別牧場"};
inline constexpr const char* kSires[] = {"サンデーソング", "ブライアンズ", "トニービン",
                                         "ソルヴァキング", "ダンスインザ", "フジキセキ"};
inline constexpr const char* kSanchi[] = {"003", "005", "006", "007", "027", "044", "073", "075"};
inline constexpr int kCoats[] = {1, 2, 3, 4, 5, 6, 7};
inline constexpr const char* kSpecialNames[] = {
    "ソメイヨシノ賞", "表参道ステークス", "白梅賞",       "若竹賞",       "初富士ステークス", "ソレイユ特別",
    "紅梅ステークス", "寿ステークス",     "雅ステークス", "十和田湖特別", "能登特別",         "ソーダ水杯"};
inline constexpr const char* kTrainingComments[] = {
    "動き軽快①",         "ｼﾏｲ一杯で好時計", "表情良く仕上がり上々", "ソツなく調整",
    "①番時計、気配上昇", "併せ馬で先着",    "馬なりで余力十分",     "ﾃﾝｼｮﾝ高め"};
inline constexpr const char* kAshiIro[] = {"馬也", "強目", "一杯", "末強", "ｶﾞﾁ"};
inline constexpr const char* kWorkPlaces[][2] = {{"51", "美浦"}, {"50", "栗東"}};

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
inline constexpr RacePlan kPlans[12] = {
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

const Course& courseByCode(const std::string& code);
// A horse name of two name parts, nine characters at most.
std::string horseName(DemoRng& rng);
// value with leading zeros to width digits.
std::string digits(long long value, int width);

}  // namespace sv::demo::detail
