#pragma once

#include <FL/Fl_Gl_Window.H>

// Placeholder until the demonstration is built.
class TeleportScene : public Fl_Gl_Window {
public:
    using Fl_Gl_Window::Fl_Gl_Window;
};
