/*
 * Declares the meeting and race listings; as shown, both return an empty listing with no rows and
 * no error text.
 */
#include "core/windows/MeetingBinding.h"

namespace sv {

MeetingListing listMeetingsOfYear(AppState& state, const std::string& year) {
  return {};
}

RaceListing listRacesOfMeeting(AppState& state, const std::string& meetingKey) {
  return {};
}

}  // namespace sv
