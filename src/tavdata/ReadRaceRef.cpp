/*
 * Builds a RaceRef for one race from the indexed record of the meeting's header file.
 */
#include "tavdata/ReadRaceRef.h"

#include "core/FileIo.h"
#include "core/text/Utf8.h"

namespace sv {

RaceRef readRaceRef(const std::string& raceCardFolder, const std::string& meetingKey, int raceIndex) {
  RaceRef race;
  race.meetingKey = meetingKey;
  race.raceIndex = raceIndex;
  // Rejected input or a failed read returns early, leaving raceNo, tosu and header at their
  // defaults.
  if (raceCardFolder.empty() || !isPlainFileStem(meetingKey) || raceIndex < 1) return race;
  tavDen1 header;
  if (!header.Den_Read(joinPath(raceCardFolder, meetingKey + ".de1"), raceIndex)) return race;
  race.raceNo = static_cast<int>(leadingNumber(header.RaceNo()));
  race.tosu = static_cast<int>(leadingNumber(header.Tosu()));
  race.header = std::move(header);
  return race;
}

}  // namespace sv
