#include "shell/navigation.h"

void openBb84Demo(Fl_Widget*, void*) {}
