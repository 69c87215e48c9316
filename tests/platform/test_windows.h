// Small windows for the framework's tests: an application, document, frame
// and view that record what reaches them, and a fixture that runs them on
// a fresh headless backend with a settings folder of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/framework.h"
#include "tests/support/scripted_backend.h"
#include "resources/resources.h"
#include "tests/support/scoped_environment.h"

// Commands for the routing tests; who handles each is in its name.
constexpr UINT ID_TEST_VIEW_AND_DOC = 40001;
constexpr UINT ID_TEST_DOC_ONLY = 40002;
constexpr UINT ID_TEST_FRAME_ONLY = 40003;
constexpr UINT ID_TEST_APP_ONLY = 40004;
constexpr UINT ID_TEST_NOBODY = 40005;

// What the test windows saw, in order: "view char 97", "doc command 40001",
// "view vscroll 1 0", ...
std::vector<std::string>& EventLog();
// What of it typed keys brought about, in order: the view's characters,
// commands, and presses of Page Up and Page Down.
std::vector<std::string> KeysSeen();

class TestDoc : public CDocument {
    DECLARE_DYNCREATE(TestDoc)
public:
    DECLARE_MESSAGE_MAP()
protected:
    void OnViewAndDoc();
    void OnDocOnly();
};

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    static constexpr UINT kScrollBarId = 1000;
    CScrollBar m_scrollBar;
    // How often a view has drawn itself, for tests that wait for a paint.
    static int s_nDraws;

    void OnDraw(CDC* pDC) override;
    DECLARE_MESSAGE_MAP()

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    // Keeps the scroll bar along the right edge.
    void OnSize(UINT nType, int cx, int cy);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // Moves the position as a parent does, so the thumb follows.
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnQuit();
    void OnClearBuffer();
    void OnCopy();
    void OnViewAndDoc();
};

class TestFrame : public CFrameWnd {
    DECLARE_DYNCREATE(TestFrame)
public:
    // Set by death tests: a close by the user ends the process as the
    // program's frame does.
    static bool s_exitOnClose;
    DECLARE_MESSAGE_MAP()

protected:
    // Logs every command the frame receives, handled or not.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClose();
    void OnDestroy();
    void OnFrameOnly();
};

class TestApp : public CWinApp {
public:
    TestApp() : CWinApp("Halvard") { SetResources(ProgramResources()); }
    BOOL InitInstance() override;
    DECLARE_MESSAGE_MAP()

protected:
    void OnAppOnly();
};

// Writes the frame's placement to the profile ("Window size": rect, show
// command, flags) and reads it back, the way a program keeps its window.
void SavePlacement(CWinApp& app, CWnd& frame);
bool RestorePlacement(CWinApp& app, CWnd& frame);

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the application and its window, and dispatches what is queued.
    void StartApp();
    // Dispatches messages until the script is spent and nothing waits;
    // false when WM_QUIT came.
    bool Pump();

    wdornik_test::ScriptedBackend& Backend() { return *m_backend; }
    platform::HeadlessWindow& Window() { return *m_backend->TopWindow(); }
    CFrameWnd* Frame() { return static_cast<CFrameWnd*>(m_app->m_pMainWnd); }
    TestView* View() { return static_cast<TestView*>(Frame()->GetActiveView()); }
    CDocument* Doc() { return Frame()->GetActiveDocument(); }
    std::string Dump() { return Window().Recording().Dump(); }
    // Where applications made from now on keep their profile file, until
    // the test ends.
    void SetProfileFolder(const std::filesystem::path& folder);

    std::unique_ptr<TestApp> m_app;
    wdornik_test::ScriptedBackend* m_backend = nullptr;
    // The profile file's folder, set for the test by SetProfileFolder.
    wdornik_test::scoped_environment m_environment;
    wdornik_test::temp_folder m_configFolder;
    std::filesystem::path m_configDir = m_configFolder.path();
};
