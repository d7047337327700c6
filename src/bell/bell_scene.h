#pragma once

#include "bell/bell_scene_state.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/scene_description.h"
#include "toolkit/static_layer.h"

#include <FL/Fl_Gl_Window.H>

// The 3D view of the experiment: laser, crystal and emission cones, the two detectors, the setting
// dials whose lines are the result lamps, the photons of the current trial, and the heading that
// unfolds the description while the pointer rests on it. It draws `state`, which the window's series
// and its "Count" switch write.
class BellScene : public Fl_Gl_Window {
  public:
    BellScene(int x, int y, int w, int h, const char* label);

    void draw() override;
    int handle(int event) override;
    // The description's key, which the window hands on (SceneDescription::handleKey).
    bool handleDescriptionKey(int event) { return description_.handleKey(event, *this); }
    // The description's lines as the scene writes them.
    std::vector<std::string> descriptionLines() const { return description_.lines(); }
    void setupView();
    void drawDialDirection(int d, int i);

    BellSceneState state;
    bool descriptionHover = false; // the pointer rests on the heading
    // Where the heading's letters were in the last frame, in view pixels.
    PixelBox headingBox;
    // Apparatus, dials and heading: copied from the offscreen buffer while they stay the same.
    StaticLayer staticLayer;

  private:
    void addStaticPieces();
    void drawMovingPart();
    SceneDescription description_;
};
