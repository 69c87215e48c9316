// The headless backend: a window system that exists only in memory, driven
// by a script, for tests.
//
// Metrics are fixed: 96 dots per inch, every character 10 pixels wide, a
// line 16 pixels high (ascent 12, descent 4, no leading). A window's
// drawable area is its whole rectangle (no decorations); maximized it fills
// the 1024 x 768 work area, minimized it has no area.
//
// Each window records what is drawn on it and dumps the record as stable
// text for golden-file tests: a "clip" line whenever the clip rectangle
// changes, the drawing calls made under it indented below it, "present"
// when a device context was released. Rectangles read left,top-right,bottom.
//
// The script is a list of steps (keys, mouse, close requests, window-system
// actions, the passing of time) that the backend hands to the framework in
// order: Poll delivers every step up to the next passing of time; Wait lets
// time pass (no further than the framework's timeout, keeping the rest for
// the next Wait) or, with the clock at rest, delivers like Poll. A Wait with
// nothing left to deliver calls the starvation handler, which by default
// reports it and aborts: a test that waits for input it never scripted
// fails at once instead of hanging.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/show_state.h"
#include "platform/core/win_constants.h"

namespace platform {

class RecordingSurface final : public Surface {
public:
    static constexpr int kDotsPerInch = 96;
    static constexpr int kCharWidth = 10;
    static constexpr int kLineHeight = 16;
    static constexpr int kAscent = 12;

    SIZE DotsPerInch() override;
    TEXTMETRIC Metrics() override;
    SIZE TextExtent(std::string_view text) override;
    void DrawString(int x, int y, std::string_view text, COLORREF textColor,
                    COLORREF backColor) override;
    void FillRectangle(const RECT& rect, COLORREF color) override;
    void DrawLine(POINT from, POINT to, int width, COLORREF color) override;
    void SetClip(const RECT& rect) override;
    void ClearClip() override;
    void Present() override;

    // What was drawn since the last Clear, one call per line.
    std::string Dump() const;
    void Clear();
    int PresentCount() const { return m_presents; }

private:
    void Record(std::string op);

    std::vector<std::string> m_lines;
    std::optional<RECT> m_clip;
    std::optional<std::optional<RECT>> m_recordedClip;  // unset: nothing recorded yet
    int m_presents = 0;
};

class HeadlessBackend;

class HeadlessWindow final : public NativeWindow {
public:
    HeadlessWindow(HeadlessBackend& backend, HWND owner, std::string_view caption,
                   const RECT& normalRect);
    ~HeadlessWindow() override;

    Surface& GetSurface() override { return m_surface; }
    void SetCaption(std::string_view caption) override { m_caption = caption; }
    void Show(int showCmd) override;
    WINDOWPLACEMENT GetPlacement() override;
    void SetPlacement(const WINDOWPLACEMENT& placement) override;
    SIZE ClientSize() override;

    RecordingSurface& Recording() { return m_surface; }
    const std::string& Caption() const { return m_caption; }
    HWND Owner() const { return m_owner; }
    bool IsVisible() const { return m_show.Visible(); }
    // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED.
    int State() const { return m_show.ShowCommand(); }

    // What the user does through the window system; the framework hears of
    // it through WM_SIZE as with any window system.
    void UserMaximize();
    void UserMinimize();
    void UserRestore();
    void UserMove(const RECT& normalRect);

private:
    struct Snapshot {
        SIZE size;
        int state;
        bool visible;
    };
    Snapshot Take();
    void NotifyChanges(const Snapshot& before);

    HeadlessBackend& m_backend;
    HWND m_owner;
    std::string m_caption;
    WindowShowState m_show;
    RecordingSurface m_surface;
};

class HeadlessBackend final : public Backend {
public:
    static constexpr RECT kWorkArea{0, 0, 1024, 768};

    HeadlessBackend();
    ~HeadlessBackend() override;

    std::unique_ptr<NativeWindow> CreateNativeWindow(HWND owner, std::string_view caption,
                                                     const RECT& normalRect) override;
    void Poll(MessageSink& sink) override;
    void Wait(MessageSink& sink, long timeoutMs) override;
    std::uint64_t Now() override { return m_now; }
    RECT ScreenRect() override { return m_screen; }
    // A screen of another size, for tests of where windows may go.
    void SetScreenRect(const RECT& screen) { m_screen = screen; }

    // The newest window still open, or null.
    HeadlessWindow* TopWindow() const;

    // Script steps; each call appends, and events go to the newest window
    // open when the step is delivered. keyState holds MK_SHIFT, MK_CONTROL
    // and MK_ALT; the character a key produces is that of a US keyboard.
    HeadlessBackend& KeyDown(UINT vk, UINT keyState = 0);
    HeadlessBackend& KeyUp(UINT vk, UINT keyState = 0);
    HeadlessBackend& Key(UINT vk, UINT keyState = 0);  // down and up
    // Each character as a key press producing exactly that character:
    // '\r' is Enter, '\n' Ctrl+Enter, '\b' Backspace, '\t' Tab, '\x1b' Escape.
    HeadlessBackend& Type(std::string_view text);
    HeadlessBackend& MouseMove(int x, int y);
    HeadlessBackend& MouseDown(int x, int y);
    HeadlessBackend& MouseUp(int x, int y);
    HeadlessBackend& Click(int x, int y);
    HeadlessBackend& Close();
    HeadlessBackend& Expose();
    HeadlessBackend& Maximize();
    HeadlessBackend& Minimize();
    HeadlessBackend& Restore();
    HeadlessBackend& Advance(unsigned ms);

    bool ScriptDone() const { return m_script.empty(); }
    void OnStarved(std::function<void()> handler) { m_onStarved = std::move(handler); }

private:
    friend class HeadlessWindow;
    struct Step {
        unsigned advanceMs = 0;  // nonzero: time passes
        std::function<void(MessageSink&)> deliver;
    };

    HeadlessBackend& Append(std::function<void(MessageSink&)> deliver);
    HeadlessBackend& AppendKey(UINT message, UINT vk, UINT keyState, UINT charCode);
    HeadlessBackend& AppendMouse(UINT message, int x, int y);
    void PostToOwner(const MSG& msg);
    void DeliverUntilTimePasses(MessageSink& sink);

    std::deque<Step> m_script;
    std::vector<HeadlessWindow*> m_windows;
    MessageSink* m_sink = nullptr;  // valid while a step is delivered
    std::deque<MSG> m_pending;      // posted by windows outside a delivery
    std::uint64_t m_now = 0;
    RECT m_screen = kWorkArea;
    POINT m_pointer{};
    bool m_buttonDown = false;
    std::function<void()> m_onStarved;
};

}  // namespace platform
