/*
 * Reads odds values out of RaceOdds. oddsTenths parses the leading number of an odds text into
 * tenths, and each accessor checks horse or bracket numbers before indexing. Out of range, an
 * accessor returns 0, or scratched for the scratch test.
 */
#include "prediction/popularity/RaceOdds.h"

#include "core/Shared.h"
#include "core/text/Utf8.h"

namespace sv {

int oddsTenths(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  long long tenths = 0;
  bool digits = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    digits = true;
    // Digits stop adding once nine are held; any further digits are skipped.
    if (tenths < 100000000) tenths = tenths * 10 + (text[i] - '0');
  }
  tenths *= 10;
  // Only the first decimal counts: "12.34" gives 120 + 3 = 123, and ".5" gives 5.
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (i < text.size() && text[i] >= '0' && text[i] <= '9') {
      digits = true;
      tenths += text[i] - '0';
    }
  }
  return digits ? static_cast<int>(tenths) : 0;
}

int RaceOdds::winTenths(int horse) const {
  if (horse < 1 || horse > kMaxRunners) return 0;
  return oddsTenths(winText[horse]);
}

bool RaceOdds::scratched(int horse) const {
  // A horse number outside 1..18 counts as scratched.
  if (horse < 1 || horse > kMaxRunners) return true;
  std::string t = trim(winText[horse]);
  // TAV text is scratched when blank. PAT text is scratched only when it equals kScratchedText, so
  // a blank PAT text is not scratched.
  return source == OddsSource::Tav ? t.empty() : t == kScratchedText;
}

int RaceOdds::quinellaTenths(int a, int b) const {
  if (a < 1 || b < 1 || a > kMaxRunners || b > kMaxRunners || a == b) return 0;
  return umaTenths[UmaPairIndex18(a, b)];
}

int RaceOdds::wakQuinellaTenths(int a, int b) const {
  if (a < 1 || b < 1 || a > 8 || b > 8) return 0;
  return wakTenths[WakPairIndex(a, b)];
}

}  // namespace sv
