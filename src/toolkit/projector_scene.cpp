#include "toolkit/projector_scene.h"

#include "toolkit/colour_contrast.h"
#include "toolkit/projector_mode.h"

#include <FL/gl.h>
#include <algorithm>
#include <cmath>

namespace projectorScene {

namespace {

constexpr double markContrast = 4.5;

// A mark's bitmap, 32 x 32 pixels, rows from the bottom; bits set where the mark is.
constexpr int grid = 32;
struct MarkBits {
    GLubyte rows[grid][grid / 8] = {};
};

MarkBits makeBits(Mark mark) {
    MarkBits bits;
    const double centre = (grid - 1) / 2.0;
    const double outer = (mark == Mark::disc ? discDiameter : ringDiameter) / 2.0;
    const double inner = mark == Mark::disc ? -1 : outer - ringThickness;
    for (int row = 0; row < grid; ++row)
        for (int column = 0; column < grid; ++column) {
            const double d = std::hypot(column - centre, row - centre);
            if (d <= outer - 0.25 && d > inner - 0.25)
                bits.rows[row][column / 8] |= static_cast<GLubyte>(0x80 >> (column % 8));
        }
    return bits;
}

const MarkBits& bitsOf(Mark mark) {
    static const MarkBits disc = makeBits(Mark::disc), ring = makeBits(Mark::ring);
    return mark == Mark::disc ? disc : ring;
}

} // namespace

float lineWidth(float design) {
    return projectorMode::on() ? std::max(design, thinnestLine) : design;
}

void setLineWidth(float design) {
    glLineWidth(lineWidth(design));
}

void unpackPixelsPlainly() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
}

void drawMark(Mark mark, float x, float y, float z, const float colour[3]) {
    auto byte = [](float v) { return static_cast<unsigned char>(std::lround(std::min(1.0f, std::max(0.0f, v)) * 255)); };
    const Rgb8 own{byte(colour[0]), byte(colour[1]), byte(colour[2])}, black{0, 0, 0};
    const Rgb8 shown = contrastRatio(own, black) >= markContrast ? own : legibleOn(own, black, markContrast);

    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_DEPTH_BUFFER_BIT | GL_VIEWPORT_BIT);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    unpackPixelsPlainly();
    glDisable(GL_LIGHTING);
    glDisable(GL_COLOR_MATERIAL); // the colour comes back with the attributes, the material would not
    // In front of everything, with its depth written, so that what is drawn after it does not cover it.
    glDepthFunc(GL_LEQUAL);
    glDepthRange(0, 0);
    glColor3ub(shown.r, shown.g, shown.b);
    glRasterPos3f(x, y, z);
    // The bitmap is placed from a raster position 8 pixels left of the centre and 4 below it, so that
    // it lies within the reach the static layer allows a bitmap around its raster position (glyphReach).
    constexpr int half = grid / 2, left = 8, down = 4;
    glBitmap(0, 0, 0, 0, -left, -down, nullptr);
    glBitmap(grid, grid, half - left, half - down, 0, 0, &bitsOf(mark).rows[0][0]);
    glPopClientAttrib();
    glPopAttrib();
}

} // namespace projectorScene
