// What the X11 backend shows beyond the Backend interface, for the tests that
// drive its windows from outside the program with X events of their own.
#pragma once

#include "platform/core/backend.h"

namespace platform {

// The X11 backend; null with `error` set when the display cannot be opened.
std::unique_ptr<Backend> CreateX11Backend(std::string& error);

// The X window behind a native window of the X11 backend; 0 for any other.
unsigned long X11WindowId(NativeWindow& window);

}  // namespace platform
