// The X11 backend's one entry point beyond the Backend interface.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"

namespace platform {

// The X11 backend; null with `error` set when the display cannot be opened.
std::unique_ptr<Backend> CreateX11Backend(std::string& error);

}  // namespace platform
