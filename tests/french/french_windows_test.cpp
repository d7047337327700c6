// This program runs under a French locale (ctest sets LANGUAGE=fr LANG=fr_FR.UTF-8): every window
// shows its texts in French, and the letters of every label are drawn, inside its widget's box, at
// 1024 x 768 and at the smallest window.
#include "shell/menu_fixture.h"
#include "support/program_windows.h"

#include "bb84/bb84_window.h"
#include "bb84/eavesdropper_odds.h"
#include "bb84/verdict.h"
#include "bell/bell_captions.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_window.h"
#include "toolkit/label_ink.h"
#include "toolkit/scaled_window.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Light_Button.H>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace windowRegistry;

namespace {

// One window's test case: open and close come from the program window of the same name, title and
// labels are the French texts expected once it is open.
struct FrenchWindow {
    const char* name;
    std::function<ScaledWindow*()> open;
    std::function<void()> close;
    const char* title;
    std::vector<const char*> labels; // texts that widgets of the window show
};

// GoogleTest calls this while registering the suite, before a test body runs, so it must not
// depend on an open window.
std::vector<FrenchWindow> frenchWindows() {
    const auto french = [](const char* name, const char* title, std::vector<const char*> labels) {
        const ProgramWindow& window = programWindow(name);
        return FrenchWindow{window.name, window.open, window.close, title, std::move(labels)};
    };
    return {
        french("title", "Démonstrations", {"Mécanique", "Quantique", "DÉMONSTRATIONS", "Entrer", "Quitter"}),
        french("menu", "Menu principal",
               {"Violation d'une inégalité de Bell", "Téléportation quantique", "Distribution quantique de clés BB84",
                "Quitter"}),
        french("bell", "Inégalité de Bell",
               {"Expérience", "Effectués", "Visibilité\u00a0%", "CHSH", "Lancer", "Pause", "Arrêt", "Rapide",
                "Retour", "Inégalité :",
                "violée, pas encore significative : environ 3\u00a0300 essais la montreraient à 3 écarts-types"}),
        french("bellChsh", "Inégalité de Bell", {"Visibilité\u00a0%", "CHSH", "a-b", "a'-b'", "Lancer"}),
        french("teleport", "Téléportation quantique",
               {"Étapes", "Polarisation :", "Suivant", "Arrêt", "Lancer", "Retour",
                "Le photon de Bob a pris la polarisation du photon 1, 150 degrés : Alice a trouvé Phi+, Bob a "
                "appliqué XZ"}),
        french("bb84", "Le protocole BB84",
               {"Pol.", "Vitesse", "Arrêt", "Lancer", "Étapes", "Retour", "Ève",
                "16 comparés sur 32 conservés, 16 différents (taux d'erreur 100 %) : erreurs sur la ligne, "
                "clé rejetée",
                "Une espionne mesurant chaque photon serait passée inaperçue avec la probabilité (3/4)^16 ="
                " 1.0 %"}),
        french("bb84lab", "Le protocole BB84", {"Photons", "Interception", "Bruit", "Rapide", "Ève"}),
    };
}

// The shown widgets with a label, and those of them whose label is drawn inside their box.
void labelledWidgets(Fl_Group* group, std::vector<Fl_Widget*>& labelled, std::vector<Fl_Widget*>& inside) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        // Skipping a hidden group also skips its children, so widgets on a page that is not shown
        // are neither searched nor measured.
        if (child->as_gl_window() || !child->visible()) continue;
        // An FLTK label can be null as well as empty, so both are ruled out before the text is
        // used.
        if (child->label() && *child->label()) labelled.push_back(child);
        // The call needs somewhere to put its measurements; only its yes or no is used here.
        LabelInk ink;
        if (insideLabelInk(*child, ink)) inside.push_back(child);
        // A group has already been judged by its own label above; its children are now added to
        // the same two lists.
        if (Fl_Group* inner = child->as_group()) labelledWidgets(inner, labelled, inside);
    }
}

struct Box {
    // Window coordinates of the outermost painted pixels, so a box one pixel wide has left equal
    // to right.
    int left, top, right, bottom; // edges included
};

// The pixels a widget's label paints, found as what changes around the widget when the label goes.
Box labelPixels(Fl_Window* window, Fl_Widget* widget, int& changed) {
    // The area read reaches 40 pixels beyond the widget on each side. Reading the widget's own box
    // alone would hide the very overflow the tests look for.
    constexpr int margin = 40;
    // The area is cut at the window's edges, and its size is measured from the cut corner: a
    // widget at x = 10 with w = 100 is read from 0 to 149, so w is 150.
    const int x = std::max(0, widget->x() - margin), y = std::max(0, widget->y() - margin);
    const int w = std::min(window->w(), widget->x() + widget->w() + margin) - x;
    const int h = std::min(window->h(), widget->y() + widget->h() + margin) - y;
    const Pixels with = readWindow(window, x, y, w, h);
    // Copied because copy_label below may free the storage that label() points to.
    const std::string text = widget->label();
    widget->copy_label("");
    // Whatever else changes in the area between the two reads counts as ink too, so the window
    // must hold still meanwhile.
    const Pixels without = readWindow(window, x, y, w, h);
    widget->copy_label(text.c_str());
    // Starts inside out, so that the first changed pixel sets all four edges. With no change it
    // stays that way and would pass the callers' edge checks, which is why they also test the
    // count.
    Box box{window->w(), window->h(), -1, -1};
    changed = 0;
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            // A difference in one channel is enough, so the faint smoothed edges of letters count
            // as ink.
            const Rgb a = with.at(column, row), b = without.at(column, row);
            if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
            ++changed;
            // Adding x and y turns positions in the area into window coordinates: column 45 of an
            // area starting at 60 is 105.
            box = {std::min(box.left, x + column), std::min(box.top, y + row), std::max(box.right, x + column),
                   std::max(box.bottom, y + row)};
        }
    return box;
}

class FrenchWindows : public testing::TestWithParam<FrenchWindow> {};

TEST_P(FrenchWindows, ShowFrenchTextsInsideTheirBoxesAtTheDesignAndTheSmallestSize) {
    // The expectations below presume the French catalogue, so a missing one ends the test here
    // with a single clear reason.
    ASSERT_TRUE(textsTranslated()) << "run with LANGUAGE=fr LANG=fr_FR.UTF-8 and the catalogues built";
    const FrenchWindow& fw = GetParam();
    ScaledWindow* window = fw.open();
    showAndWait(window);
    settle();
    EXPECT_STREQ(window->label(), fw.title);
    // Called once, ahead of the loop, so that the same texts are checked at both sizes.
    showLongestTexts();
    for (const fit::Size size : {fit::Size{1024, 768}, fit::Size{fit::minimumWidth, fit::minimumHeight}}) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        window->resize(window->x(), window->y(), size.w, size.h);
        settle();
        // Collected afresh for each size, as a label may lie inside its box at one and not at the
        // other. Expected texts are looked for among all labelled widgets, but ink is measured
        // only for those in the second list.
        std::vector<Fl_Widget*> labelled, widgets;
        labelledWidgets(window, labelled, widgets);
        for (const char* expected : fw.labels)
            EXPECT_TRUE(std::any_of(labelled.begin(), labelled.end(),
                                    [&](Fl_Widget* w) { return std::string(w->label()) == expected; }))
                << "no widget shows \"" << expected << "\"";
        for (Fl_Widget* widget : widgets) {
            SCOPED_TRACE(std::string("\"") + widget->label() + "\"");
            int changed = 0;
            const Box ink = labelPixels(window, widget, changed);
            EXPECT_GT(changed, 10) << "the label's letters are not drawn";
            EXPECT_GE(ink.left, widget->x());
            EXPECT_GE(ink.top, widget->y());
            // The right and bottom edges are the last painted pixels, hence the strict comparison:
            // a widget at x = 100 with w = 50 may be painted up to 149.
            EXPECT_LT(ink.right, widget->x() + widget->w());
            EXPECT_LT(ink.bottom, widget->y() + widget->h());
        }
    }
    // The checks since opening are EXPECTs, which do not return, so a failed one still lets the
    // window close before the next case.
    fw.close();
}

// Lines that say what a run found or what a step did (the Bell result lines, the teleportation's end
// line, the step captions) are written in French at the size the English ones have at 1024 x 768,
// accents and all inside their boxes. (The BB84 verdict and odds share 35 rows under the scene: too few
// for two lines of French accents and descenders at the English size.)
TEST(FrenchLines, WrittenAtTheEnglishSizeWithTheirAccentsInside) {
    ASSERT_TRUE(textsTranslated()) << "run with LANGUAGE=fr LANG=fr_FR.UTF-8 and the catalogues built";
    // What the loop needs for one demonstration. The lines come from a function because their
    // widgets exist only after open has run.
    struct Demo {
        const char* name;
        std::function<ScaledWindow*()> open;
        std::function<std::vector<Fl_Widget*>()> lines;
        std::function<void()> close;
    };
    // A caption with accented capitals and descenders, from the catalogue.
    const std::string caption = std::string(tr("Eve")) + " " + bell::countingCaption();
    // Some of these lambdas hold a reference to caption, which is valid because they are called
    // only within this test.
    const Demo demos[] = {
        {"bell",
         [&] {
             // The returned pointer is not used: the steps and result lines belong to BellWindow,
             // so the window is reached through currentBellWindow.
             programWindow("bell").open();
             BellWindow* w = currentBellWindow;
             // Setting an FLTK button's value does not run its callback, so the layout for steps
             // has to be asked for by hand.
             w->steps.stepsButton->value(1);
             w->arrangeForSteps();
             showAndWait(w);
             w->steps.showCaption(*w, caption);
             return w;
         },
         [] {
             std::vector<Fl_Widget*> lines{currentBellWindow->resultLines[0], currentBellWindow->resultLines[1]};
             for (Fl_Box* line : currentBellWindow->steps.captionLines)
                 lines.push_back(line);
             return lines;
         },
         programWindow("bell").close},
        {"teleport",
         [&] {
             programWindow("teleport").open();
             TeleportWindow* w = currentTeleportWindow;
             w->steps.stepsButton->value(1);
             w->arrangeForSteps();
             showAndWait(w);
             w->steps.showCaption(*w, caption);
             return w;
         },
         [] {
             std::vector<Fl_Widget*> lines{currentTeleportWindow->endLine};
             for (Fl_Box* line : currentTeleportWindow->steps.captionLines)
                 lines.push_back(line);
             return lines;
         },
         programWindow("teleport").close},
        {"bb84",
         [&] {
             programWindow("bb84").open();
             Bb84Window* w = currentBb84Window;
             w->steps.stepsButton->value(1);
             w->arrangeForSteps();
             showAndWait(w);
             w->steps.showCaption(*w, caption);
             return w;
         },
         [] {
             std::vector<Fl_Widget*> lines;
             for (Fl_Box* line : currentBb84Window->steps.captionLines)
                 lines.push_back(line);
             return lines;
         },
         programWindow("bb84").close},
    };
    for (const Demo& demo : demos) {
        SCOPED_TRACE(demo.name);
        ScaledWindow* window = demo.open();
        // This is the design size, so the label size in use can be compared with designLabelSize
        // without a scale factor.
        window->resize(window->x(), window->y(), 1024, 768);
        settle();
        // Each result line with each of its texts, the longest numbers among them.
        std::vector<std::function<void()>> texts{showLongestTexts};
        // The name is a plain character pointer, so it is compared as a string and not by address.
        // The z values lie above 3, between 0 and 3, and below 0, to ask for three kinds of
        // result. Each lambda copies z because it runs after this loop has ended.
        if (demo.name == std::string("bell"))
            for (double z : {3.9, 2.5, -1.0})
                texts.push_back([z] {
                    const bell::ViolationLines lines = bell::violationLines({1000, {10, 10, 10}, 30, 7.7, z});
                    // The text must be copied, since lines is gone when the lambda returns and
                    // label() would keep only a pointer.
                    currentBellWindow->resultLines[0]->copy_label(lines.numbers.c_str());
                    currentBellWindow->resultLines[1]->copy_label(lines.meaning.c_str());
                });
        // The longest texts come first; the Bell variants then overwrite the two result lines and
        // leave the caption lines to be measured again.
        for (const auto& show : texts) {
            show();
            for (Fl_Widget* line : demo.lines()) {
                // A line may have no text in this round. It has no ink to measure, and a null
                // label must not reach the trace below.
                if (!line->label() || !*line->label()) continue;
                SCOPED_TRACE(line->label());
                // copy_label leaves the label size alone, so after a change of text the design
                // size is applied again before the size in use is compared with it.
                window->setDesignLabelSize(line, window->designLabelSize(line));
                EXPECT_EQ(line->labelsize(), window->designLabelSize(line)) << "written smaller than in English";
                int changed = 0;
                const Box ink = labelPixels(window, line, changed);
                EXPECT_GT(changed, 10) << "the line's letters are not drawn";
                EXPECT_GE(ink.left, line->x());
                EXPECT_GE(ink.top, line->y());
                EXPECT_LT(ink.right, line->x() + line->w());
                EXPECT_LT(ink.bottom, line->y() + line->h());
            }
        }
        // Closed before the next demonstration opens, even after failed checks, as none of them
        // returns from the test.
        demo.close();
    }
}

// The entry's name becomes the end of the test's name. GoogleTest wants such names unique and made
// of letters, digits or underscores, so two entries for the same kind of window still need
// different names, such as bell and bellChsh.
INSTANTIATE_TEST_SUITE_P(EveryWindow, FrenchWindows, testing::ValuesIn(frenchWindows()),
                         [](const testing::TestParamInfo<FrenchWindow>& info) { return info.param.name; });

} // namespace
