// The one entry point of the X11 backend's module.
#include "platform/backends/x11/x11_module.h"

#include <cstdio>
#include <memory>
#include <string>

extern "C" __attribute__((visibility("default"))) platform::Backend* wdornik_create_x11_backend(
    char* error, std::size_t size)
{
    std::string why;
    std::unique_ptr<platform::Backend> backend = platform::CreateX11Backend(why);
    if (!backend && size > 0)
        std::snprintf(error, size, "%s", why.c_str());
    return backend.release();
}
