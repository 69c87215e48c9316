/*
 * Keeps the handle map and the top-level list as function statics made on first call, and sizes a
 * client rectangle from a window rectangle less its insets.
 */
#include "platform/core/window_registry.h"

#include <algorithm>

namespace platform::detail {

std::unordered_map<HWND, CWnd*>& Handles()
{
    static std::unordered_map<HWND, CWnd*> handles;
    return handles;
}

std::vector<CWnd*>& TopLevels()
{
    static std::vector<CWnd*> windows;
    return windows;
}

RECT ClientSizeRect(const RECT& window, const RECT& insets)
{
    // Clamped at 0, so insets wider than the window give an empty rectangle rather than a negative
    // width: a window 10 wide with insets of 6 and 6 gives width 0.
    LONG w = std::max<LONG>(0, window.right - window.left - insets.left - insets.right);
    LONG h = std::max<LONG>(0, window.bottom - window.top - insets.top - insets.bottom);
    return RECT{0, 0, w, h};
}

}  // namespace platform::detail
