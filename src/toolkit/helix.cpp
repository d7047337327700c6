#include "toolkit/shapes.h"

#include <FL/gl.h>
#include <cmath>

void Helix::draw(unsigned pointsPerTurn_, float radius_, float lengthFactor, float pitch_) {
    pointsPerTurn = pointsPerTurn_;
    radius = radius_;
    // Truncated in double precision: 0.29f * 100 gives 28.
    double scaled = static_cast<double>(lengthFactor) * 100;
    vertexCount = scaled > 0 ? static_cast<unsigned>(scaled) : 0;
    pitch = pitch_;

    float dz = pitch / pointsPerTurn;
    float step = static_cast<float>((360 / pointsPerTurn) * 0.01745329252);
    glBegin(GL_LINE_STRIP);
    glVertex3f(0, 0, 0);
    float z = dz;
    for (unsigned i = 1; i <= vertexCount; ++i) {
        double angle = static_cast<double>(i) * step;
        glVertex3f(radius * std::cos(angle), radius * std::sin(angle), z);
        z = z + dz;
    }
    glEnd();
}
