#include "support/private_settings_folder.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/frame_clock.h"
#include "toolkit/static_layer.h"
#include "toolkit/translation.h"
#include "toolkit/typefaces.h"

#include <gtest/gtest.h>

// Every test program takes the session's language as the program does, from the catalogues of the
// build tree, and starts GLUT once and runs animations without frame pacing. Every cached frame of
// a view with a static layer is checked against a fresh draw of its static part: a piece whose key
// misses something its draw reads fails the test that shows it. The program's settings go to a folder
// of the run's own.
int main(int argc, char** argv) {
    const PrivateSettingsFolder settings;
    testing::InitGoogleTest(&argc, argv);
    initTranslation(QD_BUILD_LOCALE_DIR);
    initGlut();
    selectTypefaces();
    framePacing::setEnabled(false);
    StaticLayer::setKeyCheck([](const std::string& report) { ADD_FAILURE() << report; });
    return RUN_ALL_TESTS();
}
