#include "bb84/arrow_shapes.h"

#include "toolkit/static_layer.h"

#include <FL/gl.h>

void ArrowShapes::prepare(const Fl_Gl_Window& panel, PolarizationArrow& arrow) {
    arrow_ = &arrow;
    if (base_ && context_ == panel.context() && glIsList(base_)) return;
    base_ = glGenLists(3);
    context_ = panel.context();
    glNewList(base_, GL_COMPILE);
    arrow.drawStraight(0.1f, 3, 0.8f);
    glEndList();
    glNewList(base_ + 1, GL_COMPILE);
    arrow.drawCurved(0.3f, 3, 1.0f, false);
    glEndList();
    glNewList(base_ + 2, GL_COMPILE);
    arrow.drawCurved(0.3f, 3, 1.0f, true);
    glEndList();
}

void ArrowShapes::straight() const {
    if (StaticLayer::tracing()) return arrow_->drawStraight(0.1f, 3, 0.8f);
    glCallList(base_);
}

void ArrowShapes::curved(bool counterClockwise) const {
    if (StaticLayer::tracing()) return arrow_->drawCurved(0.3f, 3, 1.0f, counterClockwise);
    glCallList(base_ + (counterClockwise ? 2 : 1));
}
