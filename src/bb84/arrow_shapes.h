#pragma once

#include "toolkit/shapes.h"

#include <FL/Fl_Gl_Window.H>

// The three arrow shapes of a panel, kept in display lists of the panel's GL context: 64 cones
// drawn one by one cost far more than the same cones replayed from a list. A context that was
// destroyed (the window hidden) and made anew has no lists, so they are compiled again. While a
// static layer traces a draw, in a context of its own, the shapes are drawn directly.
class ArrowShapes {
  public:
    // Compiles the lists in the panel's current context unless it has them: a straight arrow of
    // half-length 0.1, and the curved arrows of radius 0.3, drawn with `arrow`.
    void prepare(const Fl_Gl_Window& panel, PolarizationArrow& arrow);
    void straight() const;
    void curved(bool counterClockwise) const;

  private:
    unsigned base_ = 0;
    PolarizationArrow* arrow_ = nullptr;
    GLContext context_ = nullptr;
};
