// Scrolling of the console view: keys, scroll bar and Clear Buffer.
#include <algorithm>

#include "shell/console_doc.h"
#include "shell/console_view.h"

// Keeps m_nScrollPos as the 1-based position of the current line from the oldest, so that
// SeekBack(nLines - m_nScrollPos) follows the document's rule; line steps move the position only
// when the document reports a step, so it cannot pass either end.
int CConsoleView::ScrollBy(int nKind, CConsoleDoc* pDoc) {
    if (!pDoc) pDoc = GetDocument();
    const int nLines = pDoc->GetLineCount();
    switch (nKind) {
    case SCROLL_LINE_UP:
        if (!pDoc->StepOlder()) return 0;
        --m_nScrollPos;
        break;
    case SCROLL_LINE_DOWN:
        if (!pDoc->StepNewer()) return 0;
        ++m_nScrollPos;
        break;
    case SCROLL_PAGE_UP:
        // Page up stops at the oldest line: with 50 lines, position 10 and 20 page lines, max(-10,
        // 1) gives 1 and SeekBack(49) makes the oldest line current.
        m_nScrollPos = std::max(m_nScrollPos - m_nPageLines, 1);
        pDoc->SeekBack(nLines - m_nScrollPos);
        break;
    case SCROLL_PAGE_DOWN:
        // Page down stops at nLines, which is SeekBack(0), the newest line, so the input row shows
        // again.
        m_nScrollPos = std::min(m_nScrollPos + m_nPageLines, nLines);
        pDoc->SeekBack(nLines - m_nScrollPos);
        break;
    default:
        return 0;
    }
    SetScrollBarPos(m_nScrollPos);
    return 1;
}

void CConsoleView::OnKeyDown(UINT nChar, UINT, UINT) {
    // Each key-down moves once; the repeat count is not used.
    int nKind;
    switch (nChar) {
    case VK_PRIOR: nKind = SCROLL_PAGE_UP; break;
    case VK_NEXT: nKind = SCROLL_PAGE_DOWN; break;
    case VK_UP: nKind = SCROLL_LINE_UP; break;
    case VK_DOWN: nKind = SCROLL_LINE_DOWN; break;
    default: return;
    }
    if (ScrollBy(nKind)) RepaintAll();
}

void CConsoleView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
    switch (nSBCode) {
    case SB_LINEUP:
    case SB_LINEDOWN:
    case SB_PAGEUP:
    case SB_PAGEDOWN:
        // The cast relies on these scroll bar codes having the same values as the SCROLL_ kinds.
        if (ScrollBy(static_cast<int>(nSBCode))) RepaintAll();
        break;
    case SB_THUMBTRACK: {
        // The text follows the thumb while it is dragged.
        CConsoleDoc* pDoc = GetDocument();
        m_nScrollPos = static_cast<int>(nPos);
        pDoc->SeekBack(pDoc->GetLineCount() - m_nScrollPos);
        SetScrollBarPos(m_nScrollPos);
        RepaintAll();
        break;
    }
    default:
        break;
    }
}

void CConsoleView::OnViewClearBuffer() {
    GetDocument()->ClearLines();
    // With no lines left, the range shrinks to 0..0, and the position goes back to its starting
    // value of 1.
    if (m_pScrollBar) m_pScrollBar->SetScrollRange(0, 0, TRUE);
    m_nScrollPos = 1;
    SetScrollBarPos(m_nScrollPos);
    RepaintAll();
}
