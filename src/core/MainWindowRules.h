#pragma once
// Rules of the main window and the settings dialog that need no window:
// the date box, the year box, meeting keys, stored window positions and the
// folders the settings dialog shows and stores.
#include <string>
#include <string_view>
#include <vector>

namespace sv {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};

// Item 0 "BETﾌｧｲﾙ", then the eight dates from three days before to four
// days after today as yyyy/mm/dd.
std::vector<std::string> dateBoxItems(CalendarDate today);
// Index of a yyyy/mm/dd date among the date box items, -1 when absent.
int dateBoxIndexOf(const std::vector<std::string>& items, std::string_view date);

// The year box after its up (+1) or down (-1) button: its number, full-width
// digits read as half-width, plus delta.
std::string steppedYear(std::string_view yearBoxText, int delta);

// MeetingKey of a meeting list item: racecourse followed by the item's
// yyyy/mm/dd date as yyyymmdd.
std::string meetingKeyOf(std::string_view racecourse, std::string_view date);
// The yyyy/mm/dd date of a meeting key (empty when it holds no date).
std::string meetingKeyDate(std::string_view meetingKey);

// A window coordinate as stored at closing: rounded, negative as 0.
int storedWindowCoordinate(double value);

// The folder the settings dialog shows for folder i: the stored one
// whenever it names an existing folder; the default (profile + "Lzh/" for
// folder 0, the profile folder for the others) when it is blank or missing.
std::string settingsDialogFolder(int index, const std::string& stored, const std::string& profileFolder);

// The warning for a folder whose name the settings file (Shift-JIS) cannot
// hold, such as one with accented letters; empty when it can be stored.
std::string unstorableFolderWarning(std::string_view path);

// The question asked when a folder given in the settings dialog is missing.
std::string missingFolderQuestion(std::string_view path);
// The warning for a missing folder that could not be created (nothing is stored).
std::string uncreatableFolderWarning(std::string_view path);

// The prompt of the folder picker of frame caption c.
std::string folderPickerPrompt(std::string_view frameCaption);
// The picker's result as the box takes it: "/" appended when missing, a
// bare "/" becomes empty.
std::string pickedFolderText(std::string_view picked);

}  // namespace sv
