#include "shell/navigation.h"

void openTeleportDemo(Fl_Widget*, void*) {}
