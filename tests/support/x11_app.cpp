/*
 * Runs a framework application on the shared test X server. SetUp starts the server and gives the
 * application a private settings folder. StartApp installs a fresh backend and waits until the
 * observer finds the main window. StopApp undoes this in reverse order.
 */
#include "tests/support/x11_app.h"

#include <X11/Xlib.h>

#include <string>

#include "platform/backends/x11/backend_x11.h"
#include "platform/core/backend.h"
#include "platform/core/wnd.h"
#include "tests/support/pump.h"
#include "tests/support/x_server.h"

namespace wdornik_test {

void X11AppTest::SetUp()
{
    test_x11::StartXServer();
    // The environment fixture puts the previous value back when the test object goes away.
    environment.set("XDG_CONFIG_HOME", settings.path().string());
}

void X11AppTest::StartApp(std::unique_ptr<CWinApp> application, bool viewable)
{
    std::string error;
    std::unique_ptr<platform::Backend> backend = platform::CreateX11Backend(error);
    ASSERT_TRUE(backend) << error;
    platform::SetBackend(std::move(backend));
    app = std::move(application);
    // A failed assertion returns early; StopApp checks app and observer, so a half-done start
    // still tears down.
    ASSERT_TRUE(app->InitInstance());
    ASSERT_NE(app->m_pMainWnd, nullptr);
    observer = XOpenDisplay(nullptr);
    ASSERT_TRUE(observer);
    // The caption may come with the first messages; the window is found by
    // the one it has when it is.
    ASSERT_TRUE(PumpUntil([&] {
        id = test_x11::WindowNamed(observer, app->m_pMainWnd->GetWindowText());
        return id != 0 && (!viewable || Viewable());
    }));
}

void X11AppTest::StopApp()
{
    // The window goes before the application is destroyed and before the backend is removed.
    if (app && app->m_pMainWnd)
        app->m_pMainWnd->DestroyWindow();
    app.reset();
    platform::SetBackend(nullptr);
    if (observer)
        XCloseDisplay(observer);
    observer = nullptr;
    id = 0;
}

bool X11AppTest::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    return wdornik_test::PumpUntil(*app, done, timeout);
}

bool X11AppTest::Viewable() { return test_x11::Viewable(observer, id); }

}  // namespace wdornik_test
