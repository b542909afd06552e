#pragma once
// Shared by the result-side windows' row builders: one step of a fill keeps
// an error in the report and lets the fill go on, and the record files are
// looked for as plain files only.
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "core/ErrorReport.h"
#include "results/records/RecordText.h"

namespace sv {

inline void runFillStep(ErrorReport& errors, const std::function<void()>& run) {
  try {
    run();
  } catch (const RecordError& e) {
    errors.add(e.number(), e.what());
  } catch (const std::exception& e) {
    errors.add(ErrTypeMismatch, e.what());
  }
}

inline bool isRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(std::filesystem::path(path), ec);
}

}  // namespace sv
