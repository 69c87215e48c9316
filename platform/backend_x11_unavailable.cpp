// Windows builds have no X11 backend: the window is asked for and refused,
// so the stream console serves.
#include "platform/backend.h"

namespace platform {

std::unique_ptr<Backend> CreateX11Backend(std::string& error)
{
    error = "this build has no window yet";
    return nullptr;
}

}  // namespace platform
