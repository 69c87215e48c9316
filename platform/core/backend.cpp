#include "platform/core/backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/message_queue.h"

namespace platform {

namespace {
std::unique_ptr<Backend>& Installed()
{
    static std::unique_ptr<Backend> backend;
    return backend;
}
}  // namespace

Backend& CurrentBackend()
{
    std::unique_ptr<Backend>& backend = Installed();
    if (!backend) {
        // The framework picks no window system of its own: the program
        // installs one before it makes a window or waits for a message.
        std::fputs("platform: no backend installed; call platform::SetBackend before using "
                   "windows or the message queue\n",
                   stderr);
        std::abort();
    }
    return *backend;
}

void SetBackend(std::unique_ptr<Backend> backend)
{
    ThreadQueue().Clear();
    Installed() = std::move(backend);
}

}  // namespace platform
