/*
 * Finds the win32 backend's window among the calling thread's windows by its class name, then
 * reads its state straight from the system or acts on it as the user would. Observe and WindowIcon
 * query visibility, show state, placement, rectangles and the icon's pixels. MoveTo, Click and
 * Type act through SetWindowPos, WM_SYSCOMMAND and SendInput. Each call looks the window up
 * afresh; with none found, Observe reports found as false and Type returns false.
 */
#include "native_window.h"

#include <windows.h>

#include <cwchar>

namespace native_window {

namespace {

// The backend's window class; the framework's tests make one window at a
// time.
BOOL CALLBACK TakeBackendWindow(HWND hwnd, LPARAM found)
{
    // A name longer than the buffer is cut to 63 characters and a terminator, so it cannot match
    // the class name.
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (std::wcscmp(name, L"WdornikWindow") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = hwnd;
    // FALSE stops the enumeration at the first match, so found holds that window.
    return FALSE;
}

HWND BackendWindow()
{
    HWND found = nullptr;
    // Only the calling thread's windows are enumerated, so the lookup works only on the thread
    // that made the window.
    EnumThreadWindows(GetCurrentThreadId(), TakeBackendWindow, reinterpret_cast<LPARAM>(&found));
    return found;
}

INPUT Key(unsigned short key, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    // The scan code is sent along with the virtual key, taken from the current keyboard layout.
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    // Page Up and Page Down of the grey block, not of the number pad.
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_INSERT || key == VK_DELETE)
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    return input;
}

void Corners(const RECT& rect, int (&corners)[4])
{
    corners[0] = rect.left;
    corners[1] = rect.top;
    corners[2] = rect.right;
    corners[3] = rect.bottom;
}

}  // namespace

Observed Observe()
{
    Observed seen;
    HWND hwnd = BackendWindow();
    if (!hwnd)
        return seen;
    seen.found = true;
    seen.visible = IsWindowVisible(hwnd) != FALSE;
    seen.iconic = IsIconic(hwnd) != FALSE;
    seen.zoomed = IsZoomed(hwnd) != FALSE;
    WINDOWPLACEMENT placement{};
    placement.length = sizeof placement;
    GetWindowPlacement(hwnd, &placement);
    seen.showCmd = placement.showCmd;
    seen.flags = placement.flags;
    Corners(placement.rcNormalPosition, seen.normal);
    RECT window{};
    GetWindowRect(hwnd, &window);
    Corners(window, seen.window);
    RECT client{};
    GetClientRect(hwnd, &client);
    // GetClientRect's left and top are 0, so right and bottom are the width and height.
    seen.clientWidth = client.right;
    seen.clientHeight = client.bottom;
    return seen;
}

Icon WindowIcon(bool big)
{
    Icon seen;
    const auto icon = reinterpret_cast<HICON>(
        SendMessageW(BackendWindow(), WM_GETICON, big ? ICON_BIG : ICON_SMALL, 0));
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return seen;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor, sizeof bitmap, &bitmap);
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = bitmap.bmWidth;
    format.bmiHeader.biHeight = -bitmap.bmHeight;  // rows from the top
    format.bmiHeader.biPlanes = 1;
    // At 32 bits and BI_RGB each pixel fills one uint32_t of pixels, so a 32 x 32 icon gives 1024
    // entries.
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    seen.pixels.resize(static_cast<std::size_t>(bitmap.bmWidth) * bitmap.bmHeight);
    HDC screen = GetDC(nullptr);
    // GetDIBits returns the number of rows it copied; the sides are set only when every row
    // arrived, otherwise the result stays empty.
    if (GetDIBits(screen, info.hbmColor, 0, static_cast<UINT>(bitmap.bmHeight), seen.pixels.data(),
                  &format, DIB_RGB_COLORS) == bitmap.bmHeight) {
        seen.width = bitmap.bmWidth;
        seen.height = bitmap.bmHeight;
    } else {
        seen.pixels.clear();
    }
    ReleaseDC(nullptr, screen);
    // GetIconInfo hands over its own copies of both bitmaps, which are deleted here.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return seen;
}

void MoveTo(int left, int top, int right, int bottom)
{
    SetWindowPos(BackendWindow(), nullptr, left, top, right - left, bottom - top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Click(TitleBar button)
{
    // Any button other than minimize or maximize sends SC_RESTORE.
    const WPARAM command = button == TitleBar::minimize   ? SC_MINIMIZE
                           : button == TitleBar::maximize ? SC_MAXIMIZE
                                                          : SC_RESTORE;
    SendMessageW(BackendWindow(), WM_SYSCOMMAND, command, 0);
}

bool Type(const std::vector<Stroke>& strokes)
{
    HWND hwnd = BackendWindow();
    if (!hwnd || !SetForegroundWindow(hwnd))
        return false;
    std::vector<INPUT> inputs;
    for (const Stroke& stroke : strokes) {
        // A character stroke ignores key and held: it is sent in wScan with KEYEVENTF_UNICODE,
        // down and then up.
        if (stroke.character) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = stroke.character;
            input.ki.dwFlags = KEYEVENTF_UNICODE;
            inputs.push_back(input);
            input.ki.dwFlags |= KEYEVENTF_KEYUP;
            inputs.push_back(input);
            continue;
        }
        // Modifiers go down in order and up in reverse; {'C', {VK_CONTROL}} gives Ctrl down, C
        // down, C up, Ctrl up.
        for (unsigned short held : stroke.held)
            inputs.push_back(Key(held, false));
        inputs.push_back(Key(stroke.key, false));
        inputs.push_back(Key(stroke.key, true));
        for (auto held = stroke.held.rbegin(); held != stroke.held.rend(); ++held)
            inputs.push_back(Key(*held, true));
    }
    // SendInput returns the number of events it inserted, so a partial send gives false.
    return SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
}

unsigned AnsiCodePage() { return GetACP(); }

}  // namespace native_window
