#include "shell/title_window.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/typefaces.h"

#include <FL/Fl.H>

int main() {
    initGlut();
    selectTypefaces();
    buildTitleScreen();
    runTitleLoop();
    Fl::run();
    return 0;
}
