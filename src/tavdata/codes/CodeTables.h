#pragma once
// TAV code tables: each conversion turns the code text of a record field
// into its display text. Codes are matched exactly (case-sensitive, blanks
// count) unless a function says otherwise; a code a table does not list gives
// that table's "other" text, never an error. Padded results keep their blanks.
#include <string>
#include <string_view>

namespace sv {

std::string CnvBaba(std::string_view code);      // racecourse, training centre or country; other "    "
std::string CnvBabaJra(std::string_view code);   // PAT racecourse digit "1".."A"; other ""
std::string PatBabaName(std::string_view code);  // PAT racecourse number (trimmed) to name; other ""
std::string PatBabaCode(std::string_view name);  // racecourse name to PAT digit; other "0"

std::string CnvClass(std::string_view code);       // 5 digits, read as a number; other ""
std::string CnvClassShort(std::string_view code);  // 5 digits, read as a number; other ""
std::string CnvJokenFuka(std::string_view code);
std::string CnvJokenAgeKind(std::string_view code);
std::string CnvJokenAge(std::string_view code);
std::string CnvJokenSitei(std::string_view code);
std::string CnvJuryo(std::string_view code);
std::string CnvArea(std::string_view code);
std::string CnvTokubetu(std::string_view code);  // three characters wide; other "　　　"
std::string CnvGrade(std::string_view code);     // other "  "
std::string CnvWeek(std::string_view code);
std::string CnvSibaDirt(std::string_view code);
std::string CnvRightLeft(std::string_view code);  // two characters wide; other "　　"
std::string CnvUchiSoto(std::string_view code);
std::string CnvCouse(std::string_view code);  // two characters wide; other "  "
std::string CnvPace(std::string_view code);   // other " "
std::string CnvMaeuri(std::string_view code);
std::string CnvTenki(std::string_view code);
std::string CnvBabaJotai(std::string_view code);  // other "  "
std::string CnvSex(std::string_view code);        // other "　"
std::string CnvKigo(std::string_view code);
std::string CnvKigoMark(std::string_view code);   // "", "$" or "L"
std::string CnvKigoBlood(std::string_view code);  // "", "(父)" or "(外)"
std::string CnvKeiro(std::string_view code);
std::string CnvSanchi(std::string_view code);
std::string CnvNorikawari(std::string_view code);  // other " "
std::string CnvTozai(std::string_view code);
std::string CnvMinarai(std::string_view code);  // other "  "
std::string CnvChokBetu(std::string_view code);
std::string CnvBlinker(std::string_view code);  // other " "
std::string CnvYosou(std::string_view code);
std::string CnvYajirushi(std::string_view code);
std::string CnvChokyoIchi(std::string_view code);
std::string CnvIjo(std::string_view code);
// Margin from the whole-length count and the fraction code.
std::string CnvChakusa(std::string_view count, std::string_view fraction);
std::string CnvChakujun(std::string_view code);
std::string CnvCorner(std::string_view code);
std::string CnvZogen(std::string_view code);
std::string CnvKettoKyori(std::string_view code);  // other "　"
std::string CnvKettoMark(std::string_view code);

}  // namespace sv
