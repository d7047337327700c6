#pragma once

#include "bb84/bb84_model.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/scene_description.h"
#include "toolkit/static_layer.h"

#include <FL/Fl_Gl_Window.H>

// The transmission line: A's source, B's detector with its analyser, the classical channel with a
// lamp on each device, the photon in flight and the messages over the channel. Draws the model's
// scene state; changes nothing but its hover flag and the photon arrow's record of its last draw.
class Bb84Scene : public Fl_Gl_Window {
  public:
    // Draws `model`, which must outlive the view.
    Bb84Scene(int x, int y, int w, int h, Bb84Model& model);

    void draw() override;
    int handle(int event) override;
    // The description's key, which the window hands on (SceneDescription::handleKey).
    bool handleDescriptionKey(int event) { return description_.handleKey(event, *this); }
    // The description's lines as the scene writes them.
    std::vector<std::string> descriptionLines() const { return description_.lines(); }
    void setupView();
    void setPhase(int n) { model.scene.setPhase(n); }

    Bb84Model& model;

    // x of the mark the scene draws over the flight path where the line's noise turned the photon.
    static constexpr float turnMarkX = 2.8f;

    bool descriptionHover = false; // the pointer rests on the "Description" label
    // Where the heading's letters were in the last frame, in view pixels.
    PixelBox headingBox;
    // Devices, channel and labels: copied from the offscreen buffer while they stay the same.
    StaticLayer staticLayer;

  private:
    void drawMovingPart();
    void addStaticPieces();
    void drawIdleAnalyser();
    void drawPhoton();
    void drawAnalyser();
    void drawTurnMark();
    void drawBasisMessage();
    void drawPositionMessage();
    enum class DevicePart { body, lamp };
    void drawSource(DevicePart part);
    void drawLamp(float depth);
    void drawChannel();
    void drawDetector(DevicePart part);
    void drawEveStation();
    void drawEveAnalyser();
    void drawLabels();

    SceneDescription description_;
};

// A flat double-headed line arrow along x in the xy plane.
void drawAnalyserArrow();
// A circular arrow of radius r just in front of the analyser; the head is at the clockwise end for
// '0', at the counter-clockwise end otherwise.
void drawResultCircle(float r, char symbol);
