#include "shell/title_window.h"
#include "toolkit/bitmap_text.h"

#include <FL/Fl.H>

int main() {
    initGlut();
    buildTitleScreen();
    runTitleLoop();
    Fl::run();
    return 0;
}
