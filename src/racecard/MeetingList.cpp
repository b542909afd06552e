#include "racecard/MeetingList.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/SortWork.h"
#include "core/text/Utf8.h"

namespace sv {
namespace fs = std::filesystem;

namespace {

bool hasDe1Extension(const std::string& name) {
  if (name.size() < 4) return false;
  std::string ext = name.substr(name.size() - 4);
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".de1";
}

}  // namespace

MeetingListResult ListMeetings(const std::string& raceCardFolder, const std::string& year) {
  MeetingListResult out;
  std::error_code ec;
  const fs::path folder(raceCardFolder.empty() ? std::string(".") : raceCardFolder);
  if (raceCardFolder.empty() || !fs::is_directory(folder, ec)) return out;

  std::vector<std::string> names;
  fs::directory_iterator it(folder, ec), end;
  if (ec) {
    out.errors.add(ErrPathFileAccess);
    return out;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      out.errors.add(ErrPathFileAccess);
      break;
    }
    std::error_code e2;
    if (!it->is_regular_file(e2)) continue;
    const std::string name = it->path().filename().string();
    if (hasDe1Extension(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());

  SortWork work;
  int rows = 0;
  for (const auto& f : names) {
    const std::string s = charMid(f, 2);
    if (charLeft(s, 4) != year) continue;
    ++rows;
    work.set(1, rows, SortCell(s));
    work.set(2, rows, SortCell(f));
  }
  work.sortDesc(rows, 1, 2);
  const int shown = std::min<int>(rows, static_cast<int>(kMaxMeetingRows));
  for (int r = 1; r <= shown; ++r) {
    const std::string f = work.text(2, r);
    out.rows.push_back(
        {charLeft(f, 2), charMid(f, 2, 4) + "/" + charMid(f, 6, 2) + "/" + charMid(f, 8, 2), f.substr(0, f.size() - 4)});
  }
  return out;
}

}  // namespace sv
