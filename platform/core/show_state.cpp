/*
 * Tracks one window's show state as a small state machine. Show maps ShowWindow commands to
 * Normal, Minimized or Maximized. On entering Minimized, SetState records whether the window came
 * from Maximized, and restoring commands read that record. SetPlacement and Placement convert to
 * and from WINDOWPLACEMENT, while ShowCommand and SizeKind report the current state in Windows
 * terms.
 */
#include "platform/core/show_state.h"

#include "platform/core/win_constants.h"

namespace platform {

void WindowShowState::SetState(State state)
{
    // Recorded only on entering Minimized, so minimizing twice keeps the first answer: Maximized
    // then Minimized sets it, Normal then Minimized clears it.
    if (state == State::Minimized && m_state != State::Minimized)
        m_restoreToMaximized = m_state == State::Maximized;
    m_state = state;
}

void WindowShowState::Show(int showCmd)
{
    switch (showCmd) {
    case SW_HIDE:
        m_visible = false;
        return;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        // Besides the state change, these reach the end of the switch and make the window visible.
        SetState(State::Minimized);
        break;
    case SW_SHOWMAXIMIZED:
        SetState(State::Maximized);
        break;
    case SW_SHOW:
    case SW_SHOWNA:
        // Only visibility changes.
        break;
    default:  // SW_SHOWNORMAL, SW_SHOWNOACTIVATE, SW_RESTORE, SW_SHOWDEFAULT
        // A minimized window comes back Maximized only when the flag is set; from Normal or
        // Maximized these commands always give Normal.
        SetState(m_state == State::Minimized && m_restoreToMaximized ? State::Maximized
                                                                     : State::Normal);
        break;
    }
    m_visible = true;
}

void WindowShowState::SetPlacement(const WINDOWPLACEMENT& placement)
{
    m_normal = placement.rcNormalPosition;
    m_minPosition = placement.ptMinPosition;
    m_maxPosition = placement.ptMaxPosition;
    // The flag first, so that a restoring command honours it; then again,
    // as it describes how a minimized window comes back whatever state it
    // was minimized from here.
    bool restore = (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    m_restoreToMaximized = restore;
    Show(static_cast<int>(placement.showCmd));
    m_restoreToMaximized = restore;
}

WINDOWPLACEMENT WindowShowState::Placement() const
{
    WINDOWPLACEMENT wp;
    // The flag is reported only while minimized, the one state in which it decides anything.
    wp.flags = m_state == State::Minimized && m_restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    wp.showCmd = static_cast<UINT>(ShowCommand());
    wp.ptMinPosition = m_minPosition;
    wp.ptMaxPosition = m_maxPosition;
    wp.rcNormalPosition = m_normal;
    return wp;
}

int WindowShowState::ShowCommand() const
{
    switch (m_state) {
    case State::Minimized:
        return SW_SHOWMINIMIZED;
    case State::Maximized:
        return SW_SHOWMAXIMIZED;
    default:
        return SW_SHOWNORMAL;
    }
}

UINT WindowShowState::SizeKind() const
{
    switch (m_state) {
    case State::Minimized:
        return SIZE_MINIMIZED;
    case State::Maximized:
        return SIZE_MAXIMIZED;
    default:
        return SIZE_RESTORED;
    }
}

}  // namespace platform
