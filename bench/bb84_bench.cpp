/*
 * Times the drawing of the BB84 window's two panels and its scene, singly and in pairs, in the
 * three draw modes. Each table row is registered during static initialisation; its benchmark body
 * later fetches one shared window, adjusts the model for the row and hands the chosen views to
 * drawLayeredFrames. The window and model outlive each benchmark, so a body must set every field
 * that another row sets differently.
 */
#include "bb84/bb84_scene.h"
#include "bb84/bb84_window.h"
#include "bb84/key_panels.h"
#include "draw_frames.h"
#include "shell/navigation.h"
#include "shell/window_registry.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <benchmark/benchmark.h>

namespace {

// A shown BB84 window in the middle of phase 5, with every cell and arrow of both panels filled.
Bb84Window* windowInPhaseFive() {
    // The fill below runs on the first call only. Later calls return the same window with whatever
    // the previous benchmark left in its model.
    static Bb84Window* window = nullptr;
    if (window) return window;
    openBb84Demo(nullptr, nullptr);
    window = windowRegistry::currentBb84Window;
    // Gives the window up to 200 event passes of at most 0.01 s each, about 2 s, to become
    // visible.
    for (int i = 0; i < 200 && !window->visible_r(); ++i)
        Fl::wait(0.01);
    Fl::check();

    Bb84Model& m = window->model;
    for (int k = 0; k < positionCount; ++k) {
        // Over four positions A's bases run 0, 1, 1, 0 and B's below 0, 1, 0, 1, so they agree at
        // the first two and differ at the last two.
        const char basis = "0110"[k % 4], bit = "0101"[k % 4];
        m.panelA.basisRow[k].symbol = basis;
        m.panelA.bitRow[k].symbol = bit;
        m.panelA.keyRow[k].symbol = bit;
        m.panelA.keyRow[k].colour.setOrange();
        // Basis and bit pack into a number from 0 to 3: at k = 2 basis 1 and bit 0 give 2. Four
        // positions give 0, 3, 2, 1, so each state occurs.
        m.panelA.sentStates[k] = 2 * (basis - '0') + (bit - '0');
        m.panelB.basisRow[k].symbol = "0101"[k % 4];
        m.panelB.bitRow[k].symbol = bit;
        m.panelB.keyRow[k].symbol = bit;
        m.panelB.keyRow[k].colour.setOrange();
        m.panelB.measuredStates[k] = 2 * (m.panelB.basisRow[k].symbol - '0') + (bit - '0');
    }
    m.panelA.currentIndex = positionCount - 1;
    m.panelA.keySlide = 0;
    m.scene.phase = 5;
    m.scene.currentPosition = positionCount - 1;
    m.scene.photonState = 3;
    m.scene.photonX = 5.0f;
    m.scene.analyser.lit = true;
    m.scene.analyser.angle = 45;
    m.scene.analyser.diagonal = true;
    m.scene.analyser.colour.setPreset(3);
    // Has to follow the loop, which writes this cell too.
    m.panelB.bitRow[positionCount - 1].symbol = '1';
    return window;
}

// Each view at full size in phase 5 (a photon in flight, every cell and arrow filled), phase 7 (the
// key rows sliding) and phase 9 (a position number on the channel, description unfolded); then the
// frames of the run that redraw two views at once.
struct Bb84Frame {
    // The text before the colon is the demonstration under which the closing table groups the row.
    const char* name;
    int phase;
    bool linear;
    bool description;
    // The values add up: 5 is 1 + 4, panel A with the scene. The switch below lists each sum in
    // use, so a new combination needs its own case.
    int views; // 1 panel A, 2 panel B, 4 scene
};
const Bb84Frame bb84Frames[] = {
    {"BB84: scene 869x290, phase 5, linear", 5, true, false, 4},
    {"BB84: scene 869x290, phase 5, circular", 5, false, false, 4},
    {"BB84: scene 869x290, phase 9, description", 9, true, true, 4},
    {"BB84: panel A 997x211, phase 5 (32 arrows)", 5, true, false, 1},
    {"BB84: panel A 997x211, phase 7 (key row sliding)", 7, true, false, 1},
    {"BB84: panel B 997x210, phase 5 (32 arrows)", 5, true, false, 2},
    {"BB84: frame of panels A and B, phase 7", 7, true, false, 3},
    {"BB84: frame of panel A and scene, phase 8", 8, true, false, 5},
    {"BB84: frame of panel B and scene, phase 5", 5, true, false, 6},
};

const bool bb84FramesRegistered = [] {
    for (const Bb84Frame& f : bb84Frames)
        registerLayered(f.name, [f](benchmark::State& state, DrawMode mode) {
            // Fetched inside the body and not at registration, which runs before main has set up
            // GLUT and the typefaces.
            Bb84Window* window = windowInPhaseFive();
            Bb84Model& m = window->model;
            m.scene.phase = f.phase;
            m.scene.secondBasisLinear = f.linear;
            m.scene.channelLamp = f.phase == 9 ? 1.0f : 0.4f;
            m.scene.photonX = f.phase == 9 ? -2.0f : 5.0f;
            m.panelA.keySlide = f.phase == 7 ? 2.5f : 0;
            // Draws the scene once to learn where its heading lies, so the model fields are set
            // before it.
            pointAtHeading(*window->scene, f.description);
            // A new position fills its cells in both panels and flashes the channel's lamps.
            const StaticChange change = [&m](int frame) {
                // Frames count from 1: frame 1 gives cell 1 preset 1 and the lamp 1.0, frame 2
                // gives cell 2 preset 3 and the lamp 0.4. The remainder keeps k inside the rows
                // however long the run is.
                const int k = frame % positionCount;
                m.panelA.bitRow[k].colour.setPreset(frame % 2 ? 1 : 3);
                m.panelB.bitRow[k].colour.setPreset(frame % 2 ? 1 : 3);
                m.scene.channelLamp = frame % 2 ? 1.0f : 0.4f;
            };
            switch (f.views) {
            case 1:
                drawLayeredFrames(state, mode, change, *window->panelA);
                break;
            case 2:
                drawLayeredFrames(state, mode, change, *window->panelB);
                break;
            case 3:
                drawLayeredFrames(state, mode, change, *window->panelA, *window->panelB);
                break;
            case 4:
                drawLayeredFrames(state, mode, change, *window->scene);
                // A scene drawn with the description in the wrong state would be timed under the
                // wrong name; the error keeps it out of the comparison table.
                if (window->scene->descriptionHover != f.description) state.SkipWithError("description not as asked");
                break;
            case 5:
                drawLayeredFrames(state, mode, change, *window->panelA, *window->scene);
                break;
            case 6:
                drawLayeredFrames(state, mode, change, *window->panelB, *window->scene);
                break;
            }
        });
    return true;
}();

} // namespace
