#include "bell/bell_scene.h"

#include "bell/bell_window.h"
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
#include <FL/gl.h>
#include <GL/glut.h>
#include <iterator>

namespace {

void colour(const PresetColour& c) {
    glColor3f(c.red(), c.green(), c.blue());
}

void line(float x1, float y1, float x2, float y2) {
    glBegin(GL_LINES);
    glVertex3f(x1, y1, 0);
    glVertex3f(x2, y2, 0);
    glEnd();
}

// An unlit lamp is white.
bool lampLit(const PresetColour& lamp) {
    return lamp.red() != 1 || lamp.green() != 1 || lamp.blue() != 1;
}

void drawSettingLabels(const BellSceneState& s) {
    glPushMatrix();
    glTranslatef(5.65f, 4.45f, 0);
    glNormal3f(0, 0, 1);
    drawText24(0, 0, s.settingLabel1);
    glTranslatef(4.05f, 1, 0);
    drawText24(0, 0, s.settingLabel2);
    glPopMatrix();
}

void drawPair(const BellSceneState& s) {
    glPushMatrix();
    glColor3f(1, 0, 0);
    glTranslatef(s.photonX, 2.4f, s.photonSpread);
    solidSphere(0.3, 20, 20);
    glTranslatef(0, 0, -2 * s.photonSpread);
    solidSphere(0.3, 20, 20);
    glPopMatrix();
}

void drawPhoton(float x, float z, const PresetColour& c, int resultAngle, double shownAngle,
                PolarizationArrow& arrow) {
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glTranslatef(x, 2.4f, z);
    colour(c);
    glRotatef(resultAngle, 1, 0, 0);
    glRotatef(static_cast<float>(-shownAngle), 1, 0, 0);
    arrow.drawStraight(0.6f, 6, 1.4f);
    glPopMatrix();
}

void drawLaser() {
    glPushMatrix();
    glColor3f(0.7f, 0.5f, 0.1f);
    glTranslatef(-13, 2.4f, 0);
    glScalef(1.2f, 1, 1);
    glutSolidCube(2.1);
    glColor3f(1, 1, 0);
    glTranslatef(2.1f, 0, 0);
    glRotatef(-90, 0, 1, 0);
    solidCone(0.4, 2.5, 20, 20);
    glColor3f(1, 0, 1);
    glRotatef(-90, 0, 0, 1);
    glTranslatef(0, 0, 0.88f);
    solidTorus(0.15, 0.48, 20, 20);
    glTranslatef(0, 0, -0.2f);
    solidTorus(0.15, 0.48, 20, 20);
    glTranslatef(0, 0, -0.2f);
    solidTorus(0.15, 0.48, 20, 20);
    glPopMatrix();
}

void drawCrystalAndCones() {
    glPushMatrix();
    glColor3f(0.2f, 0.2f, 1);
    glTranslatef(-3.8f, 2.4f, 0);
    glScalef(0.25f, 0.8f, 1);
    glutSolidCube(3);
    glPopMatrix();

    glPushMatrix();
    glColor3f(1, 1, 0);
    glRotatef(-90, 0, 1, 0);
    glRotatef(11, 1, 0, 0);
    glTranslatef(0, 3, -1.62f);
    solidCone(1.6, 5, 30, 30);
    glPopMatrix();
    glPushMatrix();
    glColor3f(0, 1, 0);
    glRotatef(-90, 0, 1, 0);
    glRotatef(-11, 1, 0, 0);
    glTranslatef(0, 1.7f, -0.7f);
    solidCone(1.6, 5, 30, 30);
    glPopMatrix();
}

// A cross of four points, in white: the short pair and the long pair mark the detector's two directions.
void drawDetector(float z, double shownAngle) {
    glColor3f(1, 1, 1);
    glTranslatef(8, 2.4f, z);
    glRotatef(static_cast<float>(-shownAngle), 1, 0, 0);
    glRotatef(-90, 0, 0, 1);
    solidCone(0.3, 1.4, 20, 20);
    glRotatef(180, 0, 1, 0);
    solidCone(0.3, 1.4, 20, 20);
    glRotatef(-90, 0, 1, 0);
    solidCone(0.4, 2, 20, 20);
    glRotatef(180, 0, 1, 0);
    solidCone(0.4, 2, 20, 20);
}

// TRANSLATORS: the scene's description, broken into lines where it is drawn; the state stays on one
// line. The two spaces after it are kept.
const char* const descriptionParagraphs[] = {
    N_("Pairs of photons in the entangled state (|H>|V> - |V>|H>)  are generated in a nonlinear "
       "crystal, and are analyzed by polarization detectors, each of which can be set in three different "
       "directions. The results contradict either the assumption of the existence of a polarization "
       "property independently of the measurement, or locality."),
};

// The heading stands under the beam's scale; the lines are kept left of the first dial's "A-", at most
// 438 pixels wide.
const DescriptionLayout description = {
    N_("Description of the experiment"), -15, -0.8f, {0.3f, 1, 0.3f}, {0, 0, 1},
    descriptionParagraphs, std::size(descriptionParagraphs), {438}, -15, -1.7f, {0.3f, 1, 0.3f}, {-0.1f, 14.3f, 0.7f},
};

// The frame the static part is drawn in: scaled along the beam.
void alongTheBeam() {
    glScalef(0.4f, 1, 1);
}

} // namespace

BellScene::BellScene(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label), description_(description, descriptionHover, headingBox) {
    addStaticPieces();
}

void BellScene::setupView() {
    setupSequenceB(viewParameters::bellScene(state.ambientLevel, state.diffuseLevel, state.specularLevel));
}

void BellScene::draw() {
    // The pointer of the last event anywhere, in screen pixels.
    if (auto* owner = dynamic_cast<BellWindow*>(top_window())) {
        owner->pointerX = Fl::event_x_root();
        owner->pointerY = Fl::event_y_root();
    }

    // Laid out for the projector face, which its labels take in projector mode.
    const projectorText::Faces faces;
    setupView();
    // The description opens while the pointer rests on the heading's letters, wherever they are.
    glPushMatrix();
    alongTheBeam();
    description_.notePointer(*this);
    glPopMatrix();
    staticLayer.frame(*this, [this] { drawMovingPart(); });
}

// The static part, scaled along the beam, in pieces: each direction of the dials with its lamp, the
// laser, the crystal and cones, each detector at its setting, the heading and the description. Every
// piece reads the lighting.
void BellScene::addStaticPieces() {
    auto add = [this](std::string name, StaticLayer::KeyInputs key, std::function<void()> draw) {
        staticLayer.addPiece(
            std::move(name),
            [this, key = std::move(key)](LayerKey& k) {
                k.add(state.ambientLevel).add(state.diffuseLevel).add(state.specularLevel);
                if (key) key(k);
            },
            [draw = std::move(draw)] {
                alongTheBeam();
                draw();
            });
    };
    // Each direction of each dial by itself, so that a lamp lighting draws its own label and line.
    for (int d = 0; d < 2; ++d)
        for (int i = 0; i < 6; ++i)
            add(
                "dial " + std::to_string(d + 1) + " direction " + std::to_string(i),
                [this, d, i](LayerKey& k) {
                    k.add(static_cast<int>(state.inequality));
                    if (i < 3) k.add(state.stippleFactor).add(state.stipplePattern);
                    k.add(state.lamps[6 * d + i]);
                },
                [this, d, i] { drawDialDirection(d, i); });
    add("laser", nullptr, drawLaser);
    add("crystal and cones", nullptr, drawCrystalAndCones);
    add("detector 1", [this](LayerKey& k) { k.add(state.shownAngle(0)); },
        [this] { drawDetector(2.8f, state.shownAngle(0)); });
    add("detector 2", [this](LayerKey& k) { k.add(state.shownAngle(1)); },
        [this] { drawDetector(-2.8f, state.shownAngle(1)); });
    // The letters' colour goes through the lighting.
    description_.addPieces(staticLayer, alongTheBeam, [this](LayerKey& k) {
        k.add(state.ambientLevel).add(state.diffuseLevel).add(state.specularLevel);
    });
}

// The photons of the current step and the setting letters. Both parts draw in the same frame,
// scaled along the beam.
void BellScene::drawMovingPart() {
    BellSceneState& s = state; // its arrows keep the shape of their last draw
    glPushMatrix();
    glScalef(0.4f, 1, 1);

    if (s.step == 1) { // the pump photon
        glPushMatrix();
        glColor3f(0, 0, 1);
        glTranslatef(s.photonX, 2.4f, 0);
        solidSphere(0.3, 20, 20);
        glPopMatrix();
    }
    if (s.step == 2) drawPair(s);
    // The setting letters take the colour the static part leaves: the heading's.
    if (s.step >= 3 && s.step <= 5) {
        drawSettingLabels(s);
        drawPair(s);
    }
    if (s.step >= 6 && s.step <= 8) {
        drawSettingLabels(s);
        drawPhoton(s.photonX, s.photonSpread, s.photonColour1, s.resultAngle1, s.shownAngle(0), s.arrow1);
        drawPhoton(s.photonX, -s.photonSpread, s.photonColour2, s.resultAngle2, s.shownAngle(1), s.arrow2);
    }
    glPopMatrix();
}

// One direction of a setting dial, drawn by itself: direction i of 0-5 is A-, B-, C-, A+, B+ and C+,
// in the lamp's colour. The "-" lines are dashed. Within each half of the dial the lines turn by 30
// degrees one after another, and each label is written before the turn of its own line, as when
// the whole dial is drawn in one go. For CHSH the dial shows its detector's two settings at their
// angles, and no third direction.
void BellScene::drawDialDirection(int d, int i) {
    struct Direction {
        const char* label;
        float labelX, labelY;
        float x0, y0, x1, y1; // the line before its turns
    };
    static const Direction directions[6] = {
        {"A-", -2.37f, -0.14f, -1.7f, 0, 2, 0},    {"B-", -2.1f, 0.88f, -1.7f, 0, 2, 0},
        {"C-", -1.9f, 0.68f, -1.7f, 0, 1.9f, 0},   {"A+", -0.15f, 1.8f, 0, 1.7f, 0, -1.7f},
        {"B+", 0.96f, 1.5f, 0, 1.7f, 0, -1.7f},    {"C+", 0.9f, 1.5f, 0, 1.7f, 0, -1.7f},
    };
    const Direction& direction = directions[i];
    const int setting = i % 3;
    const bool dashed = i < 3;
    const bool chsh = state.inequality == bell::Inequality::chsh;
    if (chsh && setting >= bell::chshSettingCount) return;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glLineWidth(4);
    glTranslatef(3, -2.9f, 0);
    glScalef(1.5f, 1.5f, 1);
    if (d == 1) glTranslatef(6.1f, 0, 0);
    colour(state.lamps[6 * d + i]);
    if (chsh) {
        // The line turned to its angle, its label beyond the end A's label stands at, turned likewise.
        char label[4] = {"ab"[d], setting == 1 ? '\'' : (dashed ? '-' : '+'), 0, 0};
        if (setting == 1) label[2] = dashed ? '-' : '+';
        glRotatef(static_cast<float>(-state.settingAngle(d, setting)), 0, 0, 1);
        const Direction& a = directions[dashed ? 0 : 3];
        drawText24(a.labelX, a.labelY, label);
    } else {
        for (int t = 1; t < setting; ++t)
            glRotatef(-30, 0, 0, 1);
        drawText24(direction.labelX, direction.labelY, direction.label);
        if (setting > 0) glRotatef(-30, 0, 0, 1);
    }
    if (dashed) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(state.stippleFactor, state.stipplePattern);
    }
    line(direction.x0, direction.y0, direction.x1, direction.y1);
    if (dashed) glDisable(GL_LINE_STIPPLE);
    if (projectorMode::on() && lampLit(state.lamps[6 * d + i])) {
        // A lit lamp is marked by a disc on the end of its line away from the label.
        const PresetColour& lamp = state.lamps[6 * d + i];
        const float colour[3] = {lamp.red(), lamp.green(), lamp.blue()};
        projectorScene::drawMark(projectorScene::Mark::disc, direction.x1, direction.y1, 0, colour);
    }
    glPopMatrix();
}

int BellScene::handle(int event) {
    return sceneEventResult(*this, event, Fl_Gl_Window::handle(event));
}
