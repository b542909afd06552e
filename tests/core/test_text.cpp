/*
 * Checks the text layer: CP932 decoding and encoding, byte-offset fields from fixed records,
 * character cuts and number reading on UTF-8, half- and full-width kana conversion, file writing
 * and line splitting, and the error report. Bad bytes and unencodable characters are expected to
 * become replacement marks rather than throw.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/ErrorReport.h"
#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace fs = std::filesystem;
using namespace sv;

TEST(Cp932, DecodesAndEncodesTrailByte5CAndNecRow13) {
  // ソ = 83 5C, 表 = 95 5C, ① = 87 40, ㈱ = 87 8A, ｱ = B1, \ stays a backslash.
  const std::string bytes = "\x83\x5C\x95\x5C\x87\x40\x87\x8A\xB1\\A";
  EXPECT_EQ(cp932ToUtf8(bytes), "ソ表①㈱ｱ\\A");
  EXPECT_EQ(utf8ToCp932("ソ表①㈱ｱ\\A"), bytes);
  // In CP932, ソ and 表 take two bytes each and ｱ and A one each, so 6.
  EXPECT_EQ(sjisByteLength("ソ表ｱA"), 6u);
}

TEST(Cp932, InvalidAndCutBytesBecomeReplacementCharacters) {
  EXPECT_EQ(cp932ToUtf8("A\x83"), "A\xEF\xBF\xBD");             // cut double-byte character
  EXPECT_EQ(cp932ToUtf8("\xFF" "B"), "\xEF\xBF\xBD" "B");        // byte that is never valid
  EXPECT_EQ(utf8ToCp932("a\xF0\x9F\x90\x8E" "b"), "a?b");         // a horse emoji has no CP932 form
  // The strict encoder returns no value where the lenient one writes ?.
  EXPECT_FALSE(utf8ToCp932Strict("\xF0\x9F\x90\x8E").has_value());
}

TEST(Cp932, FieldCutsByBytesAndClipsToTheRecord) {
  const std::string rec = "01\x83\x5C\x83\x8A  XYZ";  // "01" "ソリ" "  " "XYZ"
  // field takes a 0-based byte offset and a byte length: offset 2 skips "01", and the four bytes
  // after it are ソリ.
  EXPECT_EQ(field(rec, 2, 4), "ソリ");
  EXPECT_EQ(field(rec, 6, 2), "  ");
  EXPECT_EQ(field(rec, 8, 10), "XYZ");  // clipped at the end
  EXPECT_EQ(field(rec, 40, 3), "");     // wholly outside
  EXPECT_EQ(field(rec, 3, 2), "\\\xEF\xBF\xBD");  // a cut through characters never throws
}

TEST(Utf8, CharacterCutsAndClassicVal) {
  // charMid is 0-based in characters, so from index 1 three characters are 京AB. A half-width
  // voiced mark counts as its own character, so ｶﾞ東A has 4.
  EXPECT_EQ(charMid("東京ABC", 1, 3), "京AB");
  EXPECT_EQ(charRight("東京ABC", 2), "BC");
  EXPECT_EQ(charLeft("東京", 5), "東京");
  EXPECT_EQ(charLength("ｶﾞ東A"), 4u);
  struct Case {
    const char* text;
    double value;
  } cases[] = {{"0100", 100}, {" 2.50", 2.5}, {"abc", 0}, {"-3x", -3}, {"1 2", 12}, {"1,000", 1}, {"", 0},
               {".5", 0.5}, {"1e3", 1000}, {"+7", 7}, {"-0012", -12}, {"123456789012345678", 123456789012345678.0}};
  // leadingNumber reads a number from the start and skips spaces, even inside it ("1 2" is 12). It
  // stops at the first other character ("1,000" is 1) and gives 0 when no digits lead.
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(leadingNumber(c.text), c.value) << c.text;
  // plainNumber drops trailing zeros, and whole numbers get no decimal point.
  EXPECT_EQ(plainNumber(2.5), "2.5");
  EXPECT_EQ(plainNumber(100), "100");
  EXPECT_EQ(plainNumber(-42), "-42");
  EXPECT_EQ(plainNumber(0.1), "0.1");
  EXPECT_EQ(trim("  a b \r\n"), "a b");
}

TEST(Width, HalfAndFullWidthWithVoicedMarks) {
  struct Case {
    const char* full;
    const char* half;
  } cases[] = {
      {"ＡＢＣ１２３", "ABC123"},
      {"ガギグゲゴ", "ｶﾞｷﾞｸﾞｹﾞｺﾞ"},
      {"パピプペポ", "ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ"},
      {"ヴァッー", "ｳﾞｧｯｰ"},
      {"「トリケシ」。", "｢ﾄﾘｹｼ｣｡"},
      {"　", " "},
  };
  // Each pair must convert both ways: a full-width voiced kana becomes a base kana plus a separate
  // mark, and the two join back into one character.
  for (const auto& c : cases) {
    EXPECT_EQ(toHalfWidth(c.full), c.half) << c.full;
    EXPECT_EQ(toFullWidth(c.half), c.full) << c.half;
  }
  EXPECT_EQ(toHalfWidth("東京ひらがな"), "東京ひらがな");  // kanji and hiragana stay
  EXPECT_EQ(toFullWidth("ﾞ"), "゛");                      // a lone mark widens on its own
}

TEST(FileIo, AtomicWriteReplacesAndSplitsCrLfLines) {
  // The process id keeps this scratch directory apart from other test runs.
  fs::path dir = fs::temp_directory_path() / ("sv_fileio_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path f = dir / "a.txt";
  ASSERT_EQ(writeTextFileCp932(f, {"東京", "x"}), "");
  // Each line, the last included, ends with CR LF.
  EXPECT_EQ(*readFileBytes(f), "\x93\x8C\x8B\x9E\r\nx\r\n");
  // Writing into a missing directory returns a non-empty error text.
  EXPECT_EQ(writeFileAtomic(dir / "missing" / "b.txt", "x").empty(), false);  // failure reported
  EXPECT_EQ(*readFileBytes(f), "\x93\x8C\x8B\x9E\r\nx\r\n");                  // old file intact
  // CR LF and LF endings split alike, and the final line ending adds no empty line.
  auto lines = splitLines("a\r\nb\nc\r\n");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "b");
  EXPECT_EQ(findFileNoCase(dir, "A.TXT").value().filename(), "a.txt");
  EXPECT_EQ(joinPath("/x/", "y"), "/x/y");
  EXPECT_EQ(joinPath("/x", "y"), "/x/y");
  fs::remove_all(dir);
}

TEST(ErrorReport, KeepsTheLastErrorAndFormatsTheMessage) {
  ErrorReport r;
  EXPECT_TRUE(r.empty());
  // Of the two errors added, the message names only the later one, code 53 after the given prefix.
  r.add(ErrPathNotFound);
  r.add(ErrFileNotFound);
  EXPECT_EQ(r.count(), 2);
  EXPECT_EQ(r.message("出馬表 ERR "), "出馬表 ERR 53 File not found");
}
