/*
 * Implements the menu bar's layout, hit testing, painting and its keyboard and mouse state
 * machine. Layout measures the titles and drop-down widths; every other geometry call derives
 * rectangles from those vectors together with m_mode, m_popup and m_item. Every change of state
 * goes through Select, which reports whether to repaint and which rectangle a closed or moved
 * drop-down leaves uncovered; Leave and Choose are built on it. Layout must run before painting or
 * hit testing, because TitleRect indexes m_titleLeft directly.
 */
#include "platform/controls/menu_bar.h"

#include <algorithm>

#include "platform/core/bevel.h"
#include "platform/core/system_metrics.h"
#include "platform/core/win_constants.h"

namespace platform {

// Only a reference is kept, so the template must outlive the bar.
MenuBar::MenuBar(const MenuTemplate& menu) : m_menu(menu) {}

void MenuBar::Layout(Surface& surface, int width)
{
    TEXTMETRIC tm = surface.Metrics();
    m_width = width;
    // The bar and each drop-down row are the text height plus 4; a 16-pixel font gives 20-pixel
    // rows.
    m_height = tm.tmHeight + 4;
    m_rowHeight = tm.tmHeight + 4;
    m_padding = tm.tmAveCharWidth;
    m_titleLeft.clear();
    m_dropdownWidths.clear();
    int x = 0;
    for (const PopupTemplate& popup : m_menu.popups) {
        m_titleLeft.push_back(x);
        // A title is its text without the mnemonic marker plus one padding on each side: 30 pixels
        // of text with a 7-pixel average character gives 44.
        x += surface.TextExtent(StripMnemonic(popup.text)).cx + 2 * m_padding;
        int widest = 0;
        for (const MenuItemTemplate& item : popup.items) {
            widest = std::max<int>(widest, surface.TextExtent(StripMnemonic(item.text)).cx);
        }
        // Two paddings on each side plus a one-pixel border on each side, which ItemRect insets
        // by: a widest item of 60 with padding 7 gives 90.
        m_dropdownWidths.push_back(widest + 4 * m_padding + 2);
    }
    // The extra entry is the last title's right edge, so TitleRect(i) can read i + 1 for every
    // title.
    m_titleLeft.push_back(x);
}

RECT MenuBar::TitleRect(int popup) const
{
    // No bounds check: popup must be from 0 to one less than the number of titles.
    return RECT{m_titleLeft[popup], 0, m_titleLeft[popup + 1], m_height};
}

RECT MenuBar::DropdownRect() const
{
    // An empty rectangle means no drop-down is showing, which Select relies on.
    if (!IsOpen()) return RECT{};
    int left = m_titleLeft[m_popup];
    int rows = static_cast<int>(m_menu.popups[m_popup].items.size());
    // Hangs below the bar under its title; 3 items of 20 pixels under a 20-pixel bar span 20 to
    // 82, the extra 2 being the border.
    return RECT{left, m_height, left + m_dropdownWidths[m_popup], m_height + rows * m_rowHeight + 2};
}

RECT MenuBar::ItemRect(int item) const
{
    RECT box = DropdownRect();
    // Rows start one pixel inside the border: with the box at 20, item 2 spans 61 to 81.
    int top = box.top + 1 + item * m_rowHeight;
    return RECT{box.left + 1, top, box.right - 1, top + m_rowHeight};
}

int MenuBar::TitleAt(POINT p) const
{
    // Stops one short because the last entry is an edge, not a title; before Layout the vector is
    // empty and the answer is -1.
    for (int i = 0; i + 1 < static_cast<int>(m_titleLeft.size()); ++i) {
        if (PtInRect(TitleRect(i), p)) return i;
    }
    return -1;
}

int MenuBar::ItemAt(POINT p) const
{
    if (!IsOpen()) return -1;
    for (int i = 0; i < static_cast<int>(m_menu.popups[m_popup].items.size()); ++i) {
        if (PtInRect(ItemRect(i), p)) return i;
    }
    return -1;
}

int MenuBar::PopupWithMnemonic(char letter) const
{
    // The virtual-key code is compared as a char; when two popups share a letter, the first wins.
    for (std::size_t i = 0; i < m_menu.popups.size(); ++i) {
        if (MnemonicOf(m_menu.popups[i].text) == letter) return static_cast<int>(i);
    }
    return -1;
}

int MenuBar::ItemWithMnemonic(char letter) const
{
    // Needs a valid m_popup, so it is only called while the menu is active.
    const auto& items = m_menu.popups[m_popup].items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (MnemonicOf(items[i].text) == letter) return static_cast<int>(i);
    }
    return -1;
}

void MenuBar::PaintBar(CDC& dc) const
{
    dc.FillSolidRect(BarRect(), GetSysColor(COLOR_MENU));
    for (std::size_t i = 0; i < m_menu.popups.size(); ++i) {
        bool selected = IsActive() && static_cast<int>(i) == m_popup;
        RECT r = TitleRect(static_cast<int>(i));
        COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
        if (selected) dc.FillSolidRect(r, back);
        // The text background matches whatever fill lies behind the title.
        dc.SetBkColor(back);
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        DrawMnemonicText(dc, r.left + m_padding, 2, m_menu.popups[i].text);
    }
}

void MenuBar::PaintDropdown(CDC& dc) const
{
    if (!IsOpen()) return;
    RECT box = DropdownRect();
    dc.FillSolidRect(box, GetSysColor(COLOR_MENU));
    DrawBevel(dc, box, Bevel::Raised);
    const auto& items = m_menu.popups[m_popup].items;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        RECT r = ItemRect(i);
        bool selected = i == m_item;
        COLORREF back = GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_MENU);
        if (selected) dc.FillSolidRect(r, back);
        dc.SetBkColor(back);
        dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        DrawMnemonicText(dc, r.left + 2 * m_padding, r.top + 2, items[i].text);
    }
}

MenuBar::Outcome MenuBar::Select(Mode mode, int popup, int item)
{
    Outcome out;
    out.handled = true;
    // Taken before the state changes: switching from popup 0 to popup 1 while open reports popup
    // 0's box as uncovered.
    RECT before = DropdownRect();
    out.repaint = mode != m_mode || popup != m_popup || item != m_item;
    m_mode = mode;
    // Inactive drops the popup; Titles keeps it but always clears the item.
    m_popup = mode == Mode::Inactive ? -1 : popup;
    m_item = mode == Mode::Open ? item : -1;
    if (!IsRectEmpty(before) && before != DropdownRect()) out.uncovered = before;
    // Leaving cancels a pending lone Alt.
    if (mode == Mode::Inactive) m_altAlone = false;
    return out;
}

MenuBar::Outcome MenuBar::Leave() { return Select(Mode::Inactive, -1, -1); }

MenuBar::Outcome MenuBar::Choose(int item)
{
    // Read before Leave resets m_popup to -1, after which the index would be invalid.
    UINT command = m_menu.popups[m_popup].items[item].id;
    Outcome out = Leave();
    out.command = command;
    return out;
}

MenuBar::Outcome MenuBar::OnKey(const MSG& msg)
{
    UINT vk = static_cast<UINT>(msg.wParam);
    // The system variants count too, because holding Alt turns key messages into WM_SYS ones.
    bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool keyUp = msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
    if (IsActive()) {
        // Every key belongs to the menu while it is active.
        Outcome out = keyDown ? ActiveKey(vk, msg) : Outcome{};
        out.handled = true;
        return out;
    }
    // With no popups there is nothing to select, and ActiveKey would index popup 0.
    if (m_menu.popups.empty()) return Outcome{};
    // Any other key-down before Alt's release clears the flag below, so only Alt pressed and
    // released on its own activates the bar.
    if (msg.message == WM_SYSKEYDOWN && vk == VK_MENU) {
        m_altAlone = true;
        return Outcome{};
    }
    if (keyUp && vk == VK_MENU) {
        bool alone = m_altAlone;
        m_altAlone = false;
        return alone ? Select(Mode::Titles, 0, -1) : Outcome{};
    }
    if (!keyDown) return Outcome{};
    m_altAlone = false;
    if (vk == VK_F10 && (msg.keyState & (MK_SHIFT | MK_CONTROL)) == 0) {
        return Select(Mode::Titles, 0, -1);
    }
    if ((msg.keyState & MK_ALT) && (msg.keyState & MK_CONTROL) == 0) {
        int popup = PopupWithMnemonic(static_cast<char>(vk));
        if (popup >= 0) return Select(Mode::Open, popup, 0);
    }
    return Outcome{};
}

MenuBar::Outcome MenuBar::ActiveKey(UINT vk, const MSG&)
{
    int popups = static_cast<int>(m_menu.popups.size());
    int items = static_cast<int>(m_menu.popups[m_popup].items.size());
    switch (vk) {
    case VK_ESCAPE:
        return IsOpen() ? Select(Mode::Titles, m_popup, -1) : Leave();
    case VK_MENU:
    case VK_F10:
        return Leave();
    case VK_LEFT:
        // Wraps: from popup 0 of 3, (0 + 3 - 1) % 3 is 2. The mode is kept, and an open drop-down
        // selects its first item.
        return Select(m_mode, (m_popup + popups - 1) % popups, IsOpen() ? 0 : -1);
    case VK_RIGHT:
        return Select(m_mode, (m_popup + 1) % popups, IsOpen() ? 0 : -1);
    case VK_DOWN:
        if (!IsOpen() || items == 0) return Select(Mode::Open, m_popup, items > 0 ? 0 : -1);
        // Wraps from the last item: item 2 of 3 goes to 0.
        return Select(Mode::Open, m_popup, (m_item + 1) % items);
    case VK_UP:
        // Coming from the titles, or with no item selected, Up takes the last item: with 4 items
        // that is 3.
        if (!IsOpen() || items == 0 || m_item < 0) return Select(Mode::Open, m_popup, items - 1);
        return Select(Mode::Open, m_popup, (m_item + items - 1) % items);
    case VK_RETURN:
        if (!IsOpen()) return Select(Mode::Open, m_popup, items > 0 ? 0 : -1);
        if (m_item >= 0) return Choose(m_item);
        // Enter in an open drop-down with no item selected does nothing.
        break;
    default:
        if (IsOpen()) {
            int item = ItemWithMnemonic(static_cast<char>(vk));
            if (item >= 0) return Choose(item);
        } else {
            int popup = PopupWithMnemonic(static_cast<char>(vk));
            if (popup >= 0) return Select(Mode::Open, popup, 0);
        }
        break;
    }
    // Unmatched keys are still swallowed.
    Outcome out;
    out.handled = true;
    return out;
}

MenuBar::Outcome MenuBar::OnMouse(UINT message, POINT p)
{
    int title = TitleAt(p);
    int item = ItemAt(p);
    bool inDropdown = PtInRect(DropdownRect(), p);
    Outcome taken;
    // Moves and releases count as the menu's only while it is active.
    taken.handled = IsActive();
    switch (message) {
    case WM_LBUTTONDOWN:
        if (title >= 0) {
            // A second press on the open popup's title leaves the menu entirely instead of going
            // back to the titles.
            if (IsOpen() && title == m_popup) return Leave();
            return Select(Mode::Open, title, -1);
        }
        if (inDropdown) return Select(Mode::Open, m_popup, item);
        // A press outside an inactive bar is not the menu's.
        return IsActive() ? Leave() : Outcome{};
    case WM_MOUSEMOVE:
        if (!IsOpen()) return taken;
        if (title >= 0 && title != m_popup) return Select(Mode::Open, title, -1);
        // Comparing with m_item avoids reporting a repaint on every move within the same row.
        if (inDropdown && item != m_item) return Select(Mode::Open, m_popup, item);
        return taken;
    case WM_LBUTTONUP:
        // ItemAt gives -1 when the drop-down is closed, so releasing the press that opened a popup
        // chooses nothing.
        if (item >= 0) return Choose(item);
        return taken;
    default:
        return Outcome{};
    }
}

}  // namespace platform
