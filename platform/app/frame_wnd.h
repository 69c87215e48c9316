// CFrameWnd: the top-level frame with its menu bar, accelerators, one view,
// and the caption "document title - frame title".
#pragma once

#include <memory>
#include <span>
#include <string>

#include "platform/controls/menu_bar.h"
#include "platform/core/wnd.h"

class CView;
class CDocument;
class CDocTemplate;
class CFrameWnd;

// What the document template hands to the frame it creates, and the frame
// to its view.
struct CCreateContext {
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)

public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Where a frame comes up before it is placed.
    static const CRect rectDefault;

    // Creates the frame with the menu, accelerators and title string of
    // nIDResource (the title is the string's first line).
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    // Shows the frame: -1 shows a hidden frame normally and restores a
    // minimized one.
    virtual void ActivateFrame(int nCmdShow = -1);
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void RecalcLayout();

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pView, BOOL bNotify = TRUE);
    CDocument* GetActiveDocument() const;
    const std::string& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCSTR lpszTitle) { m_strTitle = lpszTitle != nullptr ? lpszTitle : ""; }
    const platform::MenuBar* GetMenuBar() const { return m_pMenuBar.get(); }

    // Commands go to the active view (and its document), then the frame,
    // then the application.
    BOOL OnCmdMsg(UINT nID) override;
    // Keys: an active menu takes them all; then the accelerators; then the
    // keys that open the menu.
    BOOL PreTranslateMessage(MSG* pMsg) override;

    DECLARE_MESSAGE_MAP()

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    CWnd* CreateView(CCreateContext* pContext, UINT nID = IDW_PANE_FIRST);

    RECT NonClientInsets() const override;
    void OnNcPaint(CDC& dc) override;
    UINT NcHitTest(POINT surfacePoint) const override;
    void PaintOverlay(CDC& dc) override;
    RECT OverlayRect() const override;

    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    // Asks the document, hides the frame, closes the documents (which
    // destroys the frame) and so ends the application's message loop.
    void OnClose();
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnNcMouse(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT OnNcLButtonDown(WPARAM wParam, LPARAM lParam) { return OnNcMouse(WM_LBUTTONDOWN, wParam, lParam); }
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam) { return OnNcMouse(WM_MOUSEMOVE, wParam, lParam); }
    LRESULT OnNcLButtonUp(WPARAM wParam, LPARAM lParam) { return OnNcMouse(WM_LBUTTONUP, wParam, lParam); }

    std::string m_strTitle;

private:
    void LayoutMenu();
    void PaintMenu();
    void Apply(const platform::MenuBar::Outcome& outcome);
    void MenuMouse(UINT message, CPoint clientPoint);

    CView* m_pViewActive = nullptr;
    std::unique_ptr<platform::MenuBar> m_pMenuBar;
    std::span<const ACCEL> m_accelerators;
};
