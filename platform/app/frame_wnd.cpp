/*
 * Implements the top-level frame. It loads title, menu and accelerators from one resource ID,
 * creates a single view as pane IDW_PANE_FIRST, stretches that view over the client area, and
 * routes commands to the view, then the frame, then the application. The menu bar lives in the
 * non-client area: NonClientInsets reserves its height, NcHitTest reports it as HTMENU, and keys
 * and mouse input reach it through PreTranslateMessage and the mouse handlers. Every menu reaction
 * returns an Outcome, which Apply turns into redraws, mouse capture and a posted WM_COMMAND.
 * Closing the main frame closes all documents, which destroys this frame, and PostNcDestroy then
 * deletes the object.
 */
#include "platform/app/frame_wnd.h"

#include "platform/core/accelerators.h"
#include "platform/app/document.h"
#include "platform/app/view.h"
#include "platform/app/win_app.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

const platform::MessageMap& CFrameWnd::GetThisMessageMap()
{
    using namespace platform;
    // The non-client mouse messages are taken raw because OnNcMouse needs the hit-test code in
    // wParam and the point in lParam.
    static const MessageMap map{&CWnd::GetThisMessageMap, {
        OnWmCreate(&CFrameWnd::OnCreate),
        OnWmDestroy(&CFrameWnd::OnDestroy),
        OnWmClose(&CFrameWnd::OnClose),
        OnWmSize(&CFrameWnd::OnSize),
        OnWmEraseBkgnd(&CFrameWnd::OnEraseBkgnd),
        OnWmMouse(WM_LBUTTONDOWN, &CFrameWnd::OnLButtonDown),
        OnWmMouse(WM_MOUSEMOVE, &CFrameWnd::OnMouseMove),
        OnWmMouse(WM_LBUTTONUP, &CFrameWnd::OnLButtonUp),
        OnMessage(WM_NCLBUTTONDOWN, &CFrameWnd::OnNcLButtonDown),
        OnMessage(WM_NCMOUSEMOVE, &CFrameWnd::OnNcMouseMove),
        OnMessage(WM_NCLBUTTONUP, &CFrameWnd::OnNcLButtonUp),
    }};
    return map;
}

CFrameWnd::CFrameWnd() = default;
CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd,
                          CCreateContext* pContext)
{
    // The title is the string up to its first newline. For example, "Editor\nDocument" gives
    // "Editor", and a string with no newline is taken whole.
    if (auto title = platform::LoadStringResource(nIDResource)) {
        m_strTitle = std::string(title->substr(0, title->find('\n')));
    }
    if (const platform::MenuTemplate* menu = platform::LoadMenuResource(nIDResource)) {
        m_pMenuBar = std::make_unique<platform::MenuBar>(*menu);
    }
    // An empty span means no accelerator table, and PreTranslateMessage then skips translation.
    m_accelerators = platform::LoadAcceleratorResource(nIDResource);
    // The menu bar must exist before CreateEx, so that OnCreate's LayoutMenu and the non-client
    // insets already account for it.
    if (!CreateEx(0, platform::kFrameOrViewClass, m_strTitle.c_str(), dwDefaultStyle, rectDefault,
                  pParentWnd, 0, pContext)) {
        return FALSE;
    }
    SetIcon(platform::LoadIconResource(nIDResource));
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // An add-to-title frame always gets the prefix form, so the caption reads "document - frame".
    if (cs.style & FWS_ADDTOTITLE) cs.style |= FWS_PREFIXTITLE;
    cs.dwExStyle |= WS_EX_CLIENTEDGE;
    if (cs.lpszClass == nullptr) cs.lpszClass = platform::kFrameOrViewClass;
    return TRUE;
}

// Every frame must be allocated with new, and it is gone once its window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // This holds the context LoadFrame passed to CreateEx, and it may be null.
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    LayoutMenu();
    // Returning -1 makes creation fail. RecalcLayout runs only after the view exists, so there is
    // a pane to place.
    if (!OnCreateClient(lpCreateStruct, context)) return -1;
    RecalcLayout();
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    if (pContext != nullptr && pContext->m_pNewViewClass != nullptr) {
        if (CreateView(pContext) == nullptr) return FALSE;
    }
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CWnd*>(object);
    // An object of the view class that is not a window is deleted here, and the null result fails
    // OnCreateClient.
    if (view == nullptr) {
        delete object;
        return nullptr;
    }
    // The sunken edge belongs around the view, not around the menu bar.
    DWORD exStyle = 0;
    if (GetExStyle() & WS_EX_CLIENTEDGE) {
        ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
        exStyle = WS_EX_CLIENTEDGE;
    }
    // A view that fails to come up deletes itself.
    if (!view->CreateEx(exStyle, nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{}, this, nID, pContext)) {
        return nullptr;
    }
    return view;
}

void CFrameWnd::OnDestroy()
{
    // The menu is left first, and the active view is cleared so that no later call reaches a view
    // being destroyed.
    if (m_pMenuBar && m_pMenuBar->IsActive()) m_pMenuBar->Leave();
    m_pViewActive = nullptr;
}

void CFrameWnd::OnClose()
{
    CDocument* document = GetActiveDocument();
    if (document != nullptr && !document->CanCloseFrame(this)) return;
    CWinApp* app = GetApp();
    if (app != nullptr && app->m_pMainWnd == this) {
        // A main frame without a document asks the application to save everything, and a refusal
        // cancels the close.
        if (document == nullptr && !app->SaveAllModified()) return;
        app->HideApplication();
        // Closing the documents destroys their frames, this one included.
        app->CloseAllDocuments(FALSE);
        // A null main window means this frame has been destroyed and deleted, so no member may be
        // touched after this point.
        if (app->m_pMainWnd == nullptr) return;
    }
    if (document != nullptr) document->PreCloseFrame(this);
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT nType, int, int)
{
    LayoutMenu();
    // The menu is laid out even while minimized, but the pane is not resized then.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC)
{
    // The view covers the client area and paints it itself.
    if (m_pViewActive != nullptr) return TRUE;
    return CWnd::OnEraseBkgnd(pDC);
}

void CFrameWnd::RecalcLayout()
{
    // Only the first pane is placed, and it covers the whole client area. Without such a pane
    // nothing moves.
    CWnd* pane = GetDescendantWindow(IDW_PANE_FIRST);
    if (pane == nullptr) return;
    RECT client;
    GetClientRect(&client);
    pane->MoveWindow(client);
}

void CFrameWnd::SetActiveView(CView* pView, BOOL)
{
    m_pViewActive = pView;
    // Focus moves only while the frame is shown, because a hidden frame gets focus later in
    // ActivateFrame.
    if (pView != nullptr && IsWindowVisible()) pView->SetFocus();
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive != nullptr ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    // A frame whose view was never activated adopts its first pane, provided that pane is a CView.
    if (m_pViewActive == nullptr) {
        CWnd* pane = GetDescendantWindow(IDW_PANE_FIRST);
        if (pane != nullptr && pane->IsKindOf(RUNTIME_CLASS(CView))) {
            SetActiveView(static_cast<CView*>(pane), FALSE);
        }
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE);
    if (bMakeVisible) {
        // Only the main frame uses the start's show command. Any other frame passes -1 and gets
        // the default choice.
        int nCmdShow = -1;
        CWinApp* app = GetApp();
        if (app != nullptr && app->m_pMainWnd == this) {
            nCmdShow = app->m_nCmdShow;
            app->m_nCmdShow = -1;  // the start's show command serves once
        }
        ActivateFrame(nCmdShow);
    }
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    // With -1, a hidden frame shows normally and a minimized one restores. A visible, normal frame
    // skips ShowWindow and only refocuses its view.
    if (nCmdShow == -1) {
        if (!IsWindowVisible()) {
            nCmdShow = SW_SHOWNORMAL;
        } else if (IsIconic()) {
            nCmdShow = SW_RESTORE;
        }
    }
    if (nCmdShow != -1) ShowWindow(nCmdShow);
    if (m_pViewActive != nullptr) m_pViewActive->SetFocus();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if ((GetStyle() & FWS_ADDTOTITLE) == 0) return;
    CDocument* document = GetActiveDocument();
    std::string caption = m_strTitle;
    if (bAddToTitle && document != nullptr) {
        // For example, frame "Editor" with document "notes.txt" gives "notes.txt - Editor" with
        // the prefix style and "Editor - notes.txt" without it.
        caption = (GetStyle() & FWS_PREFIXTITLE) ? document->GetTitle() + " - " + m_strTitle
                                                 : m_strTitle + " - " + document->GetTitle();
    }
    if (caption != GetWindowText()) SetWindowText(caption.c_str());
}

BOOL CFrameWnd::OnCmdMsg(UINT nID)
{
    // The first handler that returns TRUE ends the search.
    if (m_pViewActive != nullptr && m_pViewActive->OnCmdMsg(nID)) return TRUE;
    if (CWnd::OnCmdMsg(nID)) return TRUE;
    CWinApp* app = GetApp();
    return app != nullptr && app->OnCmdMsg(nID);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg)
{
    // Only keyboard messages are examined, and everything else passes on untranslated.
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSCHAR) return FALSE;
    if (m_pMenuBar && m_pMenuBar->IsActive()) {
        Apply(m_pMenuBar->OnKey(*pMsg));
        return TRUE;
    }
    // The handle is copied before translation, since the command may delete this frame and its
    // members with it.
    HWND self = m_hWnd;
    if (!m_accelerators.empty() && TranslateAccelerator(m_hWnd, m_accelerators, pMsg)) {
        // The command may have closed this frame (a close under the save
        // dialog): then there is nothing left to tell.
        if (FromHandle(self) == this && m_pMenuBar) m_pMenuBar->ForgetAlt();
        return TRUE;
    }
    if (m_pMenuBar) {
        // Even when inactive, the bar sees each key so that its own keys can open it, and handled
        // decides whether the key is consumed.
        platform::MenuBar::Outcome outcome = m_pMenuBar->OnKey(*pMsg);
        Apply(outcome);
        return outcome.handled;
    }
    return FALSE;
}

// ---- the menu bar in the non-client area

RECT CFrameWnd::NonClientInsets() const
{
    RECT insets = CWnd::NonClientInsets();
    // The menu bar's height is taken from the top of the client area.
    if (m_pMenuBar) insets.top += m_pMenuBar->Height();
    return insets;
}

void CFrameWnd::LayoutMenu()
{
    platform::Surface* surface = Surface();
    if (!m_pMenuBar || surface == nullptr) return;
    RECT window;
    GetWindowRect(&window);
    // The bar spans the full window width, not just the client width.
    m_pMenuBar->Layout(*surface, window.right - window.left);
}

void CFrameWnd::OnNcPaint(CDC& dc)
{
    CWnd::OnNcPaint(dc);
    if (m_pMenuBar) m_pMenuBar->PaintBar(dc);
}

UINT CFrameWnd::NcHitTest(POINT surfacePoint) const
{
    if (m_pMenuBar && PtInRect(m_pMenuBar->BarRect(), surfacePoint)) return HTMENU;
    return CWnd::NcHitTest(surfacePoint);
}

// Without a menu bar the overlay is an empty rectangle.
RECT CFrameWnd::OverlayRect() const { return m_pMenuBar ? m_pMenuBar->DropdownRect() : RECT{}; }

void CFrameWnd::PaintOverlay(CDC& dc)
{
    if (m_pMenuBar) m_pMenuBar->PaintDropdown(dc);
}

// Draws the bar and any open drop-down at once, on top of everything.
void CFrameWnd::PaintMenu()
{
    // The window DC belongs to this method and is deleted at the end. m_pMenuBar must be non-null
    // here, which holds because Apply is the only caller.
    CDC* dc = GetWindowDC();
    m_pMenuBar->PaintBar(*dc);
    m_pMenuBar->PaintDropdown(*dc);
    if (platform::Surface* surface = dc->GetSurface()) surface->Present();
    delete dc;
}

void CFrameWnd::Apply(const platform::MenuBar::Outcome& outcome)
{
    // This is the area a closed or shrunk drop-down left behind, and the window beneath it
    // repaints it.
    if (!IsRectEmpty(outcome.uncovered)) RedrawArea(outcome.uncovered);
    if (outcome.repaint) PaintMenu();
    // While the menu is active every click is the menu's, even one that
    // only leaves it.
    if (m_pMenuBar->IsActive() && GetCapture() != this) {
        SetCapture();
    } else if (!m_pMenuBar->IsActive() && GetCapture() == this) {
        ReleaseCapture();
    }
    // The command is posted, so it runs from the message loop after the menu has finished with
    // this input.
    if (outcome.command != 0) PostMessage(WM_COMMAND, MAKEWPARAM(outcome.command, 0), 0);
}

void CFrameWnd::MenuMouse(UINT message, CPoint clientPoint)
{
    if (!m_pMenuBar || !m_pMenuBar->IsActive()) return;
    // The bar works in screen coordinates, which are what the non-client messages already carry.
    ClientToScreen(&clientPoint);
    Apply(m_pMenuBar->OnMouse(message, clientPoint));
}

void CFrameWnd::OnLButtonDown(UINT, CPoint point) { MenuMouse(WM_LBUTTONDOWN, point); }
void CFrameWnd::OnMouseMove(UINT, CPoint point) { MenuMouse(WM_MOUSEMOVE, point); }
void CFrameWnd::OnLButtonUp(UINT, CPoint point) { MenuMouse(WM_LBUTTONUP, point); }

LRESULT CFrameWnd::OnNcMouse(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Non-client mouse input counts only over the bar, or anywhere while the menu is active.
    if (!m_pMenuBar || (wParam != HTMENU && !m_pMenuBar->IsActive())) return 0;
    Apply(m_pMenuBar->OnMouse(message, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}));
    return 0;
}
