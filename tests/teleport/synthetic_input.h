#pragma once

class Fl_Widget;

// A left click on the middle of a widget, handed to its window as the toolkit would hand a user's
// click. It also wakes an event loop that is waiting for events, as a real click would.
void clickWidget(Fl_Widget* widget);
