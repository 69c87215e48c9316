// The console document: the output history as a chain of at most
// MAX_CONSOLE_LINES lines, oldest to newest, with the current-line marker
// that tells the view which line stands in its bottom text row.
#pragma once

#include "platform/app/document.h"
#include "shell/console_line.h"

inline constexpr int MAX_CONSOLE_LINES = 200;

class CConsoleDoc : public CDocument {
    DECLARE_DYNCREATE(CConsoleDoc)

public:
    ~CConsoleDoc() override;

    // Stores a copy of the text as the newest line and makes it current,
    // so the view is at its end again; beyond MAX_CONSOLE_LINES the oldest
    // line falls away.
    void AppendLine(const char* pszText);
    // 1 when the current line moved one step, 0 at the end of the chain.
    int StepOlder();
    int StepNewer();
    int IsAtEnd() const { return m_pCurrent == m_pNewest; }
    void GoToEnd() {
        if (m_pCurrent != m_pNewest) ++m_nChanges;
        m_pCurrent = m_pNewest;
    }
    // Makes current the line n steps older than the newest; n not below the
    // line count changes nothing. With n lines held, the line at 1-based
    // position p from the oldest is SeekBack(n - p).
    void SeekBack(int n);
    int GetLineCount() const { return m_nLineCount; }
    CConsoleLine* GetCurrent() const { return m_pCurrent; }
    void ClearLines();
    // Goes up by one with each change of the lines or of the current line,
    // so that a view can tell what changed since it drew.
    unsigned long GetChangeCount() const { return m_nChanges; }

    BOOL OnNewDocument() override;
    // The lines are never stored: a save writes an empty file.
    void Serialize(CArchive& ar) override;

protected:
    CConsoleDoc();

private:
    void DeleteLines();

    int m_nLineCount = 0;
    unsigned long m_nChanges = 0;
    CConsoleLine* m_pNewest = nullptr;
    CConsoleLine* m_pOldest = nullptr;
    CConsoleLine* m_pCurrent = nullptr;
};

// The one console document, set by its constructor.
extern CConsoleDoc* g_pConsoleDoc;
