// Bob's station is three solids side by side. At any window size its top face shows no seam of the
// black behind it, and the picture the layer keeps is the one a full draw makes.
#include "teleport_fixture.h"

#include "toolkit/static_layer.h"

#include <cmath>
#include <string>

namespace {

bool yellowish(Rgb c) {
    return c.r > 60 && c.g > 60 && c.b < 40 && std::abs(c.r - c.g) < 30;
}
bool dark(Rgb c) {
    return c.r < 40 && c.g < 40 && c.b < 40;
}

// Dark pixels between yellow ones a few pixels to their left and right, in a band of the picture.
int seamPixels(const Pixels& p, int left, int top, int right, int bottom) {
    int seams = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left + 3; x < right - 3; ++x)
            if (dark(p.at(x, y)) && yellowish(p.at(x - 3, y)) && yellowish(p.at(x + 3, y))) ++seams;
    return seams;
}

TEST_F(OpenTeleportWindow, BobsStationHasNoSeamAtAnySize) {
    const std::pair<int, int> sizes[] = {{872, 654}, {924, 693}, {935, 701}, {960, 720}, {988, 741},
                                         {1000, 750}, {1024, 768}, {1100, 825}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        window->resize(window->x(), window->y(), w, h);
        for (int i = 0; i < 10; ++i)
            Fl::wait(0.01);
        const Pixels cached = renderView(*scene);
        StaticLayer::setEnabled(false);
        const Pixels full = renderView(*scene);
        StaticLayer::setEnabled(true);
        EXPECT_TRUE(cached == full);
        // The station's top face: at 1024 x 768 in columns 688 to 968, rows 15 to 50 of the view.
        const double s = scene->w() / 994.0;
        const int left = std::lround(650 * s), right = std::lround(990 * s);
        const int top = std::lround(10 * s), bottom = std::lround(80 * s);
        int yellow = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x)
                yellow += yellowish(full.at(x, y));
        ASSERT_GT(yellow, 3000) << "the station's yellow faces";
        EXPECT_EQ(seamPixels(full, left, top, right, bottom), 0);
    }
}

} // namespace
