/* The least a program in a window must do to show a report: open a window,
 * wait for its first exposure, draw 19 lines with Xft in the program's font
 * (DejaVu Sans Mono, 10 points), close. The side-by-side benchmark measures
 * the whole window run against this. */
#include <X11/Xlib.h>
#include <X11/Xft/Xft.h>
#include <stdio.h>
#include <string.h>

int main(void)
{
    Display *display = XOpenDisplay(NULL);
    if (!display)
        return 1;
    int screen = DefaultScreen(display);
    Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 10, 10, 490, 390, 0,
                                        BlackPixel(display, screen), WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask);
    XStoreName(display, window, "bare window");
    XMapWindow(display, window);

    double dpi = DisplayHeight(display, screen) * 25.4 / DisplayHeightMM(display, screen);
    char name[64];
    snprintf(name, sizeof name, "DejaVu Sans Mono:size=10:dpi=%.0f", dpi);
    XftFont *font = XftFontOpenName(display, screen, name);
    if (!font)
        return 1;
    XftDraw *draw = XftDrawCreate(display, window, DefaultVisual(display, screen),
                                  DefaultColormap(display, screen));
    XftColor black;
    XftColorAllocName(display, DefaultVisual(display, screen), DefaultColormap(display, screen),
                      "black", &black);

    XEvent event;
    do
        XNextEvent(display, &event);
    while (event.type != Expose);

    static const char line[] = "Unc$library=C:\\CAM\\LIB                                        ";
    for (int row = 0; row < 19; ++row)
        XftDrawString8(draw, &black, font, 4, 4 + font->ascent + row * font->height,
                       (const FcChar8 *)line, (int)strlen(line));
    XftDrawDestroy(draw);
    XftFontClose(display, font);
    XCloseDisplay(display);
    return 0;
}
