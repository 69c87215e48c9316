// The three console calls served by the console window: lines go into the
// console document and are drawn at once; a read dispatches window messages
// until the user ends it.
#pragma once

#include "shell/console_service.h"

class CConsoleApp;

class CWindowConsole : public CConsoleService {
public:
    explicit CWindowConsole(CConsoleApp& app) : m_app(app) {}

    // Discards anything typed and not committed, then shows the text as the
    // newest line, bringing the view back to the end.
    void WriteLine(const char* pszText) override;
    // Text left in the input line by an interrupted read stays there and
    // can be edited and entered.
    int ReadLine(char* pszBuffer) override;
    void SetPrompt(const char* pszText) override;

private:
    CConsoleApp& m_app;
};
