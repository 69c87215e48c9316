// The X11 backend: one top-level X window per native window, drawn with Xft
// into an off-screen pixmap, and the X events of those windows turned into
// the framework's messages. This is the only file that includes Xlib.
//
// Window states follow the window manager through the EWMH properties
// (_NET_WM_STATE, _NET_FRAME_EXTENTS) and ICCCM's WM_STATE. Without a
// window manager (a bare X server, as in the tests) the backend plays its
// part: maximizing fills the screen, minimizing unmaps the window.

#include "platform/backends/x11/backend_x11.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/Xft/Xft.h>
#include <X11/extensions/Xrender.h>
#include <X11/keysym.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

#include "platform/core/host_text.h"
#include "platform/core/show_state.h"
#include "platform/core/win_constants.h"

namespace platform {
namespace {

// ---------------------------------------------------------------------------
// The connection: display, atoms, the one font, and the windows it serves.
// Shared by the backend and its windows, so that whichever the process
// destroys last closes the display.

class X11Window;

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, wmState, netWmPing, netWmName, utf8String,
        netWmState, netWmStateMaxVert, netWmStateMaxHorz, netWmStateHidden, netFrameExtents,
        netRequestFrameExtents, netSupportingWmCheck, netSupported, netWmIcon, netWmPid;
};

struct Connection {
    Display* display = nullptr;
    int screen = 0;
    Window root = 0;
    Atoms atoms{};
    XftFont* font = nullptr;
    int dpi = 96;
    TEXTMETRIC metrics{};
    // The advance of each byte's character, measured the first time it is
    // needed (-1 until then): text is measured at every line drawn, and a
    // string's advance is the sum of its characters' (no kerning).
    std::array<int, 256> advances;
    std::vector<X11Window*> windows;

    Connection() { advances.fill(-1); }

    ~Connection()
    {
        if (font)
            XftFontClose(display, font);
        XCloseDisplay(display);
    }
};

// Requests about windows that may be gone (a window manager's check window,
// for one) fail harmlessly; any other protocol error is a fault of ours,
// printed so that it shows, without ending the program.
bool g_trappingErrors = false;
int g_trappedError = 0;

int OnXError(Display* display, XErrorEvent* error)
{
    if (g_trappingErrors) {
        g_trappedError = error->error_code;
        return 0;
    }
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    return 0;
}

// Reads a property of 32-bit items; empty when it is missing or of another type.
// A window manager's list of supported features runs to a hundred atoms and
// more, so the whole property is asked for. An error about a window that is
// gone arrives in place of the reply, so it is trapped before the call
// returns, without a round trip of its own.
std::vector<long> ReadLongs(Display* display, Window window, Atom property, Atom type)
{
    constexpr long kWholeProperty = 1L << 16;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    g_trappingErrors = true;
    int status = XGetWindowProperty(display, window, property, 0, kWholeProperty, False, type, &actualType,
                                    &format, &count, &after, &data);
    g_trappingErrors = false;
    std::vector<long> values;
    if (status == Success && data && actualType == type && format == 32) {
        const long* items = reinterpret_cast<const long*>(data);
        values.assign(items, items + count);
    }
    if (data)
        XFree(data);
    return values;
}

// An EWMH window manager names a check window that names itself.
bool WindowManagerRunning(const Connection& c)
{
    std::vector<long> check =
        ReadLongs(c.display, c.root, c.atoms.netSupportingWmCheck, XA_WINDOW);
    if (check.empty())
        return false;
    std::vector<long> self = ReadLongs(c.display, static_cast<Window>(check[0]),
                                       c.atoms.netSupportingWmCheck, XA_WINDOW);
    return !self.empty() && self[0] == check[0];
}

bool WindowManagerSupports(const Connection& c, Atom feature)
{
    std::vector<long> supported = ReadLongs(c.display, c.root, c.atoms.netSupported, XA_ATOM);
    return std::find(supported.begin(), supported.end(), static_cast<long>(feature)) !=
           supported.end();
}

// Xft.dpi when the desktop sets it, else what the screen's size says.
int DisplayDpi(Display* display, int screen)
{
    if (const char* resources = XResourceManagerString(display)) {
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value{};
        double dpi = 0;
        if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
            dpi = std::atof(value.addr);
        XrmDestroyDatabase(database);
        if (dpi >= 1)
            return static_cast<int>(std::lround(dpi));
    }
    int millimetres = DisplayHeightMM(display, screen);
    if (millimetres <= 0)
        return 96;
    return static_cast<int>(std::lround(DisplayHeight(display, screen) * 25.4 / millimetres));
}

// DejaVu Sans Mono at 10 points: legible, and its advances are whole pixels.
XftFont* OpenFont(Display* display, int screen, int dpi)
{
    for (const char* family : {"DejaVu Sans Mono", "monospace"}) {
        std::string name = std::string(family) + ":size=10:dpi=" + std::to_string(dpi);
        if (XftFont* font = XftFontOpenName(display, screen, name.c_str()))
            return font;
    }
    return nullptr;
}

// The protocol places text in 16 bits, which a console line of a few
// thousand characters overflows: text is drawn in pieces that each stay
// well inside them. The font takes UTF-8, so a piece ends between two
// characters.
constexpr std::size_t kTextPiece = 256;

std::string_view FirstPiece(std::string_view utf8)
{
    return utf8.substr(0, WholeCharacters(utf8, kTextPiece));
}

// The advance of one character; those of Latin-1 are asked once and kept.
int Advance(Connection& c, char32_t code)
{
    int* cached = code < c.advances.size() ? &c.advances[code] : nullptr;
    if (cached && *cached >= 0)
        return *cached;
    FcChar32 glyph = code;
    XGlyphInfo extents{};
    XftTextExtents32(c.display, c.font, &glyph, 1, &extents);
    if (cached)
        *cached = extents.xOff;
    return extents.xOff;
}

// Text is the program's bytes, read as the host writes text; the advances
// simply add up, as the text is drawn without kerning.
int TextWidth(Connection& c, std::string_view text)
{
    int width = 0;
    for (char32_t code : HostCharacters(text))
        width += Advance(c, code);
    return width;
}

TEXTMETRIC FontMetrics(Connection& c)
{
    TEXTMETRIC tm;
    tm.tmAscent = c.font->ascent;
    tm.tmDescent = c.font->descent;
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmExternalLeading = std::max(0, c.font->height - tm.tmHeight);
    tm.tmAveCharWidth = TextWidth(c, "x");
    tm.tmMaxCharWidth = c.font->max_advance_width;
    return tm;
}

// X places windows with 16-bit coordinates and sizes: a value beyond them
// is held at their ends, never wrapped around to the other side.
int XPosition(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, -32768, 32767));
}

int XExtent(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, 1, 32767));
}

std::uint64_t MonotonicMs()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

// ---------------------------------------------------------------------------
// One top-level window and the surface it draws on.

using ShowState = WindowShowState::State;

struct FrameExtents {
    long left = 0, right = 0, top = 0, bottom = 0;
};

class X11Window final : public NativeWindow, public Surface {
public:
    X11Window(std::shared_ptr<Connection> connection, HWND owner, std::string_view caption,
              const RECT& normalRect);
    ~X11Window() override;

    // NativeWindow
    Surface& GetSurface() override { return *this; }
    void SetCaption(std::string_view caption) override;
    void SetIcon(std::span<const IconImage> images) override;
    void Show(int showCmd) override;
    WINDOWPLACEMENT GetPlacement() override;
    void SetPlacement(const WINDOWPLACEMENT& placement) override;
    SIZE ClientSize() override { return show_.Current() == ShowState::Minimized ? SIZE{} : clientSize_; }

    // Surface
    SIZE DotsPerInch() override { return {c_->dpi, c_->dpi}; }
    TEXTMETRIC Metrics() override { return c_->metrics; }
    SIZE TextExtent(std::string_view text) override
    {
        return {TextWidth(*c_, text), c_->metrics.tmHeight};
    }
    void DrawString(int x, int y, std::string_view text, COLORREF textColor,
                    COLORREF backColor) override;
    void FillRectangle(const RECT& rect, COLORREF color) override;
    void DrawLine(POINT from, POINT to, int width, COLORREF color) override;
    void ScrollArea(const RECT& rect, int dx, int dy) override;
    void SetClip(const RECT& rect) override;
    void ClearClip() override;
    void Present() override;

    // Event handling, for the handlers of the event table.
    Window Id() const { return window_; }
    HWND Owner() const { return owner_; }
    void CopyToScreen(const RECT& rect);
    void Configured(int width, int height);
    void Mapped(bool mapped)
    {
        mapped_ = mapped;
        seen_ = seen_ || mapped;
    }
    void PropertyChanged(Atom property);
    void ReportSize(MessageSink& sink);

private:
    const XftColor& Color(COLORREF color);
    void ResizePixmap(SIZE size);
    void MarkDrawn(const RECT& rect);
    RECT PixmapRect() const { return {0, 0, pixmapSize_.cx, pixmapSize_.cy}; }
    // Carries out the show state; wasShown: whether the window was to be seen.
    void Apply(bool wasShown);
    void ApplyAlone();
    void ApplyWithWindowManager();
    void MoveResizeClient(const RECT& outer);
    void SendNetWmState(bool add, Atom first, Atom second);
    RECT OuterRect();
    struct ManagedState {
        bool managed = false;  // the window manager has taken the window
        bool iconic = false;
        bool maximized = false;
    };
    ManagedState ReadManagedState();
    void ReadWindowManagerState();
    void SetProcessProperties();

    std::shared_ptr<Connection> c_;
    HWND owner_;
    Window window_ = 0;
    Pixmap pixmap_ = 0;
    GC gc_ = nullptr;
    XftDraw* draw_ = nullptr;
    SIZE pixmapSize_{};
    SIZE clientSize_{};
    // What was drawn since the last Present, as a few rectangles rather
    // than the box around them: a scrolled text area, the rows drawn below
    // it and a scroll bar beside it are each copied to the screen alone.
    std::vector<RECT> dirty_;
    std::map<COLORREF, XftColor> colors_;

    WindowShowState show_;
    bool mapped_ = false;  // viewable now
    FrameExtents extents_;
    bool extentsKnown_ = false;
    // Restoring from maximized: the window manager puts back a geometry of
    // its own choosing, so the window moves to the normal rectangle once the
    // window manager reports the normal state again.
    bool placeWhenRestored_ = false;
    // Mapped once, under a window manager that has not taken the window yet:
    // a second map would reach it as a request to show the window normally
    // (it may already have made it an icon), so the wanted state waits for
    // the window manager to take the window and is applied then.
    bool mapRequested_ = false;
    bool applyWhenManaged_ = false;
    // The window has been on the screen (the user has seen it).
    bool seen_ = false;

    std::optional<std::pair<UINT, SIZE>> reported_;  // last WM_SIZE posted
};

X11Window::X11Window(std::shared_ptr<Connection> connection, HWND owner, std::string_view caption,
                     const RECT& normalRect)
    : c_(std::move(connection)), owner_(owner), show_(normalRect)
{
    Display* d = c_->display;
    clientSize_ = {XExtent(static_cast<long long>(normalRect.right) - normalRect.left),
                   XExtent(static_cast<long long>(normalRect.bottom) - normalRect.top)};
    XSetWindowAttributes attributes{};
    // No background: the pixmap is copied over exposed parts at once, so
    // the server must not clear them to a colour first (that would flicker).
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask |
                            PropertyChangeMask;
    window_ = XCreateWindow(d, c_->root, XPosition(normalRect.left), XPosition(normalRect.top),
                            static_cast<unsigned>(clientSize_.cx),
                            static_cast<unsigned>(clientSize_.cy), 0, CopyFromParent, InputOutput,
                            CopyFromParent, CWBackPixmap | CWBitGravity | CWEventMask, &attributes);

    Atom protocols[] = {c_->atoms.wmDeleteWindow, c_->atoms.netWmPing};
    XSetWMProtocols(d, window_, protocols, 2);
    XClassHint classHint{const_cast<char*>(program_invocation_short_name),
                         const_cast<char*>("Wdornik")};
    XSetClassHint(d, window_, &classHint);
    SetCaption(caption);
    SetProcessProperties();

    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(d, window_, GCGraphicsExposures, &values);
    ResizePixmap(clientSize_);
    draw_ = XftDrawCreate(d, pixmap_, DefaultVisual(d, c_->screen), DefaultColormap(d, c_->screen));
    c_->windows.push_back(this);
}

X11Window::~X11Window()
{
    Display* d = c_->display;
    std::erase(c_->windows, this);
    for (auto& [ref, color] : colors_)
        XftColorFree(d, DefaultVisual(d, c_->screen), DefaultColormap(d, c_->screen), &color);
    XftDrawDestroy(draw_);
    XFreePixmap(d, pixmap_);
    XFreeGC(d, gc_);
    XDestroyWindow(d, window_);
    XFlush(d);
}

void X11Window::SetCaption(std::string_view caption)
{
    std::string latin1(caption);
    XStoreName(c_->display, window_, latin1.c_str());
    std::string utf8 = HostTextAsUtf8(caption);
    XChangeProperty(c_->display, window_, c_->atoms.netWmName, c_->atoms.utf8String, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XFlush(c_->display);
}

// The machine and the process that own the window, so that a window manager
// can tell whose window it is (and end the process of one that hangs). The
// process id means something only together with the machine's name.
void X11Window::SetProcessProperties()
{
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) == 0 && host[0] != '\0') {
        char* names[] = {host};
        XTextProperty machine{};
        if (XStringListToTextProperty(names, 1, &machine)) {
            XSetWMClientMachine(c_->display, window_, &machine);
            XFree(machine.value);
        }
    }
    // Format 32 properties travel as longs on the client side.
    const long pid = static_cast<long>(getpid());
    XChangeProperty(c_->display, window_, c_->atoms.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
}

// Each picture goes as its width, its height and its ARGB pixels, one after
// the other; the desktop picks the size it needs.
void X11Window::SetIcon(std::span<const IconImage> images)
{
    std::vector<long> data;
    for (const IconImage& image : images) {
        if (image.width <= 0 || image.height <= 0 ||
            image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height))
            continue;
        data.push_back(image.width);
        data.push_back(image.height);
        data.insert(data.end(), image.pixels.begin(), image.pixels.end());
    }
    if (data.empty()) {
        XDeleteProperty(c_->display, window_, c_->atoms.netWmIcon);
    } else {
        XChangeProperty(c_->display, window_, c_->atoms.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    }
    XFlush(c_->display);
}

// --- drawing ---------------------------------------------------------------

const XftColor& X11Window::Color(COLORREF color)
{
    auto found = colors_.find(color);
    if (found != colors_.end())
        return found->second;
    XRenderColor render{static_cast<unsigned short>(GetRValue(color) * 257),
                        static_cast<unsigned short>(GetGValue(color) * 257),
                        static_cast<unsigned short>(GetBValue(color) * 257), 0xFFFF};
    XftColor allocated{};
    XftColorAllocValue(c_->display, DefaultVisual(c_->display, c_->screen),
                       DefaultColormap(c_->display, c_->screen), &render, &allocated);
    return colors_.emplace(color, allocated).first->second;
}

void X11Window::ResizePixmap(SIZE size)
{
    size.cx = std::max<LONG>(1, size.cx);
    size.cy = std::max<LONG>(1, size.cy);
    if (size == pixmapSize_)
        return;
    Display* d = c_->display;
    Pixmap fresh = XCreatePixmap(d, window_, static_cast<unsigned>(size.cx),
                                 static_cast<unsigned>(size.cy),
                                 static_cast<unsigned>(DefaultDepth(d, c_->screen)));
    // A new area is white, the window colour, until the framework paints it.
    XSetForeground(d, gc_, WhitePixel(d, c_->screen));
    XSetClipMask(d, gc_, None);
    XFillRectangle(d, fresh, gc_, 0, 0, static_cast<unsigned>(size.cx),
                   static_cast<unsigned>(size.cy));
    if (pixmap_) {
        XCopyArea(d, pixmap_, fresh, gc_, 0, 0,
                  static_cast<unsigned>(std::min(size.cx, pixmapSize_.cx)),
                  static_cast<unsigned>(std::min(size.cy, pixmapSize_.cy)), 0, 0);
        XFreePixmap(d, pixmap_);
    }
    pixmap_ = fresh;
    pixmapSize_ = size;
    if (draw_)
        XftDrawChange(draw_, pixmap_);
    for (RECT& part : dirty_)
        part = IntersectRect(part, PixmapRect());
}

void X11Window::DrawString(int x, int y, std::string_view text, COLORREF textColor,
                           COLORREF backColor)
{
    if (text.empty())
        return;
    int width = TextWidth(*c_, text);
    FillRectangle({x, y, x + width, y + c_->metrics.tmHeight}, backColor);
    if (y + c_->metrics.tmHeight <= 0 || y >= pixmapSize_.cy)
        return;
    // Blanks at the end leave nothing on the background just filled, and
    // the program's lines are padded with them to their field's length.
    const std::string utf8 = HostTextAsUtf8(text.substr(0, text.find_last_not_of(' ') + 1));
    // Only the pieces that reach into the pixmap are drawn, so every glyph
    // position fits in 16 bits however long the line.
    std::string_view rest = utf8;
    for (int left = x; !rest.empty() && left < pixmapSize_.cx;) {
        std::string_view piece = FirstPiece(rest);
        int pieceWidth = TextWidth(*c_, piece);
        if (left + pieceWidth > 0)
            XftDrawStringUtf8(draw_, &Color(textColor), c_->font, left, y + c_->metrics.tmAscent,
                              reinterpret_cast<const FcChar8*>(piece.data()),
                              static_cast<int>(piece.size()));
        left += pieceWidth;
        rest.remove_prefix(piece.size());
    }
}

void X11Window::FillRectangle(const RECT& rect, COLORREF color)
{
    RECT visible = IntersectRect(rect, PixmapRect());
    if (IsRectEmpty(visible))
        return;
    XftDrawRect(draw_, &Color(color), visible.left, visible.top,
                static_cast<unsigned>(visible.right - visible.left),
                static_cast<unsigned>(visible.bottom - visible.top));
    MarkDrawn(visible);
}

void X11Window::DrawLine(POINT from, POINT to, int width, COLORREF color)
{
    width = std::max(1, width);
    int before = width / 2;
    if (from.y == to.y) {
        LONG left = from.x <= to.x ? from.x : to.x + 1;
        LONG right = from.x <= to.x ? to.x : from.x + 1;
        FillRectangle({left, from.y - before, right, from.y - before + width}, color);
    } else if (from.x == to.x) {
        LONG top = from.y <= to.y ? from.y : to.y + 1;
        LONG bottom = from.y <= to.y ? to.y : from.y + 1;
        FillRectangle({from.x - before, top, from.x - before + width, bottom}, color);
    } else {
        XSetForeground(c_->display, gc_, Color(color).pixel);
        XSetLineAttributes(c_->display, gc_, static_cast<unsigned>(width), LineSolid, CapButt,
                           JoinMiter);
        XDrawLine(c_->display, pixmap_, gc_, from.x, from.y, to.x, to.y);
        MarkDrawn({std::min(from.x, to.x) - width, std::min(from.y, to.y) - width,
                   std::max(from.x, to.x) + width, std::max(from.y, to.y) + width});
    }
}

namespace {

// Whether two rectangles are better copied as one: they overlap, or they
// lie edge to edge along the whole of that edge.
bool Joinable(const RECT& a, const RECT& b)
{
    if (!IsRectEmpty(IntersectRect(a, b)))
        return true;
    const bool sameColumn = a.left == b.left && a.right == b.right;
    const bool sameRow = a.top == b.top && a.bottom == b.bottom;
    return (sameColumn && (a.bottom == b.top || b.bottom == a.top)) ||
           (sameRow && (a.right == b.left || b.right == a.left));
}

}  // namespace

void X11Window::MarkDrawn(const RECT& rect)
{
    RECT part = IntersectRect(rect, PixmapRect());
    if (IsRectEmpty(part))
        return;
    // Joining may make the part joinable with one already passed over, so
    // the search starts again after each join.
    for (auto it = dirty_.begin(); it != dirty_.end();) {
        if (Joinable(*it, part)) {
            part = UnionRect(part, *it);
            dirty_.erase(it);
            it = dirty_.begin();
        } else {
            ++it;
        }
    }
    dirty_.push_back(part);
    // Many scattered pieces cost more requests than one larger copy.
    constexpr std::size_t kMostParts = 8;
    if (dirty_.size() > kMostParts) {
        RECT box{};
        for (const RECT& each : dirty_)
            box = UnionRect(box, each);
        dirty_.assign(1, box);
    }
}

// A copy within the pixmap, which the server makes as if through a copy of
// the source; the screen has it on the next Present.
void X11Window::ScrollArea(const RECT& rect, int dx, int dy)
{
    RECT area = IntersectRect(rect, PixmapRect());
    RECT target = IntersectRect(OffsetRect(area, dx, dy), area);
    if (IsRectEmpty(target))
        return;
    XSetClipMask(c_->display, gc_, None);
    XCopyArea(c_->display, pixmap_, pixmap_, gc_, target.left - dx, target.top - dy,
              static_cast<unsigned>(target.right - target.left),
              static_cast<unsigned>(target.bottom - target.top), target.left, target.top);
    MarkDrawn(target);
}

void X11Window::SetClip(const RECT& rect)
{
    RECT visible = IntersectRect(rect, PixmapRect());
    XRectangle clip{static_cast<short>(visible.left), static_cast<short>(visible.top),
                    static_cast<unsigned short>(visible.right - visible.left),
                    static_cast<unsigned short>(visible.bottom - visible.top)};
    XftDrawSetClipRectangles(draw_, 0, 0, &clip, 1);
    XSetClipRectangles(c_->display, gc_, 0, 0, &clip, 1, Unsorted);
}

void X11Window::ClearClip()
{
    XftDrawSetClip(draw_, None);
    XSetClipMask(c_->display, gc_, None);
}

void X11Window::CopyToScreen(const RECT& rect)
{
    RECT area = IntersectRect(rect, PixmapRect());
    if (IsRectEmpty(area))
        return;
    // The copy must not be clipped by what the framework last drew with.
    XSetClipMask(c_->display, gc_, None);
    XCopyArea(c_->display, pixmap_, window_, gc_, area.left, area.top,
              static_cast<unsigned>(area.right - area.left),
              static_cast<unsigned>(area.bottom - area.top), area.left, area.top);
}

// The copy is made even before the window is known to be mapped: the text
// program draws without pausing for events, and what it draws once the
// server shows the window must appear at once. (A copy onto a window that
// is not viewable draws nothing.)
void X11Window::Present()
{
    for (const RECT& part : dirty_)
        CopyToScreen(part);
    dirty_.clear();
    XFlush(c_->display);
}

// --- state and placement -----------------------------------------------------

WINDOWPLACEMENT X11Window::GetPlacement() { return show_.Placement(); }

void X11Window::Show(int showCmd)
{
    bool wasShown = show_.Visible();
    show_.Show(showCmd);
    Apply(wasShown);
}

void X11Window::SetPlacement(const WINDOWPLACEMENT& placement)
{
    bool wasShown = show_.Visible();
    show_.SetPlacement(placement);
    Apply(wasShown);
}

void X11Window::Apply(bool wasShown)
{
    Display* d = c_->display;
    if (!show_.Visible()) {
        if (wasShown)
            XWithdrawWindow(d, window_, c_->screen);
        mapRequested_ = applyWhenManaged_ = false;
        XFlush(d);
        return;
    }
    if (WindowManagerRunning(*c_))
        ApplyWithWindowManager();
    else
        ApplyAlone();
    XFlush(d);
}

// Nobody else manages the window: the backend places it itself.
void X11Window::ApplyAlone()
{
    Display* d = c_->display;
    // Without a window manager nobody could bring back a window that starts
    // as an icon: until it has been on the screen, it is shown in the state
    // it would be restored to.
    if (show_.Current() == ShowState::Minimized && !seen_)
        show_.SetState(show_.RestoresToMaximized() ? ShowState::Maximized : ShowState::Normal);
    switch (show_.Current()) {
    case ShowState::Normal:
        MoveResizeClient(show_.Normal());
        XMapWindow(d, window_);
        break;
    case ShowState::Maximized:
        MoveResizeClient({0, 0, DisplayWidth(d, c_->screen), DisplayHeight(d, c_->screen)});
        XMapWindow(d, window_);
        break;
    case ShowState::Minimized:
        XUnmapWindow(d, window_);
        break;
    }
}

void X11Window::ApplyWithWindowManager()
{
    Display* d = c_->display;
    const Atoms& a = c_->atoms;
    bool maximize = show_.Current() == ShowState::Maximized ||
                    (show_.Current() == ShowState::Minimized && show_.RestoresToMaximized());
    if (!extentsKnown_ && !WindowManagerSupports(*c_, a.netFrameExtents))
        extentsKnown_ = true;  // decorations cannot be known: count them as none

    // The position given is that of the decorations' corner (north-west
    // gravity), the size that of the client, as MoveResizeClient places it.
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PWinGravity;
    hints.x = XPosition(show_.Normal().left);
    hints.y = XPosition(show_.Normal().top);
    hints.width = XExtent(static_cast<long long>(show_.Normal().right) - show_.Normal().left -
                          (extents_.left + extents_.right));
    hints.height = XExtent(static_cast<long long>(show_.Normal().bottom) - show_.Normal().top -
                           (extents_.top + extents_.bottom));
    hints.win_gravity = NorthWestGravity;
    XSetWMNormalHints(d, window_, &hints);

    ManagedState now = ReadManagedState();
    if (!now.managed && mapRequested_) {
        applyWhenManaged_ = true;
        return;
    }
    if (!now.managed) {
        // Not managed yet: the wanted state goes into the properties that
        // the window manager reads when the window is mapped.
        std::vector<long> netState;
        if (maximize)
            netState = {static_cast<long>(a.netWmStateMaxVert),
                        static_cast<long>(a.netWmStateMaxHorz)};
        XChangeProperty(d, window_, a.netWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(netState.data()),
                        static_cast<int>(netState.size()));
        XWMHints wmHints{};
        wmHints.flags = InputHint | StateHint;
        wmHints.input = True;
        wmHints.initial_state = show_.Current() == ShowState::Minimized ? IconicState : NormalState;
        XSetWMHints(d, window_, &wmHints);
        MoveResizeClient(show_.Normal());
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = window_;
        request.xclient.message_type = a.netRequestFrameExtents;
        request.xclient.format = 32;
        XSendEvent(d, c_->root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &request);
        XMapWindow(d, window_);
        mapRequested_ = true;
        return;
    }
    // Only what differs is asked for: every request makes the window
    // manager announce a state, and a needless one would flicker through.
    switch (show_.Current()) {
    case ShowState::Normal:
        if (now.iconic)
            XMapWindow(d, window_);  // de-iconifies
        if (now.maximized) {
            SendNetWmState(false, a.netWmStateMaxVert, a.netWmStateMaxHorz);
            placeWhenRestored_ = true;
        } else {
            MoveResizeClient(show_.Normal());
        }
        break;
    case ShowState::Maximized:
        if (now.iconic)
            XMapWindow(d, window_);
        if (!now.maximized)
            SendNetWmState(true, a.netWmStateMaxVert, a.netWmStateMaxHorz);
        break;
    case ShowState::Minimized:
        if (now.maximized != show_.RestoresToMaximized())
            SendNetWmState(show_.RestoresToMaximized(), a.netWmStateMaxVert, a.netWmStateMaxHorz);
        if (!now.iconic)
            XIconifyWindow(d, window_, c_->screen);
        break;
    }
}

// Places the client so that, with the decorations around it, the window
// covers `outer`.
void X11Window::MoveResizeClient(const RECT& outer)
{
    int width = XExtent(static_cast<long long>(outer.right) - outer.left -
                        (extents_.left + extents_.right));
    int height = XExtent(static_cast<long long>(outer.bottom) - outer.top -
                         (extents_.top + extents_.bottom));
    XMoveResizeWindow(c_->display, window_, XPosition(outer.left), XPosition(outer.top),
                      static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!WindowManagerRunning(*c_))
        Configured(width, height);  // nobody can refuse: take the size now
}

void X11Window::SendNetWmState(bool add, Atom first, Atom second)
{
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = window_;
    request.xclient.message_type = c_->atoms.netWmState;
    request.xclient.format = 32;
    request.xclient.data.l[0] = add ? 1 : 0;
    request.xclient.data.l[1] = static_cast<long>(first);
    request.xclient.data.l[2] = static_cast<long>(second);
    request.xclient.data.l[3] = 1;  // from an application
    XSendEvent(c_->display, c_->root, False, SubstructureNotifyMask | SubstructureRedirectMask,
               &request);
}

// Where the window is now, with the decorations of the normal state around
// it, asked of the server rather than taken from events that may already
// be out of date.
RECT X11Window::OuterRect()
{
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    XGetGeometry(c_->display, window_, &root, &x, &y, &width, &height, &border, &depth);
    XTranslateCoordinates(c_->display, window_, c_->root, 0, 0, &x, &y, &child);
    return {x - static_cast<LONG>(extents_.left), y - static_cast<LONG>(extents_.top),
            x + static_cast<LONG>(width + extents_.right),
            y + static_cast<LONG>(height + extents_.bottom)};
}

void X11Window::Configured(int width, int height)
{
    SIZE size{width, height};
    if (size != clientSize_) {
        clientSize_ = size;
        ResizePixmap(size);
    }
    // The normal rectangle follows the user's moves and resizes, but only
    // while the window is in the normal state, its decorations are known,
    // and the window manager agrees that it is not maximized (a request to
    // leave that state may still be on its way).
    if (show_.Current() != ShowState::Normal || !mapped_ || placeWhenRestored_)
        return;
    if (!extentsKnown_ && WindowManagerRunning(*c_))
        return;
    ManagedState now = ReadManagedState();
    if (!now.maximized && !now.iconic)
        show_.SetNormal(OuterRect());
}

// The window manager changed the state (the user maximized or minimized the
// window through it) or the decorations.
void X11Window::PropertyChanged(Atom property)
{
    const Atoms& a = c_->atoms;
    if (property == a.netFrameExtents) {
        std::vector<long> values = ReadLongs(c_->display, window_, a.netFrameExtents, XA_CARDINAL);
        // Only the decorations of the normal state count: a maximized
        // window usually loses its borders, and the normal rectangle is
        // always measured with them.
        ManagedState now = ReadManagedState();
        if (values.size() < 4 || now.maximized)
            return;
        bool firstKnown = !extentsKnown_;
        extents_ = {values[0], values[1], values[2], values[3]};
        extentsKnown_ = true;
        // The client was placed before the decorations were known: move it
        // so that the whole window covers the normal rectangle, also while
        // it is an icon that will come back there. (Later changes come with
        // maximizing and restoring, where the window manager places the
        // window itself.)
        bool comesBackNormal = show_.Current() == ShowState::Normal ||
                               (show_.Current() == ShowState::Minimized && !show_.RestoresToMaximized());
        if (firstKnown && show_.Visible() && comesBackNormal)
            MoveResizeClient(show_.Normal());
    } else if (property == a.wmState || property == a.netWmState) {
        ReadWindowManagerState();
    }
}

X11Window::ManagedState X11Window::ReadManagedState()
{
    const Atoms& a = c_->atoms;
    ManagedState result;
    std::vector<long> wmState = ReadLongs(c_->display, window_, a.wmState, a.wmState);
    // Without WM_STATE the window is not managed, and _NET_WM_STATE still
    // holds what the backend itself put there.
    if (wmState.empty())
        return result;
    std::vector<long> netState = ReadLongs(c_->display, window_, a.netWmState, XA_ATOM);
    auto has = [&](Atom atom) {
        return std::find(netState.begin(), netState.end(), static_cast<long>(atom)) !=
               netState.end();
    };
    result.managed = true;
    result.iconic = wmState[0] == IconicState || has(a.netWmStateHidden);
    result.maximized = has(a.netWmStateMaxVert) && has(a.netWmStateMaxHorz);
    return result;
}

void X11Window::ReadWindowManagerState()
{
    ManagedState now = ReadManagedState();
    if (!now.managed)
        return;
    if (applyWhenManaged_) {
        // What was asked for while the window manager had not yet taken the
        // window counts over what it made of the first request.
        applyWhenManaged_ = false;
        if (show_.Visible())
            ApplyWithWindowManager();
        return;
    }
    if (now.iconic) {
        if (show_.Current() != ShowState::Minimized) {
            bool restoreToMaximized = now.maximized || show_.Current() == ShowState::Maximized;
            show_.SetState(ShowState::Minimized);
            show_.SetRestoreToMaximized(restoreToMaximized);
        }
        return;
    }
    show_.SetState(now.maximized ? ShowState::Maximized : ShowState::Normal);
    if (show_.Current() == ShowState::Normal && placeWhenRestored_) {
        placeWhenRestored_ = false;
        MoveResizeClient(show_.Normal());
    }
}

// Posts WM_SIZE when the state or the drawable size changed since the last
// report, and WM_PAINT after it when a visible window changed its size (a
// window that is not yet on the screen is painted on its first exposure).
void X11Window::ReportSize(MessageSink& sink)
{
    UINT kind = show_.SizeKind();
    SIZE size = ClientSize();
    if (reported_ && reported_->first == kind && reported_->second == size)
        return;
    bool resized = !reported_ || reported_->second != size;
    reported_ = {kind, size};
    MSG msg;
    msg.hwnd = owner_;
    msg.message = WM_SIZE;
    msg.wParam = kind;
    msg.lParam = MAKELPARAM(size.cx, size.cy);
    msg.time = static_cast<DWORD>(MonotonicMs());
    sink.Post(msg);
    if (resized && mapped_ && kind != SIZE_MINIMIZED) {
        msg.message = WM_PAINT;
        msg.wParam = 0;
        msg.lParam = 0;
        sink.Post(msg);
    }
}

// ---------------------------------------------------------------------------
// Keys.
//
// A key press becomes one key-down carrying both the Windows virtual key
// and the character it types; the order in which the framework handles the
// two is CWinThread::PumpMessage's, so the backend never drops a character
// for a key that also has a virtual key.

struct KeyName {
    KeySym sym;
    UINT vk;
};

constexpr KeyName kNamedKeys[] = {
    {XK_BackSpace, VK_BACK},    {XK_Tab, VK_TAB},         {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},     {XK_KP_Enter, VK_RETURN}, {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},       {XK_KP_Space, VK_SPACE},  {XK_Prior, VK_PRIOR},
    {XK_KP_Prior, VK_PRIOR},    {XK_Next, VK_NEXT},       {XK_KP_Next, VK_NEXT},
    {XK_End, VK_END},           {XK_KP_End, VK_END},      {XK_Home, VK_HOME},
    {XK_KP_Home, VK_HOME},      {XK_Left, VK_LEFT},       {XK_KP_Left, VK_LEFT},
    {XK_Up, VK_UP},             {XK_KP_Up, VK_UP},        {XK_Right, VK_RIGHT},
    {XK_KP_Right, VK_RIGHT},    {XK_Down, VK_DOWN},       {XK_KP_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},     {XK_KP_Insert, VK_INSERT}, {XK_Delete, VK_DELETE},
    {XK_KP_Delete, VK_DELETE},  {XK_Shift_L, VK_SHIFT},   {XK_Shift_R, VK_SHIFT},
    {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL}, {XK_Alt_L, VK_MENU},
    {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},     {XK_Meta_R, VK_MENU},
    // The keypad's digits and operators (VK_NUMPAD0.., VK_MULTIPLY..).
    {XK_KP_0, 0x60}, {XK_KP_1, 0x61}, {XK_KP_2, 0x62}, {XK_KP_3, 0x63}, {XK_KP_4, 0x64},
    {XK_KP_5, 0x65}, {XK_KP_6, 0x66}, {XK_KP_7, 0x67}, {XK_KP_8, 0x68}, {XK_KP_9, 0x69},
    {XK_KP_Multiply, 0x6A}, {XK_KP_Add, 0x6B}, {XK_KP_Subtract, 0x6D}, {XK_KP_Decimal, 0x6E},
    {XK_KP_Divide, 0x6F},
    // Punctuation by its unshifted key, as on a US keyboard (VK_OEM_1..).
    {XK_semicolon, 0xBA}, {XK_equal, 0xBB}, {XK_comma, 0xBC}, {XK_minus, 0xBD},
    {XK_period, 0xBE}, {XK_slash, 0xBF}, {XK_grave, 0xC0}, {XK_bracketleft, 0xDB},
    {XK_backslash, 0xDC}, {XK_bracketright, 0xDD}, {XK_apostrophe, 0xDE},
};

// A key that types a character but has no virtual key of its own, as
// Windows reports characters that come without a key (VK_PACKET).
constexpr UINT kCharacterOnlyKey = 0xE7;

std::optional<UINT> LetterOrDigitKey(KeySym sym)
{
    if (sym >= XK_a && sym <= XK_z)
        return 'A' + static_cast<UINT>(sym - XK_a);
    if (sym >= XK_A && sym <= XK_Z)
        return 'A' + static_cast<UINT>(sym - XK_A);
    if (sym >= XK_0 && sym <= XK_9)
        return '0' + static_cast<UINT>(sym - XK_0);
    return std::nullopt;
}

// `sym` is what the key types now, `unshifted` and `shifted` its first two
// levels. A virtual key names the key, not the character: a letter or digit
// key keeps its letter or digit whatever Shift puts on it, and so does the
// digit row of a layout that puts the digits on Shift. The keypad is named
// by what it types, which follows Num Lock.
UINT VirtualKey(KeySym sym, KeySym unshifted, KeySym shifted, bool typesCharacter)
{
    if (sym >= XK_F1 && sym <= XK_F24)
        return VK_F1 + static_cast<UINT>(sym - XK_F1);
    if (std::optional<UINT> vk = LetterOrDigitKey(unshifted))
        return *vk;
    for (const KeyName& key : kNamedKeys)
        if (key.sym == sym)
            return key.vk;
    if (std::optional<UINT> vk = LetterOrDigitKey(shifted))
        return *vk;
    for (const KeyName& key : kNamedKeys)
        if (key.sym == unshifted)
            return key.vk;
    return typesCharacter ? kCharacterOnlyKey : 0;
}

UINT ModifierState(unsigned int state)
{
    return ((state & ShiftMask) ? MK_SHIFT : 0) | ((state & ControlMask) ? MK_CONTROL : 0) |
           ((state & Mod1Mask) ? MK_ALT : 0);
}

MSG MessageFor(const X11Window& window, UINT message, int x, int y)
{
    MSG msg;
    msg.hwnd = window.Owner();
    msg.message = message;
    msg.time = static_cast<DWORD>(MonotonicMs());
    msg.pt = {x, y};
    return msg;
}

void PostKey(X11Window& window, XKeyEvent& event, bool down, MessageSink& sink)
{
    char text[8];
    KeySym sym = NoSymbol;
    int length = XLookupString(&event, text, sizeof text, &sym, nullptr);
    // The character typed, as a code point: Latin-1 is what the lookup gives
    // as one byte; a key of another script carries its code point in its
    // key symbol.
    UINT typed = 0;
    if (length == 1)
        typed = static_cast<unsigned char>(text[0]);
    else if ((sym & 0xFF000000) == 0x01000000)
        typed = static_cast<UINT>(sym & 0x00FFFFFF);
    UINT vk = VirtualKey(sym, XLookupKeysym(&event, 0), XLookupKeysym(&event, 1), typed != 0);
    if (vk == 0)
        return;  // types nothing, and Windows has no virtual key for it (AltGr, Compose...)
    bool alt = (event.state & Mod1Mask) != 0;
    bool system = alt || vk == VK_MENU || vk == VK_F10;
    MSG msg = MessageFor(window, down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                      : (system ? WM_SYSKEYUP : WM_KEYUP),
                         event.x, event.y);
    msg.wParam = vk;
    msg.lParam = 1 | (alt ? (1L << 29) : 0);
    msg.keyState = ModifierState(event.state);
    if (down && typed != 0 && vk != VK_DELETE)
        msg.charCode = typed;
    if (down && vk == VK_RETURN && (event.state & ControlMask))
        msg.charCode = 10;  // Ctrl+Enter types a line feed
    sink.Post(msg);
}

// ---------------------------------------------------------------------------
// The event table: one short handler per X event type that matters.

using EventHandler = void (*)(Connection&, X11Window&, XEvent&, MessageSink&);

void OnKeyPress(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    PostKey(w, e.xkey, true, sink);
}

void OnKeyRelease(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    PostKey(w, e.xkey, false, sink);
}

// Only the left button acts (menu bar, scroll bar); the wheel and the other
// buttons have nothing to do in this program.
void OnButton(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    if (e.xbutton.button != Button1)
        return;
    bool press = e.type == ButtonPress;
    MSG msg = MessageFor(w, press ? WM_LBUTTONDOWN : WM_LBUTTONUP, e.xbutton.x, e.xbutton.y);
    msg.wParam = (press ? MK_LBUTTON : 0) | (ModifierState(e.xbutton.state) & ~MK_ALT);
    msg.lParam = MAKELPARAM(e.xbutton.x, e.xbutton.y);
    msg.keyState = ModifierState(e.xbutton.state);
    sink.Post(msg);
}

void OnMotion(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    MSG msg = MessageFor(w, WM_MOUSEMOVE, e.xmotion.x, e.xmotion.y);
    msg.wParam = ((e.xmotion.state & Button1Mask) ? MK_LBUTTON : 0) |
                 (ModifierState(e.xmotion.state) & ~MK_ALT);
    msg.lParam = MAKELPARAM(e.xmotion.x, e.xmotion.y);
    msg.keyState = ModifierState(e.xmotion.state);
    sink.Post(msg);
}

// The pixmap still holds the last picture: it goes back on the screen at
// once, and the framework hears of the exposure once the series ends.
void OnExpose(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    const XExposeEvent& x = e.xexpose;
    w.CopyToScreen({x.x, x.y, x.x + x.width, x.y + x.height});
    if (x.count == 0)
        sink.Post(MessageFor(w, WM_PAINT, 0, 0));
}

// A new size is reported at once, ahead of the exposures that follow it.
void OnConfigure(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    w.Configured(e.xconfigure.width, e.xconfigure.height);
    w.ReportSize(sink);
}

void OnMap(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    w.Mapped(e.type == MapNotify);
    w.ReportSize(sink);
}

void OnClientMessage(Connection& c, X11Window& w, XEvent& e, MessageSink& sink)
{
    XClientMessageEvent& m = e.xclient;
    if (m.message_type != c.atoms.wmProtocols || m.format != 32)
        return;
    Atom protocol = static_cast<Atom>(m.data.l[0]);
    if (protocol == c.atoms.wmDeleteWindow) {
        sink.Post(MessageFor(w, WM_CLOSE, 0, 0));
    } else if (protocol == c.atoms.netWmPing) {
        // Answer the window manager's "are you alive?" so it does not
        // offer to kill a program that waits for input.
        m.window = c.root;
        XSendEvent(c.display, c.root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &e);
    }
}

void OnProperty(Connection&, X11Window& w, XEvent& e, MessageSink& sink)
{
    w.PropertyChanged(e.xproperty.atom);
    w.ReportSize(sink);
}

constexpr std::array<EventHandler, LASTEvent> kEventHandlers = [] {
    std::array<EventHandler, LASTEvent> table{};
    table[KeyPress] = OnKeyPress;
    table[KeyRelease] = OnKeyRelease;
    table[ButtonPress] = OnButton;
    table[ButtonRelease] = OnButton;
    table[MotionNotify] = OnMotion;
    // EnterNotify, LeaveNotify, FocusIn, FocusOut: keys go to the view and
    // the pointer is tracked by motion alone, so focus and crossing tell
    // the framework nothing.
    table[Expose] = OnExpose;
    // GraphicsExpose, NoExpose: never asked for (the copy GC has
    // graphics_exposures off; the pixmap is never obscured).
    table[ConfigureNotify] = OnConfigure;
    table[MapNotify] = OnMap;
    table[UnmapNotify] = OnMap;
    // ReparentNotify, DestroyNotify: the decorations are read from
    // _NET_FRAME_EXTENTS, and the backend destroys only its own windows.
    // MappingNotify: names no window, and the keyboard extension that
    // XLookupString goes through takes in a new key map by itself.
    table[ClientMessage] = OnClientMessage;
    table[PropertyNotify] = OnProperty;
    return table;
}();

// ---------------------------------------------------------------------------

class CountingSink final : public MessageSink {
public:
    explicit CountingSink(MessageSink& target) : target_(target) {}
    void Post(const MSG& msg) override
    {
        target_.Post(msg);
        ++count;
    }
    std::size_t count = 0;

private:
    MessageSink& target_;
};

class X11Backend final : public Backend {
public:
    explicit X11Backend(std::shared_ptr<Connection> connection) : c_(std::move(connection)) {}

    std::unique_ptr<NativeWindow> CreateNativeWindow(HWND owner, std::string_view caption,
                                                     const RECT& normalRect) override
    {
        return std::make_unique<X11Window>(c_, owner, caption, normalRect);
    }

    void Poll(MessageSink& sink) override { Drain(sink); }

    void Wait(MessageSink& sink, long timeoutMs) override
    {
        std::uint64_t deadline = timeoutMs < 0 ? 0 : Now() + static_cast<std::uint64_t>(timeoutMs);
        for (;;) {
            if (Drain(sink) > 0)
                return;
            int remaining = -1;
            if (timeoutMs >= 0) {
                std::uint64_t now = Now();
                if (now >= deadline)
                    return;
                remaining = static_cast<int>(std::min<std::uint64_t>(deadline - now, 1 << 30));
            }
            pollfd fd{ConnectionNumber(c_->display), POLLIN, 0};
            if (::poll(&fd, 1, remaining) == 0)
                return;
        }
    }

    std::uint64_t Now() override { return MonotonicMs(); }

    RECT ScreenRect() override
    {
        return {0, 0, DisplayWidth(c_->display, c_->screen), DisplayHeight(c_->display, c_->screen)};
    }

private:
    std::size_t Drain(MessageSink& target)
    {
        CountingSink sink(target);
        while (XPending(c_->display) > 0) {
            XEvent event;
            XNextEvent(c_->display, &event);
            if (event.type < 0 || event.type >= LASTEvent || !kEventHandlers[event.type])
                continue;
            for (X11Window* window : c_->windows) {
                if (window->Id() == event.xany.window) {
                    kEventHandlers[event.type](*c_, *window, event, sink);
                    break;
                }
            }
        }
        for (X11Window* window : c_->windows)
            window->ReportSize(sink);
        XFlush(c_->display);  // exposed parts copied back reach the screen now
        return sink.count;
    }

    std::shared_ptr<Connection> c_;
};

// All in one round trip.
Atoms InternAtoms(Display* d)
{
    const char* names[] = {"WM_PROTOCOLS",
                           "WM_DELETE_WINDOW",
                           "WM_STATE",
                           "_NET_WM_PING",
                           "_NET_WM_NAME",
                           "UTF8_STRING",
                           "_NET_WM_STATE",
                           "_NET_WM_STATE_MAXIMIZED_VERT",
                           "_NET_WM_STATE_MAXIMIZED_HORZ",
                           "_NET_WM_STATE_HIDDEN",
                           "_NET_FRAME_EXTENTS",
                           "_NET_REQUEST_FRAME_EXTENTS",
                           "_NET_SUPPORTING_WM_CHECK",
                           "_NET_SUPPORTED",
                           "_NET_WM_ICON",
                           "_NET_WM_PID"};
    constexpr int kCount = sizeof names / sizeof names[0];
    Atom atoms[kCount] = {};
    XInternAtoms(d, const_cast<char**>(names), kCount, False, atoms);
    return Atoms{atoms[0], atoms[1], atoms[2],  atoms[3],  atoms[4],  atoms[5],  atoms[6],
                 atoms[7], atoms[8], atoms[9], atoms[10], atoms[11], atoms[12], atoms[13],
                 atoms[14], atoms[15]};
}

}  // namespace

std::unique_ptr<Backend> CreateX11Backend(std::string& error)
{
    const char* name = std::getenv("DISPLAY");
    if (!name || !*name) {
        error = "DISPLAY is not set";
        return nullptr;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        error = std::string("cannot open display \"") + name + "\"";
        return nullptr;
    }
    // The rendering extension's library keeps what it knows of each display
    // in a list of its own, which it leaves when the display closes; Xft
    // frees its glyphs through that library as the display closes. The
    // library's part must be set up before Xft's so that it is taken down
    // after it: in the other order Xft's glyphs bring the display back into
    // the list as it closes, and the next connection that Xlib places at the
    // same address sends rendering requests with a stale opcode.
    int renderEvents = 0, renderErrors = 0;
    XRenderQueryExtension(display, &renderEvents, &renderErrors);
    auto connection = std::make_shared<Connection>();
    connection->display = display;
    connection->screen = DefaultScreen(display);
    connection->root = RootWindow(display, connection->screen);
    XSetErrorHandler(OnXError);
    XrmInitialize();
    connection->dpi = DisplayDpi(display, connection->screen);
    connection->font = OpenFont(display, connection->screen, connection->dpi);
    if (!connection->font) {
        error = std::string("no usable font on display \"") + name + "\"";
        return nullptr;
    }
    connection->atoms = InternAtoms(display);
    connection->metrics = FontMetrics(*connection);
    // Holding a key must not look like a stream of presses and releases: a
    // lone Alt press and release opens the menu bar.
    XkbSetDetectableAutoRepeat(display, True, nullptr);
    return std::make_unique<X11Backend>(std::move(connection));
}

}  // namespace platform
