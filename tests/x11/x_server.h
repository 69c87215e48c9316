// A private X server (Xvfb) for tests that need a display, and xdotool to
// send it real input.
#pragma once

#include <string>

namespace test_x11 {

// Starts Xvfb on a free display number the first time it is called (a 1024 x
// 768 screen at 96 dpi, no window manager), points DISPLAY at it, and stops
// it when the process ends. Returns the display name, such as ":3".
const std::string& StartXServer();

// Runs `xdotool <arguments>` against the test's server; returns its exit status.
int Xdotool(const std::string& arguments);

}  // namespace test_x11
