#pragma once
// The identity of one race as a window shows it: taken once when the window
// is filled and owned by that window. Child windows, race stepping and the
// bets a window adds use this copy, never the main window's current
// selection or another window's objects, so a click elsewhere or a batch run
// cannot change which race a window stands for.
#include <string>

#include "tavdata/records/tavDen1.h"

namespace sv {

struct RaceRef {
  std::string meetingKey;  // racecourse name (two characters) + yyyymmdd: the meeting's file stem
  int raceIndex = 0;       // 1-based position of the race in the meeting's race card header file
  int raceNo = 0;          // race number as the header gives it (1..12)
  int tosu = 0;            // field size taken when the window was filled
  tavDen1 header;          // copy of the race card header record

  bool valid() const { return !meetingKey.empty() && raceIndex > 0; }
  std::string baba() const { return header.Baba(); }
  std::string caption() const { return header.Caption(); }
};

}  // namespace sv
