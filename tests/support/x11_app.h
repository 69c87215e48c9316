// An application of the framework on the X11 backend of the test's own X
// server, in the test's process, and a connection of the test's own (the
// observer) through which the test sees the application's window as any
// other client does. A settings folder of its own is XDG_CONFIG_HOME until
// the test ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

#include "platform/app/win_app.h"
#include "tests/support/eventually.h"
#include "tests/support/scoped_environment.h"

struct _XDisplay;

namespace wdornik_test {

class X11AppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override { StopApp(); }

    // Installs the X11 backend, runs the application's InitInstance, and
    // waits until the observer sees its main window (shown, when
    // `viewable`); `id` is then that window.
    void StartApp(std::unique_ptr<CWinApp> application, bool viewable = true);
    // Closes the window, ends the application and the observer's
    // connection, and leaves no backend installed.
    void StopApp();
    // Dispatches messages one at a time, as the console's read does, until
    // `done` holds; false once `timeout` has passed.
    bool PumpUntil(const std::function<bool()>& done,
                   std::chrono::milliseconds timeout = kPatience);
    bool Viewable();

    std::unique_ptr<CWinApp> app;
    _XDisplay* observer = nullptr;
    unsigned long id = 0;
    scoped_environment environment;
    temp_folder settings;
};

}  // namespace wdornik_test
