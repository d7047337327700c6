#include "shell/title_window.h"

#include "shell/navigation.h"
#include "shell/window_registry.h"
#include "toolkit/bmp_check.h"
#include "toolkit/frame_clock.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>

using namespace windowRegistry;

TitleWindow::TitleWindow(int w, int h) : ScaledWindow(w, h) {
    takeProjectorSizes();
}

TitleWindow::~TitleWindow() {
    delete titleImage;
}

namespace {

Fl_Box* makeLabel(int x, int y, int w, int h, const char* text, int size, Fl_Font font, Fl_Color colour) {
    auto* box = new Fl_Box(x, y, w, h, text);
    box->box(FL_NO_BOX);
    box->labelsize(size);
    box->labelfont(font);
    box->labelcolor(colour);
    return box;
}

Fl_Button* makeButton(int x, int y, const char* text, Fl_Color labelColour, Fl_Callback* callback) {
    auto* button = new Fl_Button(x, y, 120, 40, text);
    button->color(3);
    button->labelfont(FL_TIMES_BOLD);
    button->labelsize(32);
    button->labelcolor(labelColour);
    button->callback(callback, nullptr);
    return button;
}

} // namespace

void TitleWindow::buildTitleLayout() {
    imageBox = new Fl_Box(-50, 105, 448, 718, "");
    imageBox->box(FL_NO_BOX);
    // The toolkit's BMP reader trusts the file's headers; only a file that passed our check reaches it.
    if (isReadableBmp("zavo.bmp")) {
        titleImage = new Fl_BMP_Image("zavo.bmp");
        imageBox->image(titleImage);
    }
    goButton = makeButton(284, 353, tr("Go"), 2, goToMenu);
    // TRANSLATORS: "Quantum" and "Mechanics" are the two lines of the banner "Quantum Mechanics"; a
    // language words the phrase in its own order, one word a line.
    quantumLabel = makeLabel(20, 25, 400, 100, tr("Quantum"), 90, FL_TIMES_BOLD, 2);
    mechanicsLabel = makeLabel(90, 128, 420, 100, tr("Mechanics"), 90, FL_TIMES_BOLD, 3);
    demonstrationsLabel = makeLabel(240, 280, 240, 30, tr("DEMONSTRATIONS"), 24, FL_HELVETICA_BOLD, 1);
    exitButton = makeButton(13, 693, tr("Exit"), 1, exitFromTitle);
}

void buildTitleScreen() {
    titleWindow = new TitleWindow(1024, 768);
    titleWindow->color(56, 49);
    titleWindow->label(tr("Demonstrations"));
    titleWindow->buildTitleLayout();
    aboutScroller = new AboutScroller(535, 15, 473, 728, nullptr);
    titleWindow->end();
    titleWindow->show();
}

float advanceScroll(float position) {
    position = position + 0.004;
    if (position > 10.5f) position = -0.5f;
    return position;
}

void runTitleLoop() {
    // A close by the window manager or Escape hides the window without clearing the flag.
    while (titleWindow->runningFlag && titleWindow->shown()) {
        runFrame({aboutScroller});
        aboutScroller->scrollPosition = advanceScroll(aboutScroller->scrollPosition);
    }
}

void exitFromTitle(Fl_Widget*, void*) {
    titleWindow->runningFlag = false;
    aboutScroller->hide();
    titleWindow->hide();
}
