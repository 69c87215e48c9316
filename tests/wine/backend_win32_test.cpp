// The win32 backend under the real Windows API, mostly through the
// framework's small test windows (tests/platform/test_windows.h): what the
// frame reports of its show state and placement is held against what the
// system reports of the native window, and keys typed through the system's
// input reach the view as the framework's messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "native_window.h"
#include "platform/backends/win32/backend_win32.h"
#include "platform/core/backend.h"
#include "platform/core/message_queue.h"
#include "resources/resource.h"
#include "shell/console_app.h"
#include "shell/console_calls.h"
#include "shell/console_service.h"
#include "shell/main_frame.h"
#include "shell/window_console.h"
#include "tests/shell/stand_in_text_program.h"
#include "tests/platform/test_windows.h"
#include "tests/support/pump.h"
#include "tests/support/scoped_environment.h"

namespace {

using native_window::TitleBar;

constexpr RECT kNormal{130, 110, 530, 410};

// The win32 backend with its windows' placement reported as Windows itself
// reports it once a window has been minimized: with WPF_SETMINPOSITION, the
// place of its icon, which Wine never reports.
class ReportingMinPosition final : public platform::Backend {
public:
    explicit ReportingMinPosition(std::unique_ptr<platform::Backend> inner)
        : inner_(std::move(inner)) {}

    std::unique_ptr<platform::NativeWindow> CreateNativeWindow(HWND owner,
                                                               std::string_view caption,
                                                               const RECT& normalRect) override
    {
        std::unique_ptr<platform::NativeWindow> window =
            inner_->CreateNativeWindow(owner, caption, normalRect);
        return window ? std::make_unique<Window>(std::move(window)) : nullptr;
    }
    void Poll(platform::MessageSink& sink) override { inner_->Poll(sink); }
    void Wait(platform::MessageSink& sink, long timeoutMs) override { inner_->Wait(sink, timeoutMs); }
    std::uint64_t Now() override { return inner_->Now(); }
    RECT ScreenRect() override { return inner_->ScreenRect(); }

private:
    class Window final : public platform::NativeWindow {
    public:
        explicit Window(std::unique_ptr<platform::NativeWindow> inner) : inner_(std::move(inner)) {}
        platform::Surface& GetSurface() override { return inner_->GetSurface(); }
        void SetCaption(std::string_view caption) override { inner_->SetCaption(caption); }
        void Show(int showCmd) override { inner_->Show(showCmd); }
        WINDOWPLACEMENT GetPlacement() override
        {
            WINDOWPLACEMENT wp = inner_->GetPlacement();
            if (wp.showCmd == static_cast<UINT>(SW_SHOWMINIMIZED))
                wp.flags |= WPF_SETMINPOSITION;
            return wp;
        }
        void SetPlacement(const WINDOWPLACEMENT& placement) override
        {
            inner_->SetPlacement(placement);
        }
        SIZE ClientSize() override { return inner_->ClientSize(); }
        void SetIcon(std::span<const platform::IconImage> images) override
        {
            inner_->SetIcon(images);
        }

    private:
        std::unique_ptr<platform::NativeWindow> inner_;
    };

    std::unique_ptr<platform::Backend> inner_;
};

// A fresh win32 backend for each application a test makes, and the
// application's profile in a folder of the test's own.
class win32_test : public ::testing::Test {
protected:
    void SetUp() override { environment.set("APPDATA", configFolder.path().string()); }
    void TearDown() override { Stop(); }

    void Start(std::unique_ptr<CWinApp> made)
    {
        std::string error;
        std::unique_ptr<platform::Backend> backend = platform::CreateWin32Backend(error);
        ASSERT_TRUE(backend) << error;
        if (reportMinPosition)
            backend = std::make_unique<ReportingMinPosition>(std::move(backend));
        platform::SetBackend(std::move(backend));
        app = std::move(made);
        ASSERT_TRUE(app->InitInstance());
        ASSERT_NE(app->m_pMainWnd, nullptr);
        ASSERT_TRUE(PumpUntilIdle());
    }
    void Stop()
    {
        if (app && app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        app.reset();
        platform::SetBackend(nullptr);
    }
    // The frame saves its placement on the way out; the next one is to
    // start afresh.
    void ForgetProfile()
    {
        for (const auto& entry : std::filesystem::directory_iterator(configFolder.path()))
            std::filesystem::remove_all(entry.path());
    }

    // Dispatches messages one at a time, as the console's read does, until
    // `done` holds; false once the patience is spent.
    bool PumpUntil(const std::function<bool()>& done)
    {
        return wdornik_test::PumpUntil(*app, done);
    }
    // Until nothing is left to dispatch.
    bool PumpUntilIdle()
    {
        MSG msg;
        return PumpUntil([&] {
            platform::CurrentBackend().Poll(platform::ThreadQueue());
            return !PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);
        });
    }

    CWnd& Frame() { return *app->m_pMainWnd; }

    wdornik_test::scoped_environment environment;
    wdornik_test::temp_folder configFolder;
    std::unique_ptr<CWinApp> app;
    bool reportMinPosition = false;  // see ReportingMinPosition
};

// The framework's small test windows.
class win32_window : public win32_test {
protected:
    void SetUp() override
    {
        win32_test::SetUp();
        EventLog().clear();
        TestFrame::s_exitOnClose = false;
    }
    void TearDown() override { StopApp(); }

    void StartApp(int nCmdShow)
    {
        auto made = std::make_unique<TestApp>();
        made->m_nCmdShow = nCmdShow;
        Start(std::move(made));
    }
    // Nothing but the test places the next frame.
    void StopApp()
    {
        Stop();
        ForgetProfile();
    }
};

// One thing done to the frame: the program's own placement call, a show
// command, or the user's click on the title bar.
struct Step {
    enum Kind { place, show, click } kind;
    int showCmd = 0;
    UINT flags = 0;
    TitleBar button = TitleBar::restore;
};
Step Place(int showCmd, UINT flags = 0) { return {Step::place, showCmd, flags}; }
Step Show(int showCmd) { return {Step::show, showCmd}; }
Step ClickOn(TitleBar button) { return {Step::click, 0, 0, button}; }

enum class State { normal, minimized, maximized };

TEST_F(win32_window, show_state_and_placement_are_the_systems_own)
{
    struct Case {
        const char* what;
        std::vector<Step> steps;  // done to a new, hidden frame
        State state;
        bool visible;
        UINT flags;  // of the placement read back while minimized
    };
    const UINT kToMax = WPF_RESTORETOMAXIMIZED;
    const Case cases[] = {
        {"the program's start in the normal state", {Place(SW_SHOWNORMAL), Show(SW_SHOWNORMAL)},
         State::normal, true, 0},
        {"the program's start maximized",
         {Place(SW_SHOWMAXIMIZED, kToMax), Show(SW_SHOWMAXIMIZED)}, State::maximized, true, 0},
        {"the program's start minimized from maximized",
         {Place(SW_SHOWMINNOACTIVE, kToMax), Show(SW_SHOWMINNOACTIVE)}, State::minimized, true,
         kToMax},
        {"... which restores to maximized",
         {Place(SW_SHOWMINNOACTIVE, kToMax), Show(SW_SHOWMINNOACTIVE), Show(SW_RESTORE)},
         State::maximized, true, 0},
        {"the program's start minimized from normal restores to normal",
         {Place(SW_SHOWMINNOACTIVE), Show(SW_SHOWMINNOACTIVE), Show(SW_RESTORE)}, State::normal,
         true, 0},
        {"minimized from maximized by the user",
         {Place(SW_SHOWNORMAL), ClickOn(TitleBar::maximize), ClickOn(TitleBar::minimize)},
         State::minimized, true, kToMax},
        {"... and restored by the user to maximized",
         {Place(SW_SHOWNORMAL), ClickOn(TitleBar::maximize), ClickOn(TitleBar::minimize),
          ClickOn(TitleBar::restore)},
         State::maximized, true, 0},
        {"minimized from normal by the user and restored by a show command",
         {Place(SW_SHOWNORMAL), ClickOn(TitleBar::minimize), Show(SW_RESTORE)}, State::normal, true,
         0},
        {"SW_SHOWNORMAL leaves maximized for the normal rectangle",
         {Place(SW_SHOWNORMAL), Show(SW_SHOWMAXIMIZED), Show(SW_SHOWNORMAL)}, State::normal, true,
         0},
        {"SW_SHOW keeps a minimized window minimized",
         {Place(SW_SHOWNORMAL), Show(SW_MINIMIZE), Show(SW_HIDE), Show(SW_SHOW)},
         State::minimized, true, 0},
        {"hidden, a window keeps its state",
         {Place(SW_SHOWNORMAL), Show(SW_SHOWMAXIMIZED), Show(SW_HIDE)}, State::maximized, false,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartApp(SW_HIDE);
        if (HasFatalFailure())
            return;
        for (const Step& step : c.steps) {
            if (step.kind == Step::place) {
                WINDOWPLACEMENT wp;
                wp.flags = step.flags;
                wp.showCmd = static_cast<UINT>(step.showCmd);
                wp.rcNormalPosition = kNormal;
                Frame().SetWindowPlacement(&wp);
            } else if (step.kind == Step::show) {
                Frame().ShowWindow(step.showCmd);
            } else {
                native_window::Click(step.button);
            }
            ASSERT_TRUE(PumpUntilIdle());
        }

        // What the system says of the native window: the state asked for,
        // and the normal rectangle kept through every state.
        const native_window::Observed system = native_window::Observe();
        ASSERT_TRUE(system.found);
        EXPECT_EQ(system.visible, c.visible);
        EXPECT_EQ(system.iconic, c.state == State::minimized);
        EXPECT_EQ(system.zoomed, c.state == State::maximized);
        // What the flag says in other states is not the system's promise.
        if (c.state == State::minimized) {
            EXPECT_EQ(system.flags, c.flags);
        }
        const RECT normal{system.normal[0], system.normal[1], system.normal[2], system.normal[3]};
        EXPECT_EQ(normal, kNormal);
        if (c.state == State::normal && c.visible) {
            const RECT window{system.window[0], system.window[1], system.window[2],
                              system.window[3]};
            EXPECT_EQ(window, kNormal);
        }

        // The frame says the same.
        EXPECT_EQ(Frame().IsWindowVisible() != FALSE, system.visible);
        EXPECT_EQ(Frame().IsIconic() != FALSE, system.iconic);
        EXPECT_EQ(Frame().IsZoomed() != FALSE, system.zoomed);
        WINDOWPLACEMENT wp;
        Frame().GetWindowPlacement(&wp);
        EXPECT_EQ(wp.showCmd, system.showCmd);
        EXPECT_EQ(wp.flags, system.flags);
        EXPECT_EQ(wp.rcNormalPosition, kNormal);
        RECT drawable;
        Frame().GetWindowRect(&drawable);
        EXPECT_EQ(drawable, (RECT{0, 0, system.clientWidth, system.clientHeight}));
        StopApp();
    }
}

TEST_F(win32_window, typed_keys_reach_the_view_as_scroll_keys_characters_and_commands)
{
    StartApp(SW_SHOWNORMAL);
    ASSERT_TRUE(native_window::Type({
        {VK_PRIOR},
        {VK_NEXT},
        {VK_RETURN},
        {'A'},
        {'B', {VK_SHIFT}},
        {VK_BACK},
        {VK_TAB},
        {VK_ESCAPE},
        {VK_RETURN, {VK_CONTROL}},
        {VK_DELETE},          // no character
        {'C', {VK_CONTROL}},  // the copy command, and no character
    }));
    ASSERT_TRUE(PumpUntil([] {
        return std::find(EventLog().begin(), EventLog().end(), "view command 57634") !=
               EventLog().end();
    }));
    ASSERT_TRUE(PumpUntilIdle());

    const std::vector<std::string> expected{
        "view keydown 33", "view keydown 34", "view char 13", "view char 97",
        "view char 66",    "view char 8",     "view char 9",  "view char 27",
        "view char 10",    "view command 57634",
    };
    EXPECT_EQ(KeysSeen(), expected);
}

// Text is the ANSI code page's: a character reaches the view as its byte
// there, and one the code page lacks is not typed at all (never as its
// nearest likeness or a question mark). The cases are the Western code
// page's, where the euro sign is 0x80.
TEST_F(win32_window, characters_are_typed_as_their_ansi_code_page_bytes)
{
    if (native_window::AnsiCodePage() != 1252)
        GTEST_SKIP() << "the cases are code page 1252's, not " << native_window::AnsiCodePage();
    StartApp(SW_SHOWNORMAL);
    ASSERT_TRUE(native_window::Type({
        native_window::Character(L'\u00E9'),  // e acute
        native_window::Character(L'\u20AC'),  // euro sign
        native_window::Character(L'\u0101'),  // a with macron: none in 1252
        native_window::Character(L'\u4E00'),
        {'A'},
    }));
    ASSERT_TRUE(PumpUntil([] {
        return std::find(EventLog().begin(), EventLog().end(), "view char 97") != EventLog().end();
    }));
    EXPECT_EQ(KeysSeen(), (std::vector<std::string>{"view char 233", "view char 128", "view char 97"}));
}

// The menu bar is the framework's own: Alt and F10 reach it as keys, not
// as the system's menu.
TEST_F(win32_window, keys_choose_from_the_menu_bar)
{
    StartApp(SW_SHOWNORMAL);
    ASSERT_TRUE(native_window::Type({
        {VK_MENU},  // alone: the bar
        {VK_DOWN},  // File's items
        {VK_RETURN},
        {'V', {VK_MENU}},  // the View menu by its mnemonic
        {VK_RETURN},
        {VK_F10},
        {VK_ESCAPE},  // leaves the bar: the next key is the view's
        {'X'},
    }));
    ASSERT_TRUE(PumpUntil([] {
        return std::find(EventLog().begin(), EventLog().end(), "view char 120") != EventLog().end();
    }));
    std::vector<std::string> seen;
    for (const std::string& line : EventLog())
        if (line.starts_with("view char") || line.starts_with("view command"))
            seen.push_back(line);
    const std::vector<std::string> expected{
        "view command " + std::to_string(ID_FILE_QUIT),
        "view command " + std::to_string(ID_VIEW_CLEAR_BUFFER),
        "view char 120",
    };
    EXPECT_EQ(seen, expected);
}

// Alt+Space opens the window's own menu, as on every window of the system:
// its Minimize (N) acts.
TEST_F(win32_window, alt_space_opens_the_window_menu)
{
    StartApp(SW_SHOWNORMAL);
    ASSERT_TRUE(native_window::Type({{VK_SPACE, {VK_MENU}}, {'N'}}));
    EXPECT_TRUE(PumpUntil([&] { return native_window::Observe().iconic && Frame().IsIconic(); }));
}

// Alt+F4 closes the frame, as every window on Windows closes; the frame
// decides, as on any close request.
TEST_F(win32_window, alt_f4_asks_the_frame_to_close)
{
    StartApp(SW_SHOWNORMAL);
    ASSERT_TRUE(native_window::Type({{VK_F4, {VK_MENU}}}));
    EXPECT_TRUE(PumpUntil([] { return !native_window::Observe().found; }));
}

// The frame's icon is the program's own picture, the one of the sizes the
// system shows best, with every pixel and its transparency as drawn.
TEST_F(win32_window, the_window_shows_the_programs_icon)
{
    StartApp(SW_SHOWNORMAL);
    const std::span<const platform::IconImage> images = platform::LoadIconResource(IDR_MAINFRAME);
    ASSERT_FALSE(images.empty());
    for (bool big : {true, false}) {
        SCOPED_TRACE(big ? "big" : "small");
        const native_window::Icon icon = native_window::WindowIcon(big);
        ASSERT_GT(icon.width, 0);
        const auto same = std::find_if(images.begin(), images.end(), [&](const auto& image) {
            return image.width == icon.width && image.height == icon.height;
        });
        ASSERT_NE(same, images.end()) << icon.width << " x " << icon.height;
        EXPECT_TRUE(std::equal(icon.pixels.begin(), icon.pixels.end(), same->pixels.begin(),
                               same->pixels.end()));
    }
}

// The program's own frame, which keeps its place in the profile.
class win32_program_window : public win32_test {
protected:
    void SetUp() override
    {
        win32_test::SetUp();
        the_text_program() = {};
    }
    void Start() { win32_test::Start(std::make_unique<CConsoleApp>()); }
    // Closes the window as the program does at the end of a run, and starts
    // again with the profile it left.
    void Restart()
    {
        g_pMainFrame->CloseFrame();
        ASSERT_EQ(app->m_pMainWnd, nullptr);
        Stop();
        Start();
    }
    std::string Entry(const char* name) { return app->GetProfileString("Window size", name, "(none)"); }
    static RECT WindowRect()
    {
        const native_window::Observed system = native_window::Observe();
        return {system.window[0], system.window[1], system.window[2], system.window[3]};
    }
};

TEST_F(win32_program_window, the_placement_comes_back_in_each_state)
{
    enum class State { normal, minimized, maximized };
    struct Case {
        const char* what;
        std::vector<TitleBar> leave;  // done after the move, before the close
        const char* icon;
        const char* max;
        State atStart;
        State restored;
    };
    const Case cases[] = {
        {"normal", {}, "0", "0", State::normal, State::normal},
        {"maximized", {TitleBar::maximize}, "0", "1", State::maximized, State::normal},
        {"minimized from maximized", {TitleBar::maximize, TitleBar::minimize}, "1", "1",
         State::minimized, State::maximized},
        {"minimized from normal", {TitleBar::minimize}, "1", "0", State::minimized, State::normal},
    };
    auto now = [] {
        const native_window::Observed system = native_window::Observe();
        return system.iconic ? State::minimized : system.zoomed ? State::maximized : State::normal;
    };
    // Each case as Wine reports the placement and as Windows does.
    auto Combined = [](const auto& all) {
        std::vector<std::pair<Case, bool>> combined;
        for (const Case& c : all)
            for (bool reported : {false, true})
                combined.emplace_back(c, reported);
        return combined;
    };
    const RECT moved{30, 40, 530, 440};
    for (const auto& [c, minPositionReported] : Combined(cases)) {
        SCOPED_TRACE(c.what);
        // Only whether the window comes back maximized counts, not the
        // other flags that Windows reports.
        SCOPED_TRACE(minPositionReported ? "with the icon's place reported" : "as Wine reports");
        reportMinPosition = minPositionReported;
        Start();
        native_window::MoveTo(moved.left, moved.top, moved.right, moved.bottom);
        for (TitleBar button : c.leave)
            native_window::Click(button);
        ASSERT_TRUE(PumpUntilIdle());
        Restart();
        EXPECT_EQ(Entry("rect"), "0030 0040 0530 0440");
        EXPECT_EQ(Entry("icon"), c.icon);
        EXPECT_EQ(Entry("max"), c.max);
        EXPECT_TRUE(native_window::Observe().visible);
        EXPECT_EQ(now(), c.atStart);
        native_window::Click(TitleBar::restore);
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(now(), c.restored);
        native_window::Click(TitleBar::restore);
        ASSERT_TRUE(PumpUntilIdle());
        EXPECT_EQ(WindowRect(), moved);
        Stop();
        ForgetProfile();
    }
}

// What the user types is the text program's in the ANSI code page, one
// byte for each character, and Backspace takes off one byte; in 1252 the
// euro sign's 0x80 is a character, no control code.
TEST_F(win32_program_window, a_typed_answer_reaches_the_text_program_in_the_ansi_code_page)
{
    if (native_window::AnsiCodePage() != 1252)
        GTEST_SKIP() << "the cases are code page 1252's, not " << native_window::AnsiCodePage();
    Start();
    CWindowConsole console(static_cast<CConsoleApp&>(*app));
    SetConsoleService(&console);
    console_set_prompt("> ");
    ASSERT_TRUE(native_window::Type({
        native_window::Character(L'\u00E9'),
        native_window::Character(L'\u20AC'),
        native_window::Character(L'\u0101'),  // none in 1252: not typed
        {'X'},
        {VK_BACK},
        native_window::Character(L'\u00E9'),
        {VK_RETURN},
    }));
    char answer[CONSOLE_LINE_CAPACITY] = {};
    const int status = console_read_line(answer);
    SetConsoleService(nullptr);
    EXPECT_EQ(status, CONSOLE_READ_LINE);
    EXPECT_EQ(std::string(answer), "\xE9\x80\xE9");
}

// The program keeps a saved place only where it can be seen on the screen,
// which the framework knows as the system does.
TEST_F(win32_program_window, a_saved_place_out_of_sight_gives_way_to_the_default)
{
    Start();
    app->m_pMainWnd->DestroyWindow();  // which saves its own place first
    app->WriteProfileString("Window size", "rect", "-5000 0010 -4000 0400");
    Stop();
    Start();
    EXPECT_EQ(WindowRect(), (RECT{10, 10, 500, 400}));
}

struct RecordingSink final : platform::MessageSink {
    void Post(const MSG& msg) override { messages.push_back(msg); }
    std::vector<MSG> messages;
};

// The system calls the window procedure while the program calls the system
// (a show command's WM_SIZE): what the window took then is the program's at
// its next wait, which must not block for more while it is there.
TEST(win32_backend, wait_hands_over_what_the_window_took_during_a_call_first)
{
    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::CreateWin32Backend(error);
    ASSERT_TRUE(backend) << error;
    std::unique_ptr<platform::NativeWindow> window =
        backend->CreateNativeWindow(reinterpret_cast<HWND>(0x1234), "Vantor", kNormal);
    ASSERT_TRUE(window);
    RecordingSink sink;
    window->Show(SW_SHOWNORMAL);
    backend->Poll(sink);
    sink.messages.clear();

    window->Show(SW_SHOWMINNOACTIVE);
    constexpr long kTimeoutMs = 10000;
    const std::uint64_t start = backend->Now();
    backend->Wait(sink, kTimeoutMs);
    EXPECT_LT(backend->Now() - start, static_cast<std::uint64_t>(kTimeoutMs));
    ASSERT_FALSE(sink.messages.empty());
    EXPECT_EQ(sink.messages.front().message, static_cast<UINT>(WM_SIZE));
    EXPECT_EQ(sink.messages.front().wParam, static_cast<WPARAM>(SIZE_MINIMIZED));
}

}  // namespace
