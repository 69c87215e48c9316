/*
 * Wraps eventually with a step that dispatches one queued message or, with none queued, blocks on
 * the backend for the thread's queue up to 10 ms.
 */
#include "tests/support/pump.h"

#include "platform/core/backend.h"
#include "platform/core/message_queue.h"
#include "platform/core/win_thread.h"

namespace wdornik_test {

bool PumpUntil(CWinThread& thread, const std::function<bool()>& done,
               std::chrono::milliseconds timeout)
{
    return eventually(done, timeout, [&] {
        MSG msg;
        // PM_NOREMOVE only looks, so PumpMessage still takes the message itself.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE))
            thread.PumpMessage();
        else
            platform::CurrentBackend().Wait(platform::ThreadQueue(), 10);
    });
}

}  // namespace wdornik_test
