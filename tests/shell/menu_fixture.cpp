#include "menu_fixture.h"

#include "shell/menu_previews.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cstdio>

using namespace windowRegistry;

MenuScreen::MenuScreen() {
    buildTitleScreen();
    showAndWait(titleWindow);
    goToMenu(nullptr, nullptr);
    // Mapped and painted, not merely asked to be.
    for (Fl_Window* w : {static_cast<Fl_Window*>(menuWindow), static_cast<Fl_Window*>(bellPreview),
                         static_cast<Fl_Window*>(teleportPreview), static_cast<Fl_Window*>(bb84Preview)})
        w->wait_for_expose();
    settle();
}

MenuScreen::~MenuScreen() {
    deleteScreens();
    Fl::check();
}

Pixels readScreen(int x, int y, int w, int h) {
    // Read from the root window: reading a view's own window would make the toolkit draw it again.
    Window window = fl_window;
    fl_window = RootWindow(fl_display, fl_screen);
    Pixels pixels;
    pixels.width = w;
    pixels.height = h;
    pixels.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0);
    if (uchar* rgb = fl_read_image(nullptr, x, y, w, h)) { // null when outside the screen
        std::copy(rgb, rgb + pixels.rgb.size(), pixels.rgb.begin());
        delete[] rgb;
    }
    fl_window = window;
    return pixels;
}

Spot screenOrigin(Fl_Window* window) {
    // Without a window manager the toolkit moves a new window below the screen's top edge without
    // telling the window, so ask the server where the top-level window is; a subwindow lies at its
    // offset in it.
    int dx = 0, dy = 0;
    Fl_Window* top = window->parent() ? window->top_window_offset(dx, dy) : window;
    char command[80];
    std::snprintf(command, sizeof command, "timeout 5 xdotool getwindowgeometry %lu", fl_xid(top));
    Spot origin{-10000, -10000};
    if (std::FILE* out = popen(command, "r")) {
        char line[200];
        while (std::fgets(line, sizeof line, out))
            std::sscanf(line, " Position: %d,%d", &origin.x, &origin.y);
        pclose(out);
    }
    return {origin.x + dx, origin.y + dy};
}

int stackLevel(Fl_Window* window) {
    Window root, parent;
    Window* children = nullptr;
    unsigned int count = 0;
    int level = -1;
    if (XQueryTree(fl_display, RootWindow(fl_display, fl_screen), &root, &parent, &children, &count))
        for (unsigned int i = 0; i < count; ++i)
            if (children[i] == fl_xid(window)) level = static_cast<int>(i);
    if (children) XFree(children);
    return level;
}

Pixels readOnScreen(Fl_Window* window) {
    Spot origin = screenOrigin(window);
    return readScreen(origin.x, origin.y, window->w(), window->h());
}

Ink inkOf(const Pixels& pixels, int x0, int y0, int w, int h, Rgb colour, int tolerance) {
    Ink ink;
    for (int y = std::max(y0, 0); y < y0 + h && y < pixels.height; ++y)
        for (int x = std::max(x0, 0); x < x0 + w && x < pixels.width; ++x) {
            if (pixels.count(x, y, 1, 1, colour, tolerance) == 0) continue;
            if (ink.count++ == 0) {
                ink.left = ink.right = x;
                ink.top = ink.bottom = y;
            }
            ink.left = std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    return ink;
}

void OnTheMenu::TearDown() {
    while (Fl_Window* w = Fl::first_window())
        w->hide();
    Fl::check();
}
