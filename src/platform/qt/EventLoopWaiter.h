#pragma once
#include "platform/Wait.h"

namespace sv {

// Waits in a local event loop: the windows keep repainting and answering the
// user for the whole wait (long PAT waits included).
class EventLoopWaiter : public Waiter {
 public:
  void WaitMs(int milliseconds) override;
};

}  // namespace sv
