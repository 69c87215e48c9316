// A private X server (Xvfb) for tests that need a display, and xdotool to
// send it real input.
#pragma once

#include <string>
#include <vector>

#include "platform/core/win_types.h"

// Xlib's own types, without its macros (None, Bool) in every test file.
struct _XDisplay;

namespace test_x11 {

// Starts Xvfb on a free display number the first time it is called (a 1024 x
// 768 screen at 96 dpi, no window manager), points DISPLAY at it, and stops
// it when the process ends. Returns the display name, such as ":3".
const std::string& StartXServer();

// Starts a window manager (openbox) on that server the first time it is
// called and returns once it has announced itself; it stops with the process.
void StartWindowManager();

// Runs `xdotool <arguments>` against the test's server; returns its exit
// status, which is not 0 when it failed or did not finish within 30 s.
int Xdotool(const std::string& arguments);

// What a test sees of a window through a connection of its own.
bool Viewable(_XDisplay* display, unsigned long window);
// The windows of that name, wherever in the tree a window manager put them,
// topmost first; a window that goes while they are looked for is left out.
std::vector<unsigned long> WindowsNamed(_XDisplay* display, const std::string& name);
// The topmost of them, or 0 when there is none.
unsigned long WindowNamed(_XDisplay* display, const std::string& name);
// The window's drawable area in screen pixels.
RECT ScreenRect(_XDisplay* display, unsigned long window);
// Asks the window to close, as a window manager's close button does.
void SendCloseRequest(_XDisplay* display, unsigned long window);
// Pings the window as a window manager does and waits for the answer, which
// its program gives only while it takes in events; false after timeoutMs.
// Uses the display's events: anything else that arrives meanwhile is dropped.
bool AnswersPing(_XDisplay* display, unsigned long window, int timeoutMs);

}  // namespace test_x11
