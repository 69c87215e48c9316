/*
 * Implements a backend without a screen. RecordingSurface logs each drawing call as a text line,
 * writing a "clip" line first whenever the clip differs from the last one logged. When pixels are
 * kept, it also paints a COLORREF buffer with simple fixed-width glyph marks. HeadlessWindow
 * tracks show state and normal rectangle. Each change takes a snapshot, applies itself, then lets
 * NotifyChanges post WM_SIZE and WM_PAINT to the owner. HeadlessBackend queues those posts stamped
 * with its clock and hands them to a sink in order on Poll or Wait.
 */
#include "platform/backends/headless/backend_headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/host_text.h"

namespace platform {

namespace {

// Gives left,top-right,bottom: {0,0,80,25} becomes "0,0-80,25".
std::string RectText(const RECT& r)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::string ColorText(COLORREF c)
{
    char buf[16];
    // Red, green, blue as two hex digits each: RGB(255,0,16) gives "#ff0010".
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// Quote and backslash are escaped and printable ASCII is kept. Every other byte becomes \xNN, so
// the log stays one line per call, and a two-byte UTF-8 character shows as two escapes.
std::string Quoted(std::string_view text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        }
    }
    return out + "\"";
}

}  // namespace

// ---- RecordingSurface

SIZE RecordingSurface::DotsPerInch() { return SIZE{m_dotsPerInch, m_dotsPerInch}; }

TEXTMETRIC RecordingSurface::Metrics()
{
    TEXTMETRIC tm;
    tm.tmHeight = kLineHeight;
    tm.tmAscent = kAscent;
    tm.tmDescent = kLineHeight - kAscent;
    tm.tmAveCharWidth = kCharWidth;
    tm.tmMaxCharWidth = kCharWidth;
    return tm;
}

SIZE RecordingSurface::TextExtent(std::string_view text)
{
    // Width counts host characters, not bytes, so each character is one kCharWidth cell.
    return SIZE{static_cast<LONG>(HostCharacters(text).size()) * kCharWidth, kLineHeight};
}

void RecordingSurface::Record(std::string op)
{
    // A clip line is written only when the clip changed: two fills under the same clip give one
    // clip line and two op lines.
    if (!m_recordedClip || *m_recordedClip != m_clip) {
        m_lines.push_back(m_clip ? "clip " + RectText(*m_clip) : "clip none");
        m_recordedClip = m_clip;
    }
    m_lines.push_back("  " + op);
}

void RecordingSurface::Paint(const RECT& rect, COLORREF color)
{
    if (!m_keepPixels) return;
    // Clamped to the surface, then to the clip if one is set.
    RECT area = IntersectRect(rect, RECT{0, 0, m_size.cx, m_size.cy});
    if (m_clip) area = IntersectRect(area, *m_clip);
    // Row y starts at y * m_size.cx in the row-major buffer.
    for (LONG y = area.top; y < area.bottom; ++y)
        std::fill_n(m_pixels.begin() + y * m_size.cx + area.left, area.right - area.left, color);
}

void RecordingSurface::DrawString(int x, int y, std::string_view text, COLORREF textColor,
                                  COLORREF backColor)
{
    Record("text " + std::to_string(x) + "," + std::to_string(y) + " " + Quoted(text) + " " +
           ColorText(textColor) + " on " + ColorText(backColor));
    if (!m_keepPixels) return;
    const std::u32string characters = HostCharacters(text);
    // The background cell is painted across the whole text first, then the strokes go on top.
    Paint(RECT{x, y, x + static_cast<LONG>(characters.size()) * kCharWidth, y + kLineHeight}, backColor);
    int left = x;
    for (char32_t c : characters) {
        // One pixel-wide stroke per character, at a column picked by code point mod 8. 'A' (65)
        // drawn at x 10 lands at column 12, from y+2 down to y+kAscent. Spaces get none.
        const int column = left + 1 + static_cast<int>(c % 8);
        if (c != U' ') Paint(RECT{column, y + 2, column + 1, y + kAscent}, textColor);
        // Code points 0xC0 to 0xDE also get a two-pixel mark just above the line.
        if (c >= 0xC0 && c <= 0xDE) Paint(RECT{column, y - 2, column + 1, y}, textColor);
        // These characters get a two-pixel mark below the line's height.
        if (std::u32string_view(U"gjpqy_").find(c) != std::u32string_view::npos)
            Paint(RECT{column, y + kLineHeight, column + 1, y + kLineHeight + 2}, textColor);
        left += kCharWidth;
    }
}

void RecordingSurface::FillRectangle(const RECT& rect, COLORREF color)
{
    Record("fill " + RectText(rect) + " " + ColorText(color));
    Paint(rect, color);
}

void RecordingSurface::DrawLine(POINT from, POINT to, int width, COLORREF color)
{
    Record("line " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
           std::to_string(to.x) + "," + std::to_string(to.y) + " width " +
           std::to_string(width) + " " + ColorText(color));
    // Only horizontal and vertical lines, as the framework draws them.
    const int thickness = std::max(1, width);
    // Half the thickness lies before the line: width 3 gives before 1, covering y-1 to y+1. A
    // zero-length line still paints one pixel, and a line from x 2 to 8 covers columns 2 to 7.
    // Slanted lines are logged but paint nothing.
    const int before = thickness / 2;
    if (from.y == to.y) {
        Paint(RECT{std::min(from.x, to.x + 1), from.y - before, std::max(to.x, from.x + 1),
                   from.y - before + thickness},
              color);
    } else if (from.x == to.x) {
        Paint(RECT{from.x - before, std::min(from.y, to.y + 1), from.x - before + thickness,
                   std::max(to.y, from.y + 1)},
              color);
    }
}

void RecordingSurface::ScrollArea(const RECT& rect, int dx, int dy)
{
    Record("scroll " + RectText(rect) + " by " + std::to_string(dx) + "," + std::to_string(dy));
    if (!m_keepPixels) return;
    const RECT area = IntersectRect(rect, RECT{0, 0, m_size.cx, m_size.cy});
    // The target is the area moved by dx,dy and cut back to the area. With rows 0..99 and dy 10,
    // rows 10..99 take rows 0..89 and the rest keep their pixels.
    const RECT target = IntersectRect(OffsetRect(area, dx, dy), area);
    if (IsRectEmpty(target)) return;
    // Reads come from a copy, so overlapping rows are not read after being overwritten.
    const std::vector<COLORREF> before = m_pixels;
    for (LONG y = target.top; y < target.bottom; ++y)
        for (LONG x = target.left; x < target.right; ++x)
            m_pixels[y * m_size.cx + x] = before[(y - dy) * m_size.cx + (x - dx)];
}

void RecordingSurface::Resize(SIZE size)
{
    // New pixels start white; the overlap is copied row by row. Growing from 80x25 to 100x30 keeps
    // the old 80x25 block at the top left.
    if (!m_keepPixels || size == m_size) return;
    std::vector<COLORREF> pixels(static_cast<size_t>(size.cx) * static_cast<size_t>(size.cy),
                                 RGB(255, 255, 255));
    for (LONG y = 0; y < std::min(size.cy, m_size.cy); ++y)
        std::copy_n(m_pixels.begin() + y * m_size.cx, std::min(size.cx, m_size.cx),
                    pixels.begin() + y * size.cx);
    m_pixels = std::move(pixels);
    m_size = size;
}

void RecordingSurface::SetClip(const RECT& rect) { m_clip = rect; }

void RecordingSurface::ClearClip() { m_clip.reset(); }

void RecordingSurface::Present()
{
    // Logged straight, with no clip line, and counted in m_presents.
    m_lines.push_back("present");
    ++m_presents;
}

std::string RecordingSurface::Dump() const
{
    std::string out;
    for (const std::string& line : m_lines) out += line + "\n";
    return out;
}

void RecordingSurface::Clear()
{
    m_lines.clear();
    // The recorded clip is forgotten too, so the next logged op starts with a clip line again.
    // Pixels are not touched.
    m_recordedClip.reset();
}

// ---- HeadlessWindow

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, HWND owner, std::string_view caption,
                               const RECT& normalRect)
    : m_backend(backend),
      m_owner(owner),
      m_caption(caption),
      m_show(normalRect),
      m_surface(backend.m_dotsPerInch, backend.m_keepPixels)
{
    // The newest live window is last, which makes it the one TopWindow returns; the destructor
    // removes it again.
    m_backend.m_windows.push_back(this);
    // The buffer starts at the initial client size.
    m_surface.Resize(ClientSize());
}

HeadlessWindow::~HeadlessWindow() { std::erase(m_backend.m_windows, this); }

SIZE HeadlessWindow::ClientSize()
{
    // A minimized window has no client area, and a maximized one fills the work area. Any other
    // state uses the normal rectangle.
    switch (m_show.Current()) {
    case WindowShowState::State::Minimized:
        return SIZE{0, 0};
    case WindowShowState::State::Maximized:
        return SIZE{HeadlessBackend::kWorkArea.right - HeadlessBackend::kWorkArea.left,
                     HeadlessBackend::kWorkArea.bottom - HeadlessBackend::kWorkArea.top};
    default:
        return SIZE{m_show.Normal().right - m_show.Normal().left,
                    m_show.Normal().bottom - m_show.Normal().top};
    }
}

HeadlessWindow::Snapshot HeadlessWindow::Take()
{
    return Snapshot{ClientSize(), m_show.ShowCommand(), m_show.Visible()};
}

// Tells the framework what changed since `before`, as a window system
// would: a new size or state, and an exposure when the window appears or
// its area changes.
void HeadlessWindow::NotifyChanges(const Snapshot& before)
{
    SIZE after = ClientSize();
    m_surface.Resize(after);
    int state = m_show.ShowCommand();
    // WM_SIZE goes out when the size or the show command changed, so restoring to the same size
    // still reports the change of state.
    if (after != before.size || state != before.state) {
        m_backend.Post(MSG{m_owner, WM_SIZE, m_show.SizeKind(), MAKELPARAM(after.cx, after.cy)});
    }
    // WM_PAINT goes out only for a visible, not minimized window that just appeared, changed size
    // or came back from minimized.
    if (m_show.Visible() && state != SW_SHOWMINIMIZED &&
        (!before.visible || after != before.size || before.state == SW_SHOWMINIMIZED)) {
        m_backend.Post(MSG{m_owner, WM_PAINT, 0, 0});
    }
}

void HeadlessWindow::Show(int showCmd)
{
    Snapshot before = Take();
    m_show.Show(showCmd);
    NotifyChanges(before);
}

WINDOWPLACEMENT HeadlessWindow::GetPlacement() { return m_show.Placement(); }

void HeadlessWindow::SetPlacement(const WINDOWPLACEMENT& placement)
{
    Snapshot before = Take();
    m_show.SetPlacement(placement);
    NotifyChanges(before);
}

void HeadlessWindow::UserMinimize()
{
    Snapshot before = Take();
    m_show.SetState(WindowShowState::State::Minimized);
    NotifyChanges(before);
}

void HeadlessWindow::UserMaximize()
{
    Snapshot before = Take();
    m_show.SetState(WindowShowState::State::Maximized);
    NotifyChanges(before);
}

// Goes through Show, so the same snapshot and notification path applies.
void HeadlessWindow::UserRestore() { Show(SW_RESTORE); }

void HeadlessWindow::UserMove(const RECT& normalRect)
{
    Snapshot before = Take();
    m_show.SetNormal(normalRect);
    NotifyChanges(before);
}

// ---- HeadlessBackend

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

std::unique_ptr<NativeWindow> HeadlessBackend::CreateNativeWindow(HWND owner,
                                                                  std::string_view caption,
                                                                  const RECT& normalRect)
{
    return std::make_unique<HeadlessWindow>(*this, owner, caption, normalRect);
}

HeadlessWindow* HeadlessBackend::TopWindow() const
{
    return m_windows.empty() ? nullptr : m_windows.back();
}

void HeadlessBackend::Post(const MSG& msg)
{
    MSG stamped = msg;
    // Each message carries the backend's clock at the time of posting.
    stamped.time = static_cast<DWORD>(m_now);
    m_posted.push_back(stamped);
}

void HeadlessBackend::Poll(MessageSink& sink)
{
    // Delivered first in, first out.
    while (!m_posted.empty()) {
        sink.Post(m_posted.front());
        m_posted.pop_front();
    }
}

void HeadlessBackend::Wait(MessageSink& sink, long timeoutMs)
{
    // A wait without a time limit, with nothing queued, could never end here, so the program stops
    // with a message. Otherwise the timeout is passed to PassTime before delivery.
    if (m_posted.empty()) {
        if (timeoutMs < 0) {
            std::fputs("headless backend: the program waits for input that nobody gives\n", stderr);
            std::abort();
        }
        PassTime(static_cast<unsigned>(timeoutMs));
    }
    Poll(sink);
}

}  // namespace platform
