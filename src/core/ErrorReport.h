#pragma once
// Operations that run every step and report once at the end collect their
// errors here: the classic error number and its description.
#include <string>

namespace sv {

enum ErrorNumber : int {
  ErrSubscript = 9,        // Subscript out of range
  ErrDivisionByZero = 11,  // Division by zero
  ErrTypeMismatch = 13,    // Type mismatch
  ErrFileNotFound = 53,    // File not found
  ErrPathFileAccess = 75,  // Path/File access error
  ErrPathNotFound = 76,    // Path not found
};

std::string errorDescription(int number);

class ErrorReport {
 public:
  // Keeps the last error raised (what the classic error object held at the
  // end of a run) and counts them all.
  void add(int number, std::string description = {});
  bool empty() const { return count_ == 0; }
  int count() const { return count_; }
  int number() const { return number_; }
  const std::string& description() const { return description_; }
  // prefix + number + " " + description, e.g. "出馬表 ERR 53 File not found".
  std::string message(std::string_view prefix) const;
  void clear() { *this = ErrorReport{}; }

 private:
  int count_ = 0;
  int number_ = 0;
  std::string description_;
};

}  // namespace sv
