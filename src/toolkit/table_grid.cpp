#include "toolkit/shapes.h"
#include "toolkit/projector_scene.h"

#include <FL/gl.h>

void TableGrid::draw(unsigned rows_, unsigned columns_, float size, bool highlighted) {
    float u = size / 20;
    rows = rows_;
    columns = columns_;
    unit = u;
    float w = columns * 0.5f * u;
    float h = rows * (-3.3f) * u;

    projectorScene::setLineWidth(0.5f);
    glColor3f(0, 0.4f, 0);
    glBegin(GL_LINE_LOOP);
    for (unsigned i = 0; i < columns; ++i) {
        glVertex3f(i * 0.5f * u, 0, 0);
        glVertex3f(i * 0.5f * u, h, 0);
        glVertex3f((i + 1) * 0.5f * u, h, 0);
        glVertex3f((i + 1) * 0.5f * u, 0, 0);
    }
    glEnd();
    for (unsigned i = 1; i < rows; ++i) {
        glBegin(GL_LINES);
        glVertex3f(-0.7f, i * (-3.3f) * u, 0);
        glVertex3f(w, i * (-3.3f) * u, 0);
        glEnd();
    }

    projectorScene::setLineWidth(2.6f);
    if (highlighted)
        glColor3f(0.8f, 0.4f, 0);
    else
        glColor3f(1, 0, 1);
    glTranslatef(0, 0, 0.02f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(-0.01f, 0, 0);
    glVertex3f(-0.01f, h, 0);
    glVertex3f(w, h, 0);
    glVertex3f(w, 0, 0);
    glVertex3f(-0.7f, 0, 0);
    glVertex3f(-0.7f, h, 0);
    glVertex3f(-0.01f, h, 0);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(w, -3.3f * u, 0);
    glVertex3f(-0.7f, -3.3f * u, 0);
    glEnd();
}
