#include "toolkit/traced_solids.h"

#include "toolkit/static_layer.h"

#include <FL/gl.h>
#include <GL/glut.h>

namespace {

void box(double x0, double y0, double z0, double x1, double y1, double z1) {
    glBegin(GL_QUADS);
    const double xs[2] = {x0, x1}, ys[2] = {y0, y1}, zs[2] = {z0, z1};
    for (int side = 0; side < 2; ++side) {
        glVertex3d(xs[side], y0, z0);
        glVertex3d(xs[side], y1, z0);
        glVertex3d(xs[side], y1, z1);
        glVertex3d(xs[side], y0, z1);
        glVertex3d(x0, ys[side], z0);
        glVertex3d(x1, ys[side], z0);
        glVertex3d(x1, ys[side], z1);
        glVertex3d(x0, ys[side], z1);
        glVertex3d(x0, y0, zs[side]);
        glVertex3d(x1, y0, zs[side]);
        glVertex3d(x1, y1, zs[side]);
        glVertex3d(x0, y1, zs[side]);
    }
    glEnd();
}

} // namespace

void solidSphere(double radius, int slices, int stacks) {
    if (StaticLayer::tracing())
        box(-radius, -radius, -radius, radius, radius, radius);
    else
        glutSolidSphere(radius, slices, stacks);
}

void solidCone(double base, double height, int slices, int stacks) {
    if (StaticLayer::tracing())
        box(-base, -base, 0, base, base, height);
    else
        glutSolidCone(base, height, slices, stacks);
}

void solidTorus(double innerRadius, double outerRadius, int sides, int rings) {
    const double reach = innerRadius + outerRadius;
    if (StaticLayer::tracing())
        box(-reach, -reach, -innerRadius, reach, reach, innerRadius);
    else
        glutSolidTorus(innerRadius, outerRadius, sides, rings);
}
