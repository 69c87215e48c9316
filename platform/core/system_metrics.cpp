/*
 * Answers GetSystemMetrics and GetSysColor with one switch each. Screen sizes come from the
 * current backend's screen rectangle, while the other metrics and all colours are fixed. Any index
 * not listed gives 0 or black.
 */
#include "platform/core/system_metrics.h"

#include "platform/core/backend.h"
#include "platform/core/win_constants.h"

int GetSystemMetrics(int index)
{
    switch (index) {
    case SM_CXSCREEN:
    case SM_CXVIRTUALSCREEN:
        // Width and height of the backend's single screen rectangle, so the screen and the virtual
        // screen always report the same size.
        return platform::CurrentBackend().ScreenRect().right - platform::CurrentBackend().ScreenRect().left;
    case SM_CYSCREEN:
    case SM_CYVIRTUALSCREEN:
        return platform::CurrentBackend().ScreenRect().bottom - platform::CurrentBackend().ScreenRect().top;
    case SM_XVIRTUALSCREEN:
        return platform::CurrentBackend().ScreenRect().left;
    case SM_YVIRTUALSCREEN:
        return platform::CurrentBackend().ScreenRect().top;
    case SM_CXBORDER:
    case SM_CYBORDER:
        return 1;
    case SM_CXEDGE:
    case SM_CYEDGE:
        return 2;
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
        return 17;
    case SM_CYCAPTION:
        return 19;
    case SM_CYMENU:
        return 20;
    default:
        return 0;
    }
}

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW:
    case COLOR_BTNHIGHLIGHT:
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_SCROLLBAR:
        return RGB(224, 224, 224);
    case COLOR_MENU:
    case COLOR_BTNFACE:
        return RGB(192, 192, 192);
    case COLOR_BTNSHADOW:
    case COLOR_GRAYTEXT:
        return RGB(128, 128, 128);
    case COLOR_HIGHLIGHT:
        return RGB(0, 0, 128);
    default:  // text colours and the dark shadow
        return RGB(0, 0, 0);
    }
}
