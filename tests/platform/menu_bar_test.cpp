/*
 * Drives the menu bar with mouse and keyboard input from the headless backend, then checks what
 * the application's event log recorded. Each test starts the application, queues input through
 * Backend() and pumps it. It then checks three things: which "view command" lines appeared, that
 * the bar is no longer active, and that no key, character or scroll reached the view. The keyboard
 * test runs its cases one after another on one application. Each case clears the log and expects
 * the menu to be left, so the next case starts from a closed bar. The last test checks the drawing
 * itself against a golden file.
 */
#include <algorithm>

#include "resources/resource.h"
#include "test_windows.h"
#include "tests/support/golden_file.h"

namespace {

using MenuBarTest = FrameworkTest;

// With the headless font: "File" spans x 0-60 and "View" 60-120 of the
// 20-pixel bar; each drop-down's first item lies at y 21-41.
constexpr POINT kFileTitle{30, 10};
constexpr POINT kViewTitle{90, 10};
constexpr POINT kFirstFileItem{30, 30};
constexpr POINT kFirstViewItem{90, 30};

// Keeps only the log lines that begin with "view command", in log order. rfind with position 0 is
// a prefix test.
std::vector<std::string> Commands()
{
    std::vector<std::string> commands;
    for (const std::string& line : EventLog()) {
        if (line.rfind("view command", 0) == 0) commands.push_back(line);
    }
    return commands;
}

// True if any character, key-down or vertical-scroll line reached the view. The tests expect
// false, because input aimed at the menu must be used up by the menu.
bool ViewSawInput()
{
    return std::any_of(EventLog().begin(), EventLog().end(), [](const std::string& line) {
        return line.rfind("view char", 0) == 0 || line.rfind("view keydown", 0) == 0 ||
               line.rfind("view vscroll", 0) == 0;
    });
}

// The three choices are click-then-click on File's first item, press-drag-release onto View's
// first item, and a switch from File to View by moving along the bar. They should log one command
// each, in that order.
TEST_F(MenuBarTest, mouse_chooses_quit_and_clear_buffer)
{
    StartApp();
    Backend().Click(kFileTitle.x, kFileTitle.y).Click(kFirstFileItem.x, kFirstFileItem.y);
    Pump();
    // Press on a title, drag into the drop-down, release on the item.
    Backend().MouseDown(kViewTitle.x, kViewTitle.y).MouseMove(kFirstViewItem.x, kFirstViewItem.y);
    Backend().MouseUp(kFirstViewItem.x, kFirstViewItem.y);
    Pump();
    // Moving along the bar with a drop-down open switches to the other one.
    Backend().Click(kFileTitle.x, kFileTitle.y).MouseMove(kViewTitle.x, kViewTitle.y);
    Backend().Click(kFirstViewItem.x, kFirstViewItem.y);
    Pump();
    EXPECT_EQ(Commands(), (std::vector<std::string>{"view command 32768", "view command 32769",
                                                    "view command 32769"}));
    EXPECT_FALSE(Frame()->GetMenuBar()->IsActive());
    EXPECT_FALSE(ViewSawInput());
}

TEST_F(MenuBarTest, a_click_elsewhere_or_on_the_open_title_leaves_the_menu_without_a_command)
{
    StartApp();
    // (300, 300) lies outside the 20-pixel bar and both drop-downs.
    Backend().Click(kFileTitle.x, kFileTitle.y).Click(300, 300);
    Pump();
    EXPECT_FALSE(Frame()->GetMenuBar()->IsActive());
    // The second click lands on the title whose drop-down is already open, which closes it.
    Backend().Click(kFileTitle.x, kFileTitle.y).Click(kFileTitle.x, kFileTitle.y);
    Pump();
    EXPECT_FALSE(Frame()->GetMenuBar()->IsActive());
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(ViewSawInput());  // the click that left the menu was the menu's
}

// keyState carries modifiers such as MK_ALT; 0 means the key is pressed alone.
struct KeyStroke {
    UINT vk;
    UINT keyState = 0;
};

struct KeyCase {
    const char* name;
    std::vector<KeyStroke> keys;
    UINT command;  // 0: none
};

TEST_F(MenuBarTest, keyboard_opens_moves_and_chooses)
{
    // In "F10 Left wraps", F10 activates the bar on File and Left wraps round to View. "Escape
    // twice" takes two Escapes: the first closes the drop-down and the second leaves the bar.
    const KeyCase cases[] = {
        {"F10 Enter Enter", {{VK_F10}, {VK_RETURN}, {VK_RETURN}}, ID_FILE_QUIT},
        {"F10 Right Enter Enter", {{VK_F10}, {VK_RIGHT}, {VK_RETURN}, {VK_RETURN}}, ID_VIEW_CLEAR_BUFFER},
        {"F10 Left wraps", {{VK_F10}, {VK_LEFT}, {VK_DOWN}, {VK_RETURN}}, ID_VIEW_CLEAR_BUFFER},
        {"Alt+F Enter", {{'F', MK_ALT}, {VK_RETURN}}, ID_FILE_QUIT},
        {"Alt+V Enter", {{'V', MK_ALT}, {VK_RETURN}}, ID_VIEW_CLEAR_BUFFER},
        {"Alt+V item letter", {{'V', MK_ALT}, {'C'}}, ID_VIEW_CLEAR_BUFFER},
        {"Alt+F Right switches", {{'F', MK_ALT}, {VK_RIGHT}, {VK_RETURN}}, ID_VIEW_CLEAR_BUFFER},
        {"lone Alt then letters", {{VK_MENU, MK_ALT}, {'F'}, {'Q'}}, ID_FILE_QUIT},
        {"Escape twice leaves", {{'F', MK_ALT}, {VK_ESCAPE}, {VK_ESCAPE}}, 0},
        {"F10 again leaves", {{VK_F10}, {VK_F10}}, 0},
    };
    StartApp();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per case so that Commands() sees only this case's keys.
        EventLog().clear();
        for (const KeyStroke& k : c.keys) Backend().Key(k.vk, k.keyState);
        Pump();
        std::vector<std::string> expected;
        if (c.command != 0) expected.push_back("view command " + std::to_string(c.command));
        EXPECT_EQ(Commands(), expected);
        EXPECT_FALSE(ViewSawInput());
        EXPECT_FALSE(Frame()->GetMenuBar()->IsActive());
    }
    // With the menu left, keys reach the view again.
    EventLog().clear();
    // After all cases the menu is inactive, so typing "a" must arrive as character 97 in the view.
    Backend().Type("a");
    Pump();
    EXPECT_NE(std::find(EventLog().begin(), EventLog().end(), "view char 97"), EventLog().end());
}

TEST_F(MenuBarTest, alt_used_with_an_accelerator_does_not_open_the_menu)
{
    StartApp();
    // Alt is held while Backspace is pressed. Releasing Alt after another key must not activate
    // the bar the way a lone Alt does.
    Backend().KeyDown(VK_MENU, MK_ALT).Key(VK_BACK, MK_ALT).KeyUp(VK_MENU, MK_ALT);
    Pump();
    EXPECT_FALSE(Frame()->GetMenuBar()->IsActive());
}

TEST_F(MenuBarTest, open_drop_down_is_drawn_over_the_view_and_repainted_away)
{
    StartApp();
    // Emptied so the dump holds only the opening and closing of the drop-down.
    Window().Recording().Clear();
    Backend().Key('V', MK_ALT).Key(VK_DOWN);
    Pump();
    // Output drawn into the view meanwhile stays under the drop-down.
    CDC* dc = View()->GetDC();
    // Drawn into the view while View's drop-down is open. The golden dump shows whether the
    // drop-down stays on top and whether closing repaints the area.
    dc->TextOut(80, 2, "drawn under the menu");
    View()->ReleaseDC(dc);
    Backend().Key(VK_ESCAPE).Key(VK_ESCAPE);
    Pump();
    expect_golden_file(Dump(), "tests/platform/golden/menu_open_and_close.txt");
}

}  // namespace
