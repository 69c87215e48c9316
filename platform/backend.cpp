/*
 * Holds the process's one backend: a headless one is created on first use when none was set, and
 * SetBackend replaces it.
 */
#include "platform/backend.h"

#include "platform/backend_headless.h"
#include "platform/message_queue.h"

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
    if (!backend) backend = std::make_unique<HeadlessBackend>();
    return *backend;
}

void SetBackend(std::unique_ptr<Backend> backend)
{
    // Queued messages are dropped first, so none from the old backend reach the new one.
    ThreadQueue().Clear();
    Installed() = std::move(backend);
}

}  // namespace platform
