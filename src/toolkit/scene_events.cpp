#include "toolkit/scene_events.h"

#include <FL/Enumerations.H>
#include <FL/Fl_Widget.H>

int sceneEventResult(Fl_Widget& scene, int event, int used) {
    if (used || event == FL_LEAVE) scene.redraw();
    if (event == FL_KEYBOARD || event == FL_KEYUP || event == FL_SHORTCUT) return used;
    return 1;
}
