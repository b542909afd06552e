// The PAT file readers (win/place/bracket and quinella/wide odds, results,
// weights, race cards, bet logs, their date directory and the account files)
// through the commands that use them. The input holds PAT files by their own
// names ("Zo-611.jra", "Lg-00.jra", "Uy-a.jra", ...) and may hold the TAV
// files of the meeting as fuzz_tav_records takes them; the race card and the
// scoring then read PAT odds and results, and the profit and loss the logs.
#include <cstdint>
#include <fstream>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const svfuzz::Profile& p = svfuzz::Profile::instance();
  static bool patOdds = (p.setOddsType(1), true);
  (void)patOdds;
  for (const auto& f : svfuzz::splitFiles(data, size)) {
    if (svfuzz::writeMeetingFile(p, f)) continue;
    std::string path;
    if (f.name.rfind("Lg-", 0) == 0 || f.name.rfind("Uy-", 0) == 0)
      path = p.dir(5) + f.name;  // the PAT program folder
    else
      path = p.dir(6) + f.name;  // the folder PAT saves odds and results in
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
  }
  const std::string profile = "--profile=" + p.folder();
  svfuzz::runCommand({"race", profile, svfuzz::kMeetingKey, "1"});
  svfuzz::runCommand({"score", profile, svfuzz::kMeetingKey});
  svfuzz::runCommand({"pnl", profile, "2002/01/05"});
  p.clear();
  return 0;
}
