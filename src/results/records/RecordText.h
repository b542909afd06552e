#pragma once
// Text shapes of the result and horse records that the race card records do
// not share: payouts, amounts rounded to whole yen and the strict 16-bit
// conversion some summaries use. The common shapes are in tavdata/records.
#include <stdexcept>
#include <string>
#include <string_view>

namespace sv {

// Raised where a record member meets a field it cannot convert (the classic
// error number and its description); the window that asked reports it.
class RecordError : public std::runtime_error {
 public:
  RecordError(int number, const std::string& description);
  int number() const { return number_; }

 private:
  int number_;
};

// A whole amount "#,##0", rounded half away from zero.
std::string thousandsRounded(double value);

// A payout slot: trimmed, empty when blank or zero, else "#,##0" (000380 -> 380).
// A slot that holds no digits at all is returned trimmed as stored.
std::string payoutText(std::string_view stored);

// The classic 16-bit conversion: a blank or non-numeric text raises a type
// mismatch, a value outside -32768..32767 an overflow.
int toInt16(std::string_view text);

}  // namespace sv
