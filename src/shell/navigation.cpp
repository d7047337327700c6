#include "shell/navigation.h"

#include "shell/menu_previews.h"
#include "shell/menu_window.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "toolkit/demo_window.h"
#include "toolkit/translation.h"
#include "toolkit/window_stacking.h"

#include <FL/Fl.H>
#include <initializer_list>
#include <vector>

using namespace windowRegistry;

namespace {
void refreshPreviews();
} // namespace

void goToMenu(Fl_Widget*, void*) {
    if (titleWindow) titleWindow->runningFlag = false;
    menuWindow = new MenuWindow(1024, 768);
    menuWindow->color(94, 49);
    menuWindow->label(tr("Main menu"));
    menuWindow->buildMenuLayout();
    bellPreview = new BellPreview(125, 65, 290, 190, nullptr);
    bellPreview->redraw();
    teleportPreview = new TeleportPreview(595, 65, 290, 190, nullptr);
    teleportPreview->redraw();
    bb84Preview = new Bb84Preview(125, 365, 290, 190, nullptr);
    bb84Preview->redraw();
    menuWindow->end();
    DemoWindow::setAfterReturn(refreshPreviews);
    // The menu is on screen before the title goes, so a window is shown at every moment.
    menuWindow->show();
    if (titleWindow) aboutScroller->hide(), titleWindow->hide();
}

// Hiding the menu hides its previews with it. When no demonstration window is left, the event loop
// returns and the program ends.
void exitFromMenu(Fl_Widget*, void*) {
    menuWindow->hide();
}

namespace {

// The demonstration windows still shown, the one in front last.
std::vector<Fl_Window*> shownDemonstrations() {
    std::vector<Fl_Window*> shown;
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (dynamic_cast<DemoWindow*>(w)) shown.push_back(w);
    return inStackingOrder(shown);
}

// Repaints the previews at once, so the menu is whole again as the demonstration disappears. When the
// keyboard was in the window that went, it goes to the demonstration window in front, which stays in
// front, or to the menu, which comes forward, when no demonstration window is left.
void refreshPreviews() {
    Fl_Widget* focus = Fl::focus();
    if (!focus || !focus->window() || !focus->window()->shown()) {
        const std::vector<Fl_Window*> demonstrations = shownDemonstrations();
        if (!demonstrations.empty())
            demonstrations.back()->take_focus();
        else if (menuWindow && menuWindow->shown())
            menuWindow->take_focus();
    }
    for (Fl_Widget* preview : {static_cast<Fl_Widget*>(bellPreview), static_cast<Fl_Widget*>(teleportPreview),
                               static_cast<Fl_Widget*>(bb84Preview)})
        if (preview) preview->redraw();
    Fl::check();
}

} // namespace
