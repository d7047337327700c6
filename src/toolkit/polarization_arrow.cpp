#include "toolkit/shapes.h"
#include "toolkit/projector_scene.h"
#include "toolkit/traced_solids.h"

#include <FL/gl.h>
#include <cmath>

void PolarizationArrow::drawStraight(float halfLength_, float lineWidth_, float headScale_) {
    halfLength = halfLength_;
    lineWidth = lineWidth_;
    headScale = headScale_;
    glPushMatrix();
    projectorScene::setLineWidth(lineWidth);
    glBegin(GL_LINES);
    glVertex3f(0, halfLength, 0);
    glVertex3f(0, -halfLength, 0);
    glEnd();
    glRotatef(90, 1, 0, 0);
    glTranslatef(0, 0, halfLength);
    solidCone(0.15 * headScale, 0.7 * headScale, 20, 20);
    glTranslatef(0, 0, -2 * halfLength);
    glRotatef(180, 1, 0, 0);
    solidCone(0.15 * headScale, 0.7 * headScale, 20, 20);
    glPopMatrix();
}

void PolarizationArrow::drawCurved(float radius_, float lineWidth_, float headScale_,
                                   bool counterClockwise_) {
    radius = radius_;
    lineWidth = lineWidth_;
    headScale = headScale_;
    counterClockwise = counterClockwise_;
    glPushMatrix();
    projectorScene::setLineWidth(lineWidth);
    glScalef(0.35f, 2.2f, 1);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < 20; ++i) {
        double a = (12 * i - 120) * 0.01745329252;
        glVertex3f(radius * std::cos(a), radius * std::sin(a), 0);
    }
    glEnd();
    if (counterClockwise)
        glTranslatef(-0.08 * radius, 1.0 * radius, 0);
    else
        glTranslatef(-0.38 * radius, -0.9 * radius, 0);
    glRotatef(-90, 0, 1, 0);
    solidCone(0.15 * headScale, 0.4 * headScale, 20, 20);
    glPopMatrix();
}
