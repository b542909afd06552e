// The TAV record readers (race card header and entries, horses, odds, result
// header and entries) through the commands that show them: the files of one
// meeting come from the input (see FuzzSupport.h, names "M.de1", "M.de2",
// "M.uma", "M.ods", "M.se1", "M.se2"), then the meeting list, race list,
// race cards, results and the batch prediction are made from them.
#include <cstdint>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const svfuzz::Profile& p = svfuzz::Profile::instance();
  for (const auto& f : svfuzz::splitFiles(data, size)) svfuzz::writeMeetingFile(p, f);
  const std::string profile = "--profile=" + p.folder();
  svfuzz::runCommand({"meetings", profile, "2002"});
  svfuzz::runCommand({"races", profile, svfuzz::kMeetingKey});
  for (const char* race : {"1", "2", "12"}) {
    svfuzz::runCommand({"race", profile, svfuzz::kMeetingKey, race});
    svfuzz::runCommand({"result", profile, svfuzz::kMeetingKey, race});
  }
  svfuzz::runCommand({"predict", profile, svfuzz::kMeetingKey});
  svfuzz::runCommand({"predict", profile, svfuzz::kMeetingKey, "--kind", "ana"});
  p.clear();
  return 0;
}
