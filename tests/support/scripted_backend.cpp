/*
 * Keeps the script as a queue of steps, each a delivery closure or a span of time to pass.
 * Builders only append, and nothing reaches the framework until Poll or Wait runs the leading
 * deliveries and then lets the base backend hand the posted messages to the sink. Each delivery
 * targets the window on top at that moment, stamped with the pointer position the latest mouse
 * step left. PumpScript dispatches until the script and the queue are both empty.
 */
#include "tests/support/scripted_backend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/core/win_thread.h"
#include "platform/core/host_text.h"
#include "platform/core/message_queue.h"

namespace wdornik_test {

using platform::HeadlessWindow;
using platform::MessageSink;

ScriptedBackend::ScriptedBackend()
{
    // OnStarved replaces this handler; if a replacement returns, Wait goes on with whatever it
    // queued.
    m_onStarved = [] {
        std::fputs("headless backend: the program waits for input that the script does not "
                   "provide\n",
                   stderr);
        std::abort();
    };
}

void ScriptedBackend::DeliverUntilTimePasses(MessageSink& sink)
{
    // Stops at the first time step, so deliveries behind an Advance wait until a Wait has used up
    // that time.
    while (StepDue()) {
        Step step = std::move(m_script.front());
        m_script.pop_front();
        step.deliver();
    }
    HeadlessBackend::Poll(sink);
}

void ScriptedBackend::Poll(MessageSink& sink) { DeliverUntilTimePasses(sink); }

void ScriptedBackend::Wait(MessageSink& sink, long timeoutMs)
{
    // Anything already posted or due goes out first, and then no time passes in this call.
    if (HasPosted() || StepDue()) {
        DeliverUntilTimePasses(sink);
        return;
    }
    if (m_script.empty()) {
        m_onStarved();
        DeliverUntilTimePasses(sink);
        return;
    }
    Step& step = m_script.front();
    // Example: a 250 ms step with a timeout of 100 passes 100 ms and keeps 150 for the next Wait;
    // a negative timeout lets all 250 pass.
    unsigned passing = step.advanceMs;
    if (timeoutMs >= 0 && static_cast<unsigned long>(timeoutMs) < passing) {
        passing = static_cast<unsigned>(timeoutMs);
    }
    PassTime(passing);
    step.advanceMs -= passing;
    if (step.advanceMs == 0) m_script.pop_front();
}

ScriptedBackend& ScriptedBackend::Append(std::function<void()> deliver)
{
    m_script.push_back(Step{0, std::move(deliver)});
    return *this;
}

ScriptedBackend& ScriptedBackend::Advance(unsigned ms)
{
    // A zero advance adds nothing, since a step with advanceMs 0 counts as a delivery.
    if (ms > 0) m_script.push_back(Step{ms, nullptr});
    return *this;
}

// The pointer's place goes with everything the user does, as a window
// system stamps it.
void ScriptedBackend::PostToTop(MSG msg)
{
    HeadlessWindow* window = TopWindow();
    // With no window open the event is dropped.
    if (window == nullptr) return;
    msg.hwnd = window->Owner();
    msg.pt = m_pointer;
    Post(msg);
}

namespace {

// The character a key gives on a US keyboard with the modifiers held.
UINT CharacterOf(UINT vk, UINT keyState)
{
    bool ctrl = (keyState & MK_CONTROL) != 0;
    bool shift = (keyState & MK_SHIFT) != 0;
    if (vk >= 'A' && vk <= 'Z') {
        // Ctrl with a letter gives its control code (Ctrl+C is 3); Ctrl+Alt with a letter gives
        // none.
        if (ctrl) return (keyState & MK_ALT) ? 0 : vk - 'A' + 1;
        return shift ? vk : vk + ('a' - 'A');
    }
    // Among other keys, Ctrl gives a character only with Enter: line feed 10 instead of carriage
    // return 13.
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

ScriptedBackend& ScriptedBackend::AppendKey(UINT message, UINT vk, UINT keyState, UINT charCode)
{
    return Append([this, message, vk, keyState, charCode] {
        // Repeat count 1; bit 29 marks Alt held, and key-up messages also set bits 30 and 31.
        LPARAM lParam = 1;
        if (keyState & MK_ALT) lParam |= LPARAM{1} << 29;
        if (message == WM_KEYUP || message == WM_SYSKEYUP) lParam |= LPARAM{3} << 30;
        MSG msg{nullptr, message, vk, lParam};
        msg.keyState = keyState;
        msg.charCode = charCode;
        PostToTop(msg);
    });
}

ScriptedBackend& ScriptedBackend::KeyDown(UINT vk, UINT keyState)
{
    UINT message = IsSystemKey(vk, keyState) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    return AppendKey(message, vk, keyState, CharacterOf(vk, keyState));
}

ScriptedBackend& ScriptedBackend::KeyUp(UINT vk, UINT keyState)
{
    UINT message = IsSystemKey(vk, keyState) ? WM_SYSKEYUP : WM_KEYUP;
    return AppendKey(message, vk, keyState, 0);
}

ScriptedBackend& ScriptedBackend::Key(UINT vk, UINT keyState)
{
    return KeyDown(vk, keyState).KeyUp(vk, keyState);
}

ScriptedBackend& ScriptedBackend::Type(std::string_view text)
{
    // Unlike KeyDown, each character posts plain WM_KEYDOWN and WM_KEYUP with the character itself
    // as charCode. Enter, Tab and Backspace are tested before the control-code range, so '\t' (9)
    // is Tab, not Ctrl+I. A character outside the table still arrives, with vk 0.
    for (char32_t c : platform::HostCharacters(text)) {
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

ScriptedBackend& ScriptedBackend::AppendMouse(UINT message, int x, int y)
{
    return Append([this, message, x, y] {
        // With no window open, pointer and button state stay as they were.
        if (TopWindow() == nullptr) return;
        m_pointer = POINT{x, y};
        if (message == WM_LBUTTONDOWN) m_buttonDown = true;
        if (message == WM_LBUTTONUP) m_buttonDown = false;
        // MK_LBUTTON rides on every message while the button is down, so moves in a drag carry it
        // and the release, having just cleared it, carries 0.
        PostToTop(MSG{nullptr, message, m_buttonDown ? MK_LBUTTON : 0u, MAKELPARAM(x, y)});
    });
}

ScriptedBackend& ScriptedBackend::MouseMove(int x, int y) { return AppendMouse(WM_MOUSEMOVE, x, y); }
ScriptedBackend& ScriptedBackend::MouseDown(int x, int y) { return AppendMouse(WM_LBUTTONDOWN, x, y); }
ScriptedBackend& ScriptedBackend::MouseUp(int x, int y) { return AppendMouse(WM_LBUTTONUP, x, y); }
ScriptedBackend& ScriptedBackend::Click(int x, int y) { return MouseDown(x, y).MouseUp(x, y); }

ScriptedBackend& ScriptedBackend::Close()
{
    return Append([this] { PostToTop(MSG{nullptr, WM_CLOSE}); });
}

ScriptedBackend& ScriptedBackend::Expose()
{
    return Append([this] { PostToTop(MSG{nullptr, WM_PAINT}); });
}

ScriptedBackend& ScriptedBackend::AppendToWindow(void (HeadlessWindow::*act)())
{
    return Append([this, act] {
        if (HeadlessWindow* window = TopWindow()) (window->*act)();
    });
}

ScriptedBackend& ScriptedBackend::Maximize() { return AppendToWindow(&HeadlessWindow::UserMaximize); }
ScriptedBackend& ScriptedBackend::Minimize() { return AppendToWindow(&HeadlessWindow::UserMinimize); }
ScriptedBackend& ScriptedBackend::Restore() { return AppendToWindow(&HeadlessWindow::UserRestore); }

bool PumpScript(CWinThread& app, ScriptedBackend& backend)
{
    MSG msg;
    for (;;) {
        // The queue is checked before the script, so messages from the last steps are still
        // dispatched before returning true.
        if (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!app.PumpMessage()) return false;
        } else if (backend.ScriptDone()) {
            return true;
        } else {
            WaitMessage();
        }
    }
}

}  // namespace wdornik_test
