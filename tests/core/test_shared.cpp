/*
 * Checks the shared core helpers: pair numbering for brackets and horses, which bracket each horse
 * falls in and its colours, right-aligned and paired labels, hex conversion, Shift-JIS byte cuts,
 * and the SortWork grid with its compareCells ordering. The SortWork tests fill a grid through
 * set, sort a span of rows and columns, and read it back with text, number and at. That covers the
 * whole path from a stored cell to a sorted row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Shared.h"
#include "core/SortWork.h"

using namespace sv;

// Pairs are numbered row by row with the smaller number first. Row 1 holds 1-1 to 1-8 (1 to 8),
// row 2 starts at 2-2 (9) and row 3 at 3-3 (16), so 3-5 is 18.
TEST(PairIndex, BracketPairsFollowTheTableOrder) {
  // Every pair of the 36-entry table, walked in order, gets the next index.
  int expected = 0;
  for (int lo = 1; lo <= 8; ++lo)
    for (int hi = lo; hi <= 8; ++hi) {
      ++expected;
      EXPECT_EQ(WakPairIndex(lo, hi), expected) << lo << "-" << hi;
      // Swapped arguments must give the same index.
      EXPECT_EQ(WakPairIndex(hi, lo), expected) << hi << "-" << lo;
    }
  // Eight rows of 8, 7, ... 1 entries sum to 36.
  EXPECT_EQ(expected, 36);
  EXPECT_EQ(WakPairIndex(5, 3), 18);
  EXPECT_EQ(WakPairIndex(2, 2), 9);
  EXPECT_EQ(WakPairIndex(3, 3), 16);
}

// A horse pair never pairs a number with itself: equal numbers give 0, and row lo holds n - lo
// entries. With 10 horses, row 1 is 1 to 9 and 9-10 is the last pair, 45.
TEST(PairIndex, HorsePairsForEveryFieldSize) {
  for (int n : {8, 9, 10, 16, 18}) {
    int expected = 0;
    for (int lo = 1; lo <= n; ++lo) {
      EXPECT_EQ(UmaPairIndex(lo, lo, n), 0);
      for (int hi = lo + 1; hi <= n; ++hi) {
        ++expected;
        EXPECT_EQ(UmaPairIndex(lo, hi, n), expected) << n << ": " << lo << "-" << hi;
        EXPECT_EQ(UmaPairIndex(hi, lo, n), expected);
      }
    }
    EXPECT_EQ(expected, n * (n - 1) / 2);
  }
  EXPECT_EQ(UmaPairIndex(9, 10, 10), 45);
  // UmaPairIndex18 is the same numbering fixed at 18 horses. Row 1 has 17 entries, so 18-1 is 17,
  // 2-3 is 18 and 17-18 is 153, which is 18*17/2.
  EXPECT_EQ(UmaPairIndex18(1, 2), 1);
  EXPECT_EQ(UmaPairIndex18(18, 1), 17);
  EXPECT_EQ(UmaPairIndex18(2, 3), 18);
  EXPECT_EQ(UmaPairIndex18(17, 18), 153);
  EXPECT_EQ(UmaPairIndex18(7, 7), 0);
  // The 18-horse table differs from a smaller field's table after the first row.
  EXPECT_EQ(UmaPairIndex(2, 3, 10), 10);
  EXPECT_EQ(UmaPairIndex18(2, 3), 18);
}

// Up to eight horses each get their own bracket. Beyond that, the extra horses fill brackets from
// the highest down, two per bracket before three. With 10 horses, horses 7-8 share bracket 7 and
// 9-10 share bracket 8; with 17, bracket 8 takes three.
TEST(Brackets, JraAssignment) {
  struct Case {
    int field;
    std::vector<int> brackets;  // of horses 1..field
  };
  for (const Case& c : std::vector<Case>{
           {8, {1, 2, 3, 4, 5, 6, 7, 8}},
           {5, {1, 2, 3, 4, 5}},
           {9, {1, 2, 3, 4, 5, 6, 7, 8, 8}},
           {10, {1, 2, 3, 4, 5, 6, 7, 7, 8, 8}},
           {16, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}},
           {17, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8}},
           {18, {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8, 8}},
       }) {
    for (int h = 1; h <= c.field; ++h)
      EXPECT_EQ(UmaToWak(h, c.field), c.brackets[h - 1]) << c.field << "/" << h;
  }
}

// Bracket 0 has its own colour; only brackets 2 to 4 use white text, all others black.
TEST(Brackets, Colours) {
  const Rgb white{255, 255, 255}, black{0, 0, 0};
  EXPECT_EQ(WakBackColor(0), (Rgb{0xFF, 0xC0, 0xC0}));
  EXPECT_EQ(WakBackColor(1), white);
  EXPECT_EQ(WakBackColor(2), (Rgb{0x40, 0x40, 0x40}));
  EXPECT_EQ(WakBackColor(7), (Rgb{0xFF, 0x80, 0x00}));
  EXPECT_EQ(WakBackColor(8), (Rgb{0xFF, 0x80, 0xFF}));
  for (int b = 0; b <= 8; ++b) EXPECT_EQ(WakForeColor(b), (b >= 2 && b <= 4) ? white : black) << b;
  // Colouring by horse: bracket 8 is light pink.
  EXPECT_EQ(UmaWakBackColor(18, 18), (Rgb{0xFF, 0xC0, 0xC0}));
  // Horse 13 of 18 is in bracket 7 and takes its orange; horse 3 is in bracket 2, dark grey with
  // white text; horse 9 is in bracket 5 with black text. The expected value just above equals
  // WakBackColor(0), not WakBackColor(8).
  EXPECT_EQ(UmaWakBackColor(13, 18), (Rgb{0xFF, 0x80, 0x00}));
  EXPECT_EQ(UmaWakBackColor(3, 18), (Rgb{0x40, 0x40, 0x40}));
  EXPECT_EQ(UmaWakForeColor(3, 18), white);
  EXPECT_EQ(UmaWakForeColor(9, 18), black);
}

// Mode 1 reads the value as a number and writes it plainly, so empty becomes 0, "05" becomes 5 and
// " 2.50 " becomes 2.5. Mode 0 keeps an empty value empty and narrows full-width digits. The
// result is then left-padded with spaces to the width in characters.
TEST(Formatting, RightAlign) {
  struct Case {
    std::string value;
    int mode, width;
    std::string expected;
  };
  for (const Case& c : std::vector<Case>{
           {"5", 1, 3, "  5"},
           {"", 0, 3, ""},
           {"", 1, 3, "  0"},
           {"05", 1, 3, "  5"},
           {" 2.50 ", 1, 5, "  2.5"},
           {"１２", 0, 4, "  12"},
           {"ｱｲ", 0, 3, " ｱｲ"},
           {"東京", 2, 3, " 東京"},     // other modes: unchanged, counted in characters
           {"123456", 1, 3, "123456"},  // longer than the width: unpadded
       }) {
    EXPECT_EQ(RightAlign(c.value, c.mode, c.width), c.expected) << c.value << " " << c.mode;
  }
  // The numeric overload writes 12.0 as 12 before padding.
  EXPECT_EQ(RightAlign(12.0, 1, 4), "  12");
  // RightAlignBytes measures Shift-JIS bytes, two per kanji and one per half-width kana. 東京 is 4
  // bytes, so width 6 adds two spaces; " ｱ1 " is trimmed to 2 bytes first.
  EXPECT_EQ(RightAlignBytes("東京", 6), "  東京");
  EXPECT_EQ(RightAlignBytes(" ｱ1 ", 4), "  ｱ1");
  EXPECT_EQ(RightAlignBytes("", 4), "");
  EXPECT_EQ(RightAlignBytes("東京競馬", 4), "東京競馬");
}

// PairLabel orders the two values by number, smaller first, and returns empty when either is 0 or
// not a number. PairLabel2 also pads each side to two characters, so 5 and 10 give " 5-10".
TEST(Formatting, PairLabels) {
  EXPECT_EQ(PairLabel("12", "3"), "3-12");
  EXPECT_EQ(PairLabel(" 3", "12"), " 3-12");  // values unchanged
  EXPECT_EQ(PairLabel("0", "3"), "");
  EXPECT_EQ(PairLabel("x", "3"), "");
  EXPECT_EQ(PairLabel2("12", "3"), " 3-12");
  EXPECT_EQ(PairLabel2(12, 3), " 3-12");
  EXPECT_EQ(PairLabel2(0, 3), "");
  EXPECT_EQ(PairLabel2("05", "10"), " 5-10");
  EXPECT_EQ(PairLabel(4, 4), "4-4");
  EXPECT_EQ(PairLabel2(2, 1), " 1- 2");
}

// The text is trimmed and read as hex up to the first non-hex character, so "1G" reads 1. The
// result has at least two decimal digits, zero-padded, and anything unreadable gives "00".
TEST(Formatting, HexToDec2) {
  for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{{"A", "10"},
                                                                         {"5", "05"},
                                                                         {"a", "10"},
                                                                         {" FF ", "255"},
                                                                         {"1G", "01"},
                                                                         {"", "00"},
                                                                         {"xyz", "00"},
                                                                         {"0", "00"},
                                                                         {"10", "16"}}) {
    EXPECT_EQ(HexToDec2(in), out) << in;
  }
}

// Positions are 1-based byte offsets: in 東京20020302 the kanji take bytes 1 to 4, so byte 5 starts
// 2002. A start past the end gives empty and a long length is clipped. SjisMidPair counts in
// two-byte units, so unit 2 of 中山東京 is 山.
TEST(SjisText, CutsCountShiftJisBytes) {
  EXPECT_EQ(SjisLen("東京ab"), 6);
  EXPECT_EQ(SjisLen("ｱｲ"), 2);
  EXPECT_EQ(SjisMid("東京20020302", 1, 4), "東京");
  EXPECT_EQ(SjisMid("東京20020302", 5, 4), "2002");
  EXPECT_EQ(SjisMid("ab", 3, 2), "");
  EXPECT_EQ(SjisMid("abc", 2, 99), "bc");
  EXPECT_EQ(SjisMidPair("中山東京", 2, 1), "山");
  EXPECT_EQ(SjisMidPair("中山東京", 3, 2), "東京");
}

namespace {

// Fills column 1 with keys and column 2 with row labels, sorts, returns the labels.
std::string sortedLabels(const std::vector<SortCell>& keys, bool descending) {
  SortWork w;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Rows are 1-based; row i+1 gets key i and label 'A'+i, so the labels spell the final row
    // order.
    w.set(1, static_cast<int>(i) + 1, keys[i]);
    w.set(2, static_cast<int>(i) + 1, std::string(1, static_cast<char>('A' + i)));
  }
  int n = static_cast<int>(keys.size());
  // Columns 1 to 2 move together, so each label travels with its key.
  descending ? w.sortDesc(n, 1, 2) : w.sortAsc(n, 1, 2);
  std::string out;
  for (int r = 1; r <= n; ++r) out += w.text(2, r);
  return out;
}

}  // namespace

// Tracing 3,1,2,1: the first pass picks the smallest key, B, and swaps it with A; the second picks
// D and swaps it with A; the third leaves C in place.
TEST(SortWorkTest, SelectionSortOrderWithTies) {
  // 3,1,2,1 rows A,B,C,D ascending: B, D, C, A.
  EXPECT_EQ(sortedLabels({3, 1, 2, 1}, false), "BDCA");
  // Dates as texts descending: X(…05), Y(…06), Z(…05) gives Y, X, Z.
  EXPECT_EQ(sortedLabels({"20020105", "20020106", "20020105"}, true), "BAC");
  // The swap moves an earlier equal key behind a later one: not a stable sort.
  EXPECT_EQ(sortedLabels({2, 2, 1}, false), "CBA");
  // Among equal keys the first one found wins. In 1,2,2 descending, the first pass picks B, not C,
  // and swaps it with A; then C beats A, giving BCA.
  EXPECT_EQ(sortedLabels({1, 2, 2}, true), "BCA");
  // All-equal keys keep their order because no pass finds a strictly better key.
  EXPECT_EQ(sortedLabels({5, 5, 5, 5}, false), "ABCD");
}

TEST(SortWorkTest, MixedValues) {
  // Numbers before texts, the scratched text after every number, empty as 0.
  EXPECT_EQ(sortedLabels({"ﾄﾘｹｼ", 12.5, SortCell(), 3, -1}, false), "ECDBA");
  // Descending reverses the mixed order: the text first, then 12.5, then 3.
  EXPECT_EQ(sortedLabels({"ﾄﾘｹｼ", 12.5, 3}, true), "ABC");
  // Texts by character codes, case-sensitive; empty is "" against a text.
  EXPECT_EQ(sortedLabels({"b", "B", "a", SortCell(), "10", "9"}, false), "DEFBCA");
  // A number text is still a text: "10" sorts after the number 20.
  EXPECT_EQ(sortedLabels({"10", 20}, false), "BA");

  // In these cases, empty equals both 0 and "", sorts below any non-empty text and above a
  // negative number, and compareCells returns -1, 0 or 1.
  EXPECT_EQ(compareCells(SortCell(), SortCell(0)), 0);
  EXPECT_EQ(compareCells(SortCell(), SortCell("")), 0);
  EXPECT_EQ(compareCells(SortCell(), SortCell("a")), -1);
  EXPECT_EQ(compareCells(SortCell(), SortCell(-1)), 1);
  EXPECT_EQ(compareCells(SortCell("ｱ"), SortCell("ア")), 1);  // U+FF71 after U+30A2
}

// Sorting columns 1 to 3 by keys 9, 4, 7 gives rows four, the textless row, nine, with 99
// following nine. A cell never set, even far outside the filled rows, reads as empty.
TEST(SortWorkTest, RowsMoveWholeAndOutsideCellsAreEmpty) {
  SortWork w;
  w.set(1, 1, 9);
  w.set(2, 1, "nine");
  w.set(3, 1, 99);
  w.set(1, 2, 4);
  w.set(2, 2, "four");
  w.set(1, 3, 7);  // row 3 has no text
  w.sortAsc(3, 1, 3);
  EXPECT_EQ(w.text(2, 1), "four");
  EXPECT_EQ(w.text(2, 2), "");
  EXPECT_EQ(w.number(1, 3), 9);
  EXPECT_EQ(w.text(2, 3), "nine");
  EXPECT_EQ(w.number(3, 3), 99);
  EXPECT_TRUE(w.at(3, 1).isEmpty());
  EXPECT_TRUE(w.at(50, 50).isEmpty());

  // Only the named columns move.
  w.sortDesc(3, 1, 1);
  // Column 1 is now 9, 7, 4 while column 2 still reads four, no text, nine.
  EXPECT_EQ(w.number(1, 1), 9);
  EXPECT_EQ(w.text(2, 1), "four");

  // clear empties every cell.
  w.clear();
  EXPECT_TRUE(w.at(1, 1).isEmpty());
}
