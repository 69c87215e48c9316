/*
 * Turns the HALVARD_UI value into a console choice: the window with its opened backend, the stream
 * console, or an error that says why.
 */
#include "shell/console_choice.h"

#include <string_view>

#ifdef _WIN32
#include "platform/backends/win32/backend_win32.h"
#else
#include "platform/backends/x11/backend_x11.h"
#endif

ConsoleChoice ChooseConsole(const char* uiSetting)
{
    // A null value, that is an unset variable, is treated like an empty one.
    std::string_view setting = uiSetting ? uiSetting : "";
    ConsoleChoice choice;
    // Returns the defaults: the Stream kind, no backend and no error.
    if (setting == "stream")
        return choice;
#ifdef _WIN32
    // On Windows the window is the program's console unless the stream
    // console is asked for.
    if (!setting.empty()) {
        choice.error = "HALVARD_UI must be \"stream\" or unset, not \"" + std::string(setting) + "\"";
        return choice;
    }
    std::string why;
    choice.backend = platform::CreateWin32Backend(why);
    if (choice.backend)
        choice.kind = ConsoleKind::Window;
    else
        choice.error = "no window can be made: " + why;
#else
    if (!setting.empty() && setting != "x11") {
        choice.error = "HALVARD_UI must be \"x11\" or \"stream\", not \"" + std::string(setting) +
                       "\"";
        return choice;
    }
    std::string why;
    choice.backend = platform::CreateX11Backend(why);
    // Without a setting, a display that fails to open falls back to the stream console with no
    // error. Only an explicit "x11" turns that failure into an error.
    if (choice.backend)
        choice.kind = ConsoleKind::Window;
    else if (!setting.empty())
        choice.error = "HALVARD_UI=x11 asks for the window, but " + why;
#endif
    return choice;
}
