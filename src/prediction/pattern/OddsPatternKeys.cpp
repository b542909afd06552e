/*
 * Expands the compact per-N spec strings into the sorted list of every key the table covers.
 * buildKeys reads each "a:ranges" group of a row and emits first*10000 + a*100 + b for every b in
 * its ranges, the same packing patternKey uses. The list is built once, on the first call to
 * oddsPatternKeySpace, and shared after that.
 */
#include "prediction/pattern/OddsPatternKeys.h"

#include <algorithm>
#include <string_view>

namespace sv {

namespace {

// Per first key part: for each a' the b' values present, as "a:ranges"
// groups separated by ';' (ranges "x-y" or single values, separated by ',').
struct KeyRowSpec {
  int first;
  std::string_view groups;
};

constexpr KeyRowSpec kKeySpec[] = {
    {7, "1:1-5;2:2-6;3:3-6;4:4-7;5:4-7;6:7;7:7"},
    {8, "1:1-7;2:2-6;3:2-8;4:4-8;5:5-8;6:6-8;7:7-8;8:8"},
    {9, "1:1-6;2:2-7,9;3:3-9;4:4-9;5:5-9;6:6-9;7:7-9;8:9;9:9"},
    {10, "1:1-8;2:2-8;3:3-9;4:4-9;5:5-10;6:6-10;7:7-10;8:8-10;9:9-10;10:10"},
    {11, "1:1-8;2:2-9;3:3-11;4:4-11;5:5-11;6:6-11;7:8-11;8:8-11;9:10-11"},
    {12, "1:1-7,9;2:2-11;3:3-11;4:5-12;5:5-12;6:6-12;7:8-12;8:8-12;9:10-12;10:11-12;11:12"},
    {13, "1:1-9;2:2-11;3:4-13;4:4-13;5:5-13;6:7-13;7:8-13;8:9-13;9:10-13;10:11-13;11:13"},
    {14, "1:1-9;2:2-12;3:4-13;4:5-14;5:7-14;6:7-14;7:8-14;8:9-14;9:11-14;10:11-14;11:13-14;12:13"},
    {15, "1:1-10;2:3-12;3:4-12,14;4:6-14;5:6-14;6:7-14;7:9-15;8:10-15;9:11-15;10:10,13-14;11:14-15"},
    {16, "1:1-12;2:3-13;3:5-15;4:5-15;5:6-16;6:7-16;7:8-16;8:10-16;9:10-16;10:12-16;11:12-16;12:16;14:16"},
    {17, "1:3-6,10;2:4-8,10;3:5-14;4:8-13;5:8-14,16;6:9,11-15;7:12-16;8:12-16;9:14-15;12:17;13:17"},
    {18,
     "1:1,3,5-12;2:5-13,15;3:5-16;4:5,7-15,18;5:7-16;6:8-17;7:10-18;8:11,13-18;9:11-18;10:15;11:16;13:17"},
};

int readNumber(std::string_view s, std::size_t& i) {
  int v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
  return v;
}

std::vector<int> buildKeys() {
  std::vector<int> keys;
  for (const KeyRowSpec& spec : kKeySpec) {
    std::size_t i = 0;
    const std::string_view g = spec.groups;
    while (i < g.size()) {
      int a = readNumber(g, i);
      // The character after a is skipped without a check, so each group must have the form "a:"
      // followed by ranges.
      ++i;  // ':'
      while (i < g.size() && g[i] != ';') {
        int from = readNumber(g, i), to = from;
        if (i < g.size() && g[i] == '-') {
          ++i;
          to = readNumber(g, i);
        }
        // For row 9, the group "2:2-7,9" yields 90202 through 90207 and then 90209.
        for (int b = from; b <= to; ++b) keys.push_back(spec.first * 10000 + a * 100 + b);
        if (i < g.size() && g[i] == ',') ++i;
      }
      if (i < g.size()) ++i;  // ';'
    }
  }
  // The keys are sorted so that the result is in ascending order whatever order the spec lists
  // them in.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace

const std::vector<int>& oddsPatternKeySpace() {
  // The function-local static is built on the first call only, and its initialisation runs once
  // even with concurrent callers.
  static const std::vector<int> keys = buildKeys();
  return keys;
}

}  // namespace sv
