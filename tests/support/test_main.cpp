#include "toolkit/bitmap_text.h"
#include "toolkit/frame_clock.h"

#include <gtest/gtest.h>

// Every test program starts GLUT once and runs animations without frame pacing.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initGlut();
    framePacing::setEnabled(false);
    return RUN_ALL_TESTS();
}
