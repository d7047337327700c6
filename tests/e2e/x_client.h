#pragma once

#include "screenshot.h"

#include <X11/Xlib.h>
#include <string>
#include <sys/types.h>
#include <vector>

// Our own connection to the X server the program runs on: finds the program's windows, sends it real
// input through the XTest extension, closes windows as a window manager would, and grabs pixels.
class XClient {
  public:
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    struct TopLevel {
        Window id;
        std::string title;
    };
    // The viewable top-level windows of the process, in stacking order (bottom first).
    std::vector<TopLevel> shownWindows(pid_t pid) const;
    // The viewable top-level window of the process with this title, or 0.
    Window findShown(pid_t pid, const std::string& title) const;
    // The window's rectangle in root coordinates; w = 0 when it no longer exists.
    Rect geometry(Window window) const;

    void moveTo(int rootX, int rootY);
    void press(int button = 1);
    void release(int button = 1);
    void click(int rootX, int rootY, int button = 1);
    // Taps a key (with Control when asked); the key event goes to the window under the pointer.
    void tapKey(unsigned long keysym, bool control = false);
    void releaseAll();
    // What a window manager sends when the user closes a window: WM_PROTOCOLS / WM_DELETE_WINDOW.
    void closeWindow(Window window);
    // Gives the window the keyboard, as a window manager does when it activates a window.
    void focusWindow(Window window);

    Screenshot grab(Rect rootArea) const;

    // Paints over an area of the window (window coordinates) and tells its owner that the area needs
    // repainting, with the Expose event the server sends when a window is uncovered. A program that
    // handles events paints the area again; one that does not leaves our colour there.
    void paintAndExpose(Window window, Rect area, unsigned long pixel);

    Display* display() const { return dpy; }
    // Xlib has one error handler for all connections; the toolkit's, once its display is open, reports
    // requests on windows that have just gone. This puts ours back.
    static void ignoreErrors();
    void sync() const;

  private:
    Display* dpy = nullptr;
    Window root = 0;
    Atom wmProtocols = 0, wmDeleteWindow = 0, netWmPid = 0, netWmName = 0, utf8String = 0;

    std::string titleOf(Window w) const;
    long pidOf(Window w) const;
};
