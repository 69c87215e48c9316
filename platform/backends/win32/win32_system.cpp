// The system side of the win32 backend: the window class and its window
// procedure, the off-screen copy of each window's client (a bitmap in a
// memory device context) and GDI text in a fixed-pitch font.
#include "platform/backends/win32/win32_system.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace platform::win32 {

namespace {

constexpr wchar_t kClassName[] = L"WdornikWindow";

std::wstring Widen(std::string_view text)
{
    // Captions are the program's bytes in the ANSI code page, like its text.
    if (text.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The X11 backend's font family where the system has it, else the system's
// own fixed-pitch faces; 10 points at the screen's resolution.
HFONT OpenFont(HDC dc)
{
    const int height = -MulDiv(10, GetDeviceCaps(dc, LOGPIXELSY), 72);
    for (const wchar_t* face : {L"DejaVu Sans Mono", L"Consolas", L"Courier New"}) {
        HFONT font = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                                 OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 FIXED_PITCH | FF_MODERN, face);
        if (!font)
            continue;
        // The mapper substitutes a face it lacks; only the face asked for counts.
        HGDIOBJ previous = SelectObject(dc, font);
        wchar_t chosen[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, chosen);
        SelectObject(dc, previous);
        if (lstrcmpiW(chosen, face) == 0)
            return font;
        DeleteObject(font);
    }
    return static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
}

// The smallest picture at least `side` wide, else the largest.
const IconPicture* Nearest(const IconPicture* pictures, std::size_t count, int side)
{
    auto better = [side](const IconPicture& a, const IconPicture& b) {
        const bool aFits = a.width >= side, bFits = b.width >= side;
        if (aFits != bFits)
            return aFits;
        return aFits ? a.width < b.width : a.width > b.width;
    };
    const IconPicture* best = nullptr;
    for (const IconPicture* p = pictures; p != pictures + count; ++p)
        if (!best || better(*p, *best))
            best = p;
    return best;
}

// An icon whose transparency is the picture's alpha: a 32-bit colour
// bitmap, with a mask that leaves everything to the alpha.
HICON MakeIcon(const IconPicture& picture)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.width;
    format.bmiHeader.biHeight = -picture.height;  // rows from the top
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP color = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!color)
        return nullptr;
    // 0xAARRGGBB in memory is the bitmap's blue, green, red, alpha.
    std::copy_n(picture.pixels, static_cast<std::size_t>(picture.width) * picture.height,
                static_cast<std::uint32_t*>(bits));
    HBITMAP mask = CreateBitmap(picture.width, picture.height, 1, 1, nullptr);
    ICONINFO info{};
    info.fIcon = TRUE;
    info.hbmMask = mask;
    info.hbmColor = color;
    HICON icon = mask ? CreateIconIndirect(&info) : nullptr;
    DeleteObject(color);
    if (mask)
        DeleteObject(mask);
    return icon;
}

// What a key types with the modifiers held, as TranslateMessage would find
// it (control codes with Ctrl, nothing for Delete), as the byte of the ANSI
// code page that the program's text is in; 0 when it types nothing, or a
// character that code page lacks: ToAscii would give its nearest likeness
// or a question mark, and the program would read what was never typed.
unsigned TypedCharacter(WPARAM key, LPARAM lParam)
{
    wchar_t wide[4] = {};
    int count = 0;
    if (key == VK_PACKET) {
        // A character sent as itself (by an input method or SendInput) rides
        // in the place of the scan code.
        wide[0] = static_cast<wchar_t>(HIWORD(lParam));
        count = 1;
    } else if (key != VK_DELETE) {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        const UINT scan = (static_cast<UINT>(lParam) >> 16) & 0xFF;
        count = ToUnicode(static_cast<UINT>(key), scan, keys, wide, 4, 0);
    }
    if (count != 1)
        return 0;
    char bytes[4] = {};
    BOOL lacking = FALSE;
    const int length =
        WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, wide, 1, bytes, sizeof bytes, nullptr, &lacking);
    if (length != 1 || lacking)
        return 0;
    return static_cast<unsigned char>(bytes[0]);
}

}  // namespace

class Window {
public:
    Window(EventTarget& target) : target_(target) {}
    ~Window()
    {
        if (memory_) {
            SelectObject(memory_, previousBitmap_);
            SelectObject(memory_, previousFont_);
            DeleteObject(bitmap_);
            DeleteObject(font_);
            DeleteDC(memory_);
        }
        if (hwnd_)
            DestroyWindow(hwnd_);
        // The window only borrowed its icons.
        for (HICON icon : {bigIcon_, smallIcon_})
            if (icon)
                DestroyIcon(icon);
    }

    bool Create(std::string_view caption, const Rect& normal)
    {
        hwnd_ = CreateWindowExW(0, kClassName, Widen(caption).c_str(), WS_OVERLAPPEDWINDOW,
                                normal.left, normal.top, normal.right - normal.left,
                                normal.bottom - normal.top, nullptr, nullptr,
                                GetModuleHandleW(nullptr), this);
        if (!hwnd_)
            return false;
        HDC screen = GetDC(hwnd_);
        memory_ = CreateCompatibleDC(screen);
        font_ = OpenFont(memory_);
        previousFont_ = SelectObject(memory_, font_);
        bitmap_ = CreateCompatibleBitmap(screen, 1, 1);
        previousBitmap_ = SelectObject(memory_, bitmap_);
        ReleaseDC(hwnd_, screen);
        bitmapSize_ = {1, 1};
        FitBitmap();
        return true;
    }

    HWND Handle() const { return hwnd_; }
    HDC Memory() const { return memory_; }

    // The off-screen copy follows the client's size, keeping what it shows.
    void FitBitmap()
    {
        RECT client{};
        GetClientRect(hwnd_, &client);
        const SIZE size{std::max<LONG>(client.right, 1), std::max<LONG>(client.bottom, 1)};
        if (size.cx <= bitmapSize_.cx && size.cy <= bitmapSize_.cy)
            return;
        const SIZE grown{std::max(size.cx, bitmapSize_.cx), std::max(size.cy, bitmapSize_.cy)};
        HDC screen = GetDC(hwnd_);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, grown.cx, grown.cy);
        HDC copy = CreateCompatibleDC(screen);
        HGDIOBJ previous = SelectObject(copy, bitmap);
        BitBlt(copy, 0, 0, bitmapSize_.cx, bitmapSize_.cy, memory_, 0, 0, SRCCOPY);
        SelectObject(copy, previous);
        DeleteDC(copy);
        ReleaseDC(hwnd_, screen);
        SelectObject(memory_, bitmap);
        DeleteObject(bitmap_);
        bitmap_ = bitmap;
        bitmapSize_ = grown;
    }

    void CopyToScreen()
    {
        RECT client{};
        GetClientRect(hwnd_, &client);
        HDC screen = GetDC(hwnd_);
        BitBlt(screen, 0, 0, client.right, client.bottom, memory_, 0, 0, SRCCOPY);
        ReleaseDC(hwnd_, screen);
    }

    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);

    void SetIcons(HICON big, HICON small)
    {
        SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
        SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
        for (HICON icon : {bigIcon_, smallIcon_})
            if (icon)
                DestroyIcon(icon);
        bigIcon_ = big;
        smallIcon_ = small;
    }

private:
    void Post(UINT message, WPARAM wParam, LPARAM lParam, bool withCharacter = false);

    EventTarget& target_;
    HWND hwnd_ = nullptr;
    HDC memory_ = nullptr;
    HBITMAP bitmap_ = nullptr;
    HFONT font_ = nullptr;
    HGDIOBJ previousBitmap_ = nullptr;
    HGDIOBJ previousFont_ = nullptr;
    SIZE bitmapSize_{};
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;
};

void Window::Post(UINT message, WPARAM wParam, LPARAM lParam, bool withCharacter)
{
    Event event;
    event.message = message;
    event.wParam = wParam;
    event.lParam = lParam;
    event.shift = GetKeyState(VK_SHIFT) < 0;
    event.control = GetKeyState(VK_CONTROL) < 0;
    event.alt = GetKeyState(VK_MENU) < 0;
    POINT where{};
    GetCursorPos(&where);
    ScreenToClient(hwnd_, &where);
    event.x = where.x;
    event.y = where.y;
    if (withCharacter)
        event.charCode = TypedCharacter(wParam, lParam);
    // A character sent as itself fills the high word, where the framework
    // reads Alt.
    if (wParam == VK_PACKET && message >= WM_KEYFIRST && message <= WM_KEYLAST)
        event.lParam = LOWORD(lParam) | (event.alt ? KF_ALTDOWN << 16 : 0);
    target_.OnEvent(event);
}

// The messages the framework takes; everything else is the system's.
LRESULT Window::Receive(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
        Post(message, wParam, lParam, true);
        return 0;
    case WM_SYSKEYDOWN:
        Post(message, wParam, lParam, true);
        // The window's own menu is the system's, on Alt+Space as on every
        // window; the framework's menu bar has the other keys with Alt.
        if (wParam == VK_SPACE && (HIWORD(lParam) & KF_ALTDOWN))
            DefWindowProcW(hwnd_, WM_SYSCOMMAND, SC_KEYMENU, ' ');
        return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        Post(message, wParam, lParam);
        return 0;
    case WM_CHAR:
    case WM_SYSCHAR:
        return 0;  // the framework types characters itself, after its accelerators
    case WM_LBUTTONDOWN:
        SetCapture(hwnd_);  // the press follows the pointer out of the window
        Post(message, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        ReleaseCapture();
        Post(message, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        Post(message, wParam, lParam);
        return 0;
    case WM_SIZE:
        FitBitmap();
        Post(message, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        return 1;  // the copy covers the whole client
    case WM_PAINT: {
        // The copy goes back at once; the framework is asked to repaint too.
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd_, &paint);
        BitBlt(dc, paint.rcPaint.left, paint.rcPaint.top, paint.rcPaint.right - paint.rcPaint.left,
               paint.rcPaint.bottom - paint.rcPaint.top, memory_, paint.rcPaint.left,
               paint.rcPaint.top, SRCCOPY);
        EndPaint(hwnd_, &paint);
        Post(WM_PAINT, 0, 0);
        return 0;
    }
    case WM_CLOSE:
        Post(WM_CLOSE, 0, 0);  // the framework decides; the window stays until then
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

namespace {

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window || !window->Handle() || !window->Memory())
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return window->Receive(message, wParam, lParam);
}

bool RegisterOnce()
{
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = WindowProcedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
        windowClass.lpszClassName = kClassName;
        return RegisterClassExW(&windowClass) != 0;
    }();
    return registered;
}

}  // namespace

Window* CreateTopLevel(std::string_view caption, const Rect& normal, EventTarget& target,
                       const char*& error)
{
    if (!RegisterOnce()) {
        error = "the window class could not be registered";
        return nullptr;
    }
    auto* window = new Window(target);
    if (!window->Create(caption, normal)) {
        delete window;
        error = "the window could not be created";
        return nullptr;
    }
    return window;
}

void Destroy(Window* window) { delete window; }

void SetCaption(Window* window, std::string_view caption)
{
    SetWindowTextW(window->Handle(), Widen(caption).c_str());
}

void Show(Window* window, int showCmd) { ShowWindow(window->Handle(), showCmd); }

Placement GetPlacement(Window* window)
{
    WINDOWPLACEMENT native{};
    native.length = sizeof native;
    GetWindowPlacement(window->Handle(), &native);
    Placement placement;
    placement.flags = native.flags;
    placement.showCmd = native.showCmd;
    placement.minX = native.ptMinPosition.x;
    placement.minY = native.ptMinPosition.y;
    placement.maxX = native.ptMaxPosition.x;
    placement.maxY = native.ptMaxPosition.y;
    placement.normal = {native.rcNormalPosition.left, native.rcNormalPosition.top,
                        native.rcNormalPosition.right, native.rcNormalPosition.bottom};
    return placement;
}

void SetPlacement(Window* window, const Placement& placement)
{
    WINDOWPLACEMENT native{};
    native.length = sizeof native;
    native.flags = placement.flags;
    native.showCmd = placement.showCmd;
    native.ptMinPosition = {placement.minX, placement.minY};
    native.ptMaxPosition = {placement.maxX, placement.maxY};
    native.rcNormalPosition = {placement.normal.left, placement.normal.top, placement.normal.right,
                               placement.normal.bottom};
    SetWindowPlacement(window->Handle(), &native);
}

void SetIcon(Window* window, const IconPicture* pictures, std::size_t count)
{
    const IconPicture* big = Nearest(pictures, count, GetSystemMetrics(SM_CXICON));
    const IconPicture* small = Nearest(pictures, count, GetSystemMetrics(SM_CXSMICON));
    window->SetIcons(big ? MakeIcon(*big) : nullptr, small ? MakeIcon(*small) : nullptr);
}

void ClientSize(Window* window, int& width, int& height)
{
    RECT client{};
    GetClientRect(window->Handle(), &client);
    width = client.right;
    height = client.bottom;
}

void DotsPerInch(Window* window, int& x, int& y)
{
    x = GetDeviceCaps(window->Memory(), LOGPIXELSX);
    y = GetDeviceCaps(window->Memory(), LOGPIXELSY);
}

FontMetrics Metrics(Window* window)
{
    TEXTMETRICA native{};
    GetTextMetricsA(window->Memory(), &native);
    FontMetrics metrics;
    metrics.height = native.tmHeight;
    metrics.ascent = native.tmAscent;
    metrics.descent = native.tmDescent;
    metrics.internalLeading = native.tmInternalLeading;
    metrics.externalLeading = native.tmExternalLeading;
    metrics.aveCharWidth = native.tmAveCharWidth;
    metrics.maxCharWidth = native.tmMaxCharWidth;
    return metrics;
}

void TextExtent(Window* window, std::string_view text, int& width, int& height)
{
    SIZE size{};
    GetTextExtentPoint32A(window->Memory(), text.data(), static_cast<int>(text.size()), &size);
    width = size.cx;
    height = size.cy;
}

void PaintText(Window* window, int x, int y, std::string_view text, std::uint32_t textColor,
               std::uint32_t backColor)
{
    HDC dc = window->Memory();
    SetTextColor(dc, textColor);
    SetBkColor(dc, backColor);
    SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
    SIZE size{};
    GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
    TEXTMETRICA metrics{};
    GetTextMetricsA(dc, &metrics);
    const RECT cell{x, y, x + size.cx, y + metrics.tmHeight};
    ExtTextOutA(dc, x, y, ETO_OPAQUE, &cell, text.data(), static_cast<UINT>(text.size()), nullptr);
}

void Fill(Window* window, const Rect& rect, std::uint32_t color)
{
    const RECT native{rect.left, rect.top, rect.right, rect.bottom};
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(window->Memory(), &native, brush);
    DeleteObject(brush);
}

void Scroll(Window* window, const Rect& rect, int dx, int dy)
{
    RECT area{rect.left, rect.top, rect.right, rect.bottom};
    RECT moved = area;
    OffsetRect(&moved, dx, dy);
    RECT target{};
    if (!IntersectRect(&target, &area, &moved))
        return;
    // The clip the framework set stays for the drawing that follows.
    HDC dc = window->Memory();
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    const bool clipped = GetClipRgn(dc, clip) == 1;
    SelectClipRgn(dc, nullptr);
    BitBlt(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, dc,
           target.left - dx, target.top - dy, SRCCOPY);
    SelectClipRgn(dc, clipped ? clip : nullptr);
    DeleteObject(clip);
}

void SetClip(Window* window, const Rect& rect)
{
    HRGN region = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    SelectClipRgn(window->Memory(), region);
    DeleteObject(region);
}

void ClearClip(Window* window) { SelectClipRgn(window->Memory(), nullptr); }

void Present(Window* window) { window->CopyToScreen(); }

Rect VirtualScreen()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
            top + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
}

void Pump(long timeoutMs)
{
    MSG message;
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && timeoutMs != 0)
        MsgWaitForMultipleObjects(0, nullptr, FALSE,
                                  timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs),
                                  QS_ALLINPUT);
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);  // no TranslateMessage: see WM_CHAR above
}

std::uint64_t NowMs() { return GetTickCount64(); }

}  // namespace platform::win32
