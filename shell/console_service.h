// What serves the three console calls. The stream console serves them on
// the standard streams; the console window will serve them as well, and the
// application chooses one at start-up.
#pragma once

class CConsoleService {
public:
    virtual ~CConsoleService() = default;

    // The contract of console_write_line, console_read_line and
    // console_set_prompt (shell/console_calls.h).
    virtual void WriteLine(const char* pszText) = 0;
    virtual int ReadLine(char* pszBuffer) = 0;
    virtual void SetPrompt(const char* pszText) = 0;
};

// Routes the console calls to pService, which the caller keeps alive while
// it is chosen. Until one is chosen (or after null), the calls go to a
// stream console on the standard streams, so no line is ever lost.
void SetConsoleService(CConsoleService* pService);
