/*
 * Finds, drives and observes another process's windows over a separate Xlib connection. Callers
 * look a window up by process id and title, turn it into screen coordinates with geometry, then
 * send pointer and key events through XTest or read pixels back with grab. Xlib buffers requests,
 * so the methods that send input or events finish with a flush or a sync. Errors on vanished
 * windows are swallowed by a process-wide handler, which is why lookups report failure through
 * their return values.
 */
#include "x_client.h"

#include <algorithm>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace {

// Windows come and go while we look at them; a request on a window that has just gone is expected.
int ignoreError(Display*, XErrorEvent*) {
    // Xlib ignores this value. Returning at all is what matters, because the default handler
    // prints the error and exits the process.
    return 0;
}

void pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Counts the zero bits below a colour mask's lowest set bit: 0xff0000 gives 16. A zero mask gives
// 0, as the loop test stops before it could spin forever.
int shiftOf(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

} // namespace

XClient::XClient() {
    dpy = XOpenDisplay(nullptr);
    if (!dpy) throw std::runtime_error("cannot open the X display (is DISPLAY set?)");
    XSetErrorHandler(ignoreError);
    int event, error, major, minor;
    if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
        throw std::runtime_error("the X server has no XTest extension");
    root = DefaultRootWindow(dpy);
    wmProtocols = XInternAtom(dpy, "WM_PROTOCOLS", False);
    wmDeleteWindow = XInternAtom(dpy, "WM_DELETE_WINDOW", False);
    netWmPid = XInternAtom(dpy, "_NET_WM_PID", False);
    netWmName = XInternAtom(dpy, "_NET_WM_NAME", False);
    utf8String = XInternAtom(dpy, "UTF8_STRING", False);
}

void XClient::ignoreErrors() {
    XSetErrorHandler(ignoreError);
}

XClient::~XClient() {
    // A button or Control key still held when a test breaks off could stay down on the server, so
    // they are released while the connection is open.
    releaseAll();
    XCloseDisplay(dpy);
}

void XClient::sync() const {
    XSync(dpy, False);
}

std::string XClient::titleOf(Window w) const {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    std::string title;
    // Reads at most 1024 units of 32 bits, that is 4096 bytes. A window without this property
    // leaves data null, and the older WM_NAME is read instead.
    if (XGetWindowProperty(dpy, w, netWmName, 0, 1024, False, utf8String, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        title.assign(reinterpret_cast<char*>(data), items);
        XFree(data);
        return title;
    }
    char* name = nullptr;
    if (XFetchName(dpy, w, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

long XClient::pidOf(Window w) const {
    Atom type;
    int format;
    unsigned long items, after;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(dpy, w, netWmPid, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                           &data) == Success &&
        data) {
        // Xlib returns format 32 items as an array of long, even where long has 64 bits, so the
        // value must be read as long. Without the property pid stays -1, which matches no real
        // process.
        if (items == 1 && format == 32) pid = *reinterpret_cast<long*>(data);
        XFree(data);
    }
    return pid;
}

std::vector<XClient::TopLevel> XClient::shownWindows(pid_t pid) const {
    std::vector<TopLevel> result;
    Window rootReturn, parent;
    Window* children = nullptr;
    unsigned int n = 0;
    if (!XQueryTree(dpy, root, &rootReturn, &parent, &children, &n)) return result;
    // Only direct children of the root are looked at, so this relies on no window manager having
    // moved the windows into frames of its own.
    for (unsigned int i = 0; i < n; ++i) {
        XWindowAttributes attributes;
        // A window may have been destroyed since XQueryTree listed it; the call then returns zero
        // and the entry is skipped.
        if (!XGetWindowAttributes(dpy, children[i], &attributes) || attributes.map_state != IsViewable)
            continue;
        if (pidOf(children[i]) != pid) continue;
        result.push_back({children[i], titleOf(children[i])});
    }
    if (children) XFree(children);
    return result;
}

Window XClient::findShown(pid_t pid, const std::string& title) const {
    // When two windows share a title the lower one in the stack wins, as the list runs from the
    // bottom up.
    for (const TopLevel& w : shownWindows(pid))
        if (w.title == title) return w.id;
    return 0;
}

Rect XClient::geometry(Window window) const {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(dpy, window, &attributes)) return {0, 0, 0, 0};
    int x = 0, y = 0;
    Window child;
    // The attributes hold a position relative to the parent, so the window's own origin is
    // translated to the root instead.
    XTranslateCoordinates(dpy, window, root, 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

void XClient::moveTo(int rootX, int rootY) {
    XTestFakeMotionEvent(dpy, DefaultScreen(dpy), rootX, rootY, CurrentTime);
    XFlush(dpy);
}

void XClient::press(int button) {
    XTestFakeButtonEvent(dpy, button, True, CurrentTime);
    XFlush(dpy);
}

void XClient::release(int button) {
    XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    XFlush(dpy);
}

void XClient::click(int rootX, int rootY, int button) {
    moveTo(rootX, rootY);
    pause(15);
    press(button);
    pause(40);
    release(button);
    sync();
}

void XClient::tapKey(unsigned long keysym, bool control) {
    const KeyCode code = XKeysymToKeycode(dpy, keysym);
    // A keysym that no key of the current keyboard mapping produces gives code 0, and nothing is
    // sent.
    if (!code) return;
    const KeyCode ctrl = XKeysymToKeycode(dpy, XK_Control_L);
    // Control goes down before the key and comes up after it, so both key events carry the Control
    // modifier.
    if (control) XTestFakeKeyEvent(dpy, ctrl, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, True, CurrentTime);
    XTestFakeKeyEvent(dpy, code, False, CurrentTime);
    if (control) XTestFakeKeyEvent(dpy, ctrl, False, CurrentTime);
    sync();
    pause(10);
}

void XClient::releaseAll() {
    for (int button = 1; button <= 3; ++button)
        XTestFakeButtonEvent(dpy, button, False, CurrentTime);
    XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Control_L), False, CurrentTime);
    XFlush(dpy);
}

void XClient::focusWindow(Window window) {
    // The server refuses focus to a window that is not viewable, and the handler swallows that
    // error, so the window must be shown first.
    XSetInputFocus(dpy, window, RevertToParent, CurrentTime);
    sync();
    pause(50);
}

void XClient::closeWindow(Window window) {
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = wmProtocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(wmDeleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the message goes to the client that created the window, whatever
    // events it has selected.
    XSendEvent(dpy, window, False, NoEventMask, &event);
    sync();
}

Screenshot XClient::grab(Rect area) const {
    Screenshot shot;
    const int screenW = DisplayWidth(dpy, DefaultScreen(dpy)),
              screenH = DisplayHeight(dpy, DefaultScreen(dpy));
    // XGetImage fails when the rectangle reaches beyond the screen, so the area is clipped first.
    // With x = -10 and w = 50 the picture is 40 wide and starts at screen column 0, not at the
    // area's corner.
    const int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
    const int x1 = std::min(screenW, area.x + area.w), y1 = std::min(screenH, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) return shot;
    XImage* image = XGetImage(dpy, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (!image) return shot;
    shot.width = x1 - x0;
    shot.height = y1 - y0;
    shot.rgb.resize(3 * static_cast<std::size_t>(shot.width) * shot.height);
    // The channel order is taken from the image's masks. With a red mask of 0xff0000, green 0xff00
    // and blue 0xff, pixel 0x102030 becomes 16, 32, 48.
    const int rs = shiftOf(image->red_mask), gs = shiftOf(image->green_mask), bs = shiftOf(image->blue_mask);
    std::uint8_t* out = shot.rgb.data();
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            *out++ = (p & image->red_mask) >> rs;
            *out++ = (p & image->green_mask) >> gs;
            *out++ = (p & image->blue_mask) >> bs;
        }
    XDestroyImage(image);
    return shot;
}

void XClient::paintAndExpose(Window window, Rect area, unsigned long pixel) {
    // The fill and the Expose event travel in order on one connection, so the colour is in place
    // before the owner can react. The other way round, the fill could cover the fresh repaint and
    // make a live program look stuck.
    GC gc = XCreateGC(dpy, window, 0, nullptr);
    XSetForeground(dpy, gc, pixel);
    XFillRectangle(dpy, window, gc, area.x, area.y, area.w, area.h);
    XFreeGC(dpy, gc);
    XEvent event;
    std::memset(&event, 0, sizeof event);
    event.xexpose.type = Expose;
    event.xexpose.window = window;
    event.xexpose.x = area.x;
    event.xexpose.y = area.y;
    event.xexpose.width = area.w;
    event.xexpose.height = area.h;
    // Zero says that no more Expose events follow, so a program that waits for the last of a
    // series repaints at once.
    event.xexpose.count = 0;
    XSendEvent(dpy, window, False, ExposureMask, &event);
    sync();
}
