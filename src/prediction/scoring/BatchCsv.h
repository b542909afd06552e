#pragma once
// The batch window's comma output: every grid row (the header included) as
// 31 fields each followed by a comma, then the window caption. Fields holding
// a comma, a quote or a line break are quoted, so a race name cannot shift
// the columns after it.
#include <optional>
#include <string>
#include <vector>

#include "prediction/scoring/ScoreBatch.h"

namespace sv {

// One field of a comma-separated line: as it is, or in quotes with its quotes doubled.
std::string csvField(const std::string& text);

// The lines of the output (UTF-8, without line ends).
std::vector<std::string> batchCsvLines(const CellGrid& grid, const std::string& caption);

struct CsvWriteResult {
  std::string path;   // the file written (or meant to be written)
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Writes profileFolder + "Txt/" + stem + ".csv" (CP932, CR LF), creating the
// folder; the file appears only once it was written in full (temporary file,
// then a rename), so a failure leaves any older output as it was.
CsvWriteResult writeBatchCsv(const std::string& profileFolder, const std::string& stem,
                             const std::vector<std::string>& lines);

}  // namespace sv
