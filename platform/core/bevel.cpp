/*
 * Draws three-dimensional edges in the system button colours and handles '&' mnemonics in labels.
 * DrawBevel layers one-pixel frames made by Edge, with each inner frame inset by Inner. The
 * mnemonic helpers treat the first '&' as marking the character after it.
 */
#include "platform/core/bevel.h"

#include <cctype>

#include "platform/core/system_metrics.h"

namespace platform {

namespace {

// Frames r one pixel wide: first the top row and left column in topLeft, then the bottom row and
// right column in bottomRight, which overwrite the top-right and bottom-left corners.
void Edge(CDC& dc, const RECT& r, COLORREF topLeft, COLORREF bottomRight)
{
    dc.FillSolidRect(RECT{r.left, r.top, r.right, r.top + 1}, topLeft);
    dc.FillSolidRect(RECT{r.left, r.top, r.left + 1, r.bottom}, topLeft);
    dc.FillSolidRect(RECT{r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
    dc.FillSolidRect(RECT{r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

RECT Inner(const RECT& r) { return RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

}  // namespace

void DrawBevel(CDC& dc, const RECT& rect, Bevel kind)
{
    COLORREF face = GetSysColor(COLOR_BTNFACE);
    COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    COLORREF dark = GetSysColor(COLOR_3DDKSHADOW);
    switch (kind) {
    case Bevel::Raised:
        dc.FillSolidRect(rect, face);
        Edge(dc, rect, face, dark);
        // Two frames, dark outside and light/shadow one pixel in, so a 10x10 button keeps a 6x6
        // face untouched inside them.
        Edge(dc, Inner(rect), light, shadow);
        break;
    case Bevel::Pressed:
        dc.FillSolidRect(rect, face);
        Edge(dc, rect, shadow, shadow);
        break;
    case Bevel::Sunken:
        // No fill here, so the interior keeps whatever the caller drew.
        Edge(dc, rect, shadow, light);
        Edge(dc, Inner(rect), dark, face);
        break;
    }
}

std::string StripMnemonic(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A '&' followed by another character is dropped and that character is kept as it is, so
        // "&&" yields one '&'; a trailing '&' stays.
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

char MnemonicOf(std::string_view text)
{
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[amp + 1])));
}

void DrawMnemonicText(CDC& dc, int x, int y, std::string_view text)
{
    std::string plain = StripMnemonic(text);
    dc.TextOut(x, y, plain);
    std::size_t amp = text.find('&');
    if (amp == std::string_view::npos || amp + 1 >= text.size()) return;
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    // No '&' comes before the first one, so its index in text is also the marked letter's index in
    // plain: "E&xit" gives amp 1 and underlines the 'x' of "Exit".
    int left = x + dc.GetTextExtent(plain.substr(0, amp)).cx;
    int width = dc.GetTextExtent(plain.substr(amp, 1)).cx;
    // The underline is one pixel tall, one pixel below the baseline.
    int underline = y + tm.tmAscent + 1;
    dc.FillSolidRect(RECT{left, underline, left + width, underline + 1}, dc.GetTextColor());
}

}  // namespace platform
