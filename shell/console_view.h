// The console view: the document's lines stacked upward from the bottom of
// the window and, while the view shows the end of the buffer, the input row
// with the prompt, the line being typed and an underline caret. It scrolls
// back through the buffer by keys and by a scroll bar of its own.
//
// Everything is measured in logical units of 1/1440 inch. Output is drawn
// into the window at once by the call that changes it: the text program
// runs on this thread and no paint message arrives while it computes.
#pragma once

#include "platform/app/framework.h"

class CConsoleDoc;

class CConsoleView : public CView {
    DECLARE_DYNCREATE(CConsoleView)

public:
    // Kinds of ScrollBy; the same values as the scroll bar's line and page
    // codes.
    enum { SCROLL_LINE_UP = 0, SCROLL_LINE_DOWN = 1, SCROLL_PAGE_UP = 2, SCROLL_PAGE_DOWN = 3 };
    // Capacities of the input line and the prompt; longer text is cut.
    static constexpr int MAX_INPUT_LENGTH = 254;
    static constexpr int MAX_PROMPT_LENGTH = 100;
    static constexpr UINT SCROLL_BAR_ID = 1000;

    ~CConsoleView() override;

    CConsoleDoc* GetDocument() const;

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;

    void DrawConsole(CDC* pDC, CConsoleDoc* pDoc);
    void DrawCaret(CDC* pDC, int nRowTop, int nLineHeight, int nCellWidth, int x);
    // Fills the rectangle with the background and draws the view into it;
    // without a context, on the window's own.
    void RepaintRect(const RECT& rect, CDC* pDC = nullptr);
    void RepaintAll(CDC* pDC = nullptr);
    // Shows the line just added at the end of the buffer, the input row
    // drawn anew with it, in one present; nothing while the view is
    // scrolled back. When the screen shows the view as drawn whole before
    // the line came, the picture above the input row moves up a row and
    // only what the move cannot give is drawn; else it is all drawn anew.
    void RepaintAfterNewLine();
    // Moves the current line by a line or a page; 1 when the view must be
    // redrawn.
    int ScrollBy(int nKind, CConsoleDoc* pDoc = nullptr);

    // Turns prompt and input line into an output line and ends the read.
    void CommitInput(CConsoleDoc* pDoc = nullptr);
    // Sets the line being typed; with bRedraw, draws the input row when it
    // is in view.
    void SetInputLine(const char* pszText, BOOL bRedraw = TRUE);
    // Stores and measures the prompt; draws nothing.
    void SetPrompt(const char* pszText);
    // The newest line goes to the bottom row, and the scroll bar's range
    // and position follow the line count.
    void ShowNewestLine(CConsoleDoc* pDoc);

    const char* GetInput() const { return m_szInput; }
    const char* GetPrompt() const { return m_szPrompt; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetPageLines() const { return m_nPageLines; }
    int GetLineHeight() const { return m_nLineHeight; }
    const RECT& GetTextRect() const { return m_rcText; }
    CScrollBar* GetScrollBar() const { return m_pScrollBar; }

    DECLARE_MESSAGE_MAP()

protected:
    CConsoleView();

    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnFileQuit();
    void OnViewClearBuffer();
    void OnEditCopy();

private:
    // Top of the bottom text row, the input row while the view is at its
    // end.
    int BottomRowTop() const;
    // The input row and the gap under it, where typing shows.
    void RepaintInputRow();
    void SetScrollBarPos(int nPos);
    // The moving part of RepaintAfterNewLine; false, with nothing drawn,
    // when a move would not show what a whole repaint draws.
    BOOL ScrollUpOneRow(CConsoleDoc* pDoc);

    // What the text area shows since it was last drawn whole at the end of
    // the buffer: the document as it stood then, and the layout.
    struct Picture {
        bool bValid = false;
        unsigned long nDocChanges = 0;
        int nLineCount = 0;
        int nLineHeight = 0;
        CRect rcText;
    };

    char m_szInput[MAX_INPUT_LENGTH + 1] = "";
    char m_szPrompt[MAX_PROMPT_LENGTH + 1] = "";
    int m_nInputLen = 0;
    double m_dBottomGapFactor = 0.2;
    double m_dMarginFactor = 0.6;
    int m_nLineHeight = 0;
    int m_nCellWidth = 0;
    int m_nPromptWidth = 0;
    int m_nPageLines = 0;
    int m_nScrollPos = 1;
    CRect m_rcText;
    CScrollBar* m_pScrollBar = nullptr;
    Picture m_shown;
};

// The one console view, set by its constructor.
extern CConsoleView* g_pConsoleView;
