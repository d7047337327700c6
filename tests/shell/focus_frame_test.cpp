// The keyboard's focus frame on every control of every window (the demonstrations with "Steps" lit and
// "Next" waiting), at 1024 x 768 and at the sizes the windows open at on smaller screens, with projector
// mode off and on, read from the screen: it stands out from the control's face and from what lies around the control, it never covers
// a pixel of the control's label or text, and it goes without a trace when the focus leaves.
#include "menu_fixture.h"

#include "bb84/bb84_window.h"
#include "bell/bell_window.h"
#include "shell/menu_window.h"
#include "shell/navigation.h"
#include "shell/title_window.h"
#include "shell/window_registry.h"
#include "teleport/teleport_window.h"
#include "toolkit/keyboard_access.h"
#include "toolkit/projector_mode.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Slider.H>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <tuple>
#include <vector>

using namespace windowRegistry;

namespace {

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::string text(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The colour most pixels of a set have.
Rgb commonest(const std::vector<Rgb>& pixels) {
    std::map<std::tuple<int, int, int>, int> seen;
    for (Rgb p : pixels)
        ++seen[{p.r, p.g, p.b}];
    auto best = std::max_element(seen.begin(), seen.end(),
                                 [](const auto& a, const auto& b) { return a.second < b.second; });
    if (best == seen.end()) return {-1, -1, -1};
    return {std::get<0>(best->first), std::get<1>(best->first), std::get<2>(best->first)};
}

struct FocusWindow {
    const char* name;
    std::function<ScaledWindow*()> open;
};

template <class W> ScaledWindow* withStepsLit(W* window) {
    showAndWait(window);
    window->steps.stepsButton->value(1);
    window->arrangeForSteps();
    // As while a run holds at a step.
    window->steps.nextButton->activate();
    return window;
}

std::vector<FocusWindow> focusWindows() {
    return {
        {"title",
         [] {
             buildTitleScreen();
             return static_cast<ScaledWindow*>(titleWindow);
         }},
        {"menu", [] { return static_cast<ScaledWindow*>(menuWindow); }},
        {"Bell",
         [] {
             openBellDemo(nullptr, nullptr);
             return withStepsLit(currentBellWindow);
         }},
        {"teleportation",
         [] {
             openTeleportDemo(nullptr, nullptr);
             return withStepsLit(currentTeleportWindow);
         }},
        {"BB84",
         [] {
             openBb84Demo(nullptr, nullptr);
             return withStepsLit(currentBb84Window);
         }},
    };
}

// The controls of a window that take the keyboard, in the order of its children.
void controlsTakingFocus(Fl_Group* group, std::vector<Fl_Widget*>& controls) {
    for (int i = 0; i < group->children(); ++i) {
        Fl_Widget* child = group->child(i);
        if (child->as_window() || !child->visible_r() || !child->active_r()) continue;
        if (Fl_Group* inner = child->as_group())
            controlsTakingFocus(inner, controls);
        else if (child->take_focus())
            controls.push_back(child);
    }
}

std::string nameOf(Fl_Widget* w) {
    if (dynamic_cast<Fl_Value_Input*>(w)) return "trials";
    if (w->label() && *w->label()) return w->label();
    return "picture@" + std::to_string(w->x()) + "," + std::to_string(w->y());
}

// The colour of the text a value input or slider writes, which the label's colour does not set.
Fl_Color textColour(Fl_Widget* w, const Fl_Color* set = nullptr) {
    if (auto* input = dynamic_cast<Fl_Value_Input*>(w)) {
        if (set) input->textcolor(*set);
        return input->textcolor();
    }
    if (auto* slider = dynamic_cast<Fl_Value_Slider*>(w)) {
        if (set) slider->textcolor(*set);
        return slider->textcolor();
    }
    return FL_BLACK;
}

// The sizes a window opens at: the layout's own, on a 1366 x 768 laptop and a 1280 x 720 projector
// under a title bar, and the smallest.
const fit::Frame titleBar{1, 1, 20, 5};
const std::vector<fit::Size> sizes = {{1024, 768},
                                      fit::openingSize({1366, 768}, titleBar),
                                      fit::openingSize({1280, 720}, titleBar),
                                      {fit::minimumWidth, fit::minimumHeight}};

class FocusFrame : public OnTheMenu, public testing::WithParamInterface<FocusWindow> {};

void expectFramesOnEveryControl(const FocusWindow& focusWindow) {
    ScaledWindow* window = focusWindow.open();
    showAndWait(window);
    settle();
    for (const fit::Size size : sizes) {
        SCOPED_TRACE(std::to_string(size.w) + " x " + std::to_string(size.h));
        window->resize(window->x(), window->y(), size.w, size.h);
        settle();
        std::vector<Fl_Widget*> controls;
        controlsTakingFocus(window, controls);
        ASSERT_FALSE(controls.empty());
        const int band = keyboardAccess::focusFrameWidth(window->placement().scale);
        const int outer = std::max(1, band / 2);
        const Spot origin = screenOrigin(window);
        for (Fl_Widget* c : controls) {
            SCOPED_TRACE(nameOf(c));
            // The control and a margin around it, in window coordinates.
            constexpr int margin = 4;
            const int ax = std::max(0, c->x() - margin), ay = std::max(0, c->y() - margin);
            const int aw = std::min(window->w(), c->x() + c->w() + margin) - ax;
            const int ah = std::min(window->h(), c->y() + c->h() + margin) - ay;
            auto grab = [&] {
                settle();
                return readScreen(origin.x + ax, origin.y + ay, aw, ah);
            };
            // Pixels of the area that 3D views cover draw themselves and are left out.
            auto inView = [&](int x, int y) {
                for (int i = 0; i < window->children(); ++i) {
                    Fl_Widget* v = window->child(i);
                    if (v->as_window() && v->visible() && x >= v->x() && x < v->x() + v->w() && y >= v->y() &&
                        y < v->y() + v->h())
                        return true;
                }
                return false;
            };

            Fl::focus(nullptr);
            window->redraw();
            const Pixels plain = grab();

            // Where the label and the text are written: what changes when the label goes and the text
            // takes another colour.
            const std::string label = c->label() ? c->label() : "";
            const Fl_Color ownText = textColour(c);
            const Fl_Color otherText = ownText == FL_WHITE ? FL_BLACK : FL_WHITE;
            c->copy_label("");
            textColour(c, &otherText);
            window->redraw();
            const Pixels bare = grab();
            c->copy_label(label.c_str());
            textColour(c, &ownText);
            window->redraw();
            ASSERT_TRUE(grab() == plain);

            c->take_focus();
            // Focus that came by Tab selects an input's whole text; the cursor at its end shows none.
            if (auto* input = dynamic_cast<Fl_Value_Input*>(c)) input->input.position(input->input.size());
            const Pixels framed = grab();
            int covered = 0, frameDrawn = 0;
            for (int y = 0; y < ah; ++y)
                for (int x = 0; x < aw; ++x) {
                    if (inView(ax + x, ay + y)) continue;
                    const bool changed = !same(framed.at(x, y), plain.at(x, y));
                    frameDrawn += changed;
                    if (changed && !same(bare.at(x, y), plain.at(x, y))) ++covered;
                }
            EXPECT_GT(frameDrawn, 0) << "no frame drawn";
            EXPECT_EQ(covered, 0) << "pixels of the label or text covered by the frame";

            // Each band is one colour all round: the outer at the box's edge, the inner just inside it.
            const int left = c->x() - ax, top = c->y() - ay, w = c->w(), h = c->h();
            auto ring = [&](const Pixels& p, int inset) {
                std::vector<Rgb> pixels;
                auto take = [&](int x, int y) {
                    if (x >= 0 && y >= 0 && x < p.width && y < p.height) pixels.push_back(p.at(x, y));
                };
                for (int x = left + inset; x < left + w - inset; ++x) {
                    take(x, top + inset);
                    take(x, top + h - 1 - inset);
                }
                for (int y = top + inset; y < top + h - inset; ++y) {
                    take(left + inset, y);
                    take(left + w - 1 - inset, y);
                }
                return pixels;
            };
            const Rgb outerColour = framed.at(left + w / 2, top);
            const Rgb innerColour = framed.at(left + w / 2, top + band - 1);
            for (auto [inset, colour] : {std::pair<int, Rgb>{0, outerColour}, {outer - 1, outerColour},
                                         {outer, innerColour}, {band - 1, innerColour}}) {
                const std::vector<Rgb> pixels = ring(framed, inset);
                EXPECT_EQ(std::count_if(pixels.begin(), pixels.end(), [&](Rgb p) { return same(p, colour); }),
                          static_cast<long>(pixels.size()))
                    << "band at " << inset << " pixels in is not all " << text(colour);
            }

            // What surrounds the control: the pixels just outside its box. Its face: those just inside
            // the frame, as they look without it.
            std::vector<Rgb> around;
            for (int d = 1; d <= 2; ++d)
                for (Rgb p : ring(plain, -d))
                    around.push_back(p);
            const Rgb ground = commonest(around);
            const Rgb face = commonest(ring(plain, band));
            EXPECT_GE(contrastOf(outerColour, ground), 3.0)
                << "outer band " << text(outerColour) << " on the ground " << text(ground);
            EXPECT_GE(contrastOf(innerColour, face), 3.0)
                << "inner band " << text(innerColour) << " on the face " << text(face);

            // Gone when the focus leaves, whatever the control repaints of itself.
            Fl::focus(nullptr);
            const Pixels after = grab();
            int leftOver = 0;
            for (int y = 0; y < ah; ++y)
                for (int x = 0; x < aw; ++x)
                    if (!inView(ax + x, ay + y) && !same(after.at(x, y), plain.at(x, y))) ++leftOver;
            EXPECT_EQ(leftOver, 0) << "pixels of the frame left after the focus went";
        }
    }
}

TEST_P(FocusFrame, StandsOutAndLeavesEveryLetterUncovered) {
    expectFramesOnEveryControl(GetParam());
}

// The same in projector mode, on its colours and around its larger letters.
class ProjectorFocusFrame : public FocusFrame {
  protected:
    void SetUp() override { projectorMode::setForThisRun(true); }
    void TearDown() override {
        projectorMode::setForThisRun(false);
        FocusFrame::TearDown();
    }
};

TEST_P(ProjectorFocusFrame, StandsOutAndLeavesEveryLetterUncovered) {
    expectFramesOnEveryControl(GetParam());
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, FocusFrame, testing::ValuesIn(focusWindows()),
                         [](const testing::TestParamInfo<FocusWindow>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(EveryWindow, ProjectorFocusFrame, testing::ValuesIn(focusWindows()),
                         [](const testing::TestParamInfo<FocusWindow>& info) { return info.param.name; });

} // namespace
