/*
 * Checks how ChooseConsole picks the window or stream console from a setting and the DISPLAY
 * variable, and the error text it reports. Each case sets DISPLAY for its own span through
 * ScopedDisplay, then compares the kind, whether a backend exists and the error.
 */
#include "shell/console_choice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "tests/support/x_server.h"

namespace {

// Sets DISPLAY for its lifetime and, on destruction, puts back the earlier value, or removes the
// variable when none was set.
class ScopedDisplay {
public:
    explicit ScopedDisplay(const char* value)
    {
        // Copied into old_ before setenv, because the pointer getenv returns may not survive the
        // change.
        if (const char* old = std::getenv("DISPLAY"))
            old_ = old;
        // A null value unsets DISPLAY, so a case can run with no display at all.
        value ? ::setenv("DISPLAY", value, 1) : ::unsetenv("DISPLAY");
    }
    ~ScopedDisplay() { old_ ? ::setenv("DISPLAY", old_->c_str(), 1) : ::unsetenv("DISPLAY"); }

private:
    // Empty when DISPLAY was unset at construction.
    std::optional<std::string> old_;
};

TEST(console_choice, setting_and_display_decide)
{
    // Started once for all cases; good names the running server's display.
    const std::string good = test_x11::StartXServer();
    struct Case {
        const char* setting;
        const char* display;
        ConsoleKind kind;
        const char* error;  // empty when none
    };
    const Case cases[] = {
        {nullptr, good.c_str(), ConsoleKind::Window, ""},
        {"", good.c_str(), ConsoleKind::Window, ""},
        {nullptr, ":97", ConsoleKind::Stream, ""},
        {nullptr, nullptr, ConsoleKind::Stream, ""},
        {"stream", good.c_str(), ConsoleKind::Stream, ""},
        {"x11", good.c_str(), ConsoleKind::Window, ""},
        {"x11", ":97",  ConsoleKind::Stream,
         "HALVARD_UI=x11 asks for the window, but cannot open display \":97\""},
        {"x11", nullptr, ConsoleKind::Stream,
         "HALVARD_UI=x11 asks for the window, but DISPLAY is not set"},
        {"gtk", good.c_str(), ConsoleKind::Stream,
         "HALVARD_UI must be \"x11\" or \"stream\", not \"gtk\""},
    };
    for (const Case& c : cases) {
        ScopedDisplay display(c.display);
        ConsoleChoice choice = ChooseConsole(c.setting);
        // Names the case in failure messages, e.g. "(unset) on (no DISPLAY)".
        std::string label = std::string(c.setting ? c.setting : "(unset)") + " on " +
                            (c.display ? c.display : "(no DISPLAY)");
        EXPECT_EQ(choice.kind, c.kind) << label;
        // A backend must exist exactly when the window console is chosen.
        EXPECT_EQ(choice.backend != nullptr, c.kind == ConsoleKind::Window) << label;
        EXPECT_EQ(choice.error, c.error) << label;
    }
}

}  // namespace
