#include "shell/console_view.h"

#include <algorithm>

#include "resources/resource.h"
#include "shell/console_doc.h"

CConsoleView* g_pConsoleView = nullptr;

namespace {

// Logical units of the view's mapping.
constexpr int kUnitsPerInch = 1440;

}  // namespace

IMPLEMENT_DYNCREATE(CConsoleView, CView)

const platform::MessageMap& CConsoleView::GetThisMessageMap() {
    using namespace platform;
    static const MessageMap map{&CView::GetThisMessageMap,
                                {
                                    OnWmSize(&CConsoleView::OnSize),
                                    OnWmPaint(&CConsoleView::OnPaint),
                                    OnWmChar(&CConsoleView::OnChar),
                                    OnWmKeyDown(&CConsoleView::OnKeyDown),
                                    OnWmVScroll(&CConsoleView::OnVScroll),
                                    OnCommandId(ID_FILE_QUIT, &CConsoleView::OnFileQuit),
                                    OnCommandId(ID_VIEW_CLEAR_BUFFER, &CConsoleView::OnViewClearBuffer),
                                    OnCommandId(ID_EDIT_COPY, &CConsoleView::OnEditCopy),
                                }};
    return map;
}

CConsoleView::CConsoleView() { g_pConsoleView = this; }

CConsoleView::~CConsoleView() {
    delete m_pScrollBar;
    if (g_pConsoleView == this) g_pConsoleView = nullptr;
}

CConsoleDoc* CConsoleView::GetDocument() const { return static_cast<CConsoleDoc*>(m_pDocument); }

void CConsoleView::OnPrepareDC(CDC* pDC, CPrintInfo*) {
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(kUnitsPerInch, kUnitsPerInch);
    pDC->SetViewportExt(pDC->GetDeviceCaps(LOGPIXELSX), pDC->GetDeviceCaps(LOGPIXELSY));
}

void CConsoleView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    CDC* pDC = GetDC();
    OnPrepareDC(pDC);
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
    m_nCellWidth = pDC->GetTextExtent("w").cx;
    ReleaseDC(pDC);
}

void CConsoleView::OnDraw(CDC* pDC) {
    pDC->IntersectClipRect(&m_rcText);
    DrawConsole(pDC, GetDocument());
}

void CConsoleView::DrawConsole(CDC* pDC, CConsoleDoc* pDoc) {
    const int H = m_nLineHeight;
    const int nMargin = static_cast<int>(m_nCellWidth * m_dMarginFactor);
    const int nBottomRow = BottomRowTop();
    const int nInputX = nMargin + m_nPromptWidth;
    const bool bAtEnd = pDoc->IsAtEnd();

    int y = nBottomRow;
    if (bAtEnd) {
        pDC->TextOut(nMargin, nBottomRow, m_szPrompt);
        pDC->TextOut(nInputX, nBottomRow, m_szInput);
        y -= H;
    }
    // Rows above the text area are clipped away; the walk stops at the
    // first one wholly above it, so a redraw never costs the whole buffer.
    // A redraw of a band passes over, unmeasured, the rows whose glyphs
    // cannot reach it: ink reaches less than a row out of its cell.
    CRect rcClip;
    pDC->GetClipBox(&rcClip);
    for (CConsoleLine* pLine = pDoc->GetCurrent(); pLine && y > -H && y + 2 * H > rcClip.top;
         pLine = pLine->GetOlder()) {
        if (y - H < rcClip.bottom) pDC->TextOut(nMargin, y, pLine->GetText());
        y -= H;
    }
    if (bAtEnd) {
        const int nExtent = pDC->GetTextExtent(m_szInput).cx;
        DrawCaret(pDC, nBottomRow, H, m_nCellWidth, nInputX + nExtent);
    }
}

void CConsoleView::DrawCaret(CDC* pDC, int nRowTop, int nLineHeight, int nCellWidth, int x) {
    // Two device pixels thick at any resolution.
    POINT points[2] = {{0, 0}, {2, 2}};
    pDC->DPtoLP(points, 2);
    CPen pen(PS_SOLID, points[1].x - points[0].x, RGB(0, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(x, nRowTop + nLineHeight);
    pDC->LineTo(x + nCellWidth, nRowTop + nLineHeight);
    pDC->SelectObject(pOldPen);
    pen.DeleteObject();
}

void CConsoleView::RepaintRect(const RECT& rect, CDC* pDC) {
    CDC* pDrawDC = pDC;
    if (!pDrawDC) {
        pDrawDC = GetDC();
        OnPrepareDC(pDrawDC);
    }
    CBrush brush(pDrawDC->GetBkColor());
    CBrush* pOldBrush = pDrawDC->SelectObject(&brush);
    pDrawDC->IntersectClipRect(&rect);
    pDrawDC->FillRect(&rect, &brush);
    OnDraw(pDrawDC);
    pDrawDC->SelectObject(pOldBrush);
    if (!pDC) ReleaseDC(pDrawDC);
    brush.DeleteObject();
}

void CConsoleView::RepaintAll(CDC* pDC) {
    RepaintRect(m_rcText, pDC);
    // Only the view's own context draws on the screen.
    CConsoleDoc* pDoc = GetDocument();
    m_shown = Picture{!pDC && pDoc->IsAtEnd(), pDoc->GetChangeCount(), pDoc->GetLineCount(),
                      m_nLineHeight, m_rcText};
}

void CConsoleView::OnPaint() {
    // The paint draws the invalid part only, over an erased background:
    // the next line is drawn whole, which records the picture again.
    m_shown.bValid = false;
    CView::OnPaint();
}

void CConsoleView::RepaintAfterNewLine() {
    CConsoleDoc* pDoc = GetDocument();
    if (!pDoc->IsAtEnd()) return;
    CPresentBatch batch;  // the moved picture shows only once complete
    if (!ScrollUpOneRow(pDoc)) RepaintAll();
}

BOOL CConsoleView::ScrollUpOneRow(CConsoleDoc* pDoc) {
    const int H = m_nLineHeight;
    // Since the picture was drawn, only the new line may have come, with
    // the layout unchanged and nothing waiting to be painted.
    if (!m_shown.bValid || H <= 0 || pDoc->GetChangeCount() != m_shown.nDocChanges + 1 ||
        m_shown.nLineHeight != H || m_shown.rcText != m_rcText || GetUpdateRect(nullptr))
        return FALSE;
    const int nBottomRow = BottomRowTop();
    // The oldest line, when the new one pushed it out of the buffer, must
    // go from the picture too: the top row drawn anew below removes it
    // only when it stood above the text area.
    if (pDoc->GetLineCount() == m_shown.nLineCount &&
        nBottomRow - m_shown.nLineCount * H > m_rcText.top)
        return FALSE;

    CDC* pDC = GetDC();
    OnPrepareDC(pDC);
    // Rows lie at whole multiples of the line height in logical units;
    // rounded to pixels they all move by the same number of pixels only
    // when a line height is a whole number of pixels.
    const int nDpi = pDC->GetDeviceCaps(LOGPIXELSY);
    if (nDpi <= 0 || (H * nDpi) % kUnitsPerInch != 0) {
        ReleaseDC(pDC);
        return FALSE;
    }
    // Above the oldest line, and the row its glyphs may reach into, lies
    // nothing but the background, before the move and after it: that part
    // of a window not yet full stays where it is.
    CRect rcAbove = m_rcText;
    rcAbove.top = std::max(m_rcText.top, nBottomRow - (m_shown.nLineCount + 2) * H);
    rcAbove.bottom = nBottomRow;
    CRect rcUpdate;
    const int nShift = H * nDpi / kUnitsPerInch;
    const BOOL bMoved = pDC->ScrollDC(0, -nShift, &rcAbove, &rcAbove, nullptr, &rcUpdate);
    pDC->DPtoLP(&rcUpdate);
    ReleaseDC(pDC);
    if (!bMoved) return FALSE;

    // Glyphs reach a little out of their cells (an accent above, a
    // descender below), so the moved picture is not quite the fresh one at
    // its edges: at the top of a full area, a line that left it leaves its
    // descenders; above the new line lies what the input row reached up
    // into. Those rows are drawn anew, the new line and the input row
    // with them, and whatever the move could not give.
    if (rcAbove.top == m_rcText.top) {
        CRect rcTop = m_rcText;
        rcTop.bottom = std::min(m_rcText.bottom, m_rcText.top + H);
        RepaintRect(rcTop);
    }
    CRect rcBottom = m_rcText;
    rcBottom.top = std::max(m_rcText.top, nBottomRow - 2 * H);
    RepaintRect(UnionRect(rcBottom, rcUpdate));
    m_shown.nDocChanges = pDoc->GetChangeCount();
    m_shown.nLineCount = pDoc->GetLineCount();
    return TRUE;
}

int CConsoleView::BottomRowTop() const {
    return m_rcText.bottom - static_cast<int>(m_nLineHeight * m_dBottomGapFactor) - m_nLineHeight;
}

void CConsoleView::RepaintInputRow() {
    // The row stands above a gap, so a band one line high from the bottom
    // would leave the top of its cells alone, and with it the top of a
    // character just deleted. The band runs from the row's top instead.
    CRect rcBand = m_rcText;
    rcBand.top = BottomRowTop();
    RepaintRect(rcBand);
}

void CConsoleView::SetScrollBarPos(int nPos) {
    if (m_pScrollBar) m_pScrollBar->SetScrollPos(nPos, TRUE);
}

void CConsoleView::ShowNewestLine(CConsoleDoc* pDoc) {
    m_nScrollPos = pDoc->GetLineCount();
    if (m_pScrollBar) {
        // Range and position change together: the bar is drawn once.
        m_pScrollBar->SetScrollRange(0, pDoc->GetLineCount(), FALSE);
        m_pScrollBar->SetScrollPos(m_nScrollPos, TRUE);
    }
}

void CConsoleView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    GetClientRect(&m_rcText);

    // The scroll bar is made anew at each size: right-aligned, it takes the
    // system's width at the right edge over the full height.
    delete m_pScrollBar;
    m_pScrollBar = new CScrollBar;
    m_pScrollBar->Create(WS_CHILD | SBS_VERT | SBS_RIGHTALIGN, m_rcText, this, SCROLL_BAR_ID);
    m_pScrollBar->EnableScrollBar(ESB_ENABLE_BOTH);
    m_pScrollBar->SetScrollRange(0, GetDocument()->GetLineCount(), FALSE);
    m_pScrollBar->SetScrollPos(m_nScrollPos, TRUE);
    m_pScrollBar->ShowScrollBar(TRUE);

    CRect rcBar;
    m_pScrollBar->GetWindowRect(&rcBar);
    m_rcText.right -= rcBar.Width();

    CDC* pDC = GetDC();
    OnPrepareDC(pDC);
    pDC->DPtoLP(&m_rcText);
    if (m_nLineHeight != 0) m_nPageLines = m_rcText.Height() / m_nLineHeight;
    // Nothing is drawn here: a new size invalidates the whole view and the
    // paint that follows draws it.
    ReleaseDC(pDC);
}
