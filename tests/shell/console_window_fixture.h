// The console window on a fresh headless backend for each test: the
// application made and initialised, the three console calls served by the
// window, the start-up drain done.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/console_doc.h"
#include "shell/console_view.h"
#include "tests/support/console_window.h"

class ConsoleWindowTest : public ::testing::Test, public wdornik_test::ConsoleWindow {
public:
    void SetUp() override { Open(); }
    void TearDown() override { Close(); }

    // The application's start as the program makes it, without Run.
    void Start();
    // One console_read_line; the buffer's text goes to *pText.
    int Read(std::string* pText = nullptr);
    // Sizes the window so that its text area holds nLines whole rows.
    void SizeForRows(int nLines) { ASSERT_TRUE(ConsoleWindow::SizeForRows(nLines)); }
    // Clicks (or drags from) a point of the view's scroll bar given in its
    // client coordinates.
    void ClickScrollBar(POINT point);
    void DragScrollBar(POINT from, POINT to);
    // Posts a menu or accelerator command to the frame.
    void Command(UINT nID);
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
};

// Fills the document through the console calls with lines "line 1" to
// "line n".
void WriteNumberedLines(int n);
