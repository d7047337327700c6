#include "shell/navigation.h"

void openBellDemo(Fl_Widget*, void*) {}
