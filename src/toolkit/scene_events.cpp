/*
 * Answers FLTK events for a scene and tests the latest pointer position against text or a box,
 * both text tests ending in pointerNear.
 */
#include "toolkit/scene_events.h"

#include "toolkit/bitmap_text.h"
#include "toolkit/text_fit.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

int sceneEventResult(Fl_Widget& scene, int event, int used) {
    if (used || event == FL_LEAVE) scene.redraw();
    if (event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT) return used;
    return 1;
}

bool pointerNear(const Fl_Window& view, const PixelBox& box, int margin) {
    if (box.empty()) return false;
    // Root coordinates less the view's origin: pointer 250 with the view at 200 gives 50, which a
    // box starting at 53 still accepts with margin 3.
    const int x = Fl::event_x_root() - view.x_root();
    const int y = Fl::event_y_root() - view.y_root();
    return box.left - margin <= x && x <= box.right + margin && box.top - margin <= y &&
           y <= box.bottom + margin;
}

bool pointerOnText24(const Fl_Window& view, float x, float y, const char* text, PixelBox* box) {
    return pointerOnText(view, TextFace::times24, x, y, text, box);
}

bool pointerOnText(const Fl_Window& view, TextFace face, float x, float y, const char* text, PixelBox* box) {
    const PixelBox letters = textBoxIn(face, x, y, text);
    // Stored before the test, so the caller gets the box on a miss too.
    if (box) *box = letters;
    return pointerNear(view, letters, hoverMargin);
}
