#include "shell/console_choice.h"

#include <string_view>

namespace platform {

ConsoleChoice ChooseConsole(const char* uiSetting)
{
    std::string_view setting = uiSetting ? uiSetting : "";
    ConsoleChoice choice;
    if (setting == "stream")
        return choice;
    if (!setting.empty() && setting != "x11") {
        choice.error = "HALVARD_UI must be \"x11\" or \"stream\", not \"" + std::string(setting) +
                       "\"";
        return choice;
    }
    std::string why;
#ifdef _WIN32
    // The Windows build has no window backend yet: the stream console serves.
    why = "this build has no window yet";
#else
    choice.backend = CreateX11Backend(why);
#endif
    if (choice.backend)
        choice.kind = ConsoleKind::Window;
    else if (!setting.empty())
        choice.error = "HALVARD_UI=x11 asks for the window, but " + why;
    return choice;
}

}  // namespace platform
