// The win32 backend: the real Windows API, for the Windows build.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"

namespace platform {

// Null with `error` set when no window can be made.
std::unique_ptr<Backend> CreateWin32Backend(std::string& error);

}  // namespace platform
