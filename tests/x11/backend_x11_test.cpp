// GoogleTest first: Xlib defines macros (None, Bool) that clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/backends/x11/backend_x11.h"
#include "platform/core/win_constants.h"
#include "tests/support/eventually.h"
#include "tests/support/x_server.h"

using namespace platform;

namespace {

const HWND kOwner = reinterpret_cast<HWND>(0x1234);
const RECT kNormal{100, 80, 500, 380};

struct RecordingSink final : MessageSink {
    void Post(const MSG& msg) override { messages.push_back(msg); }
    std::vector<MSG> messages;
};

// One backend and one window on the test's own X server, with a second
// connection through which the test looks at the window as others see it.
class x11_backend : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_x11::StartXServer();
        if (WithWindowManager())
            test_x11::StartWindowManager();
        std::string error;
        backend = CreateX11Backend(error);
        ASSERT_TRUE(backend) << error;
        observer = XOpenDisplay(nullptr);
        ASSERT_TRUE(observer);
        OpenWindow();
    }
    void TearDown() override
    {
        window.reset();
        if (observer)
            XCloseDisplay(observer);
    }

    virtual bool WithWindowManager() const { return false; }

    // A new window of the backend (in place of the one there was), and the
    // X window behind it, found as any other client finds it: by its name,
    // which no other window has.
    void OpenWindow()
    {
        static int created = 0;
        const std::string caption = "Vantor " + std::to_string(++created);
        window = backend->CreateNativeWindow(kOwner, caption, kNormal);
        ASSERT_TRUE(wdornik_test::eventually(
            [&] { return (id = test_x11::WindowNamed(observer, caption)) != 0; }));
    }

    // Pumps the backend until a message satisfies `wanted`; false once the
    // patience is spent.
    bool PumpUntil(const std::function<bool(const MSG&)>& wanted)
    {
        std::size_t seen = 0;
        return wdornik_test::eventually(
            [&] {
                for (; seen < sink.messages.size(); ++seen)
                    if (wanted(sink.messages[seen]))
                        return true;
                return false;
            },
            wdornik_test::kPatience, [&] { backend->Wait(sink, 20); });
    }
    bool PumpUntilMessage(UINT message)
    {
        return PumpUntil([message](const MSG& m) { return m.message == message; });
    }
    // Pumps the backend until `done` holds, as the server and, where there
    // is one, the window manager see it; false once the patience is spent.
    bool Eventually(const std::function<bool()>& done)
    {
        return wdornik_test::eventually(
            [&] {
                XSync(observer, False);
                backend->Poll(sink);
                return done();
            },
            wdornik_test::kPatience, [&] { backend->Wait(sink, 20); });
    }
    bool SawSize(UINT kind)
    {
        return std::any_of(sink.messages.begin(), sink.messages.end(), [kind](const MSG& m) {
            return m.message == WM_SIZE && m.wParam == kind;
        });
    }

    bool Viewable() { return test_x11::Viewable(observer, id); }
    RECT ScreenRect() { return test_x11::ScreenRect(observer, id); }
    unsigned long PixelAt(int x, int y)
    {
        XImage* image = XGetImage(observer, id, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return ~0ul;  // not on the screen
        unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
        XDestroyImage(image);
        return pixel;
    }
    // The backend's drawing travels on its own connection, which the server
    // may serve after the observer's: wait for the pixel to change.
    unsigned long PixelBecomes(int x, int y, unsigned long expected)
    {
        unsigned long pixel = PixelAt(x, y);
        Eventually([&] { return (pixel = PixelAt(x, y)) == expected; });
        return pixel;
    }
    void ShowAndWaitForPaint()
    {
        window->Show(SW_SHOWNORMAL);
        ASSERT_TRUE(PumpUntilMessage(WM_PAINT));
    }

    std::unique_ptr<Backend> backend;
    std::unique_ptr<NativeWindow> window;
    unsigned long id = 0;
    Display* observer = nullptr;
    RecordingSink sink;
};

TEST_F(x11_backend, window_opens_at_its_normal_rectangle)
{
    ShowAndWaitForPaint();
    EXPECT_TRUE(Viewable());
    EXPECT_EQ(ScreenRect(), kNormal);
    EXPECT_EQ(window->ClientSize(), (SIZE{400, 300}));

    WINDOWPLACEMENT placement = window->GetPlacement();
    EXPECT_EQ(placement.length, 44u);
    EXPECT_EQ(placement.showCmd, UINT(SW_SHOWNORMAL));
    EXPECT_EQ(placement.rcNormalPosition, kNormal);

    const MSG* size = nullptr;
    for (const MSG& m : sink.messages)
        if (m.message == WM_SIZE)
            size = &m;
    ASSERT_TRUE(size);
    EXPECT_EQ(size->hwnd, kOwner);
    EXPECT_EQ(size->wParam, SIZE_RESTORED);
    EXPECT_EQ(size->lParam, MAKELPARAM(400, 300));
}

TEST_F(x11_backend, states_change_and_the_normal_rectangle_is_kept)
{
    ShowAndWaitForPaint();
    struct Step {
        const char* what;
        std::function<void(NativeWindow&)> act;
        UINT showCmd;
        UINT flags;
        UINT sizeKind;
        bool viewable;
        RECT screen;  // where the window is while viewable
    };
    const RECT fullScreen{0, 0, 1024, 768};
    const RECT moved{40, 30, 340, 230};
    const Step steps[] = {
        {"maximize", [](NativeWindow& w) { w.Show(SW_SHOWMAXIMIZED); }, SW_SHOWMAXIMIZED, 0,
         SIZE_MAXIMIZED, true, fullScreen},
        {"minimize from maximized", [](NativeWindow& w) { w.Show(SW_MINIMIZE); },
         SW_SHOWMINIMIZED, WPF_RESTORETOMAXIMIZED, SIZE_MINIMIZED, false, {}},
        {"restore to maximized", [](NativeWindow& w) { w.Show(SW_RESTORE); }, SW_SHOWMAXIMIZED, 0,
         SIZE_MAXIMIZED, true, fullScreen},
        {"restore to normal", [](NativeWindow& w) { w.Show(SW_RESTORE); }, SW_SHOWNORMAL, 0,
         SIZE_RESTORED, true, kNormal},
        {"minimize from normal", [](NativeWindow& w) { w.Show(SW_SHOWMINNOACTIVE); },
         SW_SHOWMINIMIZED, 0, SIZE_MINIMIZED, false, {}},
        {"show normal", [](NativeWindow& w) { w.Show(SW_SHOWNORMAL); }, SW_SHOWNORMAL, 0,
         SIZE_RESTORED, true, kNormal},
    };
    for (const Step& step : steps) {
        sink.messages.clear();
        step.act(*window);
        ASSERT_TRUE(Eventually([&] {
            return SawSize(step.sizeKind) && Viewable() == step.viewable &&
                   (!step.viewable || ScreenRect() == step.screen);
        })) << step.what;
        WINDOWPLACEMENT placement = window->GetPlacement();
        EXPECT_EQ(placement.showCmd, step.showCmd) << step.what;
        EXPECT_EQ(placement.flags, step.flags) << step.what;
        EXPECT_EQ(placement.rcNormalPosition, kNormal) << step.what;
        EXPECT_EQ(Viewable(), step.viewable) << step.what;
        if (step.viewable)
            EXPECT_EQ(ScreenRect(), step.screen) << step.what;
        else
            EXPECT_EQ(window->ClientSize(), SIZE{}) << step.what;
        ASSERT_FALSE(sink.messages.empty()) << step.what;
        EXPECT_EQ(sink.messages.front().message, WM_SIZE) << step.what;
        EXPECT_EQ(sink.messages.front().wParam, step.sizeKind) << step.what;
    }

    // A placement with a new normal rectangle, to be restored to maximized.
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWMINIMIZED;
    placement.flags = WPF_RESTORETOMAXIMIZED;
    placement.rcNormalPosition = moved;
    window->SetPlacement(placement);
    EXPECT_TRUE(Eventually([&] { return !Viewable(); }));
    EXPECT_EQ(window->GetPlacement().flags, WPF_RESTORETOMAXIMIZED);
    window->Show(SW_SHOWNORMAL);
    EXPECT_EQ(window->GetPlacement().showCmd, UINT(SW_SHOWMAXIMIZED));
    EXPECT_TRUE(Eventually([&] { return Viewable() && ScreenRect() == fullScreen; }));
    window->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(Eventually([&] { return ScreenRect() == moved; }));
    EXPECT_EQ(window->GetPlacement().rcNormalPosition, moved);
}

// Nobody could bring back an icon without a window manager: a window that
// starts minimized starts in the state it would come back to.
TEST_F(x11_backend, a_minimized_start_without_a_window_manager_shows_the_window)
{
    const RECT fullScreen{0, 0, 1024, 768};
    for (UINT flags : {0u, UINT(WPF_RESTORETOMAXIMIZED)}) {
        OpenWindow();
        WINDOWPLACEMENT placement;
        placement.showCmd = SW_SHOWMINNOACTIVE;
        placement.flags = flags;
        placement.rcNormalPosition = kNormal;
        window->SetPlacement(placement);
        window->Show(SW_SHOWMINNOACTIVE);
        const RECT expected = flags ? fullScreen : kNormal;
        EXPECT_TRUE(Eventually([&] { return Viewable() && ScreenRect() == expected; })) << flags;
        EXPECT_EQ(window->GetPlacement().showCmd, UINT(flags ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL));
        EXPECT_EQ(window->GetPlacement().rcNormalPosition, kNormal);
    }
}

// Coordinates beyond X's 16 bits are held at its ends, not wrapped around
// to the other side of the screen.
TEST_F(x11_backend, coordinates_beyond_16_bits_are_held_at_the_edge)
{
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWNORMAL;
    placement.rcNormalPosition = {40000, -40000, 40300, -39800};
    window->SetPlacement(placement);
    EXPECT_TRUE(Eventually([&] { return ScreenRect() == RECT{32767, -32768, 33067, -32568}; }))
        << ScreenRect().left << "," << ScreenRect().top;
}

TEST_F(x11_backend, a_move_by_someone_else_becomes_the_normal_rectangle)
{
    ShowAndWaitForPaint();
    XMoveResizeWindow(observer, id, 200, 150, 320, 240);
    EXPECT_TRUE(Eventually(
        [&] { return window->GetPlacement().rcNormalPosition == RECT{200, 150, 520, 390}; }));
    ASSERT_TRUE(PumpUntil([](const MSG& m) {
        return m.message == WM_SIZE && m.lParam == MAKELPARAM(320, 240);
    }));
}

TEST_F(x11_backend, close_request_from_the_window_manager_becomes_wm_close)
{
    ShowAndWaitForPaint();
    test_x11::SendCloseRequest(observer, id);
    ASSERT_TRUE(PumpUntilMessage(WM_CLOSE));
    EXPECT_EQ(sink.messages.back().hwnd, kOwner);

    // The window speaks the protocol, so a window manager will ask first.
    Atom* protocols = nullptr;
    int count = 0;
    ASSERT_TRUE(XGetWMProtocols(observer, id, &protocols, &count));
    std::vector<Atom> list(protocols, protocols + count);
    XFree(protocols);
    Atom deleteWindow = XInternAtom(observer, "WM_DELETE_WINDOW", False);
    EXPECT_NE(std::find(list.begin(), list.end(), deleteWindow), list.end());
}

struct KeyCase {
    const char* keys;  // as xdotool names them
    UINT message;
    UINT vk;
    UINT charCode;
    UINT keyState;
};

TEST_F(x11_backend, typed_keys_become_key_downs_with_virtual_keys_and_characters)
{
    ShowAndWaitForPaint();
    const KeyCase cases[] = {
        {"a", WM_KEYDOWN, 'A', 'a', 0},
        {"shift+a", WM_KEYDOWN, 'A', 'A', MK_SHIFT},
        {"7", WM_KEYDOWN, '7', '7', 0},
        {"space", WM_KEYDOWN, VK_SPACE, ' ', 0},
        {"Return", WM_KEYDOWN, VK_RETURN, 13, 0},
        {"ctrl+Return", WM_KEYDOWN, VK_RETURN, 10, MK_CONTROL},
        {"BackSpace", WM_KEYDOWN, VK_BACK, 8, 0},
        {"Escape", WM_KEYDOWN, VK_ESCAPE, 27, 0},
        {"Tab", WM_KEYDOWN, VK_TAB, 9, 0},
        {"ctrl+c", WM_KEYDOWN, 'C', 3, MK_CONTROL},
        {"ctrl+Insert", WM_KEYDOWN, VK_INSERT, 0, MK_CONTROL},
        {"shift+Delete", WM_KEYDOWN, VK_DELETE, 0, MK_SHIFT},
        {"Delete", WM_KEYDOWN, VK_DELETE, 0, 0},
        {"Prior", WM_KEYDOWN, VK_PRIOR, 0, 0},
        {"Next", WM_KEYDOWN, VK_NEXT, 0, 0},
        {"Up", WM_KEYDOWN, VK_UP, 0, 0},
        {"Down", WM_KEYDOWN, VK_DOWN, 0, 0},
        {"F6", WM_KEYDOWN, VK_F6, 0, 0},
        {"shift+F6", WM_KEYDOWN, VK_F6, 0, MK_SHIFT},
        {"F10", WM_SYSKEYDOWN, VK_F10, 0, 0},
        {"alt+f", WM_SYSKEYDOWN, 'F', 'f', MK_ALT},
        {"alt+BackSpace", WM_SYSKEYDOWN, VK_BACK, 8, MK_ALT},
    };
    ASSERT_EQ(test_x11::Xdotool("windowfocus --sync " + std::to_string(id)), 0);
    std::string keys;
    for (const KeyCase& c : cases)
        keys += std::string(" ") + c.keys;
    sink.messages.clear();
    ASSERT_EQ(test_x11::Xdotool("key --delay 0" + keys), 0);
    XSync(observer, False);
    // The last key-down of the series ends the collection.
    ASSERT_TRUE(PumpUntil([](const MSG& m) { return m.wParam == VK_BACK && m.keyState == MK_ALT; }));

    std::vector<MSG> downs;
    for (const MSG& m : sink.messages) {
        bool down = m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN;
        bool modifier = m.wParam == VK_SHIFT || m.wParam == VK_CONTROL || m.wParam == VK_MENU;
        if (down && !modifier)
            downs.push_back(m);
    }
    ASSERT_EQ(downs.size(), std::size(cases));
    for (std::size_t i = 0; i < downs.size(); ++i) {
        const KeyCase& c = cases[i];
        EXPECT_EQ(downs[i].message, c.message) << c.keys;
        EXPECT_EQ(downs[i].wParam, c.vk) << c.keys;
        EXPECT_EQ(downs[i].charCode, c.charCode) << c.keys;
        EXPECT_EQ(downs[i].keyState, c.keyState) << c.keys;
        EXPECT_EQ((downs[i].lParam >> 29) & 1, c.keyState == MK_ALT ? 1 : 0) << c.keys;
        EXPECT_EQ(downs[i].hwnd, kOwner) << c.keys;
    }
}

// Keys of layouts other than the server's own: the test maps them onto
// unused key codes after the backend has read the key map, and presses
// them with events of its own.
TEST_F(x11_backend, keys_of_other_layouts_keep_their_characters_after_a_layout_change)
{
    ShowAndWaitForPaint();
    auto press = [&](KeyCode code, unsigned int state) {
        XEvent event{};
        event.xkey.type = KeyPress;
        event.xkey.display = observer;
        event.xkey.window = id;
        event.xkey.root = DefaultRootWindow(observer);
        event.xkey.same_screen = True;
        event.xkey.keycode = code;
        event.xkey.state = state;
        XSendEvent(observer, id, False, KeyPressMask, &event);
        XFlush(observer);
    };
    auto lastKeyDown = [&] {
        const MSG* found = nullptr;
        for (const MSG& m : sink.messages)
            if (m.message == WM_KEYDOWN)
                found = &m;
        return found;
    };
    // The backend reads the key map with its first key.
    press(XKeysymToKeycode(observer, XK_a), 0);
    ASSERT_TRUE(PumpUntilMessage(WM_KEYDOWN));

    struct Case {
        const char* what;
        KeySym levels[2];
        unsigned int state;
        UINT vk;
        UINT charCode;
    };
    const UINT characterOnly = 0xE7;
    const Case cases[] = {
        {"digit row with the digits on Shift", {XK_ampersand, XK_1}, 0, '1', '&'},
        {"its digit", {XK_ampersand, XK_1}, ShiftMask, '1', '1'},
        {"digit key with punctuation on Shift", {XK_7, XK_slash}, ShiftMask, '7', '/'},
        {"key beside the left Shift", {XK_less, XK_greater}, 0, characterOnly, '<'},
        {"accented letter", {XK_eacute, XK_2}, 0, '2', 0xE9},
        {"letter of its own", {XK_adiaeresis, XK_Adiaeresis}, 0, characterOnly, 0xE4},
        {"character beyond Latin-1", {0x10020AC, 0x10020AC}, 0, characterOnly, 0x20AC},
    };
    int first = 0, last = 0, perCode = 0;
    XDisplayKeycodes(observer, &first, &last);
    KeySym* map = XGetKeyboardMapping(observer, static_cast<KeyCode>(first), last - first + 1,
                                      &perCode);
    std::vector<KeyCode> spare;
    for (int code = last; code >= first && spare.size() < std::size(cases); --code) {
        const KeySym* syms = map + (code - first) * perCode;
        if (std::all_of(syms, syms + perCode, [](KeySym k) { return k == NoSymbol; }))
            spare.push_back(static_cast<KeyCode>(code));
    }
    XFree(map);
    ASSERT_EQ(spare.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        XChangeKeyboardMapping(observer, spare[i], 2, const_cast<KeySym*>(cases[i].levels), 1);
    XSync(observer, False);

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        sink.messages.clear();
        press(spare[i], c.state);
        EXPECT_TRUE(PumpUntilMessage(WM_KEYDOWN)) << c.what;
        const MSG* down = lastKeyDown();
        if (!down)
            continue;
        EXPECT_EQ(down->wParam, c.vk) << c.what;
        EXPECT_EQ(down->charCode, c.charCode) << c.what;
        EXPECT_EQ(down->hwnd, kOwner) << c.what;
    }

    KeySym none[2] = {NoSymbol, NoSymbol};
    for (KeyCode code : spare)
        XChangeKeyboardMapping(observer, code, 2, none, 1);
    XSync(observer, False);
}

TEST_F(x11_backend, lone_alt_press_and_release_are_system_keys)
{
    ShowAndWaitForPaint();
    ASSERT_EQ(test_x11::Xdotool("windowfocus --sync " + std::to_string(id)), 0);
    sink.messages.clear();
    ASSERT_EQ(test_x11::Xdotool("key --delay 0 alt"), 0);
    ASSERT_TRUE(PumpUntilMessage(WM_SYSKEYUP));
    std::vector<MSG> keys;
    for (const MSG& m : sink.messages)
        if (m.message >= WM_KEYDOWN && m.message <= WM_SYSKEYUP)
            keys.push_back(m);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(keys[0].message, WM_SYSKEYDOWN);
    EXPECT_EQ(keys[0].wParam, VK_MENU);
    EXPECT_EQ(keys[1].message, WM_SYSKEYUP);
    EXPECT_EQ(keys[1].wParam, VK_MENU);
}

TEST_F(x11_backend, left_button_and_motion_arrive_in_client_pixels)
{
    ShowAndWaitForPaint();
    std::string w = std::to_string(id);
    sink.messages.clear();
    // Dragging out of the window keeps reporting, with coordinates outside.
    ASSERT_EQ(test_x11::Xdotool("mousemove --sync --window " + w + " 30 40 mousedown 1 " +
                                "mousemove --sync " + std::to_string(kNormal.left - 10) + " " +
                                std::to_string(kNormal.top + 60) + " mouseup 1"),
              0);
    ASSERT_TRUE(PumpUntilMessage(WM_LBUTTONUP));

    std::vector<MSG> mouse;
    for (const MSG& m : sink.messages)
        if (m.message >= WM_MOUSEMOVE && m.message <= WM_LBUTTONUP)
            mouse.push_back(m);
    ASSERT_GE(mouse.size(), 3u);
    const MSG& down = *std::find_if(mouse.begin(), mouse.end(),
                                    [](const MSG& m) { return m.message == WM_LBUTTONDOWN; });
    EXPECT_EQ(down.lParam, MAKELPARAM(30, 40));
    EXPECT_EQ(down.wParam, MK_LBUTTON);
    const MSG& drag = mouse[mouse.size() - 2];
    EXPECT_EQ(drag.message, WM_MOUSEMOVE);
    EXPECT_EQ(GET_X_LPARAM(drag.lParam), -10);
    EXPECT_EQ(GET_Y_LPARAM(drag.lParam), 60);
    EXPECT_EQ(drag.wParam, MK_LBUTTON);
    EXPECT_EQ(mouse.back().message, WM_LBUTTONUP);
    EXPECT_EQ(mouse.back().wParam, 0u);
}

TEST_F(x11_backend, drawing_reaches_the_screen_when_presented_and_survives_exposure)
{
    ShowAndWaitForPaint();
    Surface& surface = window->GetSurface();
    const unsigned long red = 0xFF0000, white = 0xFFFFFF;
    surface.FillRectangle({10, 10, 60, 40}, RGB(255, 0, 0));
    XSync(observer, False);
    EXPECT_EQ(PixelAt(20, 20), white) << "drawn off screen until presented";
    surface.Present();
    EXPECT_EQ(PixelBecomes(20, 20, red), red);
    EXPECT_EQ(PixelAt(60, 20), white) << "right edge excluded";

    // Hidden and shown again, the window shows its last picture before the
    // framework has repainted anything.
    window->Show(SW_HIDE);
    ASSERT_TRUE(Eventually([&] { return !Viewable(); }));
    sink.messages.clear();
    window->Show(SW_SHOW);
    ASSERT_TRUE(PumpUntilMessage(WM_PAINT));
    EXPECT_EQ(PixelBecomes(20, 20, red), red);
}

TEST_F(x11_backend, text_is_drawn_opaque_within_its_extent_and_clipped)
{
    ShowAndWaitForPaint();
    Surface& surface = window->GetSurface();
    EXPECT_EQ(surface.DotsPerInch(), (SIZE{96, 96}));
    TEXTMETRIC tm = surface.Metrics();
    SIZE w = surface.TextExtent("w");
    SIZE ww = surface.TextExtent("wwww");
    EXPECT_GE(tm.tmHeight, 12);
    EXPECT_GT(w.cx, 4);
    EXPECT_EQ(ww.cx, 4 * w.cx) << "a fixed-pitch default font";
    EXPECT_EQ(ww.cy, tm.tmHeight);
    // A line wider than 16 bits can count is measured and drawn all the same.
    const std::string longLine(5000, 'w');
    EXPECT_EQ(surface.TextExtent(longLine).cx, 5000 * w.cx);

    const unsigned long cyan = 0x00FFFF;  // RGB(0, 255, 255) as the screen stores it
    const std::string text = "\t\n##########";  // control characters are no exception
    SIZE extent = surface.TextExtent(text);
    ASSERT_GT(50 + extent.cx, 101) << "the text must cross the clip edge";
    surface.SetClip({0, 0, 100, 300});
    surface.DrawString(50, 100, text, RGB(0, 0, 0), RGB(0, 255, 255));
    surface.ClearClip();
    surface.Present();
    ASSERT_EQ(PixelBecomes(50, 100, cyan), cyan) << "opaque background from the cell's corner";
    // Whether any glyph pixel lies in the 50 pixels of a text row from (left, top).
    auto glyphsFrom = [&](int left, int top) {
        for (int x = left; x < left + 50; ++x)
            for (int y = top; y < top + tm.tmHeight; ++y)
                if (PixelAt(x, y) != cyan)
                    return true;
        return false;
    };
    EXPECT_TRUE(glyphsFrom(50, 100)) << "glyphs drawn";
    EXPECT_EQ(PixelAt(50, 100 + tm.tmHeight), 0xFFFFFFu) << "background one cell high";
    EXPECT_EQ(PixelAt(100, 100), 0xFFFFFFu) << "clipped at the clip rectangle";

    surface.DrawString(0, 200, longLine, RGB(0, 0, 0), RGB(0, 255, 255));
    surface.Present();
    EXPECT_EQ(PixelBecomes(399, 200, cyan), cyan) << "the long line's background";
    EXPECT_TRUE(glyphsFrom(0, 200)) << "the long line's glyphs";
}

// The host writes text in UTF-8; bytes that are no UTF-8 are Latin-1.
TEST_F(x11_backend, text_is_read_as_utf8_or_else_latin1)
{
    ShowAndWaitForPaint();
    Surface& surface = window->GetSurface();
    const LONG w = surface.TextExtent("w").cx;
    struct Case {
        const char* what;
        std::string text;
        LONG characters;
    };
    const Case cases[] = {
        {"UTF-8", "\xC3\xA9\xE2\x82\xAC", 2},
        {"Latin-1", "\xE9\xA4", 2},
        {"UTF-8 across the pieces it is measured in", "a" + [] {
             std::string text;
             for (int i = 0; i < 300; ++i) text += "\xC3\xA9";
             return text;
         }(), 301},
    };
    for (const Case& c : cases)
        EXPECT_EQ(surface.TextExtent(c.text).cx, c.characters * w) << c.what;

    // An e with an acute accent looks the same however it was written.
    const int height = surface.Metrics().tmHeight;
    surface.DrawString(10, 20, "\xC3\xA9", RGB(0, 0, 0), RGB(255, 255, 255));
    surface.DrawString(10, 30 + height, "\xE9", RGB(0, 0, 0), RGB(255, 255, 255));
    surface.DrawString(10, 40 + 2 * height, "e", RGB(0, 0, 0), RGB(255, 255, 255));
    surface.Present();
    auto cell = [&](int top) {
        std::string pixels;
        for (int y = top; y < top + height; ++y)
            for (int x = 10; x < 10 + w; ++x)
                pixels += PixelAt(x, y) == 0xFFFFFF ? '.' : '#';
        return pixels;
    };
    ASSERT_TRUE(Eventually([&] { return cell(40 + 2 * height).find('#') != std::string::npos; }));
    EXPECT_EQ(cell(20), cell(30 + height));
    EXPECT_NE(cell(20), cell(40 + 2 * height)) << "the accent is drawn";
}

TEST_F(x11_backend, lines_cover_the_rows_centred_on_their_path)
{
    ShowAndWaitForPaint();
    Surface& surface = window->GetSurface();
    surface.DrawLine({10, 50}, {30, 50}, 2, RGB(0, 0, 0));
    surface.Present();
    ASSERT_EQ(PixelBecomes(10, 50, 0), 0u);
    struct Probe {
        int x, y;
        unsigned long pixel;
    };
    const Probe probes[] = {
        {10, 49, 0}, {10, 50, 0}, {29, 50, 0},             // covered
        {10, 48, 0xFFFFFF}, {10, 51, 0xFFFFFF}, {30, 50, 0xFFFFFF},  // not covered
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(p.x, p.y), p.pixel) << p.x << "," << p.y;
}

TEST_F(x11_backend, scrolled_pixels_move_within_their_rectangle_whatever_the_clip)
{
    ShowAndWaitForPaint();
    Surface& surface = window->GetSurface();
    surface.FillRectangle({10, 40, 80, 50}, RGB(255, 0, 0));
    surface.FillRectangle({10, 60, 60, 70}, RGB(0, 0, 255));
    surface.SetClip({0, 0, 5, 5});
    surface.ScrollArea({10, 30, 60, 70}, 0, -20);
    surface.ClearClip();
    surface.Present();
    const unsigned long red = 0xFF0000, blue = 0x0000FF, white = 0xFFFFFF;
    ASSERT_EQ(PixelBecomes(20, 45, blue), blue) << "moved up into the rectangle";
    struct Probe {
        int x, y;
        unsigned long pixel;
        const char* what;
    };
    const Probe probes[] = {
        {20, 35, white, "moved up from below the red band"},
        {20, 25, white, "nothing moves out of the rectangle"},
        {20, 65, blue, "the uncovered part keeps what it held"},
        {70, 45, red, "beside the rectangle"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(PixelAt(p.x, p.y), p.pixel) << p.what;
}

TEST_F(x11_backend, caption_is_the_window_name)
{
    window->SetCaption("Halvard - Vantor");
    // The name travels on the backend's connection, which the server may
    // serve after the observer's: ask again until it arrives.
    std::string name;
    Eventually([&] {
        char* fetched = nullptr;
        if (XFetchName(observer, id, &fetched) && fetched) {
            name = fetched;
            XFree(fetched);
        }
        return name == "Halvard - Vantor";
    });
    EXPECT_EQ(name, "Halvard - Vantor");
}

// The rendering extension's library keeps what it knows of each display in
// a list of its own: the first entry, the one last used and their number.
// A display left in it once closed is found again by the next connection
// that Xlib places at the same address, which then sends rendering requests
// under the closed connection's freed extension codes (BadLength, requests
// no server knows, replies read by the wrong request). Where a connection
// lands is up to the allocator, so the test looks at the list itself.
struct RenderDisplayList {
    void* first;
    void* lastUsed;
    int count;
};
extern "C" RenderDisplayList XRenderExtensionInfo;

TEST_F(x11_backend, a_closed_connection_leaves_no_display_behind_in_the_render_library)
{
    ShowAndWaitForPaint();
    // Glyphs in the server are what the font library frees as the display
    // closes.
    Surface& surface = window->GetSurface();
    surface.DrawString(10, 10, "Vantor", RGB(0, 0, 0), RGB(255, 255, 255));
    surface.Present();
    const int withBackend = XRenderExtensionInfo.count;
    ASSERT_GE(withBackend, 1);
    window.reset();
    backend.reset();
    EXPECT_EQ(XRenderExtensionInfo.count, withBackend - 1);
}

// The same window under a real window manager, which decorates it, places
// it, and carries out the state changes the backend asks for.
class x11_backend_managed : public x11_backend {
protected:
    bool WithWindowManager() const override { return true; }

    // Pumps the backend while `notDone` holds; false once the patience is spent.
    bool PumpWhile(const std::function<bool()>& notDone)
    {
        return Eventually([&] { return !notDone(); });
    }
    // The window's outer rectangle: the client and the decorations around
    // it; empty until the window manager has framed the window.
    RECT OuterRect()
    {
        RECT client = ScreenRect();
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(observer, id, XInternAtom(observer, "_NET_FRAME_EXTENTS", False), 0,
                           4, False, XA_CARDINAL, &type, &format, &count, &after, &data);
        long e[4] = {0, 0, 0, 0};
        bool framed = data && count == 4;
        if (framed)
            std::copy_n(reinterpret_cast<long*>(data), 4, e);
        if (data)
            XFree(data);
        if (!framed)
            return {};
        return {client.left - LONG(e[0]), client.top - LONG(e[2]), client.right + LONG(e[1]),
                client.bottom + LONG(e[3])};
    }
    bool SettledAt(const RECT& outer)
    {
        return PumpWhile([&] { return OuterRect() != outer; });
    }
    // The window's WM_STATE (1 normal, 3 iconic), 0 while it is not managed.
    long WmState()
    {
        Atom wmState = XInternAtom(observer, "WM_STATE", False);
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(observer, id, wmState, 0, 2, False, wmState, &type, &format, &count,
                           &after, &data);
        long state = data && count > 0 ? reinterpret_cast<long*>(data)[0] : 0;
        if (data)
            XFree(data);
        return state;
    }
    unsigned long ActiveWindow()
    {
        Atom type;
        int format;
        unsigned long count = 0, after;
        unsigned char* data = nullptr;
        XGetWindowProperty(observer, DefaultRootWindow(observer),
                           XInternAtom(observer, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data);
        unsigned long active = data && count > 0 ? reinterpret_cast<unsigned long*>(data)[0] : 0;
        if (data)
            XFree(data);
        return active;
    }
    // Asks the window manager for the decorations of a window of the test's
    // own and waits for the answer: once it comes, the window manager has
    // handled everything the server gave it before.
    bool WindowManagerCaughtUp()
    {
        Window probe = XCreateSimpleWindow(observer, DefaultRootWindow(observer), 0, 0, 10, 10, 0,
                                           0, 0);
        Atom extents = XInternAtom(observer, "_NET_FRAME_EXTENTS", False);
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = probe;
        request.xclient.message_type = XInternAtom(observer, "_NET_REQUEST_FRAME_EXTENTS", False);
        request.xclient.format = 32;
        XSendEvent(observer, DefaultRootWindow(observer), False,
                   SubstructureNotifyMask | SubstructureRedirectMask, &request);
        bool answered = Eventually([&] {
            Atom type = None;
            int format;
            unsigned long count = 0, after;
            unsigned char* data = nullptr;
            XGetWindowProperty(observer, probe, extents, 0, 4, False, XA_CARDINAL, &type, &format,
                               &count, &after, &data);
            if (data)
                XFree(data);
            return type == XA_CARDINAL;
        });
        XDestroyWindow(observer, probe);
        XSync(observer, False);
        return answered;
    }
    UINT LastSizeKind()
    {
        for (auto m = sink.messages.rbegin(); m != sink.messages.rend(); ++m)
            if (m->message == WM_SIZE)
                return static_cast<UINT>(m->wParam);
        return ~0u;
    }
};

TEST_F(x11_backend_managed, decorated_window_covers_its_normal_rectangle)
{
    window->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(SettledAt(kNormal)) << "the decorations are not added to the rectangle";
    EXPECT_TRUE(Eventually([&] { return window->GetPlacement().rcNormalPosition == kNormal; }));
    EXPECT_LT(ScreenRect().right - ScreenRect().left, kNormal.right - kNormal.left)
        << "the window manager framed the window";
}

TEST_F(x11_backend_managed, frame_extents_are_found_in_a_long_list_of_supported_features)
{
    // Window managers of large desktops announce a hundred features or more;
    // put the decorations' property at the end of such a list.
    Window root = DefaultRootWindow(observer);
    Atom supported = XInternAtom(observer, "_NET_SUPPORTED", False);
    Atom type;
    int format;
    unsigned long count = 0, after;
    unsigned char* data = nullptr;
    XGetWindowProperty(observer, root, supported, 0, 1L << 16, False, XA_ATOM, &type, &format,
                       &count, &after, &data);
    ASSERT_TRUE(data);
    std::vector<long> original(reinterpret_cast<long*>(data), reinterpret_cast<long*>(data) + count);
    XFree(data);
    std::vector<long> longList(100, static_cast<long>(XA_STRING));
    longList.insert(longList.end(), original.begin(), original.end());
    XChangeProperty(observer, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(longList.data()),
                    static_cast<int>(longList.size()));
    XSync(observer, False);

    window->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(SettledAt(kNormal)) << "the decorations are not added to the rectangle";

    XChangeProperty(observer, root, supported, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(original.data()),
                    static_cast<int>(original.size()));
    XSync(observer, False);
}

TEST_F(x11_backend_managed, states_go_through_the_window_manager)
{
    window->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(SettledAt(kNormal));
    const LONG normalWidth = window->ClientSize().cx;

    window->Show(SW_SHOWMAXIMIZED);
    ASSERT_TRUE(PumpWhile([&] { return window->ClientSize().cx <= normalWidth; }));
    EXPECT_EQ(LastSizeKind(), SIZE_MAXIMIZED);
    EXPECT_EQ(window->GetPlacement().rcNormalPosition, kNormal);

    // The window manager's announcements may pass through other states
    // on the way; what counts is where they end.
    window->Show(SW_MINIMIZE);
    ASSERT_TRUE(PumpWhile([&] { return Viewable() || LastSizeKind() != SIZE_MINIMIZED; }));
    EXPECT_EQ(window->GetPlacement().flags, WPF_RESTORETOMAXIMIZED);

    window->Show(SW_RESTORE);
    ASSERT_TRUE(PumpWhile([&] {
        return !Viewable() || LastSizeKind() != SIZE_MAXIMIZED ||
               window->ClientSize().cx <= normalWidth;
    }));

    window->Show(SW_RESTORE);
    EXPECT_TRUE(SettledAt(kNormal));
    EXPECT_TRUE(PumpWhile([&] { return LastSizeKind() != SIZE_RESTORED; }));
    EXPECT_TRUE(Eventually([&] { return window->GetPlacement().rcNormalPosition == kNormal; }));
}

TEST_F(x11_backend_managed, maximizing_by_the_user_is_noticed_and_keeps_the_normal_rectangle)
{
    window->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(SettledAt(kNormal));
    // What the window manager's maximize button does.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = id;
    request.xclient.message_type = XInternAtom(observer, "_NET_WM_STATE", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;
    request.xclient.data.l[1] =
        static_cast<long>(XInternAtom(observer, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    request.xclient.data.l[2] =
        static_cast<long>(XInternAtom(observer, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    request.xclient.data.l[3] = 2;
    XSendEvent(observer, DefaultRootWindow(observer), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(observer);
    ASSERT_TRUE(PumpWhile([&] { return LastSizeKind() != SIZE_MAXIMIZED; }));
    EXPECT_TRUE(Eventually([&] {
        WINDOWPLACEMENT placement = window->GetPlacement();
        return placement.showCmd == UINT(SW_SHOWMAXIMIZED) && placement.rcNormalPosition == kNormal;
    }));
}

TEST_F(x11_backend_managed, placement_stored_minimized_shows_the_window_iconic)
{
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWMINNOACTIVE;
    placement.flags = WPF_RESTORETOMAXIMIZED;
    placement.rcNormalPosition = kNormal;
    window->SetPlacement(placement);
    ASSERT_TRUE(PumpWhile([&] { return LastSizeKind() != SIZE_MINIMIZED; }));
    EXPECT_TRUE(Eventually([&] {
        return !Viewable() && window->GetPlacement().showCmd == UINT(SW_SHOWMINIMIZED);
    }));

    window->Show(SW_SHOWNORMAL);
    ASSERT_TRUE(PumpWhile([&] { return !Viewable() || LastSizeKind() != SIZE_MAXIMIZED; }));
    EXPECT_EQ(window->GetPlacement().rcNormalPosition, kNormal);
}

// What the framework does with a placement saved minimized: the placement,
// then the show command, both before the window manager has taken the
// window. It must stay an icon, not be made active, and come back where it
// was placed.
TEST_F(x11_backend_managed, a_minimized_start_stays_an_icon_and_comes_back_in_place)
{
    // The window manager leaves the last window it activated named as the
    // active one after that window is gone, and the server gives a window of
    // an earlier test's connection the same id as this one: only what the
    // window manager writes from now on counts.
    XDeleteProperty(observer, DefaultRootWindow(observer),
                    XInternAtom(observer, "_NET_ACTIVE_WINDOW", False));
    XSync(observer, False);
    WINDOWPLACEMENT placement;
    placement.showCmd = SW_SHOWMINNOACTIVE;
    placement.rcNormalPosition = kNormal;
    window->SetPlacement(placement);
    window->Show(SW_SHOWMINNOACTIVE);
    ASSERT_TRUE(Eventually([&] { return WmState() == 3; })) << "iconic";
    ASSERT_TRUE(WindowManagerCaughtUp());
    EXPECT_EQ(WmState(), 3) << "still iconic once the window manager has seen every request";
    EXPECT_FALSE(Viewable());
    EXPECT_NE(ActiveWindow(), id);
    EXPECT_EQ(window->GetPlacement().showCmd, UINT(SW_SHOWMINIMIZED));

    window->Show(SW_SHOWNORMAL);
    EXPECT_TRUE(SettledAt(kNormal));
    EXPECT_TRUE(Eventually([&] { return window->GetPlacement().rcNormalPosition == kNormal; }));
}

}  // namespace
