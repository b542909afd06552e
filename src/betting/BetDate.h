#pragma once
// Dates as the betting windows show them: "yyyy/mm/dd" in the bet-file date
// box and "yyyy年mm月dd日" in the bet history's date list.
#include <optional>
#include <string>
#include <string_view>

namespace sv {

struct BetDate {
  int year = 0;
  int month = 0;
  int day = 0;

  std::string yymmdd() const;    // "020302"
  std::string yyyymmdd() const;  // "20020302"
  std::string yySlash() const;   // "02/03/02"
  bool operator==(const BetDate&) const = default;
};

// Accepts "yyyy/mm/dd" (one-digit month and day too), "yyyy-mm-dd",
// "yyyy年mm月dd日" (full-width digits too) and "yyyymmdd". Nullopt for
// anything else or an impossible date.
std::optional<BetDate> parseBetDate(std::string_view text);

}  // namespace sv
