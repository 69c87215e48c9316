// The frame's menu bar: a row of popup titles along the top of the window,
// each opening a drop-down list of commands.
//
// It is a small state machine that the frame feeds with keys and mouse
// events; every call says what the frame must do in return (repaint the
// menu, repaint what a closed drop-down covered, send a command). Keyboard:
// F10 or a lone Alt selects the first title; Alt+letter opens the popup
// with that mnemonic; Left/Right move between titles; Down, Up or Enter
// open the selected popup; in a drop-down Up/Down move, Enter or an item's
// letter chooses, Escape goes back to the titles, and Escape there, Alt or
// F10 leave the menu. Mouse: a press on a title opens its popup (a second
// press closes it), moving over other titles switches popups, releasing
// over an item chooses it, and a press anywhere else leaves the menu.
// Coordinates are pixels of the frame's drawable area.
#pragma once

#include <vector>

#include "platform/core/dc.h"
#include "platform/core/resource_types.h"

namespace platform {

class MenuBar {
public:
    struct Outcome {
        bool handled = false;  // the input was the menu's
        bool repaint = false;  // the bar or the drop-down changed
        RECT uncovered{};      // a closed drop-down's area, to repaint beneath
        UINT command = 0;      // a chosen item's command
    };

    explicit MenuBar(const MenuTemplate& menu);

    // Measures with the surface's font for a bar of the given width.
    void Layout(Surface& surface, int width);
    int Height() const { return m_height; }
    RECT BarRect() const { return RECT{0, 0, m_width, m_height}; }
    RECT DropdownRect() const;

    bool IsActive() const { return m_mode != Mode::Inactive; }
    bool IsOpen() const { return m_mode == Mode::Open; }

    void PaintBar(CDC& dc) const;
    void PaintDropdown(CDC& dc) const;

    Outcome OnKey(const MSG& msg);
    // WM_LBUTTONDOWN, WM_MOUSEMOVE or WM_LBUTTONUP at a point.
    Outcome OnMouse(UINT message, POINT p);
    // An accelerator took the key: a lone Alt is no longer lone.
    void ForgetAlt() { m_altAlone = false; }
    Outcome Leave();

private:
    enum class Mode { Inactive, Titles, Open };

    int TitleAt(POINT p) const;
    int ItemAt(POINT p) const;
    RECT TitleRect(int popup) const;
    RECT ItemRect(int item) const;
    int PopupWithMnemonic(char letter) const;
    int ItemWithMnemonic(char letter) const;
    Outcome Select(Mode mode, int popup, int item);
    Outcome Choose(int item);
    Outcome ActiveKey(UINT vk, const MSG& msg);

    const MenuTemplate& m_menu;
    std::vector<int> m_titleLeft;  // one more than the titles: the last right edge
    int m_width = 0;
    int m_height = 0;
    int m_rowHeight = 0;
    int m_padding = 0;
    std::vector<int> m_dropdownWidths;
    Mode m_mode = Mode::Inactive;
    int m_popup = -1;
    int m_item = -1;
    bool m_altAlone = false;
};

}  // namespace platform
