// The console window on a fresh headless backend for each test: the
// application made and initialised, the three console calls served by the
// window, the start-up drain done.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/headless/backend_headless.h"
#include "shell/console_app.h"
#include "shell/console_doc.h"
#include "shell/console_view.h"
#include "shell/window_console.h"
#include "tests/support/scoped_environment.h"

class ConsoleWindowTest : public ::testing::Test {
public:
    void SetUp() override;
    void TearDown() override;

    // The application's start as the program makes it, without Run.
    void Start();
    // Dispatches messages until the script is spent and nothing waits.
    void Pump();
    // One console_read_line; the buffer's text goes to *pText.
    int Read(std::string* pText = nullptr);
    // Sizes the window so that its text area holds nLines whole rows.
    void SizeForRows(int nLines);
    // Clicks (or drags from) a point of the view's scroll bar given in its
    // client coordinates.
    void ClickScrollBar(POINT point);
    void DragScrollBar(POINT from, POINT to);
    // Posts a menu or accelerator command to the frame.
    void Command(UINT nID);
    platform::HeadlessBackend& Backend() { return *m_pBackend; }
    platform::HeadlessWindow& Window() { return *m_pBackend->TopWindow(); }
    CConsoleView& View() { return *g_pConsoleView; }
    CConsoleDoc& Doc() { return *g_pConsoleDoc; }
    // The texts of the document's lines, oldest first.
    std::vector<std::string> Lines();
    // The text of the document's current line, or "(none)".
    std::string Current();
    // The scroll bar control's range and position.
    std::string ScrollBar();
    // What was drawn in the text area since the last call, without the
    // scroll bar's drawing and the presents.
    std::string Drawn();
    std::filesystem::path ProfileFile() const;
    std::string ProfileText() const;

protected:
    std::unique_ptr<CConsoleApp> m_pApp;
    platform::HeadlessBackend* m_pBackend = nullptr;
    std::unique_ptr<CWindowConsole> m_pConsole;
    wdornik_test::temp_folder m_settings;
    wdornik_test::scoped_environment m_environment;
};

// Fills the document through the console calls with lines "line 1" to
// "line n".
void WriteNumberedLines(int n);
