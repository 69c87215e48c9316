/*
 * Checks the platform's model of a window's show state against the system's rules for show
 * commands and placements. The table test builds a fresh state on the same normal rectangle for
 * each case, optionally gives it a placement, then applies a list of show commands. It then
 * compares the resulting state, visibility and placement read back. The second test changes the
 * state directly with SetState rather than with show commands, then checks that a restore after
 * minimizing from maximized goes back to maximized.
 */
#include "platform/core/show_state.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/win_constants.h"

namespace {

using platform::WindowShowState;
using State = WindowShowState::State;

// The normal rectangle every fresh state starts with; a placement read back without SetPlacement
// must still carry it.
constexpr RECT kNormal{10, 20, 410, 320};

// The positions and rectangle differ from kNormal and from the default positions of -1, -1, so the
// checks below can tell that SetPlacement's values were kept rather than defaults.
WINDOWPLACEMENT Placement(UINT showCmd, UINT flags)
{
    WINDOWPLACEMENT wp;
    wp.flags = flags;
    wp.showCmd = showCmd;
    wp.ptMinPosition = POINT{3, 4};
    wp.ptMaxPosition = POINT{-1, -2};
    wp.rcNormalPosition = RECT{50, 60, 650, 460};
    return wp;
}

TEST(WindowShowStateTest, show_commands_and_placements_follow_the_windows_rules)
{
    struct Case {
        const char* what;
        std::optional<WINDOWPLACEMENT> placement;  // set first, when given
        std::vector<int> shows;                    // then these show commands
        State state;
        bool visible;
        UINT flags;  // of the placement read back
    };
    // The flag is read back only while minimized. After SW_SHOWMAXIMIZED, SW_MINIMIZE the
    // placement has WPF_RESTORETOMAXIMIZED, but once SW_RESTORE has run it is 0 again.
    const Case cases[] = {
        {"a new window is hidden and normal", {}, {}, State::Normal, false, 0},
        {"shown normal", {}, {SW_SHOWNORMAL}, State::Normal, true, 0},
        {"hidden again keeps the state", {}, {SW_SHOWMAXIMIZED, SW_HIDE}, State::Maximized, false, 0},
        {"SW_SHOW keeps a minimized window minimized", {}, {SW_SHOWMINIMIZED, SW_SHOW},
         State::Minimized, true, 0},
        {"minimized from normal restores to normal", {}, {SW_SHOWNORMAL, SW_MINIMIZE, SW_RESTORE},
         State::Normal, true, 0},
        {"minimized from maximized restores to maximized", {},
         {SW_SHOWMAXIMIZED, SW_SHOWMINNOACTIVE, SW_RESTORE}, State::Maximized, true, 0},
        {"minimized from maximized says so in its placement", {}, {SW_SHOWMAXIMIZED, SW_MINIMIZE},
         State::Minimized, true, WPF_RESTORETOMAXIMIZED},
        {"SW_SHOWNORMAL leaves maximized", {}, {SW_SHOWMAXIMIZED, SW_SHOWNORMAL}, State::Normal,
         true, 0},
        {"a placement's show command is carried out", Placement(SW_SHOWMAXIMIZED, 0), {},
         State::Maximized, true, 0},
        {"a minimized placement with the flag restores to maximized",
         Placement(SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED), {SW_RESTORE}, State::Maximized, true,
         0},
        {"the placement's flag wins over the state minimized from",
         Placement(SW_SHOWMINNOACTIVE, WPF_RESTORETOMAXIMIZED), {}, State::Minimized, true,
         WPF_RESTORETOMAXIMIZED},
        {"a placement of SW_HIDE hides", Placement(SW_HIDE, 0), {}, State::Normal, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object per case, so no state carries over from the case before.
        WindowShowState show(kNormal);
        if (c.placement) show.SetPlacement(*c.placement);
        for (int cmd : c.shows) show.Show(cmd);
        EXPECT_EQ(show.Current(), c.state);
        EXPECT_EQ(show.Visible(), c.visible);
        WINDOWPLACEMENT wp = show.Placement();
        EXPECT_EQ(wp.flags, c.flags);
        // The placement's show command and ShowCommand must agree for every case, including hidden
        // ones.
        EXPECT_EQ(static_cast<int>(wp.showCmd), show.ShowCommand());
        // The normal rectangle and the positions stay as given, whatever
        // the state.
        EXPECT_TRUE(wp.rcNormalPosition == (c.placement ? c.placement->rcNormalPosition : kNormal));
        // Without a placement both positions read back as -1, -1.
        EXPECT_TRUE(wp.ptMinPosition == (c.placement ? c.placement->ptMinPosition : POINT{-1, -1}));
        EXPECT_TRUE(wp.ptMaxPosition == (c.placement ? c.placement->ptMaxPosition : POINT{-1, -1}));
    }
}

TEST(WindowShowStateTest, the_users_minimize_remembers_where_it_came_from)
{
    WindowShowState show(kNormal);
    show.Show(SW_SHOWNORMAL);
    // Maximize then minimize through SetState; the minimize must still remember that it came from
    // maximized, as a minimize by Show does.
    show.SetState(State::Maximized);
    show.SetState(State::Minimized);
    EXPECT_TRUE(show.RestoresToMaximized());
    EXPECT_EQ(show.SizeKind(), static_cast<UINT>(SIZE_MINIMIZED));
    show.Show(SW_RESTORE);
    EXPECT_EQ(show.Current(), State::Maximized);
    EXPECT_EQ(show.SizeKind(), static_cast<UINT>(SIZE_MAXIMIZED));
}

}  // namespace
