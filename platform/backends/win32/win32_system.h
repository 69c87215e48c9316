// The win32 backend's contact with the system, in plain types. The
// framework's own Windows-shaped types (RECT, MSG, ...) and the system's
// share their names, so no file can include both: backend_win32.cpp speaks
// the framework's, win32_system.cpp the system's, and this header neither.
// Message numbers, virtual keys, show commands and placement flags are the
// system's own values, which the framework's constants repeat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform::win32 {

struct Rect {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// One native message as the framework wants it: for keys the virtual key,
// the modifiers held and the character the key types (its ANSI code page
// byte), for the
// mouse the position in client pixels.
struct Event {
    unsigned message = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    int x = 0, y = 0;
    bool shift = false, control = false, alt = false;
    unsigned charCode = 0;
};

struct Placement {
    unsigned flags = 0;
    unsigned showCmd = 0;
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    Rect normal;
};

struct FontMetrics {
    int height = 0, ascent = 0, descent = 0, internalLeading = 0, externalLeading = 0;
    int aveCharWidth = 0, maxCharWidth = 0;
};

// Receives the window's events, on the thread that pumps the system queue.
class EventTarget {
public:
    virtual void OnEvent(const Event& event) = 0;

protected:
    ~EventTarget() = default;
};

class Window;  // a top-level window with an off-screen copy of its client

// One picture of an icon: rows from the top, pixels 0xAARRGGBB.
struct IconPicture {
    int width = 0, height = 0;
    const std::uint32_t* pixels = nullptr;
};

// Null with `error` set when the window cannot be made. The window starts
// hidden at the outer rectangle `normal`.
Window* CreateTopLevel(std::string_view caption, const Rect& normal, EventTarget& target,
                       const char*& error);
void Destroy(Window* window);
void SetCaption(Window* window, std::string_view caption);
void Show(Window* window, int showCmd);
Placement GetPlacement(Window* window);
void SetPlacement(Window* window, const Placement& placement);
void ClientSize(Window* window, int& width, int& height);
// The window's icon, for the title bar and the task switcher each the
// picture nearest the size the system shows there.
void SetIcon(Window* window, const IconPicture* pictures, std::size_t count);

// Drawing, in client pixels, on the off-screen copy; Present copies it to
// the screen. Colours are 0x00BBGGRR; text is bytes in the ANSI code page.
void DotsPerInch(Window* window, int& x, int& y);
FontMetrics Metrics(Window* window);
void TextExtent(Window* window, std::string_view text, int& width, int& height);
void PaintText(Window* window, int x, int y, std::string_view text, std::uint32_t textColor,
              std::uint32_t backColor);
void Fill(Window* window, const Rect& rect, std::uint32_t color);
// Moves the pixels of rect by dx, dy within rect, whatever the clip.
void Scroll(Window* window, const Rect& rect, int dx, int dy);
void SetClip(Window* window, const Rect& rect);
void ClearClip(Window* window);
void Present(Window* window);

// All monitors together, in screen pixels.
Rect VirtualScreen();

// Dispatches what the system queue holds, waiting first up to `timeoutMs`
// (negative: without limit, 0: not at all) for something to arrive.
void Pump(long timeoutMs);
std::uint64_t NowMs();

}  // namespace platform::win32
