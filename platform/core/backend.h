// The seam between the framework and the native window system.
//
// The framework (windows, message queue, device contexts, scroll bar, menu
// bar, dialogs) is ordinary C++ that never includes a window system's
// headers. It reaches the screen and the user only through the three small
// interfaces below, which a backend implements: headless (in memory, for
// tests), x11 or win32. Only backend source files include native headers.
//
// Contract
//
// * Units. Everything here is in device pixels. A native window's drawable
//   area (its "client": menu bar and frame client together, without the
//   decorations the window system draws around it) has its origin at the top
//   left, y growing downward. Colours are COLORREF (0x00BBGGRR). Text is a
//   run of bytes read as the host writes text (host_text.h): UTF-8 when it
//   is valid UTF-8, else ISO 8859-1, one character per byte; on Windows the
//   ANSI code page, one character per byte.
//
// * Surface: what a native window draws on. Drawing need not reach the
//   screen until Present(), which the framework calls when a device context
//   is released; a backend may draw off screen and copy on Present so that a
//   repaint never flickers. Every drawing call is restricted to the current
//   clip rectangle (SetClip); ClearClip lifts it. There is one font, the
//   backend's default, and Metrics/TextExtent describe it. Drawing must
//   survive until the next exposure: the framework repaints only when told
//   (WM_PAINT) or when it changes something itself.
//     DrawString draws the whole string in one row with its cell's top-left
//     corner at (x, y), on an opaque background of the cell's height
//     (tmHeight) and the string's extent, nothing interpreted (a tab or a
//     newline is one character like any other).
//     FillRectangle covers [left, right) x [top, bottom).
//     DrawLine draws a solid straight line from `from` towards `to`, the end
//     point itself excluded, `width` pixels thick (0 means 1) and centred on
//     the path: a horizontal line from (x0, y) to (x1, y) covers the rows
//     y - width / 2 up to y - width / 2 + width - 1, likewise for vertical
//     lines. The framework draws only horizontal and vertical lines.
//     ScrollArea moves the pixels of `rect` by (dx, dy), clipped to `rect`
//     alone (the clip rectangle plays no part): what lands outside it is
//     dropped, and the part it uncovers keeps whatever it held, for the
//     framework to draw. Overlapping source and destination are copied as
//     if through a copy of the source. It is drawing like any other: it
//     reaches the screen on Present.
//
// * NativeWindow: one top-level window of the window system. Created hidden
//   by Backend::CreateNativeWindow with its caption and its normal rectangle (the
//   window's outer rectangle in screen pixels, as placement reports it).
//     Show takes the Windows show commands (SW_HIDE, SW_SHOWNORMAL,
//     SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED, SW_SHOWNOACTIVATE, SW_SHOW,
//     SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_SHOWNA, SW_RESTORE) with their
//     Windows meaning: SW_RESTORE and SW_SHOWNORMAL return a minimized
//     window to maximized when it was minimized from there
//     (WPF_RESTORETOMAXIMIZED), SW_SHOWNORMAL returns to the normal
//     rectangle otherwise; SW_SHOW and SW_SHOWNA keep the current state.
//     GetPlacement reports the state the window is in, or would be shown in
//     while hidden: showCmd is SW_SHOWNORMAL, SW_SHOWMINIMIZED or
//     SW_SHOWMAXIMIZED; flags holds WPF_RESTORETOMAXIMIZED while minimized
//     from the maximized state; rcNormalPosition is the normal rectangle,
//     kept unchanged while the window is maximized or minimized. length is
//     sizeof(WINDOWPLACEMENT).
//     SetPlacement takes rcNormalPosition as the new normal rectangle and the
//     restore-to-maximized flag from flags, then applies showCmd as Show
//     would (SW_SHOWMINNOACTIVE shows it minimized; SW_HIDE keeps it
//     hidden with the new state to come).
//     ClientSize is the drawable area now: (0, 0) while minimized.
//   The platform may call any of these while the window is hidden.
//
// * Events. A backend translates native events into MSGs and hands them to
//   the MessageSink that the framework passes in; it never dispatches and
//   never calls into windows. hwnd is the owner handle the window was
//   created for; time is Now(); pt is the pointer in drawable-area pixels.
//   What a backend posts:
//     WM_KEYDOWN / WM_SYSKEYDOWN: wParam the Windows virtual key (letters and
//       digits as upper-case ASCII); lParam repeat count 1 in the low word,
//       bit 29 set while Alt is held; keyState the modifiers held (MK_SHIFT,
//       MK_CONTROL, MK_ALT); charCode the character the key produces with
//       those modifiers, in the host's character code (host_text.h: a
//       Unicode code point; on Windows the ANSI code page's byte, and 0 for
//       a character that code page lacks) (Ctrl+letter gives the control
//       code, Enter 13, Ctrl+Enter 10, Backspace 8, Escape 27, Tab 9; 0 for keys without one
//       such as arrows, F-keys, Page Up). WM_SYSKEYDOWN is used while Alt is
//       held and for F10, as on Windows. Never WM_CHAR: the framework
//       translates key-downs itself after applying accelerators, so a key
//       turned into a command produces no character.
//     WM_KEYUP / WM_SYSKEYUP: as above, charCode 0; at least for VK_MENU
//       (a lone Alt press and release opens the menu bar).
//     WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_LBUTTONUP: lParam MAKELPARAM(x, y) in
//       drawable-area pixels (outside the area, even negative, while the
//       button is held); wParam the MK_ button and key bits.
//     WM_SIZE: whenever the drawable size or the state changes, whether the
//       user, the window system or a Show/SetPlacement call caused it:
//       wParam SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED, lParam
//       MAKELPARAM(width, height) of ClientSize.
//     WM_PAINT: part of the window was exposed and must be drawn again; the
//       framework repaints the whole window. lParam, wParam 0.
//     WM_CLOSE: the user asked the window system to close the window.
//   Poll translates what is already available and returns at once. Wait
//   blocks until at least one message was posted or `timeoutMs` passed on
//   the Now() clock (a negative timeout waits without limit); it may return
//   early. The framework owns timers: it asks Now() and waits with the
//   time left to the next one, then posts WM_TIMER itself.
//
// * Backend selection. The framework talks to one backend at a time: the
//   one installed with SetBackend; there is no default. Which one (display
//   available, HALVARD_UI) is the program's business; it installs its
//   choice before creating any window. Installing a backend
//   drops every pending message and timer of the one before (tests install
//   a fresh headless backend for each case).
//
// Method names avoid the Windows API's macro names (TextOut, CreateWindow)
// so that a win32 backend can include the system headers beside this one.
// Changes to this interface are additive only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/resource_types.h"
#include "platform/core/win_types.h"

namespace platform {

class Surface {
public:
    virtual ~Surface() = default;
    virtual SIZE DotsPerInch() = 0;
    virtual TEXTMETRIC Metrics() = 0;
    virtual SIZE TextExtent(std::string_view text) = 0;
    virtual void DrawString(int x, int y, std::string_view text, COLORREF textColor,
                            COLORREF backColor) = 0;
    virtual void FillRectangle(const RECT& rect, COLORREF color) = 0;
    virtual void DrawLine(POINT from, POINT to, int width, COLORREF color) = 0;
    virtual void ScrollArea(const RECT& rect, int dx, int dy) = 0;
    virtual void SetClip(const RECT& rect) = 0;
    virtual void ClearClip() = 0;
    virtual void Present() = 0;
};

class NativeWindow {
public:
    virtual ~NativeWindow() = default;  // destroys the native window
    virtual Surface& GetSurface() = 0;
    virtual void SetCaption(std::string_view caption) = 0;
    virtual void Show(int showCmd) = 0;
    virtual WINDOWPLACEMENT GetPlacement() = 0;
    virtual void SetPlacement(const WINDOWPLACEMENT& placement) = 0;
    virtual SIZE ClientSize() = 0;
    // The icon that the desktop shows for the window; a backend without
    // icons ignores it.
    virtual void SetIcon(std::span<const IconImage> images) { (void)images; }
};

class MessageSink {
public:
    virtual void Post(const MSG& msg) = 0;

protected:
    ~MessageSink() = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual std::unique_ptr<NativeWindow> CreateNativeWindow(HWND owner, std::string_view caption,
                                                             const RECT& normalRect) = 0;
    virtual void Poll(MessageSink& sink) = 0;
    virtual void Wait(MessageSink& sink, long timeoutMs) = 0;
    // Milliseconds on a monotonic clock.
    virtual std::uint64_t Now() = 0;
    // The screen in pixels (all monitors together), where windows can be
    // seen; empty when the backend cannot tell.
    virtual RECT ScreenRect() { return {}; }
};

// The backend in use. There is no default: using the framework before a
// backend is installed ends the process with a message saying so.
Backend& CurrentBackend();
// Installs the backend, before any window exists.
void SetBackend(std::unique_ptr<Backend> backend);

}  // namespace platform
