/*
 * Runs one Xvfb child for the whole test process: the first StartXServer call builds a static
 * XServer that forks Xvfb, reads its display number from a pipe and sets DISPLAY, and destruction
 * at exit kills and reaps it. Xdotool starts the server before sending input.
 */
#include "x_server.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace test_x11 {
namespace {

class XServer {
public:
    XServer()
    {
        int pipeFds[2];
        if (::pipe(pipeFds) != 0)
            throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            // The server must not outlive a test that crashes.
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::close(pipeFds[0]);
            std::string fd = std::to_string(pipeFds[1]);
            std::freopen("/dev/null", "w", stderr);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                     "-dpi", "96", "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        // Xvfb writes its display number once it accepts connections.
        std::string number;
        pollfd fd{pipeFds[0], POLLIN, 0};
        char c;
        // Stops at newline, end of file, a read error, or 20 seconds without data; display 3
        // arrives as "3\n" and becomes ":3".
        while (::poll(&fd, 1, 20000) > 0 && ::read(pipeFds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(pipeFds[0]);
        if (number.empty())
            throw std::runtime_error("Xvfb did not start");
        name_ = ":" + number;
        ::setenv("DISPLAY", name_.c_str(), 1);
    }
    ~XServer()
    {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace

const std::string& StartXServer()
{
    // As a function-local static, it starts Xvfb once, and a constructor that throws leaves it
    // unbuilt so the next call tries again.
    static XServer server;
    return server.Name();
}

int Xdotool(const std::string& arguments)
{
    // The command sets DISPLAY itself, so xdotool targets this server.
    std::string command = "DISPLAY=" + StartXServer() + " xdotool " + arguments;
    return std::system(command.c_str());
}

}  // namespace test_x11
