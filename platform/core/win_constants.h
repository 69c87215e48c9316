// Message, command, key, scroll, show and style numbers with their Windows
// names and values. Only what the framework and the shell use is here.
#pragma once

#include "platform/core/win_types.h"

// Messages.
constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_SETFOCUS = 0x0007;
constexpr UINT WM_KILLFOCUS = 0x0008;
constexpr UINT WM_SETTEXT = 0x000C;
// Made by the queue for the window FindWindowToPaint returns, never stored.
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
// Never stored: Peek makes it from the quit flag, and GetMessage returns FALSE on it.
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_ERASEBKGND = 0x0014;
constexpr UINT WM_SHOWWINDOW = 0x0018;
constexpr UINT WM_NCDESTROY = 0x0082;
constexpr UINT WM_NCMOUSEMOVE = 0x00A0;
constexpr UINT WM_NCLBUTTONDOWN = 0x00A1;
constexpr UINT WM_NCLBUTTONUP = 0x00A2;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
// Posted by TranslateMessage for WM_KEYDOWN with the character in wParam; WM_SYSCHAR is posted the
// same way for WM_SYSKEYDOWN.
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_SYSCHAR = 0x0106;
constexpr UINT WM_COMMAND = 0x0111;
// wParam is the id given to SetTimer, and a timer that is late yields a single message.
constexpr UINT WM_TIMER = 0x0113;
constexpr UINT WM_VSCROLL = 0x0115;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_CAPTURECHANGED = 0x0215;
constexpr UINT WM_INITIALUPDATE = 0x0364;  // the framework's: sent to views once created
// A program's own message numbers start here.
constexpr UINT WM_USER = 0x0400;

// Hit-test codes (the WM_NC* mouse messages' wParam).
constexpr UINT HTCLIENT = 1;
constexpr UINT HTMENU = 5;
constexpr UINT HTBORDER = 18;

// PeekMessage.
constexpr UINT PM_NOREMOVE = 0x0000;
// PeekMessage tests this as a bit and ignores the other bits of its flags.
constexpr UINT PM_REMOVE = 0x0001;

// Key and mouse-button state (MSG::keyState; the mouse messages' wParam).
constexpr UINT MK_LBUTTON = 0x0001;
// Bits that combine, for example MK_LBUTTON | MK_SHIFT for a shifted drag.
constexpr UINT MK_SHIFT = 0x0004;
constexpr UINT MK_CONTROL = 0x0008;
constexpr UINT MK_ALT = 0x0020;

// Virtual keys. Letters and digits are their upper-case ASCII codes.
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F4 = 0x73;
constexpr UINT VK_F6 = 0x75;
constexpr UINT VK_F10 = 0x79;

// Scroll-bar codes (WM_VSCROLL's low word) and bars.
constexpr UINT SB_LINEUP = 0;
constexpr UINT SB_LINEDOWN = 1;
constexpr UINT SB_PAGEUP = 2;
constexpr UINT SB_PAGEDOWN = 3;
constexpr UINT SB_THUMBPOSITION = 4;
constexpr UINT SB_THUMBTRACK = 5;
constexpr UINT SB_TOP = 6;
constexpr UINT SB_BOTTOM = 7;
constexpr UINT SB_ENDSCROLL = 8;
// An int because it names a bar, not a scroll code.
constexpr int SB_CTL = 2;
constexpr UINT SBS_VERT = 0x0001;
constexpr UINT SBS_RIGHTALIGN = 0x0004;
constexpr UINT ESB_ENABLE_BOTH = 0x0000;
constexpr UINT ESB_DISABLE_UP = 0x0001;
constexpr UINT ESB_DISABLE_DOWN = 0x0002;
constexpr UINT ESB_DISABLE_BOTH = 0x0003;

// Show commands, WM_SIZE kinds and placement flags.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
// SW_NORMAL and SW_MAXIMIZE share values with SW_SHOWNORMAL and SW_SHOWMAXIMIZED, so a switch
// lists only one of each pair, as WindowShowState::Show does.
constexpr int SW_NORMAL = 1;
constexpr int SW_SHOWMINIMIZED = 2;
constexpr int SW_SHOWMAXIMIZED = 3;
constexpr int SW_MAXIMIZE = 3;
constexpr int SW_SHOWNOACTIVATE = 4;
constexpr int SW_SHOW = 5;
constexpr int SW_MINIMIZE = 6;
constexpr int SW_SHOWMINNOACTIVE = 7;
constexpr int SW_SHOWNA = 8;
constexpr int SW_RESTORE = 9;
// WindowShowState::Show treats this the same as SW_SHOWNORMAL and SW_RESTORE.
constexpr int SW_SHOWDEFAULT = 10;
constexpr UINT SIZE_RESTORED = 0;
// The values WindowShowState::SizeKind returns.
constexpr UINT SIZE_MINIMIZED = 1;
constexpr UINT SIZE_MAXIMIZED = 2;
constexpr UINT WPF_SETMINPOSITION = 0x0001;
// Read and written by WindowShowState's placement calls; WPF_SETMINPOSITION is not tested there.
constexpr UINT WPF_RESTORETOMAXIMIZED = 0x0002;

// Window styles, class styles and the frame's title styles.
constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_MINIMIZE = 0x20000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CLIPCHILDREN = 0x02000000;
constexpr DWORD WS_MAXIMIZE = 0x01000000;
// Takes in WS_BORDER's bit and one more bit, so a caption test needs (style & WS_CAPTION) ==
// WS_CAPTION.
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
// The OR of WS_OVERLAPPED, WS_CAPTION, WS_SYSMENU, WS_THICKFRAME, WS_MINIMIZEBOX and
// WS_MAXIMIZEBOX.
constexpr DWORD WS_OVERLAPPEDWINDOW = 0x00CF0000;
constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;
constexpr DWORD FWS_ADDTOTITLE = 0x00008000;
constexpr DWORD FWS_PREFIXTITLE = 0x00004000;
// The most negative int, built by casting the bit pattern because 0x80000000 does not fit in int.
constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000);
constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;

// Commands and control ids of the framework.
constexpr UINT ID_FILE_NEW = 0xE100;        // 57600
constexpr UINT ID_FILE_OPEN = 0xE101;       // 57601
constexpr UINT ID_FILE_SAVE = 0xE103;       // 57603
constexpr UINT ID_FILE_MRU_FILE1 = 0xE110;  // 57616
constexpr UINT ID_EDIT_COPY = 0xE122;       // 57634
constexpr UINT ID_EDIT_CUT = 0xE123;        // 57635
constexpr UINT ID_EDIT_PASTE = 0xE125;      // 57637
constexpr UINT ID_EDIT_UNDO = 0xE12B;       // 57643
constexpr UINT ID_NEXT_PANE = 0xE150;       // 57680
constexpr UINT ID_PREV_PANE = 0xE151;       // 57681
constexpr UINT IDW_TOOLBAR = 0xE800;     // 59392
constexpr UINT IDW_STATUS_BAR = 0xE801;  // 59393
constexpr UINT IDW_PANE_FIRST = 0xE900;  // 59648, the frame's view
constexpr UINT IDOK = 1;
constexpr UINT IDCANCEL = 2;

// Accelerator flags.
constexpr BYTE FVIRTKEY = 0x01;
constexpr BYTE FNOINVERT = 0x02;
constexpr BYTE FSHIFT = 0x04;
constexpr BYTE FCONTROL = 0x08;
constexpr BYTE FALT = 0x10;

// System metrics.
constexpr int SM_CXSCREEN = 0;
// Indices that GetSystemMetrics answers; any other index gives 0.
constexpr int SM_CYSCREEN = 1;
constexpr int SM_CXVSCROLL = 2;
constexpr int SM_CYCAPTION = 4;
constexpr int SM_CXBORDER = 5;
constexpr int SM_CYBORDER = 6;
constexpr int SM_CYMENU = 15;
// SM_CXVSCROLL and SM_CYVSCROLL both give 17.
constexpr int SM_CYVSCROLL = 20;
constexpr int SM_CXEDGE = 45;
constexpr int SM_CYEDGE = 46;
constexpr int SM_XVIRTUALSCREEN = 76;
constexpr int SM_YVIRTUALSCREEN = 77;
constexpr int SM_CXVIRTUALSCREEN = 78;
constexpr int SM_CYVIRTUALSCREEN = 79;

// Device contexts.
constexpr int LOGPIXELSX = 88;
// Indices for CDC::GetDeviceCaps.
constexpr int LOGPIXELSY = 90;
constexpr int MM_TEXT = 1;
// MM_TEXT maps one logical unit to one device pixel, and MM_ANISOTROPIC scales by the window and
// viewport extents.
constexpr int MM_ANISOTROPIC = 8;
constexpr int PS_SOLID = 0;
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// System colours.
constexpr int COLOR_SCROLLBAR = 0;
// Indices for GetSysColor. COLOR_MENUTEXT, COLOR_WINDOWTEXT, COLOR_BTNTEXT and COLOR_3DDKSHADOW
// fall to its black default.
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;
constexpr int COLOR_3DDKSHADOW = 21;
