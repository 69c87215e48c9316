// CView: the frame's client window that shows a document.
#pragma once

#include "platform/core/wnd.h"

class CDocument;
struct CPrintInfo;  // never given: views here draw on the screen only

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)

public:
    CDocument* GetDocument() const { return m_pDocument; }

    // Commands go to the view, then its document.
    BOOL OnCmdMsg(UINT nID) override;

    // Sets up a context before the view draws or measures with it.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);
    // Once, after the frame and the document are complete: updates (and
    // so invalidates) the view.
    virtual void OnInitialUpdate();
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    virtual void OnDraw(CDC* pDC) = 0;
    // Stops being the frame's active view first.
    BOOL DestroyWindow() override;

    DECLARE_MESSAGE_MAP()

protected:
    CView();
    ~CView() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Joins the document that the creation context names.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Paints through OnPrepareDC and OnDraw.
    void OnPaint();
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument = nullptr;

private:
    friend class CDocument;

    // Stops being its frame's active view.
    void LeaveFrame();
};
