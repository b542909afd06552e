// The settings file: any bytes as its content are loaded, and the settings
// loaded must survive a save and a load unchanged (for values the Shift-JIS
// file can hold). The file on disk is read once in a while as well.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"
#include "core/Identity.h"
#include "core/Settings.h"
#include "core/text/Cp932.h"

namespace {

std::string fileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += sv::utf8ToCp932(l) + "\r\n";
  return bytes;
}

bool storable(const sv::Settings& s) {
  for (const auto& d : s.Dir)
    if (!sv::utf8ToCp932Strict(d)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  sv::Settings loaded;
  sv::applySettingsLines(sv::IniLines::fromBytes(bytes), loaded);
  if (storable(loaded)) {
    sv::Settings again;
    const auto lines = sv::settingsFileLines(loaded, sv::appTitle(loaded.PatType), sv::kAppVersion);
    sv::applySettingsLines(sv::IniLines::fromBytes(fileBytes(lines)), again);
    // The subscriber number and PIN are never written to the file.
    again.PatNum = loaded.PatNum;
    again.PassWord = loaded.PassWord;
    if (!(again == loaded)) __builtin_trap();
  }
  if (size % 16 == 0) {  // through the file, as the programs read it
    const svfuzz::Profile& p = svfuzz::Profile::instance();
    std::ofstream(p.folder() + "Sorvantatav.ini", std::ios::binary | std::ios::trunc)
        .write(bytes.data(), size);
    sv::Settings fromFile;
    sv::loadSettings(p.folder(), fromFile, nullptr);
    p.setOddsType(0);
  }
  return 0;
}
