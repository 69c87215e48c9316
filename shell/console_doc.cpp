/*
 * Keeps the console's lines as a linked list from oldest to newest, capped at MAX_CONSOLE_LINES,
 * with a current line for stepping through them. m_nChanges grows with each append, each step,
 * each seek and each delete. The newest document registers itself in g_pConsoleDoc.
 */
#include "shell/console_doc.h"

#include <new>

CConsoleDoc* g_pConsoleDoc = nullptr;

IMPLEMENT_DYNCREATE(CConsoleDoc, CDocument)

CConsoleDoc::CConsoleDoc() { g_pConsoleDoc = this; }

CConsoleDoc::~CConsoleDoc() {
    DeleteLines();
    // Clears the global only while it still points at this document.
    if (g_pConsoleDoc == this) g_pConsoleDoc = nullptr;
}

void CConsoleDoc::AppendLine(const char* pszText) {
    CConsoleLine* pLine = new (std::nothrow) CConsoleLine(pszText);
    // A failed allocation drops the line without any report.
    if (!pLine) return;
    if (!pLine->GetText()) {  // never keep a line without its text
        delete pLine;
        return;
    }
    if (!m_pNewest)
        m_pOldest = pLine;
    else
        m_pNewest->LinkNewer(pLine);
    m_pNewest = pLine;
    m_pCurrent = pLine;
    ++m_nChanges;

    // At the cap the oldest line is dropped by its newer neighbour, so the count stays at the cap.
    if (m_nLineCount == MAX_CONSOLE_LINES) {
        m_pOldest = m_pOldest->GetNewer();
        m_pOldest->DropOlder();
    } else {
        ++m_nLineCount;
    }
}

// Already at the oldest line: returns 0 and leaves the counter as it was.
int CConsoleDoc::StepOlder() {
    if (m_pCurrent == m_pOldest) return 0;
    m_pCurrent = m_pCurrent->GetOlder();
    ++m_nChanges;
    return 1;
}

int CConsoleDoc::StepNewer() {
    if (m_pCurrent == m_pNewest) return 0;
    m_pCurrent = m_pCurrent->GetNewer();
    ++m_nChanges;
    return 1;
}

// n counts back from the newest line, which is 0. An n at or beyond the line count changes
// nothing, not even the counter.
void CConsoleDoc::SeekBack(int n) {
    if (n >= m_nLineCount) return;
    ++m_nChanges;
    m_pCurrent = m_pNewest;
    for (int k = 0; k < n; ++k) m_pCurrent = m_pCurrent->GetOlder();
}

void CConsoleDoc::ClearLines() {
    DeleteLines();
    m_nLineCount = 0;
}

void CConsoleDoc::DeleteLines() {
    // Each line deletes the one left behind it, so the walk never touches a
    // deleted line.
    for (CConsoleLine* pLine = m_pOldest; pLine && pLine != m_pNewest;) {
        pLine = pLine->GetNewer();
        pLine->DropOlder();
    }
    // Also covers a list of one line, and an empty list, where the delete is of null.
    delete m_pNewest;
    m_pNewest = m_pOldest = m_pCurrent = nullptr;
    ++m_nChanges;
}

BOOL CConsoleDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    SetTitle("Halvard");
    return TRUE;
}

void CConsoleDoc::Serialize(CArchive&) {}
