// CWnd: a window in the small tree the framework keeps, and the message-map
// entry makers for the window messages.
//
// The tree: a top-level window owns a native window of the backend and its
// drawable area; child windows (WS_CHILD) sit in their parent's client area;
// popups (WS_POPUP) with a parent are drawn over the whole top-level window
// and placed in its coordinates. Later children lie above earlier ones.
// Coordinates that Windows gives in screen pixels are here pixels of the
// top-level window's drawable area ("surface" coordinates).
//
// Painting follows Windows: InvalidateRect marks a window, the queue hands
// out WM_PAINT for it when nothing else waits, and the handler draws through
// CPaintDC. GetDC draws at once. Whenever a window has drawn, the windows
// lying above the part it drew on are drawn again at once, so children,
// popups and an open menu always stay on top without clipping regions.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/backend.h"
#include "platform/core/cmd_target.h"
#include "platform/core/dc.h"
#include "platform/core/geometry.h"
#include "platform/core/win_constants.h"

class CScrollBar;
struct CCreateContext;

struct CREATESTRUCT {
    void* lpCreateParams = nullptr;
    UINT_PTR hMenu = 0;  // a child's control id
    HWND hwndParent = nullptr;
    int cy = 0;
    int cx = 0;
    int y = 0;
    int x = 0;
    DWORD style = 0;
    LPCSTR lpszName = nullptr;
    LPCSTR lpszClass = nullptr;
    DWORD dwExStyle = 0;
};
using LPCREATESTRUCT = CREATESTRUCT*;

namespace platform {

// What a registered window class gives its windows: the redraw styles and
// the background that WM_ERASEBKGND paints.
struct WindowClass {
    const char* name;
    UINT style;
    bool hasBackground;
    int backgroundColor;  // a COLOR_ index
};

// The frame and view class, and the scroll-bar control class.
inline constexpr const char* kFrameOrViewClass = "FrameOrView";
inline constexpr const char* kScrollBarClass = "SCROLLBAR";
inline constexpr const char* kDialogClass = "Dialog";

}  // namespace platform

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)

public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;

    static CWnd* FromHandle(HWND hwnd);

    // Creation and destruction.
    virtual BOOL Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, void* lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // Style, identity and relations.
    DWORD GetStyle() const { return m_dwStyle; }
    DWORD GetExStyle() const { return m_dwExStyle; }
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd);
    int GetDlgCtrlID() const { return static_cast<int>(m_nID); }
    CWnd* GetParent() const { return m_pParentWnd; }
    CWnd* GetTopLevelParent() const;
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const { return (m_dwStyle & WS_MINIMIZE) != 0; }
    BOOL IsZoomed() const { return (m_dwStyle & WS_MAXIMIZE) != 0; }
    BOOL EnableWindow(BOOL bEnable = TRUE);
    void SetWindowText(LPCSTR lpszString);
    // The icon of a top-level window, one picture per size.
    void SetIcon(std::span<const platform::IconImage> images);
    std::string GetWindowText() const { return m_strText; }

    // Showing, placing and measuring.
    BOOL ShowWindow(int nCmdShow);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const RECT& rect, BOOL bRepaint = TRUE);
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);

    // Painting.
    CDC* GetDC();
    CDC* GetWindowDC();
    int ReleaseDC(CDC* pDC);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }
    void InvalidateRect(const RECT* lpRect, BOOL bErase = TRUE);
    void UpdateWindow();
    // Nonzero when part of the client area waits to be painted; lpRect, when
    // given, receives the bounding rectangle of that part in client
    // coordinates (empty when none). bErase is not used: the background is
    // erased when the paint comes.
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE) const;

    // Messages, timers, capture and focus.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, void* lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);
    CWnd* SetCapture();
    static CWnd* GetCapture();
    CWnd* SetFocus();
    static CWnd* GetFocus();

    virtual BOOL PreTranslateMessage(MSG* pMsg);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // Used by the message queue: routing of backend messages, the window
    // to paint next, and painting it (validated even if its handler never
    // painted, so an unpainted window cannot flood the queue).
    static bool RouteNativeMessage(MSG& msg, bool apply);
    static HWND FindWindowToPaint();
    void DispatchPaint();

    DECLARE_MESSAGE_MAP()

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PostNcDestroy();
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The client area's distance from each edge of the window rectangle:
    // the sunken edge of WS_EX_CLIENTEDGE, and whatever a subclass adds.
    virtual RECT NonClientInsets() const;
    // Draws the non-client part (DC in window coordinates). The base draws
    // the sunken edge.
    virtual void OnNcPaint(CDC& dc);
    // What lies at a surface point outside the client area (HTBORDER, HTMENU).
    virtual UINT NcHitTest(POINT surfacePoint) const;
    // Drawn above every window of this top-level window (an open menu).
    virtual void PaintOverlay(CDC& dc);
    virtual RECT OverlayRect() const { return RECT{}; }

    // Default handling, for handlers that let it run.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);

    // Geometry and invalidation helpers for the framework's own windows.
    bool IsTopLevel() const { return m_native != nullptr; }
    bool IsPopup() const { return (m_dwStyle & WS_POPUP) != 0 && m_pParentWnd != nullptr; }
    RECT SurfaceWindowRect() const;
    RECT SurfaceClientRect() const;
    // Marks for repainting every part of this top-level window's tree that
    // lies in the surface area (what showed through a closed popup).
    void RedrawArea(const RECT& surfaceArea);
    void InvalidateNonClient() { m_paint.nonClient = true; }
    void InvalidateTree();
    // The surface of this window's top-level window; null once destroyed.
    platform::Surface* Surface() const;

    const platform::WindowClass* m_pClass = nullptr;

private:
    friend class CPaintDC;
    friend class CClientDC;
    friend class CPresentBatch;

    struct PaintState {
        bool client = false;
        bool erase = false;
        bool nonClient = false;
        RECT area{};  // client coordinates
    };

    RECT VisibleSurfaceRect(bool clientOnly) const;
    std::vector<CWnd*> TreeInPaintOrder();
    void PrepareDC(CDC& dc, bool clientOnly) const;
    void FinishDrawing(CDC& dc, bool nonClient = false);
    void RedrawAbove(const RECT& surfaceArea, bool skipDescendants);
    std::vector<HWND> WindowsAbove(bool skipDescendants);
    std::vector<RECT> AreasAbove();
    bool IsDescendantOf(const CWnd* ancestor) const;
    void AdoptNativeState(bool sendSize);
    bool InputEnabled() const;
    CWnd* WindowFromSurfacePoint(POINT p);
    void BeginPaintInto(CDC& dc);

    DWORD m_dwStyle = 0;
    DWORD m_dwExStyle = 0;
    UINT m_nID = 0;
    std::string m_strText;
    CWnd* m_pParentWnd = nullptr;
    std::vector<CWnd*> m_children;
    RECT m_rcWindow{};  // parent client (child), top-level surface (popup), or drawable
    std::unique_ptr<platform::NativeWindow> m_native;
    PaintState m_paint;
    unsigned m_nPaints = 0;
    bool m_bRedrawingAbove = false;
    bool m_bDestroying = false;
    bool m_bInDestructor = false;
};

// The device contexts of a window: its client area, its whole window, and
// the one a WM_PAINT handler draws with (clipped to the invalid part,
// background erased first, the window validated).
class CClientDC : public CDC {
public:
    explicit CClientDC(CWnd* pWnd);
    ~CClientDC() override;

private:
    CWnd* m_pWnd;
};

class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

private:
    CWnd* m_pWnd;
};

// While one lives, a device context released keeps its drawing off the
// screen; when the outermost ends, each top-level window drawn in meanwhile
// presents once. A change that draws in several windows (a console line:
// the text and the scroll bar) so reaches the screen in one piece, and the
// window system is asked to show it once.
class CPresentBatch {
public:
    CPresentBatch();
    ~CPresentBatch();
    CPresentBatch(const CPresentBatch&) = delete;
    CPresentBatch& operator=(const CPresentBatch&) = delete;
};

BOOL ReleaseCapture();

namespace platform {

namespace detail {
// The scroll-bar control behind hwnd; null when hwnd names another window.
CScrollBar* ScrollBarFromHandle(HWND hwnd);
}  // namespace detail

template <class T, class Call>
MessageMapEntry MakeEntry(UINT message, Call call)
{
    return {message, 0, [call](CCmdTarget& target, WPARAM w, LPARAM l) -> LRESULT {
                return call(static_cast<T&>(target), w, l);
            }};
}

template <class T>
MessageMapEntry OnWmCreate(int (T::*f)(LPCREATESTRUCT))
{
    return MakeEntry<T>(WM_CREATE, [f](T& t, WPARAM, LPARAM l) -> LRESULT {
        return (t.*f)(reinterpret_cast<LPCREATESTRUCT>(l));
    });
}

// Messages without parameters: WM_DESTROY, WM_CLOSE, WM_PAINT, WM_NCDESTROY.
template <class T>
MessageMapEntry OnWmNoArgs(UINT message, void (T::*f)())
{
    return MakeEntry<T>(message, [f](T& t, WPARAM, LPARAM) -> LRESULT {
        (t.*f)();
        return 0;
    });
}
template <class T> MessageMapEntry OnWmDestroy(void (T::*f)()) { return OnWmNoArgs(WM_DESTROY, f); }
template <class T> MessageMapEntry OnWmClose(void (T::*f)()) { return OnWmNoArgs(WM_CLOSE, f); }
template <class T> MessageMapEntry OnWmPaint(void (T::*f)()) { return OnWmNoArgs(WM_PAINT, f); }

template <class T>
MessageMapEntry OnWmSize(void (T::*f)(UINT, int, int))
{
    return MakeEntry<T>(WM_SIZE, [f](T& t, WPARAM w, LPARAM l) -> LRESULT {
        (t.*f)(static_cast<UINT>(w), LOWORD(static_cast<UINT_PTR>(l)), HIWORD(static_cast<UINT_PTR>(l)));
        return 0;
    });
}

// Keyboard messages: character or virtual key, repeat count, flags.
template <class T>
MessageMapEntry OnWmKey(UINT message, void (T::*f)(UINT, UINT, UINT))
{
    return MakeEntry<T>(message, [f](T& t, WPARAM w, LPARAM l) -> LRESULT {
        (t.*f)(static_cast<UINT>(w), LOWORD(static_cast<UINT_PTR>(l)), HIWORD(static_cast<UINT_PTR>(l)));
        return 0;
    });
}
template <class T> MessageMapEntry OnWmChar(void (T::*f)(UINT, UINT, UINT)) { return OnWmKey(WM_CHAR, f); }
template <class T> MessageMapEntry OnWmKeyDown(void (T::*f)(UINT, UINT, UINT)) { return OnWmKey(WM_KEYDOWN, f); }

template <class T>
MessageMapEntry OnWmVScroll(void (T::*f)(UINT, UINT, CScrollBar*))
{
    return MakeEntry<T>(WM_VSCROLL, [f](T& t, WPARAM w, LPARAM l) -> LRESULT {
        (t.*f)(LOWORD(w), HIWORD(w), detail::ScrollBarFromHandle(reinterpret_cast<HWND>(l)));
        return 0;
    });
}

template <class T>
MessageMapEntry OnWmTimer(void (T::*f)(UINT_PTR))
{
    return MakeEntry<T>(WM_TIMER, [f](T& t, WPARAM w, LPARAM) -> LRESULT {
        (t.*f)(w);
        return 0;
    });
}

// Mouse messages: key and button flags, point in client coordinates.
template <class T>
MessageMapEntry OnWmMouse(UINT message, void (T::*f)(UINT, CPoint))
{
    return MakeEntry<T>(message, [f](T& t, WPARAM w, LPARAM l) -> LRESULT {
        (t.*f)(static_cast<UINT>(w), CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l)));
        return 0;
    });
}

template <class T>
MessageMapEntry OnWmEraseBkgnd(BOOL (T::*f)(CDC*))
{
    return MakeEntry<T>(WM_ERASEBKGND, [f](T& t, WPARAM w, LPARAM) -> LRESULT {
        return (t.*f)(reinterpret_cast<CDC*>(w));
    });
}

// Any message, its parameters passed through.
template <class T>
MessageMapEntry OnMessage(UINT message, LRESULT (T::*f)(WPARAM, LPARAM))
{
    return MakeEntry<T>(message, [f](T& t, WPARAM w, LPARAM l) -> LRESULT { return (t.*f)(w, l); });
}

}  // namespace platform
