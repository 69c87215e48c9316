// The framework's own record of its windows, shared by the files that
// implement CWnd: handles to objects, and the top-level windows in the
// order they were created (the order they are painted and searched in).
#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/win_types.h"

class CWnd;

namespace platform::detail {

std::unordered_map<HWND, CWnd*>& Handles();
std::vector<CWnd*>& TopLevels();
// Drops focus and capture held by a window that goes away.
void ForgetInputWindow(HWND hwnd);
// The client rectangle, at the origin, of a window rectangle less its
// non-client insets.
RECT ClientSizeRect(const RECT& window, const RECT& insets);

}  // namespace platform::detail
