// The X11 backend as a module that the program loads only when it opens a
// window, so that a run on the stream console never loads Xlib, Xft and the
// font libraries. The module exports this one function; the loader links in
// place of the backend itself and looks the module up beside the program
// (the build tree) or in the program's library folder (installed).
#pragma once

#include <cstddef>

#include "platform/backends/x11/backend_x11.h"

// Opens the display as CreateX11Backend does: the backend, or null with the
// reason written to `error` (at most `size` bytes, terminator included).
extern "C" platform::Backend* wdornik_create_x11_backend(char* error, std::size_t size);

namespace platform {

inline constexpr char kX11ModuleName[] = "wdornik-x11.so";
inline constexpr char kX11ModuleEntry[] = "wdornik_create_x11_backend";

}  // namespace platform
