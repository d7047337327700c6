#include "toolkit/bitmap_text.h"
#include "toolkit/frame_clock.h"
#include "toolkit/typefaces.h"

#include <gtest/gtest.h>

// Every test program starts GLUT once and runs animations without frame pacing.
int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    initGlut();
    selectTypefaces();
    framePacing::setEnabled(false);
    return RUN_ALL_TESTS();
}
