/*
 * Shows a modal "Save As" popup over the thread's main window and returns IDOK or IDCANCEL,
 * leaving the typed name in m_strName. DoModal creates and centres the popup, disables the owner
 * and pumps messages until End sets m_bEnded or the window is gone, then re-enables the owner and
 * gives focus back. PreTranslateMessage edits the name from key presses. OnLButtonDown and
 * OnLButtonUp act on the OK and Cancel buttons. ComputeLayout rebuilds every rectangle from the
 * current font metrics on each call, so painting and hit tests always use the same geometry.
 */
#include "platform/controls/file_dialog.h"

#include "platform/core/bevel.h"
#include "platform/core/host_text.h"
#include "platform/core/message_queue.h"
#include "platform/core/system_metrics.h"
#include "platform/core/win_thread.h"

namespace {
constexpr const char* kCaption = "Save As";
constexpr const char* kLabel = "File name:";
}  // namespace

IMPLEMENT_DYNAMIC(CFileSaveDialog, CWnd)

const platform::MessageMap& CFileSaveDialog::GetThisMessageMap()
{
    using namespace platform;
    // Messages not listed here fall through to CWnd's map.
    static const MessageMap map{&CWnd::GetThisMessageMap, {
        OnWmPaint(&CFileSaveDialog::OnPaint),
        OnWmMouse(WM_LBUTTONDOWN, &CFileSaveDialog::OnLButtonDown),
        OnWmMouse(WM_LBUTTONUP, &CFileSaveDialog::OnLButtonUp),
    }};
    return map;
}

CFileSaveDialog::CFileSaveDialog(std::string proposedName, std::string message)
    : m_strName(std::move(proposedName)), m_strMessage(std::move(message))
{
    // The proposed name is cut to at most kMaxNameLength bytes, ending on a whole character.
    m_strName.resize(platform::WholeCharacters(m_strName, kMaxNameLength));
}

CFileSaveDialog::Layout CFileSaveDialog::ComputeLayout() const
{
    TEXTMETRIC tm{};
    // Without a surface the metrics stay zero, and every rectangle shrinks to almost nothing.
    if (platform::Surface* surface = Surface()) tm = surface->Metrics();
    Layout l;
    l.lineHeight = tm.tmHeight;
    l.charWidth = tm.tmAveCharWidth;
    int margin = l.charWidth;
    // The dialog is 40 average characters wide. With charWidth 8 that is 320, so Cancel spans 232
    // to 312 and OK spans 144 to 224.
    int width = 40 * l.charWidth;
    l.caption = RECT{2, 2, width - 2, 2 + l.lineHeight + 4};
    int y = l.caption.bottom + margin;
    l.label = RECT{margin, y, width - margin, y + l.lineHeight};
    y = l.label.bottom + 4;
    l.field = RECT{margin, y, width - margin, y + l.lineHeight + 6};
    y = l.field.bottom + 4;
    l.message = RECT{margin, y, width - margin, y + l.lineHeight};
    y = l.message.bottom + margin;
    int buttonWidth = 10 * l.charWidth;
    int buttonHeight = l.lineHeight + 8;
    l.cancel = RECT{width - margin - buttonWidth, y, width - margin, y + buttonHeight};
    l.ok = RECT{l.cancel.left - margin - buttonWidth, y, l.cancel.left - margin, y + buttonHeight};
    return l;
}

int CFileSaveDialog::DoModal()
{
    CWinThread* app = GetThread();
    CWnd* owner = app != nullptr ? app->m_pMainWnd : nullptr;
    // With no live main window, the dialog ends as cancelled without ever showing.
    if (owner == nullptr || owner->m_hWnd == nullptr) return IDCANCEL;
    if (!CreateEx(0, platform::kDialogClass, kCaption, WS_POPUP, RECT{}, owner, 0)) return IDCANCEL;

    Layout l = ComputeLayout();
    // The window reaches one margin past the Cancel button, so with charWidth 8 it is 312 + 8 =
    // 320 wide.
    int width = l.cancel.right + l.charWidth;
    int height = l.cancel.bottom + l.charWidth;
    RECT area;
    owner->GetWindowRect(&area);
    // The window is centred on the owner's width and height, and never placed below 0.
    int x = std::max<int>(0, (area.right - area.left - width) / 2);
    int y = std::max<int>(0, (area.bottom - area.top - height) / 2);
    MoveWindow(x, y, width, height, FALSE);

    // Handles are kept because the window objects may be destroyed while messages are pumped.
    // FromHandle then tells whether each one still exists.
    HWND self = m_hWnd;
    HWND ownerHandle = owner->m_hWnd;
    CWnd* previous = GetFocus();
    HWND previousHandle = previous != nullptr ? previous->m_hWnd : nullptr;
    // Disabling the owner keeps input on this popup until the loop ends.
    owner->EnableWindow(FALSE);
    ShowWindow(SW_SHOW);
    SetFocus();
    // The loop also stops if the window is destroyed from elsewhere.
    while (!m_bEnded && FromHandle(self) == this) {
        if (!app->PumpMessage()) {
            // The quit message belongs to the loop outside the dialog.
            PostQuitMessage(static_cast<int>(app->m_msgCur.wParam));
            break;
        }
    }
    if (CWnd* w = FromHandle(ownerHandle)) w->EnableWindow(TRUE);
    if (FromHandle(self) == this) DestroyWindow();
    if (CWnd* w = FromHandle(previousHandle)) w->SetFocus();
    // A window closed without End counts as Cancel.
    return m_bEnded ? m_nResult : IDCANCEL;
}

void CFileSaveDialog::End(int result)
{
    m_nResult = result;
    m_bEnded = true;
}

BOOL CFileSaveDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only this window's key messages are taken; anything else goes on as usual.
    if (pMsg->hwnd != m_hWnd || pMsg->message < WM_KEYDOWN || pMsg->message > WM_SYSCHAR) return FALSE;
    // Character messages are swallowed, because text is read from charCode on the key-down itself.
    if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return TRUE;
    UINT vk = static_cast<UINT>(pMsg->wParam);
    UINT ch = pMsg->charCode;
    bool plain = (pMsg->keyState & (MK_CONTROL | MK_ALT)) == 0;
    if (vk == VK_RETURN && plain) {
        // Enter does nothing while the name is empty.
        if (!m_strName.empty()) End(IDOK);
    } else if (vk == VK_ESCAPE || (vk == VK_F4 && (pMsg->keyState & MK_ALT))) {
        End(IDCANCEL);
    } else if (vk == VK_BACK && plain) {
        // The whole last character is removed, not just its final byte.
        m_strName.erase(platform::LastCharacterStart(m_strName));
        RedrawField();
    } else if (plain && platform::IsPrintableHostCharacter(ch)) {
        // A character is stored as the host writes it, whole or not at all.
        const std::string strCharacter = platform::EncodeHostCharacter(ch);
        // The limit counts bytes, so a character that would cross it is refused.
        if (m_strName.size() + strCharacter.size() <= kMaxNameLength) {
            m_strName += strCharacter;
            RedrawField();
        }
    }
    return TRUE;
}

void CFileSaveDialog::OnLButtonDown(UINT, CPoint point)
{
    Layout l = ComputeLayout();
    // The held button is remembered, with 0 meaning none. Capture makes the release arrive here
    // even outside the window.
    m_nPressedButton = PtInRect(l.ok, point) ? IDOK : PtInRect(l.cancel, point) ? IDCANCEL : 0;
    if (m_nPressedButton == 0) return;
    SetCapture();
    CClientDC dc(this);
    Draw(dc);
}

void CFileSaveDialog::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressedButton == 0) return;
    Layout l = ComputeLayout();
    int pressed = m_nPressedButton;
    m_nPressedButton = 0;
    ReleaseCapture();
    const RECT& button = pressed == IDOK ? l.ok : l.cancel;
    // OK ends the dialog only with a non-empty name. A release anywhere else just redraws the
    // button raised.
    if (PtInRect(button, point) && (pressed == IDCANCEL || !m_strName.empty())) {
        End(pressed);
        return;
    }
    CClientDC dc(this);
    Draw(dc);
}

void CFileSaveDialog::OnPaint()
{
    CPaintDC dc(this);
    Draw(dc);
}

void CFileSaveDialog::RedrawField()
{
    CClientDC dc(this);
    DrawField(dc);
}

void CFileSaveDialog::DrawField(CDC& dc) const
{
    Layout l = ComputeLayout();
    platform::DrawBevel(dc, l.field, platform::Bevel::Sunken);
    RECT inside{l.field.left + 2, l.field.top + 2, l.field.right - 2, l.field.bottom - 2};
    dc.FillSolidRect(inside, GetSysColor(COLOR_WINDOW));
    // A name longer than the field shows its end, where typing happens.
    std::string_view shown = m_strName;
    int room = inside.right - inside.left - 4;
    while (!shown.empty() && dc.GetTextExtent(shown).cx > room) shown.remove_prefix(1);
    dc.SetBkColor(GetSysColor(COLOR_WINDOW));
    dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    dc.TextOut(inside.left + 2, inside.top + 1, shown);
    // The caret is a one-pixel bar right after the shown text.
    int caret = inside.left + 2 + dc.GetTextExtent(shown).cx;
    dc.FillSolidRect(RECT{caret, inside.top + 1, caret + 1, inside.top + 1 + l.lineHeight},
                     GetSysColor(COLOR_WINDOWTEXT));
}

void CFileSaveDialog::Draw(CDC& dc) const
{
    CWinThread* app = GetThread();
    // Without a thread, the colours fall back to the system button colours.
    COLORREF back = app != nullptr ? app->GetDialogBkColor() : GetSysColor(COLOR_BTNFACE);
    COLORREF text = app != nullptr ? app->GetDialogTextColor() : GetSysColor(COLOR_BTNTEXT);
    Layout l = ComputeLayout();
    RECT client;
    GetClientRect(&client);
    platform::DrawBevel(dc, client, platform::Bevel::Raised);
    dc.FillSolidRect(RECT{2, 2, client.right - 2, client.bottom - 2}, back);

    dc.FillSolidRect(l.caption, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(COLOR_HIGHLIGHTTEXT));
    dc.TextOut(l.caption.left + l.charWidth / 2, l.caption.top + 2, kCaption);

    dc.SetBkColor(back);
    dc.SetTextColor(text);
    dc.TextOut(l.label.left, l.label.top, kLabel);
    if (!m_strMessage.empty()) dc.TextOut(l.message.left, l.message.top, m_strMessage);
    DrawField(dc);

    // Both buttons are drawn alike, with the held one drawn pressed.
    for (auto [rect, id, label] : {std::tuple{l.ok, IDOK, "OK"}, std::tuple{l.cancel, IDCANCEL, "Cancel"}}) {
        bool pressed = m_nPressedButton == static_cast<int>(id);
        platform::DrawBevel(dc, rect, pressed ? platform::Bevel::Pressed : platform::Bevel::Raised);
        dc.SetBkColor(GetSysColor(COLOR_BTNFACE));
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        CSize extent = dc.GetTextExtent(label);
        // The label is centred both ways inside its button.
        dc.TextOut((rect.left + rect.right - extent.cx) / 2, (rect.top + rect.bottom - extent.cy) / 2, label);
    }
}
