#include "shell/menu_previews.h"

#include "shell/menu_window.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/projector_scene.h"
#include "toolkit/projector_text.h"
#include "toolkit/text_fit.h"
#include "toolkit/view_setup.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glut.h>
#include <string>

// Each object is drawn inside its own matrix push. Colours are not saved by the matrix stack: an
// object that sets none is drawn in the colour of the one before it.

namespace {

void sphere(double radius) {
    glutSolidSphere(radius, 20, 20);
}
void cone(double base, double height) {
    glutSolidCone(base, height, 20, 20);
}
void torus(double inner, double outer) {
    glutSolidTorus(inner, outer, 20, 20);
}

} // namespace

MenuPreview::MenuPreview(int x, int y, int w, int h, const char* label) : Fl_Gl_Window(x, y, w, h, label) {}

int MenuPreview::handle(int event) {
    showHandOver(*this, event);
    return Fl_Gl_Window::handle(event);
}

void MenuPreview::setupView() {
    setupSequenceA(viewParameters::menuPreview);
}

BellPreview::BellPreview(int x, int y, int w, int h, const char* label) : MenuPreview(x, y, w, h, label) {}

void BellPreview::draw() {
    setupView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();

    // Laser.
    glPushMatrix();
    glColor3f(0.3f, 0.1f, 0);
    glTranslatef(-4, 0, 0);
    glScalef(1, 0.9f, 0.9f);
    glutSolidCube(2);
    glPopMatrix();

    // Beam lying along x with its tip towards the laser, and three rings around it.
    glPushMatrix();
    glColor3f(1, 1, 0);
    glTranslatef(-2, 0, 0);
    glRotatef(-90, 0, 1, 0);
    cone(0.4, 2.5);
    glColor3f(1, 0, 1);
    glRotatef(-90, 0, 0, 1);
    glTranslatef(0, 0, 0.88f);
    torus(0.15, 0.48);
    glTranslatef(0, 0, -0.2f);
    torus(0.15, 0.48);
    glTranslatef(0, 0, -0.2f);
    torus(0.15, 0.48);
    glPopMatrix();

    // Photon.
    glPushMatrix();
    glColor3f(1, 0, 1);
    glTranslatef(-0.8f, 0, 0);
    sphere(0.4);
    glPopMatrix();

    // Crystal.
    glPushMatrix();
    glColor3f(0, 0, 1);
    glTranslatef(1.6f, 0, 0);
    glScalef(0.3f, 0.8f, 1);
    glutSolidCube(2.5);
    glPopMatrix();

    // The two emission cones.
    glPushMatrix();
    glColor3f(1, 0.6f, 0.1f);
    glTranslatef(5, 0.65f, 0);
    glRotatef(13, 0, 0, 1);
    glRotatef(-90, 0, 1, 0);
    cone(1, 3.7);
    glPopMatrix();

    glPushMatrix();
    glColor3f(0, 1, 0);
    glTranslatef(5, -0.7f, 0);
    glRotatef(-11, 0, 0, 1);
    glRotatef(-90, 0, 1, 0);
    cone(1, 3.7);
    glPopMatrix();

    glPopMatrix();
}

TeleportPreview::TeleportPreview(int x, int y, int w, int h, const char* label)
    : MenuPreview(x, y, w, h, label) {}

void TeleportPreview::draw() {
    setupView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();

    // Photon source.
    glPushMatrix();
    glColor3f(1, 1, 1);
    glTranslatef(0, 1.6f, -6);
    sphere(0.45);
    glPopMatrix();

    // Crystal.
    glPushMatrix();
    glColor3f(0, 0, 0.8f);
    glTranslatef(0, 0.7f, -2);
    glRotatef(15, 1, 0, 0);
    glScalef(2, 1, 0.4f);
    glutSolidCube(2);
    glPopMatrix();

    // The two beams, a V opening towards the viewer.
    glPushMatrix();
    glLineWidth(5);
    glColor3f(1, 1, 0);
    glNormal3f(0, 0, 1);
    glTranslatef(0, 0.7f, -1.5f);
    glBegin(GL_LINE_STRIP);
    glVertex3f(-2, -1, 8);
    glVertex3f(0, 0, 0);
    glVertex3f(2, -1, 8);
    glEnd();
    glPopMatrix();

    // Photons flying down the beams, still yellow.
    glPushMatrix();
    glTranslatef(-2, -0.6f, 4.2f);
    glRotatef(-34, 0, 1, 0);
    glRotatef(20, 1, 0, 0);
    cone(0.2, 1);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(2, -0.6f, 4.2f);
    glRotatef(34, 0, 1, 0);
    glRotatef(20, 1, 0, 0);
    cone(0.2, 1);
    glPopMatrix();

    // Alice's and Bob's stations.
    glPushMatrix();
    glColor3f(1, 0, 0);
    glTranslatef(-3.2f, -1.6f, 7);
    sphere(0.45);
    glPopMatrix();

    glPushMatrix();
    glTranslatef(3.2f, -1.6f, 7);
    sphere(0.45);
    glPopMatrix();

    // Double helix between them: two strands in opposite phase along +x.
    glPushMatrix();
    glNormal3f(-1, 0, 0);
    projectorScene::setLineWidth(2);
    glColor3f(0.6f, 0.6f, 0.6f);
    glTranslatef(-2.4f, -1.6f, 6);
    glRotatef(90, 0, 1, 0);
    helix.draw(20, 0.2f, 0.6f, 1.6f);
    glPopMatrix();

    glPushMatrix();
    glNormal3f(1, 0, 0);
    glTranslatef(-2.4f, -1.6f, 6);
    glRotatef(90, 0, 1, 0);
    glRotatef(180, 0, 0, 1);
    helix.draw(20, 0.2f, 0.6f, 1.6f);
    glPopMatrix();

    glPopMatrix();
}

Bb84Preview::Bb84Preview(int x, int y, int w, int h, const char* label) : MenuPreview(x, y, w, h, label) {}

void Bb84Preview::draw() {
    // Its bits take the projector face in projector mode.
    const projectorText::Faces faces;
    setupView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPushMatrix();

    // Horizontal double arrow.
    glPushMatrix();
    glColor3f(1, 1, 0);
    glTranslatef(-2, 1.6f, -1);
    glRotatef(90, 0, 0, 1);
    arrow.drawStraight(0.2f, 3, 0.9f);
    glPopMatrix();

    // Diagonal double arrow.
    glPushMatrix();
    glTranslatef(0, 1.6f, 0);
    glRotatef(-45, 0, 0, 1);
    arrow.drawStraight(0.3f, 5, 1.3f);
    glPopMatrix();

    // Curved arrow.
    glPushMatrix();
    glTranslatef(2.7f, 1.2f, 0);
    glScalef(2, 0.3f, 1);
    arrow.drawCurved(2, 5, 3, true);
    glPopMatrix();

    // Large vertical double arrow.
    glPushMatrix();
    glTranslatef(3.4f, -0.7f, 0.1f);
    arrow.drawStraight(1.2f, 5, 2.4f);
    glPopMatrix();

    // Key table.
    glPushMatrix();
    glNormal3f(0, 0.6f, 0.8f);
    glTranslatef(-3, 1, 0);
    glScalef(2, 0.5f, 1);
    grid.draw(4, 8, 12, false);
    glPopMatrix();

    // Photon.
    glPushMatrix();
    glColor3f(0, 0, 1);
    glTranslatef(1.1f, -1, 0);
    sphere(0.5);
    glPopMatrix();

    // Key bits along the bottom, inside the outer push only.
    glColor3f(1, 1, 1);
    glNormal3f(0, 0, 1);
    glTranslatef(0, 0, 0.1f);
    // The projector face's larger digits run past the view's right edge: as many are written as it holds.
    std::string bits = "10110010111100101101010110000";
    if (projectorText::active()) {
        const double ortho = viewParameters::menuPreview.ortho[1];
        const int start = static_cast<int>((-5 + ortho) / (2 * ortho) * pixel_w());
        while (!bits.empty() && start + textWidth(TextFace::helvetica18, bits.c_str()) + projectorText::plateMargin > pixel_w())
            bits.pop_back();
    }
    drawText18(-5, -2.5f, bits.c_str());

    glPopMatrix();
}
