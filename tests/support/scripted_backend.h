// The headless backend driven by a script: what the user does (keys, mouse,
// close requests, window-system actions) and the passing of time, as steps
// that the backend hands to the framework in order.
//
// Poll delivers every step up to the next passing of time; Wait lets time
// pass (no further than the framework's timeout, keeping the rest for the
// next Wait) or, with the clock at rest, delivers like Poll. A Wait with
// nothing left to deliver calls the starvation handler, which by default
// reports it and aborts: a test that waits for input it never scripted
// fails at once instead of hanging.
#pragma once

#include <deque>
#include <functional>
#include <string_view>

#include "platform/backends/headless/backend_headless.h"

class CWinThread;

namespace wdornik_test {

class ScriptedBackend final : public platform::HeadlessBackend {
public:
    ScriptedBackend();

    void Poll(platform::MessageSink& sink) override;
    void Wait(platform::MessageSink& sink, long timeoutMs) override;

    // Script steps; each call appends, and events go to the newest window
    // open when the step is delivered. keyState holds MK_SHIFT, MK_CONTROL
    // and MK_ALT; the character a key produces is that of a US keyboard.
    ScriptedBackend& KeyDown(UINT vk, UINT keyState = 0);
    ScriptedBackend& KeyUp(UINT vk, UINT keyState = 0);
    ScriptedBackend& Key(UINT vk, UINT keyState = 0);  // down and up
    // Each character as a key press producing exactly that character:
    // '\r' is Enter, '\n' Ctrl+Enter, '\b' Backspace, '\t' Tab, '\x1b' Escape.
    ScriptedBackend& Type(std::string_view text);
    ScriptedBackend& MouseMove(int x, int y);
    ScriptedBackend& MouseDown(int x, int y);
    ScriptedBackend& MouseUp(int x, int y);
    ScriptedBackend& Click(int x, int y);
    ScriptedBackend& Close();
    ScriptedBackend& Expose();
    ScriptedBackend& Maximize();
    ScriptedBackend& Minimize();
    ScriptedBackend& Restore();
    ScriptedBackend& Advance(unsigned ms);

    bool ScriptDone() const { return m_script.empty(); }
    void OnStarved(std::function<void()> handler) { m_onStarved = std::move(handler); }

private:
    struct Step {
        unsigned advanceMs = 0;  // nonzero: time passes
        std::function<void()> deliver;
    };

    ScriptedBackend& Append(std::function<void()> deliver);
    ScriptedBackend& AppendKey(UINT message, UINT vk, UINT keyState, UINT charCode);
    ScriptedBackend& AppendMouse(UINT message, int x, int y);
    ScriptedBackend& AppendToWindow(void (platform::HeadlessWindow::*act)());
    void PostToTop(MSG msg);
    bool StepDue() const { return !m_script.empty() && m_script.front().advanceMs == 0; }
    void DeliverUntilTimePasses(platform::MessageSink& sink);

    std::deque<Step> m_script;
    POINT m_pointer{};
    bool m_buttonDown = false;
    std::function<void()> m_onStarved;
};

// Dispatches app's messages one at a time until the script of the installed
// backend is spent and nothing waits; false when WM_QUIT came (what came
// after it stays queued).
bool PumpScript(CWinThread& app, ScriptedBackend& backend);

}  // namespace wdornik_test
