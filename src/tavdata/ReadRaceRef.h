#pragma once
// The identity of a race picked in the race list, taken from the meeting's
// race card header file.
#include <string>

#include "tavdata/RaceRef.h"

namespace sv {

// The race of record raceIndex (from 1) of "<raceCardFolder><meetingKey>.de1":
// meeting key and index always; race number, field size and header copy when
// the record could be read (a missing file or record leaves them empty).
RaceRef readRaceRef(const std::string& raceCardFolder, const std::string& meetingKey, int raceIndex);

}  // namespace sv
