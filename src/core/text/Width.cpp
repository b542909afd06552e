/*
 * Converts text between half-width and full-width forms by decoding UTF-8 to code points, mapping
 * each one and encoding the result again. ASCII and the space are shifted by a fixed offset.
 * Katakana go through one 63-entry table whose index is the half-width code point minus U+FF61. A
 * voiced or semi-voiced full-width kana becomes two half-width characters, the base and its mark.
 * Going the other way, a half-width base followed by a mark joins back into one character.
 */
#include "core/text/Width.h"

#include <array>

#include "core/text/Utf8.h"

namespace sv {
namespace {

constexpr char32_t kVoiced = 0xFF9E;      // ﾞ
constexpr char32_t kSemiVoiced = 0xFF9F;  // ﾟ

// Half-width katakana U+FF61..U+FF9F and their full-width forms, in code order.
constexpr std::array<char32_t, 63> kKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB,                  // ｡｢｣､･
    0x30F2,                                                  // ｦ
    0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9,                  // ｧｨｩｪｫ
    0x30E3, 0x30E5, 0x30E7, 0x30C3,                          // ｬｭｮｯ
    0x30FC,                                                  // ｰ
    0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA,                  // ｱｲｳｴｵ
    0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,                  // ｶｷｸｹｺ
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD,                  // ｻｼｽｾｿ
    0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8,                  // ﾀﾁﾂﾃﾄ
    0x30CA, 0x30CB, 0x30CC, 0x30CD, 0x30CE,                  // ﾅﾆﾇﾈﾉ
    0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB,                  // ﾊﾋﾌﾍﾎ
    0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2,                  // ﾏﾐﾑﾒﾓ
    0x30E4, 0x30E6, 0x30E8,                                  // ﾔﾕﾖ
    0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED,                  // ﾗﾘﾙﾚﾛ
    0x30EF, 0x30F3,                                          // ﾜﾝ
    0x309B, 0x309C,                                          // ﾞﾟ
};

// True for full-width bases whose next code point is their voiced form, e.g. カ U+30AB → ガ U+30AC.
// ッ is excluded because its next code point is the plain ツ.
bool takesVoiced(char32_t full) {
  return (full >= 0x30AB && full <= 0x30C8 && full != 0x30C3) || (full >= 0x30CF && full <= 0x30DB) ||
         full == 0x30A6;
}
bool takesSemiVoiced(char32_t full) { return full >= 0x30CF && full <= 0x30DB; }

// Full-width katakana (possibly voiced) to its half-width base and mark.
bool narrowKana(char32_t c, std::u32string& out) {
  if (c == 0x30F4) {  // ヴ
    out += U'\uFF73';
    out += kVoiced;
    return true;
  }
  // Each half-width code point is U+FF61 plus the table index, e.g. ｶ at index 21 is U+FF76. So ガ
  // U+30AC matches full+1 there and gives U+FF76 U+FF9E.
  for (std::size_t i = 0; i < kKana.size(); ++i) {
    char32_t full = kKana[i];
    char32_t half = 0xFF61 + static_cast<char32_t>(i);
    if (c == full) {
      out += half;
      return true;
    }
    // ウ's next code point is not its voiced form; ヴ is handled above.
    if (takesVoiced(full) && c == full + 1 && full != 0x30A6) {
      out += half;
      out += kVoiced;
      return true;
    }
    // Semi-voiced forms sit two above the base, e.g. ﾊ U+30CF + 2 = パ U+30D1 → U+FF8A U+FF9F.
    if (takesSemiVoiced(full) && c == full + 2) {
      out += half;
      out += kSemiVoiced;
      return true;
    }
  }
  return false;
}

}  // namespace

std::string toHalfWidth(std::string_view utf8) {
  std::u32string in = toU32(utf8), out;
  out.reserve(in.size());
  for (char32_t c : in) {
    // Full-width ASCII shifts down by a fixed offset, e.g. Ａ U+FF21 → A U+0041.
    if (c >= 0xFF01 && c <= 0xFF5E) {
      out += c - 0xFF01 + 0x21;
    } else if (c == 0x3000) {
      out += U' ';
    } else if (c == 0xFFE5) {  // ￥
      out += U'\\';
    } else if (!narrowKana(c, out)) {
      out += c;
    }
  }
  return toUtf8(out);
}

std::string toFullWidth(std::string_view utf8) {
  std::u32string in = toU32(utf8), out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    char32_t c = in[i];
    // The space U+0020 lies below this range and is handled in the next branch.
    if (c >= 0x21 && c <= 0x7E) {
      out += c - 0x21 + 0xFF01;
    } else if (c == U' ') {
      out += 0x3000;
    } else if (c >= 0xFF61 && c <= 0xFF9F) {
      // The range U+FF61..U+FF9F is 63 code points, one per table entry.
      char32_t full = kKana[c - 0xFF61];
      // Lookahead for a mark. 0 at the end never matches one, so a trailing base is left alone.
      char32_t next = i + 1 < in.size() ? in[i + 1] : 0;
      if (next == kVoiced && full == 0x30A6) {
        out += 0x30F4;
        // Skips the mark just joined, e.g. ｶﾞ → ガ. A lone ﾞ maps through the table on its own.
        ++i;
      } else if (next == kVoiced && takesVoiced(full)) {
        out += full + 1;
        ++i;
      } else if (next == kSemiVoiced && takesSemiVoiced(full)) {
        out += full + 2;
        ++i;
      } else {
        out += full;
      }
    } else {
      out += c;
    }
  }
  return toUtf8(out);
}

}  // namespace sv
