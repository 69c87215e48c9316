// Which console the program runs in: the window, or the stream console on
// standard input and output where no window can be opened.
#pragma once

#include <memory>
#include <string>

#include "platform/core/backend.h"

enum class ConsoleKind { Window, Stream };

struct ConsoleChoice {
    ConsoleKind kind = ConsoleKind::Stream;
    std::unique_ptr<platform::Backend> backend;  // the open display, for the window
    std::string error;  // set when the setting cannot be honoured
};

// `uiSetting` is the value of HALVARD_UI (null when unset). On Windows the
// window serves unless it is "stream"; elsewhere "x11" demands the
// window, "stream" the stream console; unset or empty takes the window when
// the display can be opened and the stream console otherwise. Any other
// value, and "x11" without a display, give an error that says why.
ConsoleChoice ChooseConsole(const char* uiSetting);
