/*
 * Checks, through the whole test application, that each key combination in the main frame's
 * accelerator table reaches the frame as a WM_COMMAND, and that neither a keydown nor a character
 * reaches the view. It also checks that other combinations reach the view unchanged. Each case
 * clears the shared event log, scripts one key on the backend and pumps messages, then searches
 * the log lines by exact match or by prefix.
 */
#include <algorithm>

#include "resources/resource.h"
#include "resources/resources.h"
#include "test_windows.h"

namespace {

using AcceleratorsTest = FrameworkTest;

// Matches a whole log line exactly, so the command number must be the one expected and not merely
// begin with its digits.
bool Logged(const std::string& line)
{
    return std::find(EventLog().begin(), EventLog().end(), line) != EventLog().end();
}

// rfind with position 0 can only match at the start, so this is a prefix test: "view char" matches
// a char line whatever its code.
bool AnyLogged(const std::string& prefix)
{
    return std::any_of(EventLog().begin(), EventLog().end(),
                       [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
}

struct KeyCase {
    UINT vk;
    UINT keyState;
    UINT command;
};

TEST_F(AcceleratorsTest, table_keys_become_their_commands_and_no_character)
{
    const KeyCase cases[] = {
        {'N', MK_CONTROL, ID_FILE_NEW},        {'O', MK_CONTROL, ID_FILE_OPEN},
        {'Z', MK_CONTROL, ID_EDIT_UNDO},       {VK_BACK, MK_ALT, ID_EDIT_UNDO},
        {'X', MK_CONTROL, ID_EDIT_CUT},        {VK_DELETE, MK_SHIFT, ID_EDIT_CUT},
        {'C', MK_CONTROL, ID_EDIT_COPY},       {VK_INSERT, MK_CONTROL, ID_EDIT_COPY},
        {'V', MK_CONTROL, ID_EDIT_PASTE},      {VK_INSERT, MK_SHIFT, ID_EDIT_PASTE},
        {VK_F6, 0, ID_NEXT_PANE},              {VK_F6, MK_SHIFT, ID_PREV_PANE},
    };
    StartApp();
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.vk << " state " << c.keyState);
        // Cleared for each case so that lines left by an earlier key cannot satisfy or fail the
        // checks for this one.
        EventLog().clear();
        Backend().Key(c.vk, c.keyState);
        Pump();
        EXPECT_TRUE(Logged("frame wm_command " + std::to_string(c.command)));
        // A key taken by the table must be consumed there, so the view sees neither its character
        // nor its keydown.
        EXPECT_FALSE(AnyLogged("view char"));
        EXPECT_FALSE(AnyLogged("view keydown"));
    }
    // Ctrl+S is the thirteenth; it opens the save dialog (its own tests).
    EXPECT_EQ(ProgramResources().Accelerators(IDR_MAINFRAME).size(), std::size(cases) + 1);
}

TEST_F(AcceleratorsTest, copy_keys_reach_the_view_as_the_interrupt_command)
{
    StartApp();
    for (UINT vk : {UINT{'C'}, VK_INSERT}) {
        EventLog().clear();
        Backend().Key(vk, MK_CONTROL);
        Pump();
        // The key code is streamed so that a failure shows which of the two keys missed.
        EXPECT_TRUE(Logged("view command 57634")) << vk;
    }
}

TEST_F(AcceleratorsTest, keys_outside_the_table_stay_keys_and_characters)
{
    struct Case {
        UINT vk;
        UINT keyState;
        const char* expected;  // what the view sees
    };
    const Case cases[] = {
        {'C', 0, "view char 99"},
        {'C', MK_SHIFT, "view char 67"},
        {'C', MK_CONTROL | MK_SHIFT, "view char 3"},  // modifiers must match exactly
        {'A', MK_CONTROL, "view char 1"},
        {VK_INSERT, 0, "view keydown 45"},
        {VK_DELETE, 0, "view keydown 46"},
    };
    StartApp();
    for (const Case& c : cases) {
        EventLog().clear();
        Backend().Key(c.vk, c.keyState);
        Pump();
        EXPECT_TRUE(Logged(c.expected)) << c.expected;
        // None of these combinations is in the table, so the frame must log no command for any of
        // them.
        EXPECT_FALSE(AnyLogged("frame wm_command")) << c.expected;
    }
}

}  // namespace
