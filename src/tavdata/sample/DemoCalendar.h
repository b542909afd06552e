#pragma once
// Dates of the demo season: proleptic Gregorian arithmetic on whole days.
#include <string>

namespace sv::demo {

struct DemoDate {
  int year = 2002, month = 1, day = 5;
  std::string yyyymmdd() const;  // "20020105"
  std::string slashed() const;   // "2002/01/05"
};

// Days between two dates and date arithmetic (proleptic Gregorian).
long long daysFromCivil(int year, int month, int day);
DemoDate civilFromDays(long long days);
DemoDate addDays(const DemoDate& date, int days);

}  // namespace sv::demo
