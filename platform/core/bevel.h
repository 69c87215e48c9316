// Drawing shared by the framework's own controls: three-dimensional edges
// and texts with a mnemonic letter. All in the context's device units.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/dc.h"

namespace platform {

enum class Bevel {
    Raised,   // a button at rest: face filled, light above and left
    Pressed,  // a button held down: face filled, a flat shadow edge
    Sunken,   // a client or edit edge, two pixels, face left alone
};

void DrawBevel(CDC& dc, const RECT& rect, Bevel kind);

// The text with its '&' removed, and the letter it marked (upper case; 0
// when none).
std::string StripMnemonic(std::string_view text);
char MnemonicOf(std::string_view text);

// Draws the text without its '&' at (x, y), with the marked letter
// underlined in the text colour.
void DrawMnemonicText(CDC& dc, int x, int y, std::string_view text);

}  // namespace platform
