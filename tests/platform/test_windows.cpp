/*
 * Defines the windows of test_windows.h, whose handlers append lines to one shared event log, plus
 * placement kept in the profile and the test fixture. SetUp clears the log, installs a fresh
 * scripted backend and points the profile at a temporary folder. StartApp then runs InitInstance,
 * whose single-document template creates frame, view and document, restores any saved placement
 * and dispatches what is queued. TearDown destroys the main window first, so the frame's OnDestroy
 * can still save its placement through the application, then drops the application and installs a
 * fresh backend.
 */
#include "test_windows.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "resources/resource.h"
#include "tests/support/scoped_environment.h"

std::vector<std::string>& EventLog()
{
    // One log for all windows of all tests; SetUp clears it before each test.
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> KeysSeen()
{
    std::vector<std::string> seen;
    for (const std::string& line : EventLog())
        if (line.starts_with("view char") || line.starts_with("view command") ||
            line == "view keydown 33" || line == "view keydown 34")
            seen.push_back(line);
    return seen;
}

namespace {
// A negative number means absent and is not written. Log("view", "vscroll", 1) gives "view vscroll
// 1", so a negative value itself can never be logged.
void Log(const std::string& who, const std::string& what, long a = -1, long b = -1)
{
    std::string line = who + " " + what;
    for (long number : {a, b}) {
        if (number < 0) continue;
        line += ' ';
        line += std::to_string(number);
    }
    EventLog().push_back(line);
}
}  // namespace

// ---- document

IMPLEMENT_DYNCREATE(TestDoc, CDocument)

const platform::MessageMap& TestDoc::GetThisMessageMap()
{
    using namespace platform;
    // Built once and chained to the base map; the view's map also names ID_TEST_VIEW_AND_DOC.
    static const MessageMap map{&CDocument::GetThisMessageMap, {
        OnCommandId(ID_TEST_VIEW_AND_DOC, &TestDoc::OnViewAndDoc),
        OnCommandId(ID_TEST_DOC_ONLY, &TestDoc::OnDocOnly),
    }};
    return map;
}

void TestDoc::OnViewAndDoc() { Log("doc", "command", ID_TEST_VIEW_AND_DOC); }
void TestDoc::OnDocOnly() { Log("doc", "command", ID_TEST_DOC_ONLY); }

// ---- view

IMPLEMENT_DYNCREATE(TestView, CView)

const platform::MessageMap& TestView::GetThisMessageMap()
{
    using namespace platform;
    static const MessageMap map{&CView::GetThisMessageMap, {
        OnWmCreate(&TestView::OnCreate),
        OnWmSize(&TestView::OnSize),
        OnWmChar(&TestView::OnChar),
        OnWmKeyDown(&TestView::OnKeyDown),
        OnWmVScroll(&TestView::OnVScroll),
        OnCommandId(ID_FILE_QUIT, &TestView::OnQuit),
        OnCommandId(ID_VIEW_CLEAR_BUFFER, &TestView::OnClearBuffer),
        OnCommandId(ID_EDIT_COPY, &TestView::OnCopy),
        OnCommandId(ID_TEST_VIEW_AND_DOC, &TestView::OnViewAndDoc),
    }};
    return map;
}

int TestView::OnCreate(LPCREATESTRUCT lpcs)
{
    // A failed base creation is passed on, and no scroll bar is made.
    if (CView::OnCreate(lpcs) == -1) return -1;
    // A scroll bar over the whole height at the right, as the console has.
    m_scrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT | SBS_RIGHTALIGN, RECT{0, 0, 400, 300}, this,
                       kScrollBarId);
    // The range 0 to 10 that the scroll bar tests count on, set without drawing.
    m_scrollBar.SetScrollRange(0, 10, FALSE);
    return 0;
}

void TestView::OnSize(UINT, int cx, int cy)
{
    // Size messages may come while the bar has no window yet; it is then left alone.
    if (m_scrollBar.m_hWnd == nullptr) return;
    int width = GetSystemMetrics(SM_CXVSCROLL);
    // Full height at the right edge, e.g. a view 400 wide with a bar 17 wide puts the bar at x
    // 383.
    m_scrollBar.MoveWindow(cx - width, 0, width, cy);
}

int TestView::s_nDraws = 0;

void TestView::OnDraw(CDC* pDC)
{
    ++s_nDraws;
    pDC->TextOut(0, 0, "view");
}

void TestView::OnChar(UINT nChar, UINT, UINT) { Log("view", "char", nChar); }
void TestView::OnKeyDown(UINT nChar, UINT, UINT) { Log("view", "keydown", nChar); }

void TestView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    // The position is logged only for thumb codes: a thumb drag to 2 logs "view vscroll 5 2", a
    // line down logs "view vscroll 1".
    bool thumb = nSBCode == SB_THUMBTRACK || nSBCode == SB_THUMBPOSITION;
    Log("view", "vscroll", nSBCode, thumb ? static_cast<long>(nPos) : -1L);
    // A message whose control is no scroll bar arrives with no bar, so it is logged but moves
    // nothing.
    if (pScrollBar == nullptr) return;
    int pos = pScrollBar->GetScrollPos();
    switch (nSBCode) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= 3; break;
    case SB_PAGEDOWN: pos += 3; break;
    case SB_THUMBTRACK: pos = static_cast<int>(nPos); break;
    // SB_THUMBPOSITION, SB_ENDSCROLL and other codes are logged but leave the position as it is.
    default: return;
    }
    // The bar keeps the result within its range, so a line down at 10 stays at 10.
    pScrollBar->SetScrollPos(pos);
}

void TestView::OnQuit() { Log("view", "command", ID_FILE_QUIT); }
void TestView::OnClearBuffer() { Log("view", "command", ID_VIEW_CLEAR_BUFFER); }
void TestView::OnCopy() { Log("view", "command", ID_EDIT_COPY); }
void TestView::OnViewAndDoc() { Log("view", "command", ID_TEST_VIEW_AND_DOC); }

// ---- frame

IMPLEMENT_DYNCREATE(TestFrame, CFrameWnd)

bool TestFrame::s_exitOnClose = false;

const platform::MessageMap& TestFrame::GetThisMessageMap()
{
    using namespace platform;
    static const MessageMap map{&CFrameWnd::GetThisMessageMap, {
        OnWmClose(&TestFrame::OnClose),
        OnWmDestroy(&TestFrame::OnDestroy),
        OnCommandId(ID_TEST_FRAME_ONLY, &TestFrame::OnFrameOnly),
    }};
    return map;
}

void TestFrame::OnClose()
{
    CFrameWnd::OnClose();
    // Exits only after the base close has run.
    if (s_exitOnClose) std::exit(0);
}

void TestFrame::OnDestroy()
{
    // Saved before the base destroy, while the window can still report its placement.
    if (CWinApp* app = GetApp()) SavePlacement(*app, *this);
    CFrameWnd::OnDestroy();
}

BOOL TestFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Logged before routing, so unhandled commands such as ID_TEST_NOBODY still appear.
    Log("frame", "wm_command", LOWORD(wParam));
    return CFrameWnd::OnCommand(wParam, lParam);
}

void TestFrame::OnFrameOnly() { Log("frame", "command", ID_TEST_FRAME_ONLY); }

// ---- application

const platform::MessageMap& TestApp::GetThisMessageMap()
{
    static const platform::MessageMap map{&CWinApp::GetThisMessageMap, {
        platform::OnCommandId(ID_TEST_APP_ONLY, &TestApp::OnAppOnly),
    }};
    return map;
}

BOOL TestApp::InitInstance()
{
    SetDialogBkColor();
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestFrame),
                                          RUNTIME_CLASS(TestView)));
    // Creates frame, view and document from the template; the placement can be restored only once
    // a main window exists.
    OnFileNew();
    if (m_pMainWnd != nullptr) RestorePlacement(*this, *m_pMainWnd);
    return TRUE;
}

void TestApp::OnAppOnly() { Log("app", "command", ID_TEST_APP_ONLY); }

// ---- placement kept in the profile

void SavePlacement(CWinApp& app, CWnd& frame)
{
    WINDOWPLACEMENT wp;
    frame.GetWindowPlacement(&wp);
    const RECT& r = wp.rcNormalPosition;
    // Four numbers split by blanks, e.g. "50 60 650 460", read back in the same order by
    // RestorePlacement.
    std::string rect = std::to_string(r.left) + " " + std::to_string(r.top) + " " +
                       std::to_string(r.right) + " " + std::to_string(r.bottom);
    app.WriteProfileString("Window size", "rect", rect.c_str());
    app.WriteProfileInt("Window size", "show", static_cast<int>(wp.showCmd));
    app.WriteProfileInt("Window size", "flags", static_cast<int>(wp.flags));
}

bool RestorePlacement(CWinApp& app, CWnd& frame)
{
    std::string rect = app.GetProfileString("Window size", "rect");
    // Nothing saved yet: the window keeps its default placement.
    if (rect.empty()) return false;
    WINDOWPLACEMENT wp;
    std::istringstream(rect) >> wp.rcNormalPosition.left >> wp.rcNormalPosition.top >>
        wp.rcNormalPosition.right >> wp.rcNormalPosition.bottom;
    wp.showCmd = static_cast<UINT>(app.GetProfileInt("Window size", "show", SW_SHOWNORMAL));
    // A window saved minimized comes back minimized without being activated.
    if (wp.showCmd == SW_SHOWMINIMIZED) wp.showCmd = SW_SHOWMINNOACTIVE;
    wp.flags = static_cast<UINT>(app.GetProfileInt("Window size", "flags", 0));
    frame.SetWindowPlacement(&wp);
    return true;
}

// ---- fixture

void FrameworkTest::SetProfileFolder(const std::filesystem::path& folder)
{
    m_environment.set(wdornik_test::profile_folder_variable, folder.string());
}

void FrameworkTest::SetUp()
{
    EventLog().clear();
    TestFrame::s_exitOnClose = false;
    // The raw pointer is taken before ownership moves to the platform.
    auto backend = std::make_unique<wdornik_test::ScriptedBackend>();
    m_backend = backend.get();
    platform::SetBackend(std::move(backend));
    SetProfileFolder(m_configDir);
}

void FrameworkTest::TearDown()
{
    // The window goes before the application, since its OnDestroy writes the profile through the
    // application.
    if (m_app && m_app->m_pMainWnd != nullptr) m_app->m_pMainWnd->DestroyWindow();
    m_app.reset();
    // Drops the backend this test scripted, with its windows and any timers.
    platform::SetBackend(std::make_unique<wdornik_test::ScriptedBackend>());
}

void FrameworkTest::StartApp()
{
    m_app = std::make_unique<TestApp>();
    ASSERT_TRUE(m_app->InitInstance());
    ASSERT_NE(m_app->m_pMainWnd, nullptr);
    // Dispatches what creating the windows queued, so tests start from a settled window.
    Pump();
}

bool FrameworkTest::Pump() { return wdornik_test::PumpScript(*m_app, Backend()); }
