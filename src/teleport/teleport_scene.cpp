#include "teleport/teleport_scene.h"

#include "teleport/outcome_names.h"
#include "teleport/station_frames.h"
#include "teleport/teleport_window.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/projector_mode.h"
#include "toolkit/projector_scene.h"
#include "toolkit/projector_text.h"
#include "toolkit/scene_description.h"
#include "toolkit/scene_events.h"
#include "toolkit/text_fit.h"
#include "toolkit/traced_solids.h"
#include "toolkit/view_setup.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/gl.h>
#include <GL/glut.h>
#include <cmath>
#include <iterator>

namespace {

constexpr int slices = 20;

void colour(const PresetColour& c) {
    glColor3f(c.red(), c.green(), c.blue());
}

// A lamp that is not at its resting grey is lit.
bool lampLit(const PresetColour& lamp) {
    return lamp.red() != 0.4f || lamp.green() != 0.4f || lamp.blue() != 0.4f;
}

// In projector mode a lit lamp, centred at the origin of the current model coordinates, is ringed.
void markIfLit(const PresetColour& lamp) {
    if (!projectorMode::on() || !lampLit(lamp)) return;
    const float white[3] = {1, 1, 1};
    projectorScene::drawMark(projectorScene::Mark::ring, 0, 0, 0, white);
}

// The digits 0-3 of a device, in its digits' frame.
void drawDigits(const DigitRow& row) {
    for (int i = 0; i < outcomeDigitCount; ++i)
        drawText24(row.x[i], row.y[i], outcomeDigits[i]);
}

} // namespace

// TRANSLATORS: the scene's description, three paragraphs broken into lines where they are drawn.
const char* const teleportDescription[teleportDescriptionParagraphs] = {
    N_("Simulation of a quantum teleportation experiment with polarized photons."),
    N_("The state of photon 1 is teleported to become the state of one member (3) of the entangled photon "
       "pair 2 and 3, generated in a nonlinear crystal."),
    N_("Bob reproduces the arbitrary state of photon 1, by performing one operation out of the possible four, "
       "depending on the measurement result of Alice, which is communicated to him through a classical "
       "channel."),
};

namespace {

// The lines go between the beam splitter and the view's right edge, at most 383 pixels wide.
const DescriptionLayout description = {
    N_("Description of the experiment:"), 1.3f, -0.7f, {0, 1, 0}, {0, 0.1f, 0.9f},
    teleportDescription, teleportDescriptionParagraphs, {383}, 1.3f, -1.15f, {0, 1, 0}, {-0.83f, 4.65f, 0.45f},
};

// A legend spoke: a double-headed arrow along y.
void drawSpoke() {
    glBegin(GL_LINE_STRIP);
    glVertex3f(-0.07f, 0.9f, 0);
    glVertex3f(0, 1.35f, 0);
    glVertex3f(0, -1.35f, 0);
    glVertex3f(-0.07f, -0.9f, 0);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(0.07f, 0.9f, 0);
    glVertex3f(0, 1.35f, 0);
    glVertex3f(0.07f, -0.9f, 0);
    glVertex3f(0, -1.35f, 0);
    glEnd();
}

} // namespace

namespace {

void drawTitles() {
    glPushMatrix();
    glColor3f(1, 1, 1);
    glNormal3f(0, 0.1f, 0.9f);
    glTranslatef(1, 7, 0);
    drawText24(-6, -1, tr("Quantum teleportation"));
    glColor3f(0, 1, 0);
    drawText24(-5.9f, -9.2f, tr("Alice"));
    glColor3f(1, 1, 0);
    drawText24(3.5f, -3.7f, tr("Bob"));
    glPopMatrix();
}

void drawBeamSplitter() {
    glPushMatrix();
    glColor3f(0, 0.8f, 0);
    glTranslatef(-3.6f, -0.46f, 0.9f);
    glRotatef(45, 0, 1, 0);
    glutSolidCube(0.68);
    glColor3f(0.3f, 0.3f, 0.3f);
    glTranslatef(0, 0, 0.35f);
    solidCone(0.26, 0.05, slices, slices);
    glColor3f(1, 0, 0);
    solidTorus(0.04, 0.27, slices, slices);
    glPopMatrix();
}

void drawCrystal() {
    glPushMatrix();
    glColor3f(0, 0, 0.8f);
    glTranslatef(-0.2f, -0.5f, 2);
    glScalef(2, 1, 0.4f);
    glutSolidCube(0.6);
    glPopMatrix();
}

// At z 0.3, 3.7 and -2.3.
void drawMirrors() {
    glPushMatrix();
    glColor3f(0.9f, 0.9f, 0.9f);
    glTranslatef(-0.2f, -0.5f, 0.3f);
    glScalef(1, 0.9f, 0.2f);
    glutSolidCube(0.46);
    glTranslatef(-0.8f, 0, 17);
    glutSolidCube(0.46);
    glTranslatef(-0.4f, 0, -30);
    glutSolidCube(0.46);
    glPopMatrix();
}

// Where photon 3 arrives.
void drawPhotonUnit() {
    glPushMatrix();
    glColor3f(0.7f, 0.7f, 0);
    glTranslatef(3.92f, -0.4f, -11);
    glScalef(2, 1, 0.8f);
    glutSolidCube(1.1);
    glColor3f(0.3f, 0.3f, 0.3f);
    glTranslatef(-0.33f, 0, 0.6f);
    glScalef(0.45f, 1, 0.8f);
    solidCone(0.4, 0.05, slices, slices);
    glColor3f(1, 0, 0);
    solidTorus(0.06, 0.4, slices, slices);
    glPopMatrix();
}

void drawPumpLaser() {
    glPushMatrix();
    glColor3f(0.8f, 0.8f, 0);
    glTranslatef(-0.2f, -0.5f, 8.3f);
    solidCone(0.2, 0.9, slices, slices);
    glColor3f(0.8f, 0, 0.8f);
    glTranslatef(0, 0, 0.4f);
    solidTorus(0.1, 0.22, slices, slices);
    glColor3f(0.7f, 0.5f, 0.1f);
    glTranslatef(0, -0.3f, 0.6f);
    glutSolidCube(1.0);
    glPopMatrix();
}

} // namespace

TeleportScene::TeleportScene(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label), description_(description, descriptionHover, headingBox) {
    addStaticPieces();
}

void TeleportScene::setupView() {
    setupSequenceB(viewParameters::teleportScene);
}

TeleportWindow* TeleportScene::owner() const {
    return dynamic_cast<TeleportWindow*>(window());
}

void TeleportScene::notePointer(TeleportWindow* window) {
    if (!window) return;
    window->pointerX = Fl::event_x_root();
    window->pointerY = Fl::event_y_root();
}

void TeleportScene::draw() {
    TeleportWindow* window = owner();
    direction_ = model.polarization;
    idle_ = !window || window->startButton->active();
    notePointer(window);
    // Laid out for the projector face, which its labels take in projector mode.
    const projectorText::Faces faces;
    setupView();
    // The description opens while the pointer rests on the heading's letters, wherever they are.
    description_.notePointer(*this);
    staticLayer.frame(*this, [this] {
        glPushMatrix();
        drawMovingObjects(direction_);
        glPopMatrix();
    });
}

int TeleportScene::handle(int event) {
    return sceneEventResult(*this, event, Fl_Gl_Window::handle(event));
}

namespace {

// A pixel of black around each letter of a photon's number, drawn at its raster position after the
// number: the number then reads where it passes over the mirrors, the pump pulse or the helix as on
// the black ground. The number's letters lie at the ring's own depth, which the depth test does not
// let the ring overwrite. Unlit, so that it stays black, and with the material left as it is: the
// colour comes back with the attributes, and the material that follows it does not.
void drawNumberRing(const char* number) {
    if (projectorText::active()) return; // the projector face writes on a plate of its own
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL);
    glColor3f(0, 0, 0);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (dx == 0 && dy == 0) continue;
            glRasterPos2f(0, 0);
            glBitmap(0, 0, 0, 0, static_cast<GLfloat>(dx), static_cast<GLfloat>(dy), nullptr);
            for (const char* c = number; *c; ++c)
                glutBitmapCharacter(GLUT_BITMAP_HELVETICA_18, static_cast<unsigned char>(*c));
        }
    glPopAttrib();
}

} // namespace

void TeleportScene::drawPhoton(float x, float z, const char* number) {
    glPushMatrix();
    glColor3f(1, 0, 0);
    glTranslatef(x, -0.5f, z);
    solidSphere(0.15, slices, slices);
    glNormal3f(0, 0.1f, 0.9f);
    glTranslatef(-0.05f, 0.3f, 0);
    glColor3f(0, 1, 1);
    drawText18(0, 0, number);
    drawNumberRing(number);
    glPopMatrix();
}

void TeleportScene::drawDoubleHelix() {
    glLineWidth(3);
    glColor3f(0.8f, 0.8f, 0.8f);
    for (int strand = 0; strand < 2; ++strand) {
        glPushMatrix();
        glNormal3f(strand == 0 ? -1 : 1, 0, 0);
        glTranslatef(model.photon2X + 0.25f, -0.5f, model.photon2Z - 0.1f);
        glRotatef(90, 0, 1, 0);
        glRotatef(-model.helixTilt, 1, 0, 0);
        if (strand == 1) glRotatef(180, 0, 0, 1);
        helix.draw(20, 0.12f, model.helixLength, 0.4f);
        glPopMatrix();
    }
}

void TeleportScene::drawMovingObjects(int k) {
    const TeleportModel& m = model;
    switch (m.step) {
    case 1:
        glPushMatrix();
        glColor3f(1, 1, 1);
        glTranslatef(m.pumpX, -0.5f, m.pumpZ);
        solidSphere(0.15, slices, slices);
        glTranslatef(0, 0, -pumpPulseLength);
        solidSphere(0.15, slices, slices);
        glPopMatrix();
        break;
    case 2:
    case 3:
        glPushMatrix();
        glColor3f(1, 1, 1);
        glTranslatef(m.pumpX, -0.5f, m.pumpZ);
        solidSphere(0.15, slices, slices);
        if (m.returningPulseWhole()) {
            glTranslatef(0, 0, -pumpPulseLength);
            solidSphere(0.15, slices, slices);
        }
        glPopMatrix();
        drawPhoton(m.photon2X, m.photon2Z, "2");
        drawPhoton(m.photon3X, m.photon3Z, "3");
        break;
    case 4:
    case 5:
        drawPhoton(m.photon2X, m.photon2Z, "2");
        drawPhoton(m.photon3X, m.photon3Z, "3");
        drawPhoton(m.photon1X, m.photon1Z, "1");
        drawPhoton(m.photon4X, m.photon4Z, "4");
        break;
    default:
        break;
    }
    if (m.step >= 2 && m.step <= 7) drawDoubleHelix();
    switch (m.step) {
    case 6:
    case 7:
        drawPhoton(m.photon2X, m.photon2Z, "2");
        drawPhoton(m.photon3X, m.photon3Z, "3");
        drawPhoton(m.photon1X, m.photon1Z, "1");
        break;
    case 8:
        drawPhoton(m.photon3X, m.photon3Z, "3");
        glPushMatrix();
        glColor3f(1, 1, 0);
        glNormal3f(0, 0, 1);
        glTranslatef(m.messageX, m.messageY, m.messageZ);
        drawText24(0, 0, m.message);
        glPopMatrix();
        break;
    case 9:
        glPushMatrix();
        glColor3f(1, 0, 0);
        glTranslatef(m.photon3X, -0.5f, m.photon3Z);
        solidSphere(0.15, slices, slices);
        glPopMatrix();
        break;
    case 10:
    case 11:
        glPushMatrix();
        colour(model.outputArrow.colour);
        glTranslatef(3.26f, -0.45f, m.outputZ);
        glScalef(0.5f, 0.8f, 1);
        glRotatef(90, 0, 0, 1);
        glRotatef(k * 30, 0, 0, 1);
        model.outputArrow.drawStraight(0.2f, 3, 0.7f);
        glPopMatrix();
        break;
    default:
        break;
    }
}

// The static part in pieces: the titles, each device of the apparatus, the classical channel, the
// legend, the heading and the description.
void TeleportScene::addStaticPieces() {
    StaticLayer& layer = staticLayer;
    layer.addPiece("titles", drawTitles);
    layer.addPiece(
        "Alice's station",
        [this](LayerKey& k) {
            for (const PresetColour& lamp : model.aliceLamps)
                k.add(lamp);
        },
        [this] { drawAliceStation(); });
    layer.addPiece("Alice's Bell-state names", drawAliceStateNames);
    layer.addPiece("Alice's beam splitter", drawBeamSplitter);
    layer.addPiece("crystal", drawCrystal);
    layer.addPiece("mirrors", drawMirrors);
    layer.addPiece("Bob's operation unit", [this](LayerKey& k) { k.add(model.bobDialAngle); },
                   [this] { drawOperationUnit(); });
    layer.addPiece("Bob's operation names", drawBobOperationNames);
    layer.addPiece("Bob's receiver", [this](LayerKey& k) { k.add(model.bobLamp); }, [this] { drawReceiver(); });
    layer.addPiece("Bob's photon unit", drawPhotonUnit);
    layer.addPiece("pump laser", drawPumpLaser);
    layer.addPiece("polarizer", [this](LayerKey& k) { k.add(direction_); }, [this] { drawInputPolarizer(); });
    layer.addPiece("classical channel", [this](LayerKey& k) { k.add(model.channelColour); },
                   [this] { drawChannel(); });
    layer.addPiece("legend", [this](LayerKey& k) { k.add(idle_).add(model.step >= 7).add(direction_); },
                   [this] { drawLegend(); });
    description_.addPieces(layer);
}

// Her four lamps, their labels and the mast. The labels are lit with the titles' normal.
void TeleportScene::drawAliceStation() {
    glPushMatrix();
    glNormal3f(0, 0.1f, 0.9f);
    glColor3f(0, 0.8f, 0);
    aliceStation::toBlock();
    glutSolidCube(2.0);
    colour(model.aliceLamps[0]);
    aliceStation::toFirstLamp();
    solidSphere(0.24, slices, slices);
    markIfLit(model.aliceLamps[0]);
    for (int lamp = 1; lamp < outcomeDigitCount; ++lamp) {
        colour(model.aliceLamps[lamp]);
        aliceStation::toNextLamp();
        solidSphere(0.24, slices, slices);
        markIfLit(model.aliceLamps[lamp]);
    }
    glColor3f(0.2f, 0.2f, 0.2f);
    aliceStation::toDigits();
    drawDigits(aliceStation::digits);
    glColor3f(0, 0.8f, 0);
    glTranslatef(2.2f, 2.5f, -0.9f);
    glScalef(1, 18, 1);
    glutSolidCube(0.15);
    glRotatef(40, 0, 1, 0);
    glScalef(6, 0.07f, 1);
    glTranslatef(0.25f, 0.9f, 0);
    glutSolidCube(0.6);
    glPopMatrix();
}

// Bob's operation unit with its labels, lit with the titles' normal, and its dial.
void TeleportScene::drawOperationUnit() {
    glPushMatrix();
    glNormal3f(0, 0.1f, 0.9f);
    glColor3f(0.7f, 0.7f, 0);
    operationUnit::toBlock();
    glutSolidCube(2.0);
    glColor3f(0, 0, 0);
    operationUnit::toDigits();
    drawDigits(operationUnit::digits);
    glColor3f(0.8f, 0, 0);
    glTranslatef(0.6f, -1.18f, -0.2f);
    glRotatef(model.bobDialAngle, 0, 0, 1);
    glRotatef(-90, 1, 0, 0);
    glScalef(0.8f, 1, 1.6f);
    solidCone(0.24, 0.72, slices, slices);
    glRotatef(180, 1, 0, 0);
    solidCone(0.24, 0.14, slices, slices);
    glPopMatrix();
}

// Bob's receiver and its lamp. It reaches 0.01 into the operation unit beside it: laid edge to edge
// with a gap of 0.01 between them, a column of pixels in that gap shows the black behind the station
// at some window sizes.
void TeleportScene::drawReceiver() {
    glPushMatrix();
    glColor3f(0.7f, 0.7f, 0);
    glTranslatef(3.02f, 1.5f, -10);
    glScalef(2.3f, 1, 2.3f);
    glutSolidCube(0.6);
    colour(model.bobLamp);
    glScalef(0.5f, 1, 1);
    glTranslatef(-0.54f, 0, 0);
    solidSphere(0.23, slices, slices);
    markIfLit(model.bobLamp);
    glPopMatrix();
}

// The polarizer photon 1 passes, turned to its direction; its ring is lit with the titles' normal.
void TeleportScene::drawInputPolarizer() {
    glPushMatrix();
    glNormal3f(0, 0.1f, 0.9f);
    glTranslatef(-2.2f, -0.5f, 2.2f);
    glRotatef(45, 0, 1, 0);
    drawPolarizer(0.35f, direction_ * 30);
    glPopMatrix();
}

// The classical channel from Alice to Bob.
void TeleportScene::drawChannel() {
    glPushMatrix();
    projectorScene::setLineWidth(2);
    glNormal3f(0, 0, 1);
    colour(model.channelColour);
    glBegin(GL_LINES);
    glVertex3f(-1.8f, 2, -2);
    glVertex3f(2.4f, 1.4f, -9.5f);
    glEnd();
    glPopMatrix();
}

void TeleportScene::drawLegend() {
    const int k = direction_;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glTranslatef(-2, -3, 2.6f);
    glScalef(0.65f, 1, 1);
    glRotatef(90, 0, 0, 1);
    glLineWidth(4);
    for (int i = 0; i < 6; ++i) {
        // Idle: every direction in its own colour. Running: all gray until photon 1's direction k is
        // shown from step 7 on.
        const bool shown = model.step >= 7 && i == k;
        if (idle_ || shown) {
            spokeColour.setPreset(i);
            colour(spokeColour);
        } else {
            glColor3f(0.4f, 0.4f, 0.4f);
        }
        // In projector mode the direction shown during a run is also twice as wide as the others.
        glLineWidth(projectorMode::on() && !idle_ && shown ? 8 : 4);
        drawSpoke();
        glRotatef(30, 0, 0, 1);
    }
    glPopMatrix();
}

void TeleportScene::drawPolarizer(float size, int angle) {
    const float r = size;

    glPushMatrix();
    glColor3f(0.8f, 0.8f, 0.8f);
    glRotatef(angle, 0, 0, 1);
    glTranslatef(r, 0, 0);
    glRotatef(90, 0, 1, 0);
    solidCone(0.2 * r, 0.9 * r, slices, slices);
    glPopMatrix();

    glColor3f(1, 0.5f, 0);
    glBegin(GL_QUAD_STRIP);
    for (int j = 0; j <= 20; ++j) {
        float a = j * 0.31415927f;
        float c = r * std::cos(a), s = r * std::sin(a);
        glVertex3f(c, s, 0.3f * r);
        glVertex3f(c, s, -0.3f * r);
    }
    glEnd();

    glColor3f(0.5f, 0.5f, 0.5f);
    glTranslatef(0, 0, 0.1f * r);
    solidCone(0.99 * r, 0.15 * r, slices, slices);

    glColor3f(1, 0.5f, 0);
    glTranslatef(0, -2.3f * r, 0);
    glScalef(0.1f * r, r, 0.1f * r);
    glutSolidCube(7 * r);
    glTranslatef(0, -3 * r, 0);
    glScalef(8 * r, 0.6f * r, 8 * r);
    glutSolidCube(16 * r);
}
