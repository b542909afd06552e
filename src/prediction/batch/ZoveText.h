#pragma once
// The prediction text report ("ZOVE" form) of a batch: three header lines and
// one line per predicted race with its axis horse and up to six pairs.
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "prediction/batch/BatchRec.h"

namespace sv {

struct AppState;

// The lines of the report (without line ends) and the number of pairs they
// hold, which is also stored in rec.Written.
std::vector<std::string> zoveTextLines(BatchRec& rec, const std::string& appVersion);

struct ZoveTextResult {
  std::string path;  // the file written; empty when nothing was written
  std::vector<std::string> lines;
  ErrorReport errors;  // shown as "ZOVE ERR " + number + " " + description
};

// Runs the batch of the meeting `stem` and writes its report to
// "<folder><stem>.txt" (CP932, CR LF, replacing an older file atomically)
// where the folder is Setting.Dir[DirSlot::Zove], or the profile folder when that is
// empty. Nothing is written when no race or no pair was predicted. The
// caller opens the returned path in a text editor.
ZoveTextResult WriteZoveText(const AppState& state, const std::string& profileFolder, const std::string& stem,
                             BatchKind kind, BatchRec& rec);

}  // namespace sv
