// Typing into the console view's input line, and the commands that end a
// line read early.
#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/core/host_text.h"
#include "shell/console_doc.h"
#include "shell/console_view.h"
#include "shell/line_read.h"

namespace {

// Copies at most nCapacity bytes of pszText, never half a character, and a
// terminator; returns the length kept. The text may be the destination's own.
int CopyCut(char* pszDest, const char* pszText, int nCapacity) {
    const int nLength = static_cast<int>(
        platform::WholeCharacters(pszText, static_cast<size_t>(nCapacity)));
    std::memmove(pszDest, pszText, static_cast<size_t>(nLength));
    pszDest[nLength] = '\0';
    return nLength;
}

}  // namespace

void CConsoleView::OnChar(UINT nChar, UINT, UINT) {
    if (!g_bReading) return;
    CConsoleDoc* pDoc = GetDocument();
    if (!pDoc->IsAtEnd()) {
        // Typing while scrolled back first brings the input row back.
        pDoc->GoToEnd();
        m_nScrollPos = pDoc->GetLineCount();
        SetScrollBarPos(m_nScrollPos);
        RepaintAll();
    }
    if (nChar == '\r' || nChar == '\n') {
        CommitInput(pDoc);
        return;
    }
    if (nChar == '\b') {
        // Backspace takes off a whole character, however many bytes it has.
        m_nInputLen = static_cast<int>(
            platform::LastCharacterStart(std::string_view(m_szInput, static_cast<size_t>(m_nInputLen))));
    } else {
        m_nInputLen = AppendAnswerCharacter(m_szInput, m_nInputLen, MAX_INPUT_LENGTH, nChar);
    }
    m_szInput[m_nInputLen] = '\0';
    RepaintInputRow();
}

void CConsoleView::CommitInput(CConsoleDoc* pDoc) {
    if (!pDoc) pDoc = GetDocument();
    if (g_pszReadBuffer) std::memcpy(g_pszReadBuffer, m_szInput, static_cast<size_t>(m_nInputLen) + 1);

    CPresentBatch batch;  // the line and the scroll bar show together
    char szLine[512];  // holds the longest prompt with the longest input line
    std::snprintf(szLine, sizeof szLine, "%s%s", m_szPrompt, m_szInput);
    pDoc->AppendLine(szLine);
    ShowNewestLine(pDoc);

    m_szInput[0] = '\0';
    m_nInputLen = 0;
    RepaintAfterNewLine();
    g_bReading = 0;
}

void CConsoleView::SetInputLine(const char* pszText, BOOL bRedraw) {
    m_nInputLen = CopyCut(m_szInput, pszText, MAX_INPUT_LENGTH);
    if (bRedraw && GetDocument()->IsAtEnd()) RepaintInputRow();
}

void CConsoleView::SetPrompt(const char* pszText) {
    CopyCut(m_szPrompt, pszText, MAX_PROMPT_LENGTH);
    CDC* pDC = GetDC();
    OnPrepareDC(pDC);
    m_nPromptWidth = pDC->GetTextExtent(m_szPrompt).cx;
    ReleaseDC(pDC);
}

void CConsoleView::OnEditCopy() { g_bReadInterrupted = 1; }

// The window stays open; only the read in progress ends.
void CConsoleView::OnFileQuit() { g_bReadQuit = 1; }
