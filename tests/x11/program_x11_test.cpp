// The whole program in its window on a private X server, driven from outside
// as a user would: keys typed through the server, a close request as a
// window manager sends it. Checks the exit status, the profile file and
// where the window appears.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/profile_file.h"
#include "platform/core/resource_types.h"
#include "resources/resource.h"
#include "resources/resources.h"
#include "tests/support/eventually.h"
#include "tests/support/leak_suppressions.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/x_server.h"

// Xlib last: its macros (None, Bool) clash with names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

namespace fs = std::filesystem;
using wdornik_test::temp_folder;

class program_window : public ::testing::Test {
protected:
    // The reference installation on drive C:, the program started in
    // C:\WORK, its profile in a folder of its own.
    void SetUp() override
    {
        test_x11::StartXServer();
        fixture.folder("c/WORK");
        fixture.folder("c/CAM/LIB");
        fixture.folder("c/TEMP");
        fixture.file("c/CAM/CONFIG.TBL",
                     "UNC$SYSTEM=c:\\cam\\system\nUnc$library=c:\\cam\\lib\n"
                     "Unc$scratch=c:\\cam\\scratch\n");
        observer = XOpenDisplay(nullptr);
        ASSERT_TRUE(observer);
        // The window of an earlier start may go while the test looks the
        // windows over; any other protocol error on the test's own
        // connection is a fault of the test.
        XSetErrorHandler([](Display*, XErrorEvent* error) {
            if (error->error_code != BadWindow)
                ADD_FAILURE() << "X error " << int(error->error_code) << " (request "
                              << int(error->request_code) << ")";
            return 0;
        });
    }
    void TearDown() override
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        if (observer)
            XCloseDisplay(observer);
        // The program reports an X protocol error and carries on; in a test
        // any such error is a fault, whether or not the test saw its effects.
        EXPECT_EQ(Output("stderr").find("X error:"), std::string::npos) << Output("stderr");
        // What the program said is the first clue to a failure, and goes
        // with the fixture.
        if (HasFailure())
            std::cout << "the program's output:\n"
                      << Output("stdout") << "the program's error output:\n"
                      << Output("stderr");
    }

    fs::path Profile() const { return fixture.path() / "config" / "wdornik.INI"; }

    // Starts the program with the fixture's settings; `changes` sets (or,
    // with nullopt, removes) further variables. Standard input is `input`,
    // standard output and error go to files of the fixture.
    void Launch(const std::map<std::string, std::optional<std::string>>& changes = {},
                const std::string& input = "")
    {
        const fs::path in = fixture.file("stdin", input);
        pid = ::fork();
        if (pid == 0) {
            ::setenv("HALVARD_UI", "x11", 1);
            ::setenv("HALVARD_DRIVES", ("C=" + (fixture.path() / "c").string()).c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (fixture.path() / "config").c_str(), 1);
            ::setenv("DARUVE", "c:\\cam", 1);
            ::setenv("TMP", "C:\\TEMP", 1);
            ::setenv("TEMP", "C:\\TEMP", 1);
            for (const auto& [name, value] : changes)
                value ? ::setenv(name.c_str(), value->c_str(), 1) : ::unsetenv(name.c_str());
            const char* leakOptions = std::getenv("LSAN_OPTIONS");
            ::setenv("LSAN_OPTIONS",
                     ((leakOptions ? std::string(leakOptions) + ":" : std::string()) +
                      wdornik_test::leak_suppressions_option())
                         .c_str(),
                     1);
            std::freopen(in.c_str(), "r", stdin);
            std::freopen((fixture.path() / "stdout").c_str(), "w", stdout);
            std::freopen((fixture.path() / "stderr").c_str(), "w", stderr);
            if (::chdir((fixture.path() / "c" / "WORK").c_str()) != 0)
                ::_exit(126);
            ::execl(WDORNIK_EXECUTABLE, WDORNIK_EXECUTABLE, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ASSERT_GT(pid, 0);
    }

    // Starts the program in its window and waits until it reads the final
    // answer: the log is complete once the report has ended, and the window
    // answers a ping only once it takes in events again, in the read.
    void Start(const std::map<std::string, std::optional<std::string>>& changes = {})
    {
        // An earlier start's complete log must not pass for this one's: the
        // program writes its log only once it has shown its window and
        // taken in the events waiting for it, and an answer typed before
        // the read is dropped.
        fs::remove(fixture.path() / "c" / "WORK" / "wdornik.log");
        Launch(changes);
        ASSERT_TRUE(wdornik_test::eventually([&] { return (id = ProgramWindow()) != 0 && Viewable(); }));
        // The log's path is its first record, written and flushed as soon
        // as the log is made, and again its closing one: the log is whole
        // once it ends with that record a second time.
        std::string pathRecord = "C:\\WORK\\wdornik.log";
        pathRecord.resize(280, ' ');
        pathRecord += '\n';
        ASSERT_TRUE(wdornik_test::eventually([&] {
            const std::string log =
                wdornik_test::file_content(fixture.path() / "c" / "WORK" / "wdornik.log");
            return log.size() > pathRecord.size() && log.starts_with(pathRecord) &&
                   log.ends_with(pathRecord);
        }));
        ASSERT_TRUE(test_x11::AnswersPing(observer, id, wdornik_test::kPatience.count()));
    }
    std::string Output(const char* stream) const
    {
        return wdornik_test::file_content(fixture.path() / stream);
    }

    // The exit status once the process ended; -1 when it still runs after
    // the patience of the test is spent.
    int ExitStatus()
    {
        int status = 0;
        if (!wdornik_test::eventually([&] { return ::waitpid(pid, &status, WNOHANG) == pid; }))
            return -1;
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

    // The server takes an ended program's window away only once it has seen
    // the connection end, and may give the next one the same id: the window
    // is the one that names the running process as its own.
    ::Window ProgramWindow()
    {
        for (unsigned long window : test_x11::WindowsNamed(observer, "Halvard - Vantor"))
            if (OwnerProcess(window) == pid)
                return window;
        return 0;
    }
    bool Viewable() { return test_x11::Viewable(observer, id); }
    long OwnerProcess(::Window window)
    {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(observer, window, XInternAtom(observer, "_NET_WM_PID", False), 0, 1,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data);
        long owner = data && format == 32 && count == 1 ? *reinterpret_cast<long*>(data) : -1;
        if (data)
            XFree(data);
        return owner;
    }

    // The window's picture, as the bytes of its pixels.
    std::string Picture()
    {
        XWindowAttributes attributes{};
        XGetWindowAttributes(observer, id, &attributes);
        XImage* image = XGetImage(observer, id, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::string bytes(image->data, static_cast<std::size_t>(image->bytes_per_line) *
                                           static_cast<std::size_t>(image->height));
        XDestroyImage(image);
        return bytes;
    }

    int Keys(const std::string& keys)
    {
        std::string window = std::to_string(id);
        return test_x11::Xdotool("windowfocus --sync " + window + " key --delay 20 " + keys);
    }

    temp_folder fixture;
    Display* observer = nullptr;
    ::Window id = 0;
    pid_t pid = -1;
};

TEST_F(program_window, typed_answer_and_enter_end_the_final_wait)
{
    Start();
    ASSERT_EQ(Keys("a b c Return"), 0);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_EQ(Output("stdout"), "")
        << "the lines went to the window, not to the stream console";
}

TEST_F(program_window, ctrl_c_ends_the_final_wait_without_a_line)
{
    Start();
    ASSERT_EQ(Keys("x ctrl+c"), 0);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(program_window, page_up_shows_older_lines_and_page_down_comes_back)
{
    Start();
    const std::string atEnd = Picture();
    ASSERT_EQ(Keys("Prior"), 0);
    EXPECT_TRUE(wdornik_test::eventually([&] { return Picture() != atEnd; })) << "Page Up scrolls";
    ASSERT_EQ(Keys("Next"), 0);
    EXPECT_TRUE(wdornik_test::eventually([&] { return Picture() == atEnd; }))
        << "Page Down returns to the end, input row and all";
    ASSERT_EQ(Keys("Return"), 0);
    EXPECT_EQ(ExitStatus(), 0);
}

TEST_F(program_window, close_during_the_read_saves_the_placement_and_the_next_start_uses_it)
{
    Start();
    // The first start, without a profile, opens at the default rectangle.
    EXPECT_EQ(test_x11::ScreenRect(observer, id), (RECT{10, 10, 500, 400}));
    // Moved and resized, as a user would, then closed by the window manager.
    // The program hears of the move before the close request, which the
    // server sends after it.
    XMoveResizeWindow(observer, id, 120, 90, 600, 380);
    XSync(observer, False);
    test_x11::SendCloseRequest(observer, id);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_EQ(platform::ReadProfileEntry(Profile(), "Window size", "rect"),
              "0120 0090 0720 0470");
    EXPECT_EQ(platform::ReadProfileEntry(Profile(), "Window size", "icon"), "0");
    EXPECT_EQ(platform::ReadProfileEntry(Profile(), "Window size", "max"), "0");

    Start();
    EXPECT_EQ(test_x11::ScreenRect(observer, id), (RECT{120, 90, 720, 470}));
    ASSERT_EQ(Keys("Return"), 0);
    EXPECT_EQ(ExitStatus(), 0);
}

// A saved place where the window could not be seen gives way to the
// default one; a place partly off the screen, with numbers of five
// characters, is kept and saved again as it was.
TEST_F(program_window, the_window_opens_where_it_can_be_seen)
{
    struct Case {
        const char* rect;
        RECT screen;
    };
    const Case cases[] = {
        {"99999 0010 99999 0400", {10, 10, 500, 400}},
        {"-5000 -5000 -4000 -4000", {10, 10, 500, 400}},
        {"-1000 -1000 0300 0200", {-1000, -1000, 300, 200}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(platform::WriteProfileEntry(Profile(), "Window size", "rect", c.rect));
        Start();
        EXPECT_EQ(test_x11::ScreenRect(observer, id), c.screen) << c.rect;
        ASSERT_EQ(Keys("Return"), 0);
        ASSERT_EQ(ExitStatus(), 0) << c.rect;
    }
    EXPECT_EQ(platform::ReadProfileEntry(Profile(), "Window size", "rect"), "-1000 -1000 0300 0200");
}

TEST_F(program_window, the_window_is_chosen_when_the_display_opens)
{
    Start({{"HALVARD_UI", std::nullopt}});
    ASSERT_EQ(Keys("Return"), 0);
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_EQ(Output("stdout"), "");
}

TEST_F(program_window, without_a_display_the_stream_console_serves_unless_the_window_is_demanded)
{
    Launch({{"HALVARD_UI", std::nullopt}, {"DISPLAY", std::nullopt}}, "\n");
    EXPECT_EQ(ExitStatus(), 0);
    EXPECT_TRUE(Output("stdout").starts_with("Environment check of the CAM installation"));

    Launch({{"DISPLAY", ":97"}});
    EXPECT_EQ(ExitStatus(), 2);
    EXPECT_EQ(Output("stdout"), "");
    EXPECT_TRUE(Output("stderr").starts_with(
        "wdornik: HALVARD_UI=x11 asks for the window, but cannot open display \":97\"\n"))
        << Output("stderr");
}

// What a desktop reads off the window to show and manage it: the icon (the
// program's own, every size), the process and machine it belongs to, and a
// class that the desktop entry names, so a launcher finds its window.
TEST_F(program_window, the_window_names_its_icon_process_machine_and_class)
{
    Start();
    const auto cardinals = [&](const char* name) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::vector<long> values;
        if (XGetWindowProperty(observer, id, XInternAtom(observer, name, False), 0, 1L << 20, False,
                               XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
            data && format == 32) {
            // Xlib hands 32-bit items over as longs, sign-extended.
            for (unsigned long i = 0; i < count; ++i)
                values.push_back(reinterpret_cast<long*>(data)[i] & 0xFFFFFFFFL);
        }
        if (data)
            XFree(data);
        return values;
    };
    EXPECT_EQ(cardinals("_NET_WM_PID"), std::vector<long>{pid});

    char host[256] = {};
    ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
    XTextProperty machine{};
    ASSERT_TRUE(XGetWMClientMachine(observer, id, &machine));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(machine.value), machine.nitems), host);
    XFree(machine.value);

    const std::string entry = wdornik_test::file_content(fs::path(WDORNIK_SOURCE_DIR) /
                                                         "packaging" / "wdornik.desktop");
    const size_t key = entry.find("\nStartupWMClass=");
    ASSERT_NE(key, std::string::npos);
    const size_t value = key + std::string_view("\nStartupWMClass=").size();
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(observer, id, &hint));
    EXPECT_EQ(hint.res_class, entry.substr(value, entry.find('\n', value) - value));
    XFree(hint.res_name);
    XFree(hint.res_class);

    std::vector<long> icon;
    std::vector<int> sizes;
    for (const platform::IconImage& image : ProgramResources().Icon(IDR_MAINFRAME)) {
        icon.push_back(image.width);
        icon.push_back(image.height);
        icon.insert(icon.end(), image.pixels.begin(), image.pixels.end());
        sizes.push_back(image.width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
    EXPECT_EQ(cardinals("_NET_WM_ICON"), icon);
    // The picture is drawn, not blank: clear corners around an opaque body.
    const std::span<const std::uint32_t> large = ProgramResources().Icon(IDR_MAINFRAME).back().pixels;
    EXPECT_EQ(large.front() >> 24, 0u);
    EXPECT_EQ(large[24 * 48 + 24] >> 24, 0xFFu);
}

}  // namespace
