#include "platform/backends/headless/backend_headless.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/core/host_text.h"

namespace platform {

namespace {

std::string RectText(const RECT& r)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%d,%d-%d,%d", r.left, r.top, r.right, r.bottom);
    return buf;
}

std::string ColorText(COLORREF c)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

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

SIZE RecordingSurface::DotsPerInch() { return SIZE{kDotsPerInch, kDotsPerInch}; }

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
    return SIZE{static_cast<LONG>(HostCharacters(text).size()) * kCharWidth, kLineHeight};
}

void RecordingSurface::Record(std::string op)
{
    if (!m_recordedClip || *m_recordedClip != m_clip) {
        m_lines.push_back(m_clip ? "clip " + RectText(*m_clip) : "clip none");
        m_recordedClip = m_clip;
    }
    m_lines.push_back("  " + op);
}

void RecordingSurface::DrawString(int x, int y, std::string_view text, COLORREF textColor,
                                  COLORREF backColor)
{
    Record("text " + std::to_string(x) + "," + std::to_string(y) + " " + Quoted(text) + " " +
           ColorText(textColor) + " on " + ColorText(backColor));
}

void RecordingSurface::FillRectangle(const RECT& rect, COLORREF color)
{
    Record("fill " + RectText(rect) + " " + ColorText(color));
}

void RecordingSurface::DrawLine(POINT from, POINT to, int width, COLORREF color)
{
    Record("line " + std::to_string(from.x) + "," + std::to_string(from.y) + " to " +
           std::to_string(to.x) + "," + std::to_string(to.y) + " width " +
           std::to_string(width) + " " + ColorText(color));
}

void RecordingSurface::SetClip(const RECT& rect) { m_clip = rect; }

void RecordingSurface::ClearClip() { m_clip.reset(); }

void RecordingSurface::Present()
{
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
    m_recordedClip.reset();
}

// ---- HeadlessWindow

HeadlessWindow::HeadlessWindow(HeadlessBackend& backend, HWND owner, std::string_view caption,
                               const RECT& normalRect)
    : m_backend(backend), m_owner(owner), m_caption(caption), m_show(normalRect)
{
    m_backend.m_windows.push_back(this);
}

HeadlessWindow::~HeadlessWindow() { std::erase(m_backend.m_windows, this); }

SIZE HeadlessWindow::ClientSize()
{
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
    int state = m_show.ShowCommand();
    if (after != before.size || state != before.state) {
        m_backend.PostToOwner(MSG{m_owner, WM_SIZE, m_show.SizeKind(), MAKELPARAM(after.cx, after.cy)});
    }
    if (m_show.Visible() && state != SW_SHOWMINIMIZED &&
        (!before.visible || after != before.size || before.state == SW_SHOWMINIMIZED)) {
        m_backend.PostToOwner(MSG{m_owner, WM_PAINT, 0, 0});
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

void HeadlessWindow::UserRestore() { Show(SW_RESTORE); }

void HeadlessWindow::UserMove(const RECT& normalRect)
{
    Snapshot before = Take();
    m_show.SetNormal(normalRect);
    NotifyChanges(before);
}

// ---- HeadlessBackend

HeadlessBackend::HeadlessBackend()
{
    m_onStarved = [] {
        std::fputs("headless backend: the program waits for input that the script does not "
                   "provide\n",
                   stderr);
        std::abort();
    };
}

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

void HeadlessBackend::PostToOwner(const MSG& msg)
{
    MSG stamped = msg;
    stamped.time = static_cast<DWORD>(m_now);
    stamped.pt = m_pointer;
    if (m_sink != nullptr) {
        m_sink->Post(stamped);
    } else {
        m_pending.push_back(stamped);
    }
}

void HeadlessBackend::DeliverUntilTimePasses(MessageSink& sink)
{
    m_sink = &sink;
    while (!m_pending.empty()) {
        sink.Post(m_pending.front());
        m_pending.pop_front();
    }
    while (!m_script.empty() && m_script.front().advanceMs == 0) {
        Step step = std::move(m_script.front());
        m_script.pop_front();
        step.deliver(sink);
    }
    m_sink = nullptr;
}

void HeadlessBackend::Poll(MessageSink& sink) { DeliverUntilTimePasses(sink); }

void HeadlessBackend::Wait(MessageSink& sink, long timeoutMs)
{
    if (!m_pending.empty() || (!m_script.empty() && m_script.front().advanceMs == 0)) {
        DeliverUntilTimePasses(sink);
        return;
    }
    if (m_script.empty()) {
        m_onStarved();
        DeliverUntilTimePasses(sink);
        return;
    }
    Step& step = m_script.front();
    unsigned passing = step.advanceMs;
    if (timeoutMs >= 0 && static_cast<unsigned long>(timeoutMs) < passing) {
        passing = static_cast<unsigned>(timeoutMs);
    }
    m_now += passing;
    step.advanceMs -= passing;
    if (step.advanceMs == 0) m_script.pop_front();
}

HeadlessBackend& HeadlessBackend::Append(std::function<void(MessageSink&)> deliver)
{
    m_script.push_back(Step{0, std::move(deliver)});
    return *this;
}

HeadlessBackend& HeadlessBackend::Advance(unsigned ms)
{
    if (ms > 0) m_script.push_back(Step{ms, nullptr});
    return *this;
}

namespace {

// The character a key gives on a US keyboard with the modifiers held.
UINT CharacterOf(UINT vk, UINT keyState)
{
    bool ctrl = (keyState & MK_CONTROL) != 0;
    bool shift = (keyState & MK_SHIFT) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        if (ctrl) return (keyState & MK_ALT) ? 0 : vk - 'A' + 1;
        return shift ? vk : vk + ('a' - 'A');
    }
    if (ctrl) return vk == VK_RETURN ? 10 : 0;
    if (vk >= '0' && vk <= '9') return vk;
    switch (vk) {
    case VK_SPACE: return ' ';
    case VK_RETURN: return 13;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    default: return 0;
    }
}

bool IsSystemKey(UINT vk, UINT keyState)
{
    return (keyState & MK_ALT) != 0 || vk == VK_MENU || vk == VK_F10;
}

}  // namespace

HeadlessBackend& HeadlessBackend::AppendKey(UINT message, UINT vk, UINT keyState, UINT charCode)
{
    return Append([this, message, vk, keyState, charCode](MessageSink&) {
        HeadlessWindow* window = TopWindow();
        if (window == nullptr) return;
        LPARAM lParam = 1;
        if (keyState & MK_ALT) lParam |= LPARAM{1} << 29;
        if (message == WM_KEYUP || message == WM_SYSKEYUP) lParam |= LPARAM{3} << 30;
        MSG msg{window->Owner(), message, vk, lParam};
        msg.keyState = keyState;
        msg.charCode = charCode;
        PostToOwner(msg);
    });
}

HeadlessBackend& HeadlessBackend::KeyDown(UINT vk, UINT keyState)
{
    UINT message = IsSystemKey(vk, keyState) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    return AppendKey(message, vk, keyState, CharacterOf(vk, keyState));
}

HeadlessBackend& HeadlessBackend::KeyUp(UINT vk, UINT keyState)
{
    UINT message = IsSystemKey(vk, keyState) ? WM_SYSKEYUP : WM_KEYUP;
    return AppendKey(message, vk, keyState, 0);
}

HeadlessBackend& HeadlessBackend::Key(UINT vk, UINT keyState)
{
    return KeyDown(vk, keyState).KeyUp(vk, keyState);
}

HeadlessBackend& HeadlessBackend::Type(std::string_view text)
{
    for (char32_t c : HostCharacters(text)) {
        UINT vk = 0;
        UINT keyState = 0;
        if (c >= 'a' && c <= 'z') {
            vk = c - ('a' - 'A');
        } else if (c >= 'A' && c <= 'Z') {
            vk = c;
            keyState = MK_SHIFT;
        } else if (c >= '0' && c <= '9') {
            vk = c;
        } else if (c == ' ') {
            vk = VK_SPACE;
        } else if (c == '\r') {
            vk = VK_RETURN;
        } else if (c == '\n') {
            vk = VK_RETURN;
            keyState = MK_CONTROL;
        } else if (c == '\b') {
            vk = VK_BACK;
        } else if (c == '\t') {
            vk = VK_TAB;
        } else if (c == 0x1B) {
            vk = VK_ESCAPE;
        } else if (c >= 1 && c <= 26) {
            vk = 'A' + c - 1;
            keyState = MK_CONTROL;
        }
        AppendKey(WM_KEYDOWN, vk, keyState, c);
        AppendKey(WM_KEYUP, vk, keyState, 0);
    }
    return *this;
}

HeadlessBackend& HeadlessBackend::AppendMouse(UINT message, int x, int y)
{
    return Append([this, message, x, y](MessageSink&) {
        HeadlessWindow* window = TopWindow();
        if (window == nullptr) return;
        m_pointer = POINT{x, y};
        if (message == WM_LBUTTONDOWN) m_buttonDown = true;
        if (message == WM_LBUTTONUP) m_buttonDown = false;
        PostToOwner(MSG{window->Owner(), message, m_buttonDown ? MK_LBUTTON : 0u,
                        MAKELPARAM(x, y)});
    });
}

HeadlessBackend& HeadlessBackend::MouseMove(int x, int y) { return AppendMouse(WM_MOUSEMOVE, x, y); }
HeadlessBackend& HeadlessBackend::MouseDown(int x, int y) { return AppendMouse(WM_LBUTTONDOWN, x, y); }
HeadlessBackend& HeadlessBackend::MouseUp(int x, int y) { return AppendMouse(WM_LBUTTONUP, x, y); }
HeadlessBackend& HeadlessBackend::Click(int x, int y) { return MouseDown(x, y).MouseUp(x, y); }

HeadlessBackend& HeadlessBackend::Close()
{
    return Append([this](MessageSink&) {
        if (HeadlessWindow* window = TopWindow()) PostToOwner(MSG{window->Owner(), WM_CLOSE});
    });
}

HeadlessBackend& HeadlessBackend::Expose()
{
    return Append([this](MessageSink&) {
        if (HeadlessWindow* window = TopWindow()) PostToOwner(MSG{window->Owner(), WM_PAINT});
    });
}

HeadlessBackend& HeadlessBackend::Maximize()
{
    return Append([this](MessageSink&) {
        if (HeadlessWindow* window = TopWindow()) window->UserMaximize();
    });
}

HeadlessBackend& HeadlessBackend::Minimize()
{
    return Append([this](MessageSink&) {
        if (HeadlessWindow* window = TopWindow()) window->UserMinimize();
    });
}

HeadlessBackend& HeadlessBackend::Restore()
{
    return Append([this](MessageSink&) {
        if (HeadlessWindow* window = TopWindow()) window->UserRestore();
    });
}

}  // namespace platform
