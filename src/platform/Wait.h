#pragma once
// Timed waits: block for a number of milliseconds, then let the window
// system handle the events that are pending (once), so windows stay responsive.
#include <vector>

namespace sv {

class Waiter {
 public:
  virtual ~Waiter() = default;
  virtual void WaitMs(int milliseconds) = 0;
};

// Sleeps only: for programs without windows.
class SleepWaiter : public Waiter {
 public:
  void WaitMs(int milliseconds) override;
};

// Does not wait; records what was asked. For tests of timed sequences.
class RecordingWaiter : public Waiter {
 public:
  void WaitMs(int milliseconds) override { waits.push_back(milliseconds); }
  int total() const {
    int sum = 0;
    for (int w : waits) sum += w;
    return sum;
  }
  std::vector<int> waits;
};

}  // namespace sv
