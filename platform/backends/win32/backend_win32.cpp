// The win32 backend: native windows whose messages become the framework's
// MSGs, drawn with GDI into an off-screen copy that Present puts on the
// screen. Show states, the normal rectangle and restore-to-maximized are the
// system's own, through its window placement.
#include "platform/backends/win32/backend_win32.h"

#include <deque>
#include <string>
#include <vector>

#include "platform/backends/win32/win32_system.h"
#include "platform/core/win_constants.h"

namespace platform {

namespace {

// Messages wait here from the window procedure, which the system may call
// at any time (inside ShowWindow, say), until the framework polls.
using PendingMessages = std::deque<MSG>;

// A native window that is also its own drawing surface: every call passes `window_` to the win32
// layer, and the window procedure's events come back through OnEvent as framework messages queued
// in the backend's shared deque.
class Win32Window final : public NativeWindow, public Surface, private win32::EventTarget {
public:
    // `pending` is held by reference, so the backend that owns the deque must outlive every window
    // it made.
    Win32Window(HWND owner, PendingMessages& pending) : owner_(owner), pending_(pending) {}
    // When Create failed, `window_` is still null and deleting it does nothing.
    ~Win32Window() override { win32::Destroy(window_); }

    // Must succeed before any other method is called, since each one hands `window_` to the win32
    // layer; on failure `error` gets the layer's reason.
    bool Create(std::string_view caption, const RECT& normalRect, std::string& error)
    {
        const char* why = nullptr;
        window_ = win32::CreateTopLevel(
            caption, {normalRect.left, normalRect.top, normalRect.right, normalRect.bottom}, *this,
            why);
        if (!window_)
            error = why;
        return window_ != nullptr;
    }

    // NativeWindow
    Surface& GetSurface() override { return *this; }
    void SetCaption(std::string_view caption) override { win32::SetCaption(window_, caption); }
    void Show(int showCmd) override { win32::Show(window_, showCmd); }

    void SetIcon(std::span<const IconImage> images) override
    {
        std::vector<win32::IconPicture> pictures;
        // Images with no area, or whose pixel count is not width times height, are skipped: a 16 x
        // 16 image with 255 pixels is dropped. If none remain, a count of 0 goes on, no picture is
        // found, and the window's icons are set to none.
        for (const IconImage& image : images)
            if (image.width > 0 && image.height > 0 &&
                image.pixels.size() == static_cast<std::size_t>(image.width) * image.height)
                pictures.push_back({image.width, image.height, image.pixels.data()});
        win32::SetIcon(window_, pictures.data(), pictures.size());
    }

    // Placements are copied field by field between the framework's layout and the win32 layer's,
    // so show states and the normal rectangle are the system's own.
    WINDOWPLACEMENT GetPlacement() override
    {
        const win32::Placement native = win32::GetPlacement(window_);
        WINDOWPLACEMENT placement;
        placement.flags = native.flags;
        placement.showCmd = native.showCmd;
        placement.ptMinPosition = {native.minX, native.minY};
        placement.ptMaxPosition = {native.maxX, native.maxY};
        placement.rcNormalPosition = {native.normal.left, native.normal.top, native.normal.right,
                                      native.normal.bottom};
        return placement;
    }

    void SetPlacement(const WINDOWPLACEMENT& placement) override
    {
        win32::Placement native;
        native.flags = placement.flags;
        native.showCmd = placement.showCmd;
        native.minX = placement.ptMinPosition.x;
        native.minY = placement.ptMinPosition.y;
        native.maxX = placement.ptMaxPosition.x;
        native.maxY = placement.ptMaxPosition.y;
        const RECT& r = placement.rcNormalPosition;
        native.normal = {r.left, r.top, r.right, r.bottom};
        win32::SetPlacement(window_, native);
    }

    SIZE ClientSize() override
    {
        int width = 0, height = 0;
        win32::ClientSize(window_, width, height);
        return {width, height};
    }

    // Surface
    SIZE DotsPerInch() override
    {
        int x = 96, y = 96;
        win32::DotsPerInch(window_, x, y);
        return {x, y};
    }

    TEXTMETRIC Metrics() override
    {
        const win32::FontMetrics native = win32::Metrics(window_);
        TEXTMETRIC tm;
        tm.tmHeight = native.height;
        tm.tmAscent = native.ascent;
        tm.tmDescent = native.descent;
        tm.tmInternalLeading = native.internalLeading;
        tm.tmExternalLeading = native.externalLeading;
        tm.tmAveCharWidth = native.aveCharWidth;
        tm.tmMaxCharWidth = native.maxCharWidth;
        return tm;
    }

    SIZE TextExtent(std::string_view text) override
    {
        int width = 0, height = 0;
        win32::TextExtent(window_, text, width, height);
        return {width, height};
    }

    void DrawString(int x, int y, std::string_view text, COLORREF textColor,
                    COLORREF backColor) override
    {
        win32::PaintText(window_, x, y, text, textColor, backColor);
    }

    void FillRectangle(const RECT& rect, COLORREF color) override
    {
        win32::Fill(window_, {rect.left, rect.top, rect.right, rect.bottom}, color);
    }

    // The framework draws only horizontal and vertical lines: each is the
    // band of `width` rows or columns centred on its path.
    void DrawLine(POINT from, POINT to, int width, COLORREF color) override
    {
        // A width of 0 or less draws one pixel thick; `before` puts the extra rows above or left,
        // so width 3 on row 5 covers rows 4 to 6.
        const int thickness = width > 0 ? width : 1;
        const int before = thickness / 2;
        if (from.y == to.y) {
            // The band covers `from` but not `to`, in either direction: (10,5) to (20,5) fills
            // columns 10 to 19, and (20,5) to (10,5) fills columns 11 to 20. A line that is
            // neither horizontal nor vertical draws nothing.
            const int left = from.x <= to.x ? from.x : to.x + 1;
            const int right = from.x <= to.x ? to.x : from.x + 1;
            FillRectangle({left, from.y - before, right, from.y - before + thickness}, color);
        } else if (from.x == to.x) {
            const int top = from.y <= to.y ? from.y : to.y + 1;
            const int bottom = from.y <= to.y ? to.y : from.y + 1;
            FillRectangle({from.x - before, top, from.x - before + thickness, bottom}, color);
        }
    }

    void ScrollArea(const RECT& rect, int dx, int dy) override
    {
        win32::Scroll(window_, {rect.left, rect.top, rect.right, rect.bottom}, dx, dy);
    }

    void SetClip(const RECT& rect) override
    {
        win32::SetClip(window_, {rect.left, rect.top, rect.right, rect.bottom});
    }
    void ClearClip() override { win32::ClearClip(window_); }
    void Present() override { win32::Present(window_); }

private:
    void OnEvent(const win32::Event& event) override
    {
        MSG msg;
        // The framework knows the window by its own handle `owner_`, not by the system's window.
        msg.hwnd = owner_;
        msg.message = event.message;
        msg.wParam = event.wParam;
        msg.lParam = event.lParam;
        // The tick count is cut to 32 bits here.
        msg.time = static_cast<DWORD>(win32::NowMs());
        msg.pt = {event.x, event.y};
        msg.keyState = (event.shift ? MK_SHIFT : 0) | (event.control ? MK_CONTROL : 0) |
                       (event.alt ? MK_ALT : 0);
        msg.charCode = event.charCode;
        // For mouse messages only the left-button bit of the system's wParam is kept and the
        // modifiers are replaced by `keyState`, so Alt shows there as well as Shift and Control.
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP ||
            msg.message == WM_MOUSEMOVE)
            msg.wParam = (msg.wParam & MK_LBUTTON) | msg.keyState;
        pending_.push_back(msg);
    }

    HWND owner_;
    PendingMessages& pending_;
    win32::Window* window_ = nullptr;
};

// Owns the one queue all its windows push into; Poll and Wait are the only places that hand it to
// the framework.
class Win32Backend final : public Backend {
public:
    std::unique_ptr<NativeWindow> CreateNativeWindow(HWND owner, std::string_view caption,
                                                     const RECT& normalRect) override
    {
        auto window = std::make_unique<Win32Window>(owner, pending_);
        std::string error;
        // The reason in `error` goes no further; the caller sees only a null window.
        if (!window->Create(caption, normalRect, error))
            return nullptr;
        return window;
    }

    void Poll(MessageSink& sink) override
    {
        // A pump with no timeout runs whatever the system already has, then delivers without
        // waiting.
        win32::Pump(0);
        Deliver(sink);
    }

    void Wait(MessageSink& sink, long timeoutMs) override
    {
        // The window procedure also runs inside the framework's own calls
        // (a show command sends WM_SIZE): what it took then is already here,
        // and the system's queue may stay empty for long.
        if (Deliver(sink) > 0)
            return;
        // A negative timeout means no deadline: `remaining` stays -1, which the pump turns into an
        // unbounded wait.
        const std::uint64_t deadline = timeoutMs < 0 ? 0 : Now() + static_cast<std::uint64_t>(timeoutMs);
        for (;;) {
            long remaining = -1;
            if (timeoutMs >= 0) {
                const std::uint64_t now = Now();
                // With a timeout of 50 at 1000 the deadline is 1050; if the pump returns at 1030
                // with nothing queued, the next pass waits 20 more.
                remaining = now >= deadline ? 0 : static_cast<long>(deadline - now);
            }
            win32::Pump(remaining);
            // A pass with no time left ends the wait even when nothing came, so a timeout of 0
            // pumps exactly once.
            if (Deliver(sink) > 0 || remaining == 0)
                return;
        }
    }

    std::uint64_t Now() override { return win32::NowMs(); }

    RECT ScreenRect() override
    {
        const win32::Rect screen = win32::VirtualScreen();
        return {screen.left, screen.top, screen.right, screen.bottom};
    }

private:
    std::size_t Deliver(MessageSink& sink)
    {
        // The count is taken before draining: a message pushed while the sink runs is delivered in
        // the same loop but not counted.
        const std::size_t count = pending_.size();
        while (!pending_.empty()) {
            const MSG msg = pending_.front();
            pending_.pop_front();
            sink.Post(msg);
        }
        return count;
    }

    PendingMessages pending_;
};

}  // namespace

// Making the backend cannot fail, so `error` is left alone; a window that cannot be made shows
// later as a null from CreateNativeWindow.
std::unique_ptr<Backend> CreateWin32Backend(std::string& /*error*/)
{
    return std::make_unique<Win32Backend>();
}

}  // namespace platform
