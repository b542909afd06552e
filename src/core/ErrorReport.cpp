/*
 * Maps the classic error numbers to their English descriptions and records errors so that only the
 * last one's number and text survive, while the count covers all of them.
 */
#include "core/ErrorReport.h"

namespace sv {

std::string errorDescription(int number) {
  switch (number) {
    case ErrSubscript: return "Subscript out of range";
    case ErrDivisionByZero: return "Division by zero";
    case ErrTypeMismatch: return "Type mismatch";
    case ErrFileNotFound: return "File not found";
    case ErrPathFileAccess: return "Path/File access error";
    case ErrPathNotFound: return "Path not found";
    default: return "Application-defined or object-defined error";
  }
}

void ErrorReport::add(int number, std::string description) {
  ++count_;
  number_ = number;
  // An empty description falls back to the standard text for the number, and an unknown number
  // gets the generic text.
  description_ = description.empty() ? errorDescription(number) : std::move(description);
}

std::string ErrorReport::message(std::string_view prefix) const {
  return std::string(prefix) + std::to_string(number_) + " " + description_;
}

}  // namespace sv
