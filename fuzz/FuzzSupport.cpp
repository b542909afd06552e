#include "FuzzSupport.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>

#include "cli/Command.h"
#include "core/Identity.h"
#include "core/Settings.h"

namespace svfuzz {
namespace fs = std::filesystem;

namespace {

bool safeName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
  for (unsigned char c : name) {
    const bool ok = c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                    c == '.' || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::vector<NamedFile> splitFiles(const std::uint8_t* data, std::size_t size) {
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  std::vector<NamedFile> files;
  std::size_t at = all.find(kFileMark.substr(1)) == 0 ? 0 : all.find(kFileMark);
  while (at != std::string_view::npos) {
    const std::size_t nameStart = at + (all[at] == '\n' ? kFileMark.size() : kFileMark.size() - 1);
    const std::size_t nameEnd = all.find('\n', nameStart);
    if (nameEnd == std::string_view::npos) break;
    const std::size_t next = all.find(kFileMark, nameEnd);
    const std::string name(all.substr(nameStart, nameEnd - nameStart));
    const std::size_t end = next == std::string_view::npos ? all.size() : next;
    if (safeName(name)) files.push_back({name, all.substr(nameEnd + 1, end - nameEnd - 1)});
    at = next;
  }
  return files;
}

Profile& Profile::instance() {
  static Profile profile;
  return profile;
}

Profile::Profile() {
  std::string tmpl = (fs::temp_directory_path() / "sorvanta-fuzz-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) std::abort();
  folder_ = tmpl + "/";
  for (int i = 0; i < 10; ++i) fs::create_directories(dir(i));
  setOddsType(0);
  static std::string removeAtExit = tmpl;
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(removeAtExit, ec);
  });
  // The commands' listings are of no interest here.
  std::cout.setstate(std::ios::badbit);
  std::cerr.setstate(std::ios::badbit);
}

std::string Profile::dir(int i) const {
  return folder_ + "d" + std::to_string(i) + "/";
}

void Profile::clear() const {
  for (int i = 0; i < 10; ++i) {
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir(i), ec)) fs::remove_all(e.path(), ec);
  }
}

void Profile::setOddsType(int oddsType) const {
  sv::Settings s;
  for (int i = 0; i < 10; ++i) s.Dir[static_cast<std::size_t>(i)] = dir(i);
  s.OddsType = oddsType;
  s.Money = "100";
  if (!sv::saveSettings(folder_, s, sv::appTitle(0), sv::kAppVersion, nullptr).empty()) std::abort();
}

bool writeMeetingFile(const Profile& profile, const NamedFile& file) {
  static const std::map<std::string, int> kFolders = {{"M.de1", 1}, {"M.de2", 1}, {"M.uma", 1},
                                                      {"M.ods", 3}, {"M.se1", 2}, {"M.se2", 2}};
  auto folder = kFolders.find(file.name);
  if (folder == kFolders.end()) return false;
  std::ofstream(profile.dir(folder->second) + kMeetingKey + file.name.substr(1),
                std::ios::binary | std::ios::trunc)
      .write(file.bytes.data(), static_cast<std::streamsize>(file.bytes.size()));
  return true;
}

int runCommand(const std::vector<std::string>& args) {
  for (const auto& c : sv::cli::registry())
    if (c.name == args.front())
      return c.run(sv::cli::Args(std::vector<std::string>(args.begin() + 1, args.end())));
  std::abort();  // a harness names a command that does not exist
}

}  // namespace svfuzz
