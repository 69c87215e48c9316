/*
 * Exercises the headless platform backend directly, without the application. The scripted backend
 * queues keys, time advances and closes. Poll delivers what is already due without moving time,
 * while Wait lets the virtual clock move at most by its timeout, or with -1 up to the next
 * scripted event. A Collect sink records each posted MSG in order. The remaining tests cover
 * window placement kept in memory, the handler for waits nothing will satisfy, the clock of the
 * unscripted backend, and RecordingSurface's dump and text measurement.
 */
#include "platform/backends/headless/backend_headless.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/scripted_backend.h"

namespace {

using wdornik_test::ScriptedBackend;
using platform::HeadlessWindow;

// A message sink that keeps every posted message in arrival order; Kinds reduces them to message
// ids so whole sequences compare in one expectation.
struct Collect : platform::MessageSink {
    std::vector<MSG> messages;
    void Post(const MSG& msg) override { messages.push_back(msg); }
    std::vector<UINT> Kinds() const
    {
        std::vector<UINT> kinds;
        for (const MSG& m : messages) kinds.push_back(m.message);
        return kinds;
    }
};

// A fixed non-null handle, used only to check that messages carry the owner given at window
// creation.
HWND Owner() { return reinterpret_cast<HWND>(std::uintptr_t{42}); }

TEST(headless_backend, poll_delivers_up_to_the_passing_of_time_and_wait_lets_it_pass)
{
    ScriptedBackend backend;
    auto window = backend.CreateNativeWindow(Owner(), "w", RECT{0, 0, 100, 100});
    // The key gives a keydown and a keyup at time 0; the close comes only once 250 ms have passed.
    backend.Key('A').Advance(250).Close();
    Collect sink;
    // Only the two key messages are due, because polling never moves the clock to the close at
    // 250.
    backend.Poll(sink);
    EXPECT_EQ(sink.Kinds(), (std::vector<UINT>{WM_KEYDOWN, WM_KEYUP}));
    EXPECT_EQ(sink.messages[0].hwnd, Owner());
    EXPECT_EQ(sink.messages[0].charCode, UINT{'a'});
    // A second poll adds nothing: the close is still in the future.
    backend.Poll(sink);
    EXPECT_EQ(sink.messages.size(), 2u);
    // Time passes no further than each wait allows.
    backend.Wait(sink, 100);
    EXPECT_EQ(backend.Now(), 100u);
    backend.Wait(sink, 100);
    EXPECT_EQ(backend.Now(), 200u);
    // With no timeout the wait runs to the next scripted event, at 250, and no further.
    backend.Wait(sink, -1);
    EXPECT_EQ(backend.Now(), 250u);
    // The close is now due and is delivered before this timeout is spent.
    backend.Wait(sink, 100);
    EXPECT_EQ(sink.Kinds().back(), WM_CLOSE);
    EXPECT_TRUE(backend.ScriptDone());
}

TEST(headless_backend, keys_carry_their_modifiers_and_characters)
{
    struct Case {
        UINT vk;
        UINT keyState;
        UINT message;
        UINT charCode;
    };
    // Alt-modified keys, F10 and Alt itself arrive as WM_SYSKEYDOWN, and keys that yield no
    // character carry charCode 0.
    const Case cases[] = {
        {'C', MK_CONTROL, WM_KEYDOWN, 3},      {'C', MK_SHIFT, WM_KEYDOWN, 'C'},
        {VK_RETURN, 0, WM_KEYDOWN, 13},        {VK_RETURN, MK_CONTROL, WM_KEYDOWN, 10},
        {VK_PRIOR, 0, WM_KEYDOWN, 0},          {'F', MK_ALT, WM_SYSKEYDOWN, 'f'},
        {VK_F10, 0, WM_SYSKEYDOWN, 0},         {VK_MENU, MK_ALT, WM_SYSKEYDOWN, 0},
    };
    ScriptedBackend backend;
    auto window = backend.CreateNativeWindow(Owner(), "w", RECT{0, 0, 100, 100});
    // KeyDown scripts no keyup, so each case gives exactly one message and index i lines up with
    // case i once the size assertion holds.
    for (const Case& c : cases) backend.KeyDown(c.vk, c.keyState);
    Collect sink;
    backend.Poll(sink);
    ASSERT_EQ(sink.messages.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sink.messages[i].message, cases[i].message) << i;
        EXPECT_EQ(sink.messages[i].charCode, cases[i].charCode) << i;
        EXPECT_EQ(sink.messages[i].keyState, cases[i].keyState) << i;
    }
}

TEST(headless_backend, placement_is_kept_in_memory_through_every_state)
{
    ScriptedBackend backend;
    auto native = backend.CreateNativeWindow(Owner(), "w", RECT{0, 0, 100, 100});
    // The placement calls belong to HeadlessWindow, not to the native window interface the backend
    // returns.
    auto& window = static_cast<HeadlessWindow&>(*native);
    WINDOWPLACEMENT wp;
    wp.showCmd = SW_SHOWMINNOACTIVE;
    wp.flags = WPF_RESTORETOMAXIMIZED;
    wp.rcNormalPosition = RECT{10, 10, 500, 400};
    // Minimized with restore-to-maximized: the window counts as visible, has a 0 x 0 client area
    // and reports SW_SHOWMINIMIZED.
    window.SetPlacement(wp);
    EXPECT_TRUE(window.IsVisible());
    EXPECT_EQ(window.ClientSize(), (SIZE{0, 0}));
    EXPECT_EQ(window.GetPlacement().flags, WPF_RESTORETOMAXIMIZED);
    EXPECT_EQ(window.GetPlacement().showCmd, static_cast<UINT>(SW_SHOWMINIMIZED));

    window.Show(SW_RESTORE);  // back to maximized, the normal rectangle kept
    EXPECT_EQ(window.State(), SW_SHOWMAXIMIZED);
    EXPECT_EQ(window.ClientSize(), (SIZE{1024, 768}));
    EXPECT_EQ(window.GetPlacement().rcNormalPosition, (RECT{10, 10, 500, 400}));
    window.Show(SW_HIDE);  // hidden, it still reports the state it will show in
    EXPECT_EQ(window.GetPlacement().showCmd, static_cast<UINT>(SW_SHOWMAXIMIZED));
    window.Show(SW_SHOWNORMAL);
    // The normal size follows from rcNormalPosition: 500 - 10 by 400 - 10 gives 490 x 390.
    EXPECT_EQ(window.ClientSize(), (SIZE{490, 390}));

    Collect sink;
    // Exactly three WM_SIZE messages are expected, one for each visible state, so hiding posts
    // none.
    backend.Poll(sink);
    std::vector<WPARAM> sizes;
    for (const MSG& m : sink.messages) {
        if (m.message == WM_SIZE) sizes.push_back(m.wParam);
    }
    EXPECT_EQ(sizes, (std::vector<WPARAM>{SIZE_MINIMIZED, SIZE_MAXIMIZED, SIZE_RESTORED}));
}

TEST(headless_backend, a_wait_with_nothing_scripted_calls_the_starvation_handler)
{
    ScriptedBackend backend;
    auto window = backend.CreateNativeWindow(Owner(), "w", RECT{0, 0, 100, 100});
    int starved = 0;
    // The handler closes the window, so the endless wait has something to deliver and returns
    // after one call.
    backend.OnStarved([&] {
        ++starved;
        backend.Close();
    });
    Collect sink;
    backend.Wait(sink, -1);
    EXPECT_EQ(starved, 1);
    EXPECT_EQ(sink.Kinds(), (std::vector<UINT>{WM_CLOSE}));
}

TEST(headless_backend, default_starvation_ends_the_test_with_a_message)
{
    // With no handler installed, the default one aborts with this message instead of waiting
    // forever.
    EXPECT_DEATH(
        {
            ScriptedBackend backend;
            Collect sink;
            backend.Wait(sink, -1);
        },
        "waits for input that the script does not provide");
}

// Without a script, time passes only as far as each wait allows, and a wait
// without a timeout could never end.
TEST(headless_backend, unscripted_waits_let_their_timeout_pass_and_an_endless_one_aborts)
{
    platform::HeadlessBackend backend;
    auto window = backend.CreateNativeWindow(Owner(), "w", RECT{0, 0, 100, 100});
    // Showing the window posts a paint, which the next wait delivers at time 0.
    window->Show(SW_SHOWNORMAL);
    Collect sink;
    backend.Wait(sink, 100);
    EXPECT_EQ(backend.Now(), 0u) << "what was posted is delivered without waiting";
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.Kinds().back(), WM_PAINT);
    EXPECT_EQ(sink.messages.back().hwnd, Owner());
    backend.Wait(sink, 100);
    EXPECT_EQ(backend.Now(), 100u);
    // Without a script nothing can ever end an endless wait, so it aborts.
    EXPECT_DEATH(backend.Wait(sink, -1), "waits for input that nobody gives");
}

TEST(headless_backend, recording_names_each_clip_once_and_quotes_text)
{
    platform::RecordingSurface surface;
    surface.SetClip(RECT{0, 0, 10, 10});
    // The text holds a quote, a backslash, a control byte and a tab; the dump escapes the first
    // two and writes the others as two-digit hex escapes.
    surface.DrawString(1, 2, "a\"b\\c\x01\t", RGB(1, 2, 3), RGB(255, 255, 255));
    surface.FillRectangle(RECT{0, 0, 5, 5}, RGB(0, 0, 0));
    // The same clip again starts no new "clip" line in the dump.
    surface.SetClip(RECT{0, 0, 10, 10});
    surface.DrawLine(POINT{0, 1}, POINT{4, 1}, 2, RGB(0, 0, 128));
    surface.ClearClip();
    surface.FillRectangle(RECT{1, 1, 2, 2}, RGB(0, 0, 0));
    surface.Present();
    EXPECT_EQ(surface.Dump(),
              "clip 0,0-10,10\n"
              "  text 1,2 \"a\\\"b\\\\c\\x01\\x09\" #010203 on #ffffff\n"
              "  fill 0,0-5,5 #000000\n"
              "  line 0,1 to 4,1 width 2 #000080\n"
              "clip none\n"
              "  fill 1,1-2,2 #000000\n"
              "present\n");
    // Characters are measured at 10 pixels each, so three give 30; a line is 16 high.
    EXPECT_EQ(surface.TextExtent("www").cx, 30);
    EXPECT_EQ(surface.Metrics().tmHeight, 16);
}

// Text is measured by its characters as the host reads it: UTF-8 when it
// is valid UTF-8, else a character per byte (Latin-1); on Windows always a
// character per byte (the ANSI code page).
TEST(headless_backend, text_is_measured_by_characters)
{
    struct Case {
        const char* what;
        std::string_view text;
        LONG characters;
    };
    // Nine bytes of valid UTF-8 count as three characters, while any invalid sequence makes the
    // whole text count byte by byte.
    const Case cases[] = {
        {"ASCII", "abc", 3},
        {"UTF-8 of two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 3},
        {"Latin-1", "caf\xE9", 4},
        {"a cut character makes it Latin-1", "ab\xE2\x82", 4},
        {"an overlong form", "\xC0\xAF", 2},
        {"a surrogate", "\xED\xA0\x80", 3},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
    };
    platform::RecordingSurface surface;
    for (const Case& c : cases) {
#ifdef _WIN32
        // The ANSI code page's text: every byte is a character.
        const LONG characters = static_cast<LONG>(c.text.size());
#else
        const LONG characters = c.characters;
#endif
        // The expected width is characters × 10, for example 4 × 10 = 40 for the Latin-1 case.
        EXPECT_EQ(surface.TextExtent(c.text).cx, characters * 10) << c.what;
    }
}

}  // namespace
