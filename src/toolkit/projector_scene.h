#pragma once

// What projector mode changes in the scenes besides their text: lines at least 3 pixels wide, and a
// mark beside each lamp that is lit, so that what the lamps' colours tell in the design also shows in
// grey and to a colour-blind eye.
namespace projectorScene {

constexpr float thinnestLine = 3;

// The width of a line that the design draws `design` pixels wide: at least thinnestLine in projector mode.
float lineWidth(float design);
// glLineWidth(lineWidth(design)).
void setLineWidth(float design);

// The marks, drawn in the view's pixels around a point of the scene, whatever the view's scale and
// camera: a disc 16 pixels across, and a ring 30 pixels across and 3 thick.
enum class Mark { disc, ring };
constexpr int discDiameter = 16;
constexpr int ringDiameter = 30;
constexpr int ringThickness = 3;

// Draws `mark` centred on the point (x, y, z) of the current model coordinates, in front of everything,
// unlit, in `colour` (red, green, blue in 0-1) lightened where needed until it stands out 4.5:1
// from black. Nothing is drawn where the point lies outside the view.
void drawMark(Mark mark, float x, float y, float z, const float colour[3]);

// Sets OpenGL to read bitmaps and pixels as packed rows from their first byte, whatever a caller left;
// between glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT) and its pop.
void unpackPixelsPlainly();

} // namespace projectorScene
