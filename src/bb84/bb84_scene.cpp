#include "bb84/bb84_scene.h"

#include "bb84/bb84_window.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/projector_mode.h"
#include "toolkit/projector_text.h"
#include "toolkit/scene_description.h"
#include "toolkit/scene_events.h"
#include "toolkit/text_fit.h"
#include "toolkit/traced_solids.h"
#include "toolkit/translation.h"
#include "toolkit/view_setup.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <GL/glut.h>
#include <cmath>
#include <iterator>

namespace {

// TRANSLATORS: the scene's description, two paragraphs broken into lines where they are drawn.
const char* const descriptionParagraphs[] = {
    N_("A secret key is generated and shared by A and B."),
    N_("A sends photons in four possible polarization states to B. In cases when the polarization of the "
       "transmitted photon is an eigenstate of the measuring apparatus of B, A and B can be sure to have "
       "identical values of that bit, which remains unknown to a third person. These cases can be identified "
       "via a classical channel."),
};

// The "Description" label opens it; the lines stay inside the view, their lines apart, and left of
// B's detector down to the fifth line, which passes under it.
// Under A's station: below 0.96 of the layout's scale the heading's letters in Times 24 would reach it.
const DescriptionLayout description = {
    N_("Description"), -11.25f, -3.5f, {0.3f, 1, 0.3f}, {0, 0.1f, 0.9f},
    descriptionParagraphs, std::size(descriptionParagraphs), {723, 615, 615, 633, 723},
    -11.2f, -4.3f, {0, 1, 0}, {-0.1f, 23.0f, 0.65f},
    0.96f,
};

constexpr double degree = 0.01745329252;

double cosDeg(double a) {
    return std::cos(a * degree);
}
double sinDeg(double a) {
    return std::sin(a * degree);
}

void grey() {
    glColor3f(0.4f, 0.4f, 0.4f);
}
void colour(const PresetColour& c) {
    glColor3f(c.red(), c.green(), c.blue());
}

// Units digit of the position numbers 1 to 32.
const char* const unitsDigit[positionCount] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "1",
                                               "2", "3", "4", "5", "6", "7", "8", "9", "0", "1", "2",
                                               "3", "4", "5", "6", "7", "8", "9", "0", "1", "2"};

} // namespace

void drawAnalyserArrow() {
    glBegin(GL_LINE_STRIP);
    glVertex3f(1.0f, -0.1f, 0);
    glVertex3f(1.5f, 0, 0);
    glVertex3f(-1.5f, 0, 0);
    glVertex3f(-1.0f, -0.1f, 0);
    glEnd();
    glBegin(GL_LINES);
    glVertex3f(1.0f, 0.1f, 0);
    glVertex3f(1.5f, 0, 0);
    glVertex3f(-1.0f, 0.1f, 0);
    glVertex3f(-1.5f, 0, 0);
    glEnd();
}

// The head's points take their cosine and sine from different angles.
void drawResultCircle(float r, char symbol) {
    glPushMatrix();
    glTranslatef(0, 0, 0.02f);
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < 20; ++i) {
        const double a = -160 + 12 * i;
        glVertex3f(r * cosDeg(a), r * sinDeg(a), 0);
    }
    glEnd();
    glBegin(GL_LINE_STRIP);
    if (symbol == '0') {
        glVertex3f(r * cosDeg(-144), r * sinDeg(-52), 0);
        glVertex3f(r * cosDeg(-160), r * sinDeg(-160), 0);
        glVertex3f(r * cosDeg(-126), r * sinDeg(-40), 0);
    } else {
        glVertex3f(r * cosDeg(32), r * sinDeg(48), 0);
        glVertex3f(r * cosDeg(68), r * sinDeg(68), 0);
        glVertex3f(r * cosDeg(44), r * sinDeg(34), 0);
    }
    glEnd();
    glPopMatrix();
}

Bb84Scene::Bb84Scene(int x, int y, int w, int h, Bb84Model& model)
    : Fl_Gl_Window(x, y, w, h), model(model), description_(description, descriptionHover, headingBox) {
    addStaticPieces();
}

void Bb84Scene::setupView() {
    setupSequenceB(viewParameters::bb84Scene);
}

void Bb84Scene::draw() {
    if (auto* window = dynamic_cast<Bb84Window*>(top_window())) {
        window->pointerX = Fl::event_x_root();
        window->pointerY = Fl::event_y_root();
    }

    // The labels and messages take the projector face in projector mode.
    const projectorText::Faces faces;
    setupView();
    // The description opens while the pointer rests on the label's letters, wherever they are.
    description_.notePointer(*this);
    staticLayer.frame(*this, [this] { drawMovingPart(); });
}

// The analyser, the photon and the messages of the current phase.
void Bb84Scene::drawMovingPart() {
    glPushMatrix();
    const int phase = model.scene.phase;
    if (phase >= 0 && phase <= 4) drawIdleAnalyser();
    if (phase == 5) {
        drawPhoton();
        drawAnalyser();
        drawTurnMark();
    }
    if (phase == 6) drawBasisMessage();
    if (phase == 9) drawPositionMessage();
    if (model.eve.present) drawEveAnalyser();
    glPopMatrix();
}

// The devices, labels and description, in pieces. The devices change only with the lamps' grey, which
// the channel's line takes too, the station with the eavesdropper's presence, and the description
// with the hover.
void Bb84Scene::addStaticPieces() {
    StaticLayer& layer = staticLayer;
    // Every piece is drawn again when projector mode switches.
    auto mode = [](LayerKey& k) { k.add(projectorMode::on()); };
    auto lamp = [this](LayerKey& k) { k.add(model.scene.channelLamp).add(projectorMode::on()); };
    layer.addPiece("source", mode, [this] { drawSource(DevicePart::body); });
    layer.addPiece("source's lamp", lamp, [this] { drawSource(DevicePart::lamp); });
    layer.addPiece("classical channel", lamp, [this] { drawChannel(); });
    layer.addPiece("detector", mode, [this] { drawDetector(DevicePart::body); });
    layer.addPiece("detector's lamp", lamp, [this] { drawDetector(DevicePart::lamp); });
    layer.addPiece("eavesdropper's station", [this](LayerKey& k) { k.add(model.eve.present).add(projectorMode::on()); },
                   [this] {
                       if (model.eve.present) drawEveStation();
                   });
    layer.addPiece("labels", mode, [this] { drawLabels(); });
    description_.addPieces(layer);
}

int Bb84Scene::handle(int event) {
    return sceneEventResult(*this, event, Fl_Gl_Window::handle(event));
}

// The four polarization directions at 0, 45, 90 and 135 degrees in their state colours.
void Bb84Scene::drawIdleAnalyser() {
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glTranslatef(6.4f, -1.55f, -2);
    glScalef(0.7f, 1, 1);
    glLineWidth(5);
    PresetColour c;
    for (int k = 0; k < 4; ++k) {
        c.setPreset(k);
        colour(c);
        drawAnalyserArrow();
        glRotatef(45, 0, 0, 1);
    }
    glPopMatrix();
}

void Bb84Scene::drawPhoton() {
    SceneState& s = model.scene;
    PolarizationArrow& arrow = s.photonArrow;
    glPushMatrix();
    if (model.eve.present && model.eve.resent) { // the station's photon: the colour of the state it found
        PresetColour found;
        found.setPreset(statePreset(s.photonState));
        colour(found);
    } else {
        colour(arrow.colour);
    }
    glTranslatef(s.photonX, -1.8f, -4);
    switch (s.photonState) {
    case 0:
        glRotatef(90, 1, 0, 0);
        glScalef(1, 0.7f, 1);
        arrow.drawStraight(0.8f, 5, 1.5f);
        break;
    case 1:
        arrow.drawStraight(0.5f, 5, 1.0f);
        break;
    case 2:
        if (s.secondBasisLinear) {
            glScalef(0.8f, 0.8f, 1);
            glRotatef(-45, 1, 0, 0);
            arrow.drawStraight(0.4f, 5, 1.2f);
        } else {
            glRotatef(-s.spinAngle, 1, 0, 0);
            glRotatef(90, 0, 1, 0);
            glScalef(1, 0.15f, 0.4f);
            arrow.drawCurved(3.0f, 5, 3.0f, false);
        }
        break;
    case 3:
        if (s.secondBasisLinear) {
            glScalef(0.8f, 1.2f, 1);
            glRotatef(45, 1, 0, 0);
            arrow.drawStraight(0.4f, 5, 1.2f);
        } else {
            glRotatef(s.spinAngle, 1, 0, 0);
            glRotatef(90, 0, 1, 0);
            glScalef(1, 0.15f, 0.4f);
            arrow.drawCurved(3.0f, 5, 3.0f, true);
        }
        break;
    default:
        break;
    }
    glPopMatrix();
}

// Projector mode tells the lit detector from the others by its width as well as by its colour.
constexpr float litDetectorWidth = 11, unlitDetectorWidth = 3;

// Detector 0 lies along the analyser's axis, detector 2 across it; the lit one shows the result. In
// the circular display the second basis is a circle, and the result, when there is one, a circular
// arrow. Drawn in the current frame, without a push of its own.
static void drawDetectors(const AnalyserState& analyser, bool secondBasisLinear, const char* result) {
    const bool marks = projectorMode::on();
    glRotatef(static_cast<float>(analyser.angle), 0, 0, 1);
    for (int d = 0; d <= 2; d += 2) {
        const bool lit = analyser.lit && analyser.colour.preset() - static_cast<int>(analyser.diagonal) == d;
        if (lit)
            colour(analyser.colour);
        else
            grey();
        if (marks) glLineWidth(lit ? litDetectorWidth : unlitDetectorWidth);
        if (secondBasisLinear || analyser.angle == 0) {
            drawAnalyserArrow();
            glRotatef(90, 0, 0, 1);
        } else {
            grey();
            glBegin(GL_LINE_STRIP);
            for (int j = 0; j <= 20; ++j) {
                const double t = j * 0.314159265359;
                glVertex3f(1.3 * std::cos(t), 1.3 * std::sin(t), 0);
            }
            glEnd();
            if (analyser.lit && result) {
                colour(analyser.colour);
                if (marks) glLineWidth(litDetectorWidth);
                drawResultCircle(1.3f, *result);
            }
        }
    }
}

// Where the line's noise turned the photon, just before B's detector: a white zigzag over the flight
// path, shown from the turn until the photon has gone, so that an error has a visible cause.
void Bb84Scene::drawTurnMark() {
    const SceneState& s = model.scene;
    if (s.currentPosition >= positionCount || !model.line.turned[s.currentPosition]) return;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glColor3f(1, 1, 1);
    glTranslatef(turnMarkX, -0.2f, -4);
    glLineWidth(4);
    static const float bolt[][2] = {{0.5f, 1.0f}, {-0.3f, 0.35f}, {0.3f, 0.25f}, {-0.5f, -0.6f}};
    glBegin(GL_LINE_STRIP);
    for (const auto& p : bolt)
        glVertex3f(p[0], p[1], 0);
    glEnd();
    glPopMatrix();
}

// B's analyser shows B's result.
void Bb84Scene::drawAnalyser() {
    const SceneState& s = model.scene;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glTranslatef(6.4f, -1.55f, -2);
    glScalef(0.7f, 1, 1);
    glLineWidth(5);
    drawDetectors(s.analyser, s.secondBasisLinear,
                  s.currentPosition < positionCount ? &model.panelB.bitRow[s.currentPosition].symbol : nullptr);
    glPopMatrix();
}

// The station's analyser, lit by its result while the photon it sent on flies to B.
void Bb84Scene::drawEveAnalyser() {
    const SceneState& s = model.scene;
    const EveState& eve = model.eve;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glTranslatef(eveStationX + 1.6f, -1.55f, -2.2f);
    glScalef(0.55f, 0.75f, 1);
    glLineWidth(5);
    const unsigned i = s.currentPosition;
    if (s.phase == 5 && i < positionCount) {
        const int found = eve.resentStates[i];
        const char result = static_cast<char>('0' + (found & 1));
        drawDetectors(eve.analyser, s.secondBasisLinear, found >= 0 ? &result : nullptr);
    } else {
        drawDetectors(AnalyserState(), true, nullptr); // at rest: two grey detectors
    }
    glPopMatrix();
}

// The eavesdropper's station: a box on the line with its label; its analyser is drawn in front of it
// with the moving part of the scene.
void Bb84Scene::drawEveStation() {
    glPushMatrix();
    glColor3f(0.35f, 0.35f, 0.8f);
    glTranslatef(eveStationX + 1.2f, -1.8f, -4);
    glutSolidCube(2.4);
    glTranslatef(0, 1.8f, -0.5f);
    glScalef(0.6f, 1.2f, 0.6f);
    glutSolidCube(1.0);
    glPopMatrix();

    glPushMatrix();
    glNormal3f(0.1f, 0.1f, 0.9f);
    glColor3f(1, 1, 0);
    glTranslatef(eveStationX + 0.2f, 0.6f, -2.2f);
    drawText24(0, 0, tr("Eve"));
    glPopMatrix();
}

namespace {

// The messages fly over the eavesdropper's station, whose tower would hide part of a message's plate
// and letters: in projector mode they are written in front of everything.
class MessageInFront {
  public:
    MessageInFront() {
        glPushAttrib(GL_ENABLE_BIT);
        if (projectorText::active()) glDisable(GL_DEPTH_TEST);
    }
    ~MessageInFront() { glPopAttrib(); }
    MessageInFront(const MessageInFront&) = delete;
    MessageInFront& operator=(const MessageInFront&) = delete;
};

} // namespace

void Bb84Scene::drawBasisMessage() {
    const SceneState& s = model.scene;
    if (s.currentPosition >= positionCount) return;
    const MessageInFront inFront;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glColor3f(1, 1, 0);
    glTranslatef(s.photonX, 0.2f, -4);
    drawChar24(0, 0, model.panelB.basisRow[s.currentPosition].symbol);
    glPopMatrix();
}

void Bb84Scene::drawPositionMessage() {
    const SceneState& s = model.scene;
    const unsigned i = s.currentPosition;
    if (i >= positionCount) return;
    const MessageInFront inFront;
    glPushMatrix();
    glNormal3f(0, 0, 1);
    glColor3f(1, 1, 0);
    glTranslatef(s.photonX, 0.2f, -4);
    if (i >= 29)
        drawText24(0.1f, 0, "3");
    else if (i >= 19)
        drawText24(0.1f, 0, "2");
    else if (i >= 9)
        drawText24(0.1f, 0, "1");
    drawChar24(0.44f, 0.04f, unitsDigit[i][0]);
    glPopMatrix();
}

// The source's box, or its lamp alone: only the lamp changes during a run. Both walk the same
// frames, so that the lamp lies where it lies in the whole source.
void Bb84Scene::drawSource(DevicePart part) {
    const bool body = part == DevicePart::body;
    glPushMatrix();
    if (body) glColor3f(1, 0, 1);
    glTranslatef(-10.8f, -1.8f, -4);
    glScalef(1, 1, 0.9f);
    if (body) {
        glutSolidCube(3.1);
        grey();
    }
    glTranslatef(1.6f, 0, 0);
    glRotatef(90, 0, 1, 0);
    if (body) {
        solidCone(1.1, 0.1, 20, 20);
        glColor3f(1, 0, 0);
        solidTorus(0.2, 1.3, 20, 20);
        glColor3f(1, 0, 1);
    }
    glTranslatef(0, 2.1f, -1.3f);
    glScalef(0.7f, 1, 1);
    if (body) glutSolidCube(2.4);
    if (!body) drawLamp(1.2f);
    glPopMatrix();
}

// A device's lamp, in the lamps' grey, in front of the box it sits on.
void Bb84Scene::drawLamp(float depth) {
    const float lamp = model.scene.channelLamp;
    glColor3f(lamp, lamp, lamp);
    glTranslatef(0, 0.2f, depth);
    glScalef(1, 0.8f, 0.5f);
    solidSphere(0.8, 20, 20);
}

// In the lamps' grey.
void Bb84Scene::drawChannel() {
    const float lamp = model.scene.channelLamp;
    glPushMatrix();
    glColor3f(lamp, lamp, lamp);
    glNormal3f(0, 0, 1);
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex3f(-9.5f, 1.3f, -4);
    glVertex3f(4.5f, 1.3f, -4.5f);
    glEnd();
    glPopMatrix();
}

// The detector's box, or its lamp alone, as the source.
void Bb84Scene::drawDetector(DevicePart part) {
    const bool body = part == DevicePart::body;
    glPushMatrix();
    if (body) glColor3f(1, 0.5f, 0.1f);
    glTranslatef(6, -1.8f, -4);
    glRotatef(180, 0, 1, 0);
    glScalef(1, 1, 0.9f);
    if (body) glutSolidCube(3.1);
    glTranslatef(1.6f, 0, 0);
    glRotatef(90, 0, 1, 0);
    if (body) {
        solidCone(1.1, 0.1, 20, 20);
        glColor3f(1, 0, 0);
    }
    glTranslatef(0, 0, 0.2f);
    if (body) {
        solidTorus(0.2, 1.3, 20, 20);
        glColor3f(1, 0.5f, 0.1f);
    }
    glTranslatef(0, 2.1f, -1.3f);
    glScalef(0.7f, 1, 1);
    if (body) glutSolidCube(2.4);
    if (!body) drawLamp(1.5f);
    glPopMatrix();
}

void Bb84Scene::drawLabels() {
    glPushMatrix();
    glNormal3f(0.1f, 0.1f, 0.9f);
    glColor3f(1, 1, 0);
    glTranslatef(-8, 1.6f, 0);
    drawText24(0, 0, "A");
    glTranslatef(13.25f, -0.9f, -2.2f);
    drawText24(0, 0, "B");
    glColor3f(1, 1, 1);
    glTranslatef(-1.4f, 3.2f, 0);
    drawText24(0, 0, tr("The BB84 protocol"));
    glPopMatrix();
}
