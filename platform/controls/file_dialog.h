// The modal dialog that asks for the name of a file to save to: a caption,
// a "File name:" field with the proposed name, a line for a message, and
// OK and Cancel. Drawn on the application's dialog colours. Typing edits
// the name (append and Backspace), Enter or OK accepts a name that is not
// empty, Escape or Cancel gives up. While it is up, its owner takes no
// input, and the messages it needs are dispatched by its own loop.
#pragma once

#include <string>

#include "platform/core/wnd.h"

class CFileSaveDialog : public CWnd {
    DECLARE_DYNAMIC(CFileSaveDialog)

public:
    static constexpr std::size_t kMaxNameLength = 255;

    CFileSaveDialog(std::string proposedName, std::string message = {});

    // IDOK or IDCANCEL.
    int DoModal();
    const std::string& GetPathName() const { return m_strName; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    DECLARE_MESSAGE_MAP()

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

private:
    struct Layout {
        RECT caption, label, field, message, ok, cancel;
        int lineHeight, charWidth;
    };
    Layout ComputeLayout() const;
    void Draw(CDC& dc) const;
    void DrawField(CDC& dc) const;
    void RedrawField();
    void End(int result);

    std::string m_strName;
    std::string m_strMessage;
    int m_nResult = IDCANCEL;
    bool m_bEnded = false;
    int m_nPressedButton = 0;  // IDOK or IDCANCEL while its button is held
};
