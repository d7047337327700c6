#include "shell/title_window.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/renderer_threads.h"
#include "toolkit/translation.h"
#include "toolkit/typefaces.h"

#include <FL/Fl.H>

int main() {
    initTranslation();
    rasterizeInDrawingThread();
    initGlut();
    selectTypefaces();
    buildTitleScreen();
    runTitleLoop();
    Fl::run();
    return 0;
}
