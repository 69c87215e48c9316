// What the system itself says about the test's window, and input sent to it
// as the user's keyboard and title bar would, in plain types: the
// framework's Windows-shaped types and the system's share their names, so
// the system's side of the tests lives in a file of its own.
#pragma once

#include <cstdint>
#include <vector>

namespace native_window {

// The one top-level window of the win32 backend on this thread, as
// GetWindowPlacement, IsIconic, IsZoomed, IsWindowVisible and the window
// and client rectangles report it.
struct Observed {
    bool found = false;
    bool visible = false, iconic = false, zoomed = false;
    unsigned showCmd = 0, flags = 0;
    int normal[4] = {};  // rcNormalPosition: left, top, right, bottom
    int window[4] = {};  // the outer rectangle on the screen
    int clientWidth = 0, clientHeight = 0;
};
Observed Observe();

// The window's own icon as the system holds it (WM_GETICON), for the title
// bar (small) or the task switcher (big): its pictures' sides and pixels
// (0xAARRGGBB, rows from the top); empty when it has none.
struct Icon {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};
Icon WindowIcon(bool big);

// The window moved and sized to an outer rectangle, as the user's drag
// leaves it.
void MoveTo(int left, int top, int right, int bottom);

// A minimize, maximize or restore from the window's title bar.
enum class TitleBar { minimize, maximize, restore };
void Click(TitleBar button);

// One key pressed and released through the system's input (SendInput),
// with the modifiers given (virtual keys) held around it.
struct Stroke {
    unsigned short key;
    std::vector<unsigned short> held = {};
    // Instead of a key: a character sent as itself (UTF-16), as input
    // methods and on-screen keyboards send it.
    wchar_t character = 0;
};
inline Stroke Character(wchar_t character) { return {0, {}, character}; }
// Makes the window the foreground window and types the strokes; false when
// the system took less than all of them.
bool Type(const std::vector<Stroke>& strokes);

// The system's ANSI code page (GetACP).
unsigned AnsiCodePage();

}  // namespace native_window
