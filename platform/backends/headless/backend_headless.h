// The headless backend: a window system that exists only in memory, for
// tests.
//
// Metrics are fixed: 96 dots per inch unless a test asks for another
// resolution, every character 10 pixels wide, a line 16 pixels high
// (ascent 12, descent 4, no leading). A window's drawable area is its whole
// rectangle (no decorations); maximized it fills the 1024 x 768 work area,
// minimized it has no area.
//
// Each window records what is drawn on it and dumps the record as stable
// text for golden-file tests: a "clip" line whenever the clip rectangle
// changes, the drawing calls made under it indented below it, "present"
// when a device context was released. Rectangles read left,top-right,bottom.
//
// When a test asks for it, a window also keeps the pixels of its drawable
// area (white at first, kept where a new size overlaps the old), so that
// two ways of drawing can be compared by what they leave. A string then
// paints its cells' background and, for each character, a stroke in the
// text colour whose column tells characters apart; like the glyphs of a
// real font, some reach out of their cell: an accented capital (U+00C0 to
// U+00DE) marks the two rows above it, a letter with a descender (g j p q
// y) and the underscore the two rows below it.
//
// Input is what someone posts through Post: the backend holds it until the
// framework polls or waits. Time stands still unless a wait lets it pass:
// a wait with nothing posted lets its whole timeout pass, and one without a
// timeout, which nothing could ever end, reports it and aborts. The tests
// script the user and the passing of time on top of this
// (tests/support/scripted_backend.h).
#pragma once

#include <cstdint>
#include <deque>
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

    explicit RecordingSurface(int dotsPerInch = kDotsPerInch, bool keepPixels = false)
        : m_dotsPerInch(dotsPerInch), m_keepPixels(keepPixels)
    {
    }

    SIZE DotsPerInch() override;
    TEXTMETRIC Metrics() override;
    SIZE TextExtent(std::string_view text) override;
    void DrawString(int x, int y, std::string_view text, COLORREF textColor,
                    COLORREF backColor) override;
    void FillRectangle(const RECT& rect, COLORREF color) override;
    void DrawLine(POINT from, POINT to, int width, COLORREF color) override;
    void ScrollArea(const RECT& rect, int dx, int dy) override;
    void SetClip(const RECT& rect) override;
    void ClearClip() override;
    void Present() override;

    // What was drawn since the last Clear, one call per line.
    std::string Dump() const;
    void Clear();
    int PresentCount() const { return m_presents; }

    // The kept pixels, rows from the top; empty when none are kept.
    void Resize(SIZE size);
    const std::vector<COLORREF>& Pixels() const { return m_pixels; }
    SIZE PixelSize() const { return m_size; }

private:
    void Record(std::string op);
    void Paint(const RECT& rect, COLORREF color);

    int m_dotsPerInch;
    bool m_keepPixels;
    SIZE m_size{};
    std::vector<COLORREF> m_pixels;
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

class HeadlessBackend : public Backend {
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
    // For the windows made from now on: the resolution their surfaces
    // report, and whether they keep their pixels.
    void SetDotsPerInch(int dotsPerInch) { m_dotsPerInch = dotsPerInch; }
    void KeepPixels(bool keep) { m_keepPixels = keep; }

    // The newest window still open, or null.
    HeadlessWindow* TopWindow() const;

    // Hands a message to the framework at its next poll or wait, stamped
    // with the time.
    void Post(const MSG& msg);

protected:
    bool HasPosted() const { return !m_posted.empty(); }
    void PassTime(unsigned ms) { m_now += ms; }

private:
    friend class HeadlessWindow;

    std::deque<MSG> m_posted;
    std::vector<HeadlessWindow*> m_windows;
    std::uint64_t m_now = 0;
    RECT m_screen = kWorkArea;
    int m_dotsPerInch = RecordingSurface::kDotsPerInch;
    bool m_keepPixels = false;
};

}  // namespace platform
