/*
 * Turns the bet list into the text of a bet file and saves it under a per-day sequence name that
 * no existing file holds. betFileLines groups rows under a header whenever the other column
 * changes, and betFileBytes encodes each line as CP932 followed by CR LF. nextBetFileName counts
 * the day's files to pick a number. saveBetFile checks the folder, the date and the list in that
 * order, writes through AtomicFile, commits without replacing, and empties the list only once the
 * file is in place.
 */
#include "betting/BetFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "betting/BetText.h"
#include "core/FileIo.h"
#include "core/Settings.h"
#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

namespace fs = std::filesystem;

namespace {

const std::string kRule = " " + std::string(38, '=');

std::string twoDigitNumber(std::string_view text) {
  char buf[32];
  // Reads the leading integer of the trimmed, width-converted text and pads it to two digits, so
  // "3" becomes "03".
  std::snprintf(buf, sizeof buf, "%02lld", leadingInteger(toHalfWidth(trim(text))));
  return buf;
}

bool isSingleHorseBet(const BetRow& row) {
  // A bet of this kind shows only its axis number; any other bet shows "axis-partner".
  return row.betType == "単勝" || row.betType == "複勝" || trim(row.partner).empty();
}

bool iequalsAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    // Only ASCII letters are folded, so ".BET" and ".Bet" both match ".bet".
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// A day's bet file: d + two characters + ".bet", 12 characters in all.
bool isBetFileOfDay(std::string_view name, std::string_view d) {
  // The two characters after yymmdd are not checked, so any 12-character name of that day ending
  // in .bet is counted.
  return name.size() == 12 && name.substr(0, 6) == d && iequalsAscii(name.substr(8), ".bet");
}

std::string sequenceName(const BetDate& date, int number) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", number);
  return date.yymmdd() + buf + ".bet";
}

}  // namespace

std::string betFileLine(const BetRow& row) {
  std::string numbers = isSingleHorseBet(row) ? RightAlign(row.axis, 0, 5)
                                              : twoDigitNumber(row.axis) + "-" + twoDigitNumber(row.partner);
  return " " + RightAlign(row.race, 0, 2) + "R" + "  " + row.betType + " " + numbers + " " +
         RightAlign(row.odds, 0, 14) + "  " + RightAlign(row.amount, 0, 6);
}

std::vector<std::string> betFileLines(const std::vector<BetRow>& rows) {
  std::vector<std::string> lines;
  std::string previousOther;
  for (const BetRow& row : rows) {
    // previousOther starts empty, so leading rows with no other text get no header, and the first
    // non-empty text opens the first group.
    if (row.other != previousOther) {
      lines.emplace_back();
      lines.push_back(kRule);
      lines.push_back("    " + row.other);
      lines.push_back(kRule);
      previousOther = row.other;
    }
    lines.push_back(betFileLine(row));
  }
  // The closing rule is written even for an empty list, which then yields this one line.
  lines.push_back(kRule);
  return lines;
}

std::string betFileBytes(const std::vector<BetRow>& rows) {
  std::string bytes;
  for (const std::string& line : betFileLines(rows)) {
    bytes += utf8ToCp932(line);
    bytes += "\r\n";
  }
  return bytes;
}

std::string nextBetFileName(const std::string& folder, const BetDate& date) {
  const std::string d = date.yymmdd();
  int count = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (isBetFileOfDay(it->path().filename().string(), d)) ++count;
  }
  // With 01 and 03 present the count is 2, so 03 is tried and found taken, and 04 is returned.
  int number = count + 1;
  while (findFileNoCase(folder, sequenceName(date, number))) ++number;
  return sequenceName(date, number);
}

SaveBetFileResult saveBetFile(BetList& list, const std::string& folder, std::string_view dateBoxText) {
  SaveBetFileResult result;
  if (trim(folder).empty() || !folderExists(folder)) {
    result.status = SaveBetFileResult::Status::FolderMissing;
    result.message = BetMessage{BetMessage::Icon::Warning, folder + "\r\n" + " フォルダが見つかりません"};
    return result;
  }
  std::optional<BetDate> date;
  // The caption means no day was chosen, so it is never parsed and leads straight to NoDate.
  if (trim(dateBoxText) != kBetFileDateCaption) date = parseBetDate(dateBoxText);
  if (!date) {
    result.status = SaveBetFileResult::Status::NoDate;
    // Name what is missing: the date box still shows its caption, not a day.
    result.message = BetMessage{BetMessage::Icon::Error, kBetFileNoDateMessage};
    return result;
  }
  if (list.empty()) {
    result.status = SaveBetFileResult::Status::EmptyList;
    return result;
  }

  // Written and flushed under a temporary name, then linked to the next free
  // name of the day: a bet file never replaces another.
  AtomicFile file(folder, "bet");
  std::string error;
  if (file.write(betFileBytes(list.rows())) && file.finish()) {
    // This message stays only if all 100 attempts hit EEXIST.
    error = "no free file number";
    for (int attempt = 0; attempt < 100; ++attempt) {
      std::string name = nextBetFileName(folder, *date);
      fs::path target = fs::path(folder) / name;
      int rc = file.commitWithoutReplacing(target);
      // Another file took the name between counting and linking, so the name is worked out again.
      if (rc == EEXIST) continue;  // taken meanwhile: count again
      if (rc != 0) {
        // rc is read as an errno value, and its text becomes part of the warning.
        error = std::strerror(rc);
        break;
      }
      result.fileName = name;
      result.path = target.string();
      error.clear();
      break;
    }
  } else {
    error = file.error();
  }

  if (!error.empty()) {
    result.status = SaveBetFileResult::Status::WriteFailed;
    result.message = BetMessage{BetMessage::Icon::Warning, "BETﾌｧｲﾙを保存できませんでした。" +
                                                               std::string("\r\n") + folder + "\r\n" + error};
    return result;
  }
  // Cleared only after the commit, so a failed write keeps every bet.
  list.clear();
  result.status = SaveBetFileResult::Status::Saved;
  return result;
}

}  // namespace sv
