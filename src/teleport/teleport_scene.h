#pragma once

#include "teleport/teleport_model.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/preset_colour.h"
#include "toolkit/scene_description.h"
#include "toolkit/shapes.h"
#include "toolkit/static_layer.h"

#include <FL/Fl_Gl_Window.H>

class TeleportWindow;

// The paragraphs that unfold under the description's heading, in English; they are shown through tr().
constexpr int teleportDescriptionParagraphs = 3;
extern const char* const teleportDescription[teleportDescriptionParagraphs];

// The 3D view of the teleportation window: the apparatus, the moving objects of the current step,
// the polarization legend, and the description that unfolds while the pointer rests on its heading.
class TeleportScene : public Fl_Gl_Window {
  public:
    TeleportScene(int x, int y, int w, int h, const char* label);

    void draw() override;
    int handle(int event) override;
    // The description's key, which the window hands on (SceneDescription::handleKey).
    bool handleDescriptionKey(int event) { return description_.handleKey(event, *this); }
    // The description's lines as the scene writes them.
    std::vector<std::string> descriptionLines() const { return description_.lines(); }
    void setupView();
    void drawPolarizer(float size, int angle);

    bool descriptionHover = false;
    // Where the heading's letters were in the last frame, in view pixels.
    PixelBox headingBox;
    TeleportModel model;
    PresetColour spokeColour;
    Helix helix;
    // Apparatus, legend and heading: copied from the offscreen buffer while they stay the same.
    StaticLayer staticLayer;

  private:
    void addStaticPieces();
    TeleportWindow* owner() const;
    void notePointer(TeleportWindow* window);
    void drawMovingObjects(int k);
    void drawPhoton(float x, float z, const char* number);
    void drawDoubleHelix();
    void drawAliceStation();
    void drawOperationUnit();
    void drawReceiver();
    void drawInputPolarizer();
    void drawChannel();
    void drawLegend();

    // What the window shows at this frame, read once before it is drawn: photon 1's direction, and
    // whether no run is going on.
    int direction_ = 0;
    bool idle_ = true;
    SceneDescription description_;
};
