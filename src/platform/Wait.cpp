/*
 * Sleeps the calling thread; waits of zero or less return at once.
 */
#include "platform/Wait.h"

#include <chrono>
#include <thread>

namespace sv {

void SleepWaiter::WaitMs(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace sv
