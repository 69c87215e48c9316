/*
 * Implements the base view. It joins its document on WM_CREATE and paints by calling OnPrepareDC
 * and then the derived OnDraw. It turns the posted WM_INITIALUPDATE into OnInitialUpdate and hands
 * commands it does not handle to its document. When it goes away, it leaves the frame's
 * active-view slot and its document's view list. PostNcDestroy deletes the object, so views live
 * on the heap.
 */
#include "platform/app/view.h"

#include "platform/app/document.h"
#include "platform/app/frame_wnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

const platform::MessageMap& CView::GetThisMessageMap()
{
    using namespace platform;
    static const MessageMap map{&CWnd::GetThisMessageMap, {
        OnWmCreate(&CView::OnCreate),
        OnWmPaint(&CView::OnPaint),
        OnMessage(WM_INITIALUPDATE, &CView::OnInitialUpdateMessage),
    }};
    return map;
}

CView::CView() = default;

CView::~CView()
{
    // Leaving the frame is repeated here, so a view deleted without DestroyWindow is also cleared
    // from the frame.
    LeaveFrame();
    if (m_pDocument != nullptr) m_pDocument->RemoveView(this);
}

// The frame routes commands and paints through its active view; a view
// destroyed on its own, not with its frame, must not stay behind there.
void CView::LeaveFrame()
{
    auto* frame = dynamic_cast<CFrameWnd*>(GetParent());
    if (frame != nullptr && frame->GetActiveView() == this) frame->SetActiveView(nullptr, FALSE);
}

BOOL CView::DestroyWindow()
{
    LeaveFrame();
    return CWnd::DestroyWindow();
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    // A class is filled in only when the caller named none.
    if (cs.lpszClass == nullptr) cs.lpszClass = platform::kFrameOrViewClass;
    return TRUE;
}

void CView::PostNcDestroy() { delete this; }

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    auto* context = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    // Without a creation context, or with one that names no document, the view stays unattached
    // and m_pDocument stays null.
    if (context != nullptr && context->m_pCurrentDoc != nullptr) context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

LRESULT CView::OnInitialUpdateMessage(WPARAM, LPARAM)
{
    OnInitialUpdate();
    return 0;
}

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }

BOOL CView::OnCmdMsg(UINT nID)
{
    if (CWnd::OnCmdMsg(nID)) return TRUE;
    // The document is asked only after the view's own map declines; a view without a document then
    // reports FALSE.
    return m_pDocument != nullptr && m_pDocument->OnCmdMsg(nID);
}
