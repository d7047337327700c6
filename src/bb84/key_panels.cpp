#include "bb84/key_panels.h"

#include "toolkit/bitmap_text.h"
#include "toolkit/projector_mode.h"
#include "toolkit/projector_text.h"
#include "toolkit/text_fit.h"
#include "toolkit/view_setup.h"
#include "toolkit/translation.h"

#include <FL/gl.h>
#include <algorithm>

namespace keyTable {

const float columnX[positionCount] = {0.1f,  0.46f, 0.82f, 1.16f, 1.51f, 1.86f,  2.21f,  2.56f,
                                      2.91f, 3.26f, 3.6f,  3.96f, 4.31f, 4.65f,  5.01f,  5.36f,
                                      5.71f, 6.06f, 6.42f, 6.77f, 7.12f, 7.47f,  7.83f,  8.17f,
                                      8.51f, 8.86f, 9.21f, 9.56f, 9.91f, 10.26f, 10.61f, 10.96f};

const float headerX[positionCount] = {0.1f,  0.46f, 0.82f, 1.16f, 1.51f, 1.86f,  2.21f,  2.56f,
                                      2.91f, 3.17f, 3.53f, 3.88f, 4.24f, 4.58f,  4.93f,  5.28f,
                                      5.63f, 5.98f, 6.32f, 6.68f, 7.03f, 7.38f,  7.73f,  8.08f,
                                      8.44f, 8.79f, 9.14f, 9.49f, 9.84f, 10.19f, 10.54f, 10.89f};

} // namespace keyTable

namespace {

const char* const positionNumber[positionCount] = {
    "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11", "12", "13", "14", "15", "16",
    "17", "18", "19", "20", "21", "22", "23", "24", "25", "26", "27", "28", "29", "30", "31", "32"};

void colour(const PresetColour& c) {
    glColor3f(c.red(), c.green(), c.blue());
}

// The polarization arrow of position k in state `state` (none for any other value). The arrows are
// placed as a row drawn from the left would place them, one step at a time.
void drawArrow(int k, int state, bool secondBasisLinear, const ArrowShapes& shapes) {
    glNormal3f(0, 0, 1);
    if (state < 0 || state > 3) return;
    glTranslatef(-5.42f, -2.375f, 0);
    for (int step = 0; step <= k; ++step)
        glTranslatef(0.35f, 0, 0);
    glPushMatrix();
    switch (state) {
    case 0:
        glColor3f(1, 0.5f, 0);
        glScalef(0.25f, 2, 1);
        glRotatef(90, 0, 0, 1);
        shapes.straight();
        break;
    case 1:
        glColor3f(1, 1, 0);
        glScalef(0.5f, 1.5f, 1);
        shapes.straight();
        break;
    case 2:
        glColor3f(0, 0.9f, 1);
        if (secondBasisLinear) {
            glScalef(0.35f, 2, 1);
            glRotatef(-45, 0, 0, 1);
            shapes.straight();
        } else {
            shapes.curved(false);
        }
        break;
    case 3:
        glColor3f(0, 1, 0);
        if (secondBasisLinear) {
            glScalef(0.35f, 2, 1);
            glRotatef(45, 0, 0, 1);
            shapes.straight();
        } else {
            shapes.curved(true);
        }
        break;
    }
    glPopMatrix();
}

// A compared bit that differs between A and B: the key cell filled in dark red, the bit in white on it.
// The cell leaves the depth buffer alone, so that the bit's bitmap is drawn over all of it.
void drawErrorMark(int k) {
    const float left = 0.35f * k + 0.03f, right = 0.35f * (k + 1) - 0.03f;
    glDisable(GL_DEPTH_TEST);
    glColor3f(0.8f, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(left, -9.3f, 0);
    glVertex3f(left, -11.5f, 0);
    glVertex3f(right, -11.5f, 0);
    glVertex3f(right, -9.3f, 0);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
}

// A bit compared in the open, which leaves the key: struck through with a line wider than the digit,
// in the colour the bit is drawn in; 3 pixels thick in projector mode.
void drawStrike(int k, bool projector) {
    const float x = keyTable::columnX[k];
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(projector ? 3 : 2);
    glBegin(GL_LINES);
    glVertex3f(x - 0.07f, -10.45f, 0);
    glVertex3f(x + 0.24f, -10.45f, 0);
    glEnd();
    glPopAttrib();
}

// Projector mode's marks, which tell apart by shape what the cells' colours tell: a solid bar under a
// kept cell, a dashed one under a dropped cell, and a cross behind a compared bit that differs. Each
// runs under the symbol whose baseline is at y, in the colour in force, leaving the symbol clear.
bool isRed(const PresetColour& c) {
    return c.red() == 1.0f && c.green() == 0.0f && c.blue() == 0.0f;
}
bool isOrange(const PresetColour& c) {
    return c.red() == 1.0f && c.green() == 0.75f && c.blue() == 0.0f;
}
bool isGrey(const PresetColour& c) {
    return c.red() == 0.4f && c.green() == 0.4f && c.blue() == 0.4f;
}

void bar(float left, float right, float top, float bottom) {
    glBegin(GL_QUADS);
    glVertex3f(left, top, 0);
    glVertex3f(left, bottom, 0);
    glVertex3f(right, bottom, 0);
    glVertex3f(right, top, 0);
    glEnd();
}

void drawKeptBar(float x, float width, float y) {
    bar(x - 0.03f, x + width, y - 0.3f, y - 0.45f);
}

void drawDroppedDashes(float x, float width, float y) {
    const float dash = (width + 0.03f) / 3;
    bar(x - 0.03f, x - 0.03f + dash, y - 0.3f, y - 0.45f);
    bar(x + width - dash, x + width, y - 0.3f, y - 0.45f);
}

// Corner to corner of the differing bit's dark red cell, in black, drawn before the bit so that the
// bit stays whole on top of it.
void drawDifferenceCross(int k) {
    const float left = 0.35f * k + 0.03f, right = 0.35f * (k + 1) - 0.03f;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glColor3f(0, 0, 0);
    glLineWidth(3);
    glBegin(GL_LINES);
    glVertex3f(left, -9.3f, 0);
    glVertex3f(right, -11.5f, 0);
    glVertex3f(left, -11.5f, 0);
    glVertex3f(right, -9.3f, 0);
    glEnd();
    glPopAttrib();
    glColor3f(1, 1, 1); // the bit's colour, which the lit material follows
}

// The kept or dropped mark under a cell of colour `c` whose text starts at x, baseline y, and is
// `width` wide.
void drawSiftMark(const PresetColour& c, bool kept, float x, float width, float y) {
    if (kept)
        drawKeptBar(x, width, y);
    else if (isGrey(c))
        drawDroppedDashes(x, width, y);
}

// The face of the position numbers: each keeps to its own cell, clear of the next cell's line, and
// where a number has no room there the whole row takes a smaller face.
TextFace positionNumberFace() {
    constexpr float cell = 0.35f, clearance = 0.025f;
    TextFace face = TextFace::times24;
    for (int k = 0; k < positionCount; ++k) {
        const float x = keyTable::headerX[k];
        const TextFit fit = fitTextBlock(TextFace::times24, x, -1.6f, &positionNumber[k], 1,
                                         {x, cell * (k + 1) - clearance});
        face = std::max(face, fit.face);
    }
    return face;
}

// A row label starting at (x, y). In projector mode a label whose plate would reach the grid's first
// line takes the projector face's smaller size.
void drawRowLabel(float x, float y, const char* text) {
    if (!projectorText::active()) return drawText24(x, y, text);
    const TextFit fit = fitTextBlock(TextFace::times24, x, y, &text, 1, {x, -0.08f});
    drawTextIn(fit.face, x, y, text, fit.shift);
}

// The table's frame, panel letter and row labels. The panels' normal is always the front's.
void drawTableFrame(const char* letter, TableGrid& grid, bool highlighted) {
    glTranslatef(-5.24f, 5.7f, 0);
    glNormal3f(0, 0, 1);
    glColor3f(1, 1, 0);
    drawText24(-0.48f, -1.55f, letter);
    grid.draw(5, positionCount, 14.0f, highlighted);
    drawRowLabel(-0.46f, -4.0f, "k'");
    drawRowLabel(-0.46f, -6.25f, "k");
    drawRowLabel(-0.6f, -8.55f, tr("Pol."));
    drawRowLabel(-0.6f, -10.8f, tr("Key"));
}

// Position k's number, basis and bit, with the number's kept or dropped mark when `marks`; with
// `basisMarks` too, the basis's mark: a solid bar under a basis found equal to B's, a dashed one under
// one found different.
void drawTableColumn(const KeyRows& rows, int k, TextFace numberFace, bool marks, bool basisMarks) {
    glTranslatef(-5.24f, 5.7f, 0);
    glNormal3f(0, 0, 1);
    colour(rows.headerRow[k].colour);
    {
        // Two digits on a plate would reach the cell's lines: the numbers keep the design's face.
        const projectorText::DesignFaces designFaces;
        drawTextIn(numberFace, keyTable::headerX[k], -1.6f, positionNumber[k]);
    }
    if (marks) {
        const PresetColour& c = rows.headerRow[k].colour;
        drawSiftMark(c, isRed(c), keyTable::headerX[k], k < 9 ? 0.21f : 0.3f, -1.6f);
    }
    colour(rows.basisRow[k].colour);
    drawChar24(keyTable::columnX[k], -4.0f, rows.basisRow[k].symbol);
    if (marks && basisMarks) {
        const PresetColour& c = rows.basisRow[k].colour;
        drawSiftMark(c, isRed(c), keyTable::columnX[k], 0.21f, -4.0f);
    }
    colour(rows.bitRow[k].colour);
    drawChar24(keyTable::columnX[k], -6.275f, rows.bitRow[k].symbol);
}

// The key row, drawn last in the table's frame: it slides while the bits are copied into it. Once the
// sample is compared, its bits are light grey and struck through (dark red behind them where A's and
// B's differ), and the key is the orange bits left. `marks` adds projector mode's marks.
void drawKeyRow(const KeyRows& rows, float keySlide, const KeyCheck& check, bool marks) {
    glTranslatef(-5.24f, 5.7f, 0);
    glTranslatef(0, keySlide, 0);
    for (int k = 0; k < positionCount; ++k) {
        const PresetColour& c = rows.keyRow[k].colour;
        // Lit black text still catches the light's highlight; a discarded bit must not show at all.
        const bool black = c.red() == 0 && c.green() == 0 && c.blue() == 0;
        const bool sampled = check.done && check.sampled[k];
        if (black) glDisable(GL_LIGHTING);
        if (sampled)
            glColor3f(0.7f, 0.7f, 0.7f);
        else
            colour(c);
        if (sampled && check.differs[k]) {
            drawErrorMark(k);
            if (marks) drawDifferenceCross(k);
        }
        if (sampled) drawStrike(k, marks);
        if (marks && !sampled) drawSiftMark(c, isOrange(c), keyTable::columnX[k], 0.21f, -10.9f);
        drawChar24(keyTable::columnX[k], -10.9f, rows.keyRow[k].symbol);
        if (black) glEnable(GL_LIGHTING);
    }
}

// The state whose arrow position k shows, -1 for none.
int shownState(const PanelContents& c, int k) {
    return c.arrowsShown && k <= c.last ? c.states[k] : -1;
}

// The static pieces of a panel, in the order they are drawn: an arrow per position, the table's
// frame and labels, and the numbers, basis and bit of each position. Each arrow and cell is its own
// piece, so that a new position draws only its own column again.
void addPanelPieces(StaticLayer& layer, const PanelContents& c, TableGrid& grid, const ArrowShapes& shapes) {
    for (int k = 0; k < positionCount; ++k)
        layer.addPiece(
            "arrow " + std::to_string(k + 1),
            [k, &c](LayerKey& key) {
                const int state = shownState(c, k);
                key.add(state).add(state >= 2 && c.secondBasisLinear).add(projectorMode::on());
            },
            [k, &c, &shapes] { drawArrow(k, shownState(c, k), c.secondBasisLinear, shapes); });
    layer.addPiece("table frame", [&c](LayerKey& key) { key.add(c.highlighted).add(projectorMode::on()); },
                   [&c, &grid] { drawTableFrame(c.letter, grid, c.highlighted); });
    for (int k = 0; k < positionCount; ++k)
        layer.addPiece(
            "column " + std::to_string(k + 1),
            [k, &c](LayerKey& key) {
                key.add(c.rows->headerRow[k].colour);
                key.add(c.rows->basisRow[k].symbol).add(c.rows->basisRow[k].colour);
                key.add(c.rows->bitRow[k].symbol).add(c.rows->bitRow[k].colour);
                key.add(static_cast<int>(c.numberFace));
                key.add(projectorMode::on());
            },
            [k, &c] { drawTableColumn(*c.rows, k, c.numberFace, projectorMode::on(), c.basesCompared); });
}

// One frame of a panel: the arrows and the table, drawn once and then copied while unchanged, then
// the key row, which slides.
void drawPanel(Fl_Gl_Window& panel, StaticLayer& layer, PanelContents& contents, ArrowShapes& shapes,
               PolarizationArrow& arrowRecord, float keySlide, const KeyCheck& check) {
    // In projector mode the letter, row labels, bases and bits take the projector face. The key row
    // keeps the design's face: its compared bits lie on a red cell, struck and crossed, which a plate
    // would cover.
    const projectorText::Faces faces;
    if (contents.arrowsShown) shapes.prepare(panel, arrowRecord);
    {
        const projectorText::DesignFaces designFaces;
        contents.numberFace = positionNumberFace();
    }
    layer.frame(panel, [] {}, [&] {
        const projectorText::DesignFaces keyRowFaces;
        glPushMatrix();
        drawKeyRow(*contents.rows, keySlide, check, projectorMode::on());
        glPopMatrix();
    });
}

// Panel A's draw gives the scene's photon the colour of the last arrow up to position `last`, the
// current state's, whether its arrows are drawn in this frame or copied.
void colourPhoton(const int* states, int last, PolarizationArrow& photonArrow) {
    if (last >= positionCount) last = positionCount - 1;
    for (int k = last; k >= 0; --k) {
        switch (states[k]) {
        case 0:
            return photonArrow.colour.setRed();
        case 1:
            return photonArrow.colour.setYellow();
        case 2:
            return photonArrow.colour.setCyan();
        case 3:
            return photonArrow.colour.setGreen();
        default:
            break;
        }
    }
}

} // namespace

KeyPanelA::KeyPanelA(int x, int y, int w, int h, Bb84Model& model) : Fl_Gl_Window(x, y, w, h), model(model) {
    contents_.rows = &model.panelA;
    contents_.letter = "A";
    contents_.highlighted = false;
    contents_.basesCompared = true;
    addPanelPieces(staticLayer, contents_, gridRecord, arrowShapes);
}

void KeyPanelA::setupView() {
    setupSequenceB(viewParameters::keyPanel);
}

void KeyPanelA::draw() {
    const SceneState& scene = model.scene;
    const PanelAState& a = model.panelA;
    // From the first photon on; a finished run keeps its arrows, as they are its evidence.
    const bool arrows = scene.phase >= 5 && scene.phase <= 12;
    setupView();
    contents_.arrowsShown = arrows;
    contents_.last = a.currentIndex;
    contents_.states = a.sentStates;
    contents_.secondBasisLinear = scene.secondBasisLinear;
    drawPanel(*this, staticLayer, contents_, arrowShapes, arrowRecord, a.keySlide, model.check);
    if (arrows) colourPhoton(a.sentStates, a.currentIndex, model.scene.photonArrow);
}

KeyPanelB::KeyPanelB(int x, int y, int w, int h, Bb84Model& model) : Fl_Gl_Window(x, y, w, h), model(model) {
    contents_.rows = &model.panelB;
    contents_.letter = "B";
    contents_.highlighted = true;
    addPanelPieces(staticLayer, contents_, gridRecord, arrowShapes);
}

void KeyPanelB::setupView() {
    setupSequenceB(viewParameters::keyPanel);
}

// B's arrows follow A's current position; they are left out while A sifts (phase 8) and kept after
// the run.
void KeyPanelB::draw() {
    const SceneState& scene = model.scene;
    const PanelAState& a = model.panelA;
    const PanelBState& b = model.panelB;
    const bool arrows = scene.phase >= 5 && scene.phase <= 12 && scene.phase != 8;
    setupView();
    contents_.arrowsShown = arrows;
    contents_.last = a.currentIndex;
    contents_.states = b.measuredStates;
    contents_.secondBasisLinear = scene.secondBasisLinear;
    drawPanel(*this, staticLayer, contents_, arrowShapes, arrowRecord, a.keySlide, model.check);
}
