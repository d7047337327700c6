#pragma once

#include <FL/Fl_Window.H>

// Placeholder until the demonstration is built.
class TeleportWindow : public Fl_Window {
public:
    using Fl_Window::Fl_Window;
};
