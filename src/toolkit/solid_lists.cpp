/*
 * Draws GLUT spheres and cones through display lists, compiled at first use and found again by
 * exact shape, dimensions and subdivisions. Both public calls go through callListed, which draws
 * directly while another list is being compiled or once the table is full.
 */
#include "toolkit/solid_lists.h"

#include <FL/gl.h>
#include <GL/glut.h>
#include <vector>

namespace {

enum class Solid { sphere, cone };

struct Listed {
    Solid solid;
    double a, b;
    int slices, stacks;
    GLuint list;
};

// Beyond this many sizes, solids are drawn directly.
constexpr std::size_t mostLists = 64;

void drawSolid(Solid solid, double a, double b, int slices, int stacks) {
    if (solid == Solid::sphere)
        glutSolidSphere(a, slices, stacks);
    else
        glutSolidCone(a, b, slices, stacks);
}

void callListed(Solid solid, double a, double b, int slices, int stacks) {
    static std::vector<Listed> lists;
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling) { // a list being compiled cannot compile another
        drawSolid(solid, a, b, slices, stacks);
        return;
    }
    for (Listed& l : lists) {
        if (l.solid != solid || l.a != a || l.b != b || l.slices != slices || l.stacks != stacks) continue;
        // A new entry holds 0, which is never a list name, so its first use compiles it here.
        if (!glIsList(l.list)) {
            l.list = glGenLists(1);
            glNewList(l.list, GL_COMPILE);
            drawSolid(solid, a, b, slices, stacks);
            glEndList();
        }
        glCallList(l.list);
        return;
    }
    // Entries are never evicted: a 65th size is drawn directly, while the first 64 keep their
    // lists.
    if (lists.size() >= mostLists) {
        drawSolid(solid, a, b, slices, stacks);
        return;
    }
    lists.push_back({solid, a, b, slices, stacks, 0});
    // The second pass finds the entry just added and compiles it.
    callListed(solid, a, b, slices, stacks);
}

} // namespace

void listedSolidSphere(double radius, int slices, int stacks) {
    callListed(Solid::sphere, radius, 0, slices, stacks);
}

void listedSolidCone(double base, double height, int slices, int stacks) {
    callListed(Solid::cone, base, height, slices, stacks);
}
