// The message loop of a test on a real window system: messages dispatched
// one at a time, as the console's read does, while the test waits for what
// they bring about.
#pragma once

#include <chrono>
#include <functional>

#include "tests/support/eventually.h"

class CWinThread;

namespace wdornik_test {

// Dispatches the thread's messages, waiting on the installed backend while
// none is queued, until `done` holds; false once `timeout` has passed.
bool PumpUntil(CWinThread& thread, const std::function<bool()>& done,
               std::chrono::milliseconds timeout = kPatience);

}  // namespace wdornik_test
