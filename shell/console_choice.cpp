#include "shell/console_choice.h"

#include <string_view>

#include "platform/backends/x11/backend_x11.h"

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
    choice.backend = platform::CreateX11Backend(why);
    if (choice.backend)
        choice.kind = ConsoleKind::Window;
    else if (!setting.empty())
        choice.error = "HALVARD_UI=x11 asks for the window, but " + why;
    return choice;
}
