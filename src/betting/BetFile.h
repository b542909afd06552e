#pragma once
// Bet files: the bet list written as fixed-column text into the bet-file folder
// (setting PatBet), named yymmdd + two-digit number + ".bet", numbered per day
// from 01, for other programs to pick up.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/BetDate.h"
#include "betting/BetList.h"
#include "betting/BetMessage.h"

namespace sv {

// Caption of the date box's first entry: no date chosen.
inline constexpr const char* kBetFileDateCaption = "BETﾌｧｲﾙ";
// Saving with no day chosen in the date box.
inline constexpr const char* kBetFileNoDateMessage = "BETﾌｧｲﾙ ｴﾗｰ\r\nBETﾌｧｲﾙの日付を選んでください";

// Lines of the bet file (UTF-8, without line ends), in bet-list order: a group
// header whenever the "other" text changes, one line per bet, a closing rule.
std::vector<std::string> betFileLines(const std::vector<BetRow>& rows);
// One bet line, e.g. " 11R  馬連 03-09           12.3     500".
std::string betFileLine(const BetRow& row);
// The file content as written: CP932 bytes, CR LF after every line.
std::string betFileBytes(const std::vector<BetRow>& rows);

// The name the next bet file of a date gets in a folder: the number of the
// day's existing files (yymmdd??.bet, 12 characters) + 1, or the first unused
// number above it when the numbering has gaps.
std::string nextBetFileName(const std::string& folder, const BetDate& date);

struct SaveBetFileResult {
  enum class Status {
    Saved,          // the file was written and the bet list emptied
    FolderMissing,  // warning; nothing changed
    NoDate,         // error; the date box should get the focus; nothing changed
    EmptyList,      // nothing to save; no message
    WriteFailed,    // warning; the bet list is kept
  };
  Status status = Status::EmptyList;
  std::string fileName;  // the file written (Saved)
  std::string path;
  std::optional<BetMessage> message;
};

// SaveBetFile: folder = the PatBet folder ("/"-terminated or not), dateBoxText =
// the date box text ("BETﾌｧｲﾙ" or yyyy/mm/dd). On success the bet list is
// emptied; the window then sets the status panels to "合計BET" / "合計金額",
// beeps and shows its second tab. An existing bet file is never overwritten.
SaveBetFileResult saveBetFile(BetList& list, const std::string& folder, std::string_view dateBoxText);

}  // namespace sv
