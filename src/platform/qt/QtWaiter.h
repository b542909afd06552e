#pragma once
#include "platform/Wait.h"

namespace sv {

// Sleeps, then lets Qt process the pending events once.
class QtWaiter : public Waiter {
 public:
  void WaitMs(int milliseconds) override;
};

}  // namespace sv
