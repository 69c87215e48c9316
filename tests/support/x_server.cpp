#include "tests/support/x_server.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace test_x11 {
namespace {

// Starts a helper program that must not outlive a test that crashes; its
// error output is dropped. `keepFd` stays open in the child.
pid_t Spawn(std::initializer_list<const char*> argv, int keepFd)
{
    pid_t pid = ::fork();
    if (pid == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        std::freopen("/dev/null", "w", stderr);
        std::freopen("/dev/null", "w", stdout);
        for (int fd = 3; fd < 256; ++fd)
            if (fd != keepFd)
                ::close(fd);
        std::vector<char*> args;
        for (const char* arg : argv)
            args.push_back(const_cast<char*>(arg));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

// Stops a helper, but only from the process that started it: a death test's
// child leaves the server and the window manager to its parent.
void Stop(pid_t pid, pid_t owner)
{
    if (::getpid() != owner)
        return;
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

class XServer {
public:
    XServer()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            throw std::runtime_error("pipe failed");
        std::string writeEnd = std::to_string(pipeFds[1]);
        pid_ = Spawn({"Xvfb", "-displayfd", writeEnd.c_str(), "-screen", "0", "1024x768x24", "-dpi",
                      "96", "-nolisten", "tcp", "-noreset"},
                     pipeFds[1]);
        ::close(pipeFds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd fd{pipeFds[0], POLLIN, 0};
        char c;
        while (::poll(&fd, 1, 20000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        name_ = ":" + number;
        ::setenv("DISPLAY", name_.c_str(), 1);
    }
    ~XServer() { Stop(pid_, owner_); }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    pid_t owner_ = ::getpid();
    std::string name_;
};

// Ready once it has taken a probe window under its management (given it
// WM_STATE); a window manager that fails to get there is started again.
class WindowManager {
public:
    WindowManager()
    {
        Display* display = XOpenDisplay(StartXServer().c_str());
        if (!display)
            throw std::runtime_error("no display for the window manager");
        bool managing = false;
        for (int attempt = 0; attempt < 3 && !managing; ++attempt) {
            if (pid_ > 0)
                Stop(pid_, owner_);
            pid_ = Spawn({"openbox", "--sm-disable"}, -1);
            managing = ManagesProbe(display);
        }
        XCloseDisplay(display);
        if (!managing)
            throw std::runtime_error("the window manager did not start");
    }
    ~WindowManager() { Stop(pid_, owner_); }

private:
    bool ManagesProbe(Display* display)
    {
        Window probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0,
                                           0, 0);
        XMapWindow(display, probe);
        Atom wmState = XInternAtom(display, "WM_STATE", False);
        bool managed = false;
        for (int tries = 0; tries < 300 && !managed; ++tries) {
            Atom type = None;
            int format;
            unsigned long count = 0, after;
            unsigned char* data = nullptr;
            XGetWindowProperty(display, probe, wmState, 0, 2, False, wmState, &type, &format,
                               &count, &after, &data);
            managed = type == wmState;
            if (data)
                XFree(data);
            if (!managed)
                ::usleep(10000);
        }
        XDestroyWindow(display, probe);
        XSync(display, False);
        return managed;
    }

    pid_t pid_ = -1;
    pid_t owner_ = ::getpid();
};

}  // namespace

const std::string& StartXServer()
{
    static XServer server;
    return server.Name();
}

void StartWindowManager()
{
    static WindowManager manager;
}

bool Viewable(Display* display, unsigned long window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

namespace {

// Every window of that name under `parent`, topmost first.
void CollectNamed(Display* display, const std::string& name, Window parent,
                  std::vector<unsigned long>& found)
{
    Window root = 0, up = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return;
    // Children come in stacking order, the lowest first.
    for (unsigned i = count; i-- > 0;) {
        char* fetched = nullptr;
        if (XFetchName(display, children[i], &fetched) && fetched) {
            if (fetched == name)
                found.push_back(children[i]);
            XFree(fetched);
        }
        CollectNamed(display, name, children[i], found);
    }
    if (children)
        XFree(children);
}

}  // namespace

std::vector<unsigned long> WindowsNamed(Display* display, const std::string& name)
{
    // A window may go while the tree is looked over (another client's, or
    // one the test closed a moment ago): it is simply not found. The
    // handler of the errors it causes is put back at the end.
    XSync(display, False);
    XErrorHandler before = XSetErrorHandler([](Display*, XErrorEvent* error) {
        if (error->error_code != BadWindow)
            std::fprintf(stderr, "X error: %d (request %d) while looking for a window\n",
                         int(error->error_code), int(error->request_code));
        return 0;
    });
    std::vector<unsigned long> found;
    CollectNamed(display, name, DefaultRootWindow(display), found);
    XSync(display, False);
    XSetErrorHandler(before);
    return found;
}

unsigned long WindowNamed(Display* display, const std::string& name)
{
    const std::vector<unsigned long> found = WindowsNamed(display, name);
    return found.empty() ? 0 : found.front();
}

RECT ScreenRect(Display* display, unsigned long window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, window, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
    return {x, y, x + attributes.width, y + attributes.height};
}

void SendCloseRequest(Display* display, unsigned long window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XFlush(display);
}

int Xdotool(const std::string& arguments)
{
    // A step that waits for something that never comes (--sync) must fail
    // the test, not hang it.
    std::string command = "DISPLAY=" + StartXServer() + " timeout 30 xdotool " + arguments;
    return std::system(command.c_str());
}

bool AnswersPing(Display* display, unsigned long window, int timeoutMs)
{
    static long serial = 0;
    const long stamp = ++serial;
    Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XEvent ping{};
    ping.xclient.type = ClientMessage;
    ping.xclient.window = window;
    ping.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    ping.xclient.format = 32;
    ping.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "_NET_WM_PING", False));
    ping.xclient.data.l[1] = stamp;
    ping.xclient.data.l[2] = static_cast<long>(window);
    XSendEvent(display, window, False, NoEventMask, &ping);
    XFlush(display);

    bool answered = false;
    const long deadline = timeoutMs;
    for (long waited = 0; !answered && waited < deadline;) {
        while (!answered && XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            answered = event.type == ClientMessage && event.xclient.window == root &&
                       event.xclient.data.l[1] == stamp;
        }
        if (answered)
            break;
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        ::poll(&fd, 1, 50);
        waited += 50;
    }
    XSelectInput(display, root, NoEventMask);
    XFlush(display);
    return answered;
}

}  // namespace test_x11
