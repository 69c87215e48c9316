/*
 * Implements the thread's queue with two FIFO lists, a quit flag and a timer list, and implements
 * the Win32 message calls as thin wrappers over one static instance. Peek first polls the backend
 * so newly arrived input is queued. It then takes posted messages, routed input, the quit message,
 * a WM_PAINT it makes itself and a due timer, in that order. Get alternates Peek and WaitOnce, and
 * WaitOnce waits in the backend at most until the next timer. Times come from the backend's Now in
 * milliseconds, and quit, paint and timer messages are made on demand instead of being stored.
 */
#include "platform/core/message_queue.h"

#include <algorithm>

#include "platform/core/win_constants.h"

namespace platform {

MessageQueue& ThreadQueue()
{
    // A function-local static, created on first use and shared by every caller.
    static MessageQueue queue;
    return queue;
}

// Not stamped here, unlike PostApp.
void MessageQueue::Post(const MSG& msg) { m_input.push_back(msg); }

void MessageQueue::PostApp(const MSG& msg) { m_posted.push_back(Stamp(msg)); }

void MessageQueue::PostQuit(int exitCode)
{
    // Only a flag and a code: Peek makes WM_QUIT once posted and input messages are used up, and a
    // second call only replaces the code.
    m_quit = true;
    m_quitCode = exitCode;
}

MSG MessageQueue::Stamp(MSG msg)
{
    msg.time = static_cast<DWORD>(CurrentBackend().Now());
    return msg;
}

bool MessageQueue::Peek(MSG& out, bool remove)
{
    CurrentBackend().Poll(*this);
    if (!m_posted.empty()) {
        out = m_posted.front();
        if (remove) m_posted.pop_front();
        return true;
    }
    while (!m_input.empty()) {
        MSG msg = m_input.front();
        // Routing happens when the message is taken. A message the router rejects is popped and
        // the next one is tried, so dropped input never stalls the queue. With remove false the
        // routed copy is returned and the original stays queued.
        if (detail::RouteNativeMessage(msg, remove)) {
            if (remove) m_input.pop_front();
            out = msg;
            return true;
        }
        m_input.pop_front();
    }
    if (m_quit) {
        out = Stamp(MSG{nullptr, WM_QUIT, static_cast<WPARAM>(m_quitCode), 0});
        // Peeking without removal leaves the flag set, so the next Peek returns WM_QUIT again.
        if (remove) m_quit = false;
        return true;
    }
    // WM_PAINT is never stored, so remove has no effect on it; it keeps coming while
    // FindWindowToPaint finds a window.
    if (HWND hwnd = detail::FindWindowToPaint()) {
        out = Stamp(MSG{hwnd, WM_PAINT, 0, 0});
        return true;
    }
    return TakeTimer(out, remove);
}

bool MessageQueue::TakeTimer(MSG& out, bool remove)
{
    std::uint64_t now = CurrentBackend().Now();
    for (Timer& timer : m_timers) {
        // The first due timer in the order the timers were set wins, not the most overdue one.
        if (timer.due > now) continue;
        out = MSG{timer.hwnd, WM_TIMER, timer.id, 0, static_cast<DWORD>(now)};
        // Like Windows, a late timer yields one message, not one per period.
        if (remove) timer.due = now + timer.interval;
        return true;
    }
    return false;
}

long MessageQueue::MillisecondsToNextTimer()
{
    // -1 when there is no timer; an overdue timer gives 0.
    if (m_timers.empty()) return -1;
    std::uint64_t now = CurrentBackend().Now();
    std::uint64_t due = std::min_element(m_timers.begin(), m_timers.end(), [](auto& a, auto& b) {
                            return a.due < b.due;
                        })->due;
    return due <= now ? 0 : static_cast<long>(due - now);
}

bool MessageQueue::Get(MSG& out)
{
    while (!Peek(out, true)) WaitOnce();
    return out.message != WM_QUIT;
}

void MessageQueue::WaitOnce() { CurrentBackend().Wait(*this, MillisecondsToNextTimer()); }

UINT_PTR MessageQueue::SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs)
{
    std::uint64_t due = CurrentBackend().Now() + elapseMs;
    for (Timer& timer : m_timers) {
        // SetTimer for an existing window and id pair restarts that timer with the new interval
        // instead of adding a duplicate.
        if (timer.hwnd == hwnd && timer.id == id) {
            timer.interval = elapseMs;
            timer.due = due;
            return id;
        }
    }
    m_timers.push_back(Timer{hwnd, id, elapseMs, due});
    return id;
}

bool MessageQueue::KillTimer(HWND hwnd, UINT_PTR id)
{
    auto it = std::find_if(m_timers.begin(), m_timers.end(),
                           [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == m_timers.end()) return false;
    m_timers.erase(it);
    return true;
}

void MessageQueue::KillTimers(HWND hwnd)
{
    std::erase_if(m_timers, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void MessageQueue::Clear()
{
    m_posted.clear();
    m_input.clear();
    m_timers.clear();
    m_quit = false;
    m_quitCode = 0;
}

}  // namespace platform

using platform::ThreadQueue;

BOOL PeekMessage(MSG* msg, HWND, UINT, UINT, UINT removeFlags)
{
    MSG scratch;
    // With a null msg the message is still removed when PM_REMOVE is set; it goes into a local and
    // is discarded.
    return ThreadQueue().Peek(msg != nullptr ? *msg : scratch, (removeFlags & PM_REMOVE) != 0);
}

BOOL GetMessage(MSG* msg, HWND, UINT, UINT) { return ThreadQueue().Get(*msg); }

BOOL WaitMessage()
{
    ThreadQueue().WaitOnce();
    return TRUE;
}

BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadQueue().PostApp(MSG{hwnd, message, wParam, lParam});
    return TRUE;
}

void PostQuitMessage(int exitCode) { ThreadQueue().PostQuit(exitCode); }

BOOL TranslateMessage(const MSG* msg)
{
    // charCode is the character the backend attached to the key, and 0 when there is none.
    if (msg->charCode == 0) return FALSE;
    UINT charMessage;
    if (msg->message == WM_KEYDOWN) {
        charMessage = WM_CHAR;
    } else if (msg->message == WM_SYSKEYDOWN) {
        charMessage = WM_SYSCHAR;
    } else {
        return FALSE;
    }
    MSG ch = *msg;
    ch.message = charMessage;
    // The character goes in wParam, and charCode is cleared so that translating the WM_CHAR again
    // posts nothing. As a posted message it is taken before any input still queued.
    ch.wParam = msg->charCode;
    ch.charCode = 0;
    ThreadQueue().PostApp(ch);
    return TRUE;
}
