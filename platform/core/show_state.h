// The Windows show-state rules, for backends whose window system does not
// keep them itself: which state a show command leads to, a window minimized
// from maximized coming back maximized, and the normal rectangle and the
// minimized and maximized positions kept, unchanged, while the window is
// minimized or maximized. A backend keeps one per window, tells it what the
// framework and the window system did, and carries out the result.
#pragma once

#include "platform/core/win_types.h"

namespace platform {

class WindowShowState {
public:
    enum class State { Normal, Minimized, Maximized };

    explicit WindowShowState(const RECT& normal) : m_normal(normal) {}

    // ShowWindow: SW_HIDE hides; every other command shows the window, and
    // SW_SHOW/SW_SHOWNA keep its state.
    void Show(int showCmd);
    // SetWindowPlacement: the rectangle, the positions and the restore flag
    // as given, and the state that its show command leads to.
    void SetPlacement(const WINDOWPLACEMENT& placement);
    // GetWindowPlacement.
    WINDOWPLACEMENT Placement() const;

    // What the user did through the window system.
    void SetState(State state);
    void SetRestoreToMaximized(bool restore) { m_restoreToMaximized = restore; }
    void SetNormal(const RECT& normal) { m_normal = normal; }

    State Current() const { return m_state; }
    bool Visible() const { return m_visible; }
    // Whether the window, minimized, comes back maximized.
    bool RestoresToMaximized() const { return m_restoreToMaximized; }
    const RECT& Normal() const { return m_normal; }
    // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED.
    int ShowCommand() const;
    // The WM_SIZE kind: SIZE_RESTORED, SIZE_MINIMIZED or SIZE_MAXIMIZED.
    UINT SizeKind() const;

private:
    State m_state = State::Normal;
    bool m_visible = false;
    bool m_restoreToMaximized = false;
    RECT m_normal;
    POINT m_minPosition{-1, -1};
    POINT m_maxPosition{-1, -1};
};

}  // namespace platform
