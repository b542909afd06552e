#pragma once
// Where the demo writers put their files: one output folder, files written
// atomically, LHA archives with a fixed time stamp so that the same seed
// gives the same bytes.
#include <string>
#include <vector>

#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/TavSampleLines.h"

namespace sv::demo {

class SampleOutput {
 public:
  explicit SampleOutput(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  // Writes a file at a path relative to the output folder (subfolders are
  // created). Returns false and records an error when it cannot.
  bool writeFile(const std::string& relativePath, const std::string& bytes);
  // Writes an LHA archive of the given files, stamped with the date at noon.
  bool writeArchive(const std::string& relativePath, const std::vector<DataFile>& files,
                    const DemoDate& stamp);

  const std::vector<std::string>& written() const { return written_; }  // relative paths, in order
  const std::vector<std::string>& errors() const { return errors_; }

 private:
  std::string folder_;
  std::vector<std::string> written_;
  std::vector<std::string> errors_;
};

// "yymmdd" of a date (the date part of TAV archive names).
std::string yymmdd(const DemoDate& date);

// The race card archive of a day: "h" + yymmdd + ".lzh" holding tav_den1.kd2,
// tav_den2.kd2, tav_uma.kd2 and tav_ods.kd2.
void writeRaceCardArchive(const DemoWorld& world, const DemoRaceDay& day, SampleOutput& out);

}  // namespace sv::demo
