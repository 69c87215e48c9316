// The application: opens the console window, turns the command line into
// the text program's arguments and runs the text program to its end on this
// thread, inside Run. Window messages are dispatched only in the start-up
// drain and inside line reads (WaitForInput), never by a message loop.
#pragma once

#include <memory>

#include "platform/app/framework.h"
#include "shell/command_line.h"

class CConsoleApp : public CWinApp {
public:
    CConsoleApp();
    ~CConsoleApp() override;

    BOOL InitInstance() override;
    int Run() override;

    // Dispatches window messages for a line read until the read ends; its
    // result is the read status. With g_bPollOnly set it only dispatches
    // what is already waiting, and clears the flag.
    virtual int WaitForInput();

private:
    // The arguments live as long as the application, that is until the
    // process ends.
    std::unique_ptr<CArgumentVector> m_pArguments;
};
