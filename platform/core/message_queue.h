// The thread's message queue and the Windows calls around it.
//
// One thread, one queue. Messages come from three places: PostMessage and
// TranslateMessage (posted), the backend (input and window-system events,
// in the order they happened) and the framework's own state (WM_QUIT after
// PostQuitMessage, WM_PAINT while a window is invalid, WM_TIMER when a
// timer is due). They are taken in that order of priority, as on Windows:
// a character that TranslateMessage posts for a key is taken before the
// next key the user typed.
//
// Input from the backend is addressed to a top-level window; it is routed
// when it is taken (keys to the focus window, the mouse to the capture or
// to the window under the pointer), so routing follows focus and capture
// changes made by the messages before it.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/win_types.h"

namespace platform {

class MessageQueue final : public MessageSink {
public:
    // From the backend.
    void Post(const MSG& msg) override;

    void PostApp(const MSG& msg);
    void PostQuit(int exitCode);

    // The next message, polling the backend without waiting. With remove
    // false the message stays queued (WM_PAINT always does until the window
    // is validated).
    bool Peek(MSG& out, bool remove);
    // The next message, waiting for one; false when it is WM_QUIT.
    bool Get(MSG& out);
    // Waits once for the backend to post something, or for the next timer.
    void WaitOnce();

    UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapseMs);
    bool KillTimer(HWND hwnd, UINT_PTR id);
    void KillTimers(HWND hwnd);

    // Drops every message, timer and quit request (a new backend).
    void Clear();

private:
    struct Timer {
        HWND hwnd;
        UINT_PTR id;
        UINT interval;
        std::uint64_t due;
    };

    bool TakeTimer(MSG& out, bool remove);
    long MillisecondsToNextTimer();
    MSG Stamp(MSG msg);

    std::deque<MSG> m_posted;
    std::deque<MSG> m_input;
    std::vector<Timer> m_timers;
    bool m_quit = false;
    int m_quitCode = 0;
};

MessageQueue& ThreadQueue();

// Hooks into the window tree, defined with the windows.
namespace detail {
// Turns a backend message for a top-level window into the message to
// dispatch; false when it must be dropped (its window is gone, the target
// is disabled). With apply set, the window-system events take effect on
// the tree (a new size, an exposure).
bool RouteNativeMessage(MSG& msg, bool apply);
// A visible window that needs painting, parents before children.
HWND FindWindowToPaint();
}  // namespace detail

}  // namespace platform

// The window and message filters are not supported: every call sees every
// message (the framework and the shell only ever ask for all of them).
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Waits until the backend posts a message or a timer falls due.
BOOL WaitMessage();
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
// Posts WM_CHAR (WM_SYSCHAR) for a key-down that produces a character.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
