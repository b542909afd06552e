/*
 * Computes, without any window, what the main window and the settings dialog show or store: the
 * date box items, the stepped year, meeting keys turned into dates and back, rounded window
 * coordinates, the folder shown per slot and the dialog's message texts. The functions share no
 * state, and only dateBoxItems calls another of them.
 */
#include "core/MainWindowRules.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/Settings.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"

namespace sv {

namespace {
std::string formatDate(const std::chrono::year_month_day& d) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d/%02u/%02u", static_cast<int>(d.year()),
                static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()));
  return buf;
}
}  // namespace

std::vector<std::string> dateBoxItems(CalendarDate today) {
  using namespace std::chrono;
  std::vector<std::string> items{"BETﾌｧｲﾙ"};
  // Counting from a sys_days lets chrono carry across month ends, so 2024/03/01 with offset -3
  // gives 2024/02/27 in this leap year.
  const sys_days base{year{today.year} / month{static_cast<unsigned>(today.month)} /
                      day{static_cast<unsigned>(today.day)}};
  for (int offset = -3; offset <= 4; ++offset)
    items.push_back(formatDate(year_month_day{base + days{offset}}));
  return items;
}

int dateBoxIndexOf(const std::vector<std::string>& items, std::string_view date) {
  // Starting at 1 means item 0, the "BETﾌｧｲﾙ" entry, never matches a date.
  for (std::size_t i = 1; i < items.size(); ++i)
    if (items[i] == date) return static_cast<int>(i);
  return -1;
}

std::string steppedYear(std::string_view yearBoxText, int delta) {
  // The fractional part is dropped before delta is added, so "2024.7" stepped by +1 gives "2025".
  const double year = std::trunc(leadingNumber(toHalfWidth(yearBoxText)));
  return std::to_string(static_cast<long long>(year) + delta);
}

std::string meetingKeyOf(std::string_view racecourse, std::string_view date) {
  std::string key(racecourse);
  for (char c : date)
    if (c != '/') key += c;
  return key;
}

std::string meetingKeyDate(std::string_view meetingKey) {
  const std::string digits = charMid(meetingKey, 2);
  // Anything but exactly eight characters after the racecourse gives empty; "20240301" becomes
  // "2024/03/01".
  if (digits.size() != 8) return {};
  return digits.substr(0, 4) + "/" + digits.substr(4, 2) + "/" + digits.substr(6, 2);
}

int storedWindowCoordinate(double value) {
  // lround rounds halves away from zero (12.5 gives 13); negatives, zero and NaN all fail the test
  // and give 0.
  return value > 0 ? static_cast<int>(std::lround(value)) : 0;
}

std::string settingsDialogFolder(int index, const std::string& stored, const std::string& profileFolder) {
  if (!trim(stored).empty() && folderExists(stored)) return stored;
  std::string folder = profileFolder;
  // The slash keeps "Lzh/" from joining onto the profile folder's last name.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return index == 0 ? folder + "Lzh/" : folder;
}

std::string unstorableFolderWarning(std::string_view path) {
  // Empty only when the whole path converts to CP932 without loss.
  if (utf8ToCp932Strict(path)) return {};
  return std::string(path) + "\r\nこのフォルダ名には設定ファイルに保存できない文字が含まれています。" +
         "別のフォルダを選択してください。";
}

std::string missingFolderQuestion(std::string_view path) {
  return std::string(path) + "フォルダが見つかりません\r\n" + std::string(path) + "フォルダを作成しますか";
}

std::string uncreatableFolderWarning(std::string_view path) {
  return std::string(path) + "\r\nフォルダを作成できません。このフォルダの設定は変更されません。";
}

std::string folderPickerPrompt(std::string_view frameCaption) {
  return std::string(frameCaption) + "のフォルダを選択してください。";
}

std::string pickedFolderText(std::string_view picked) {
  std::string text(picked);
  if (text.empty() || text.back() != '/') text += '/';
  // A bare "/" becomes empty.
  return text == "/" ? std::string() : text;
}

}  // namespace sv
