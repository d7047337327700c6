#include "scenarios.h"

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace layout;

namespace {

// A label as laid out: its text, its rows and colour, and the columns it may take: its box, or for a
// text the layout lets overflow its box, the free part of the window around it. Its text is looked for
// in its rows between the window's edges, the views beside it and the middle of the gap to a neighbour.
struct PlacedLabel {
    const char* text;
    int y, h;
    Colour colour;
    int left, right; // allowed columns: left <= x < right
    int searchLeft, searchRight;
};

constexpr int scrollerLeft = title::scroller.x;

constexpr PlacedLabel titleLabels[] = {
    {"Quantum", 40, 70, {0, 255, 0}, 20, 420, 0, scrollerLeft},
    {"Mechanics", 143, 70, {255, 255, 0}, 90, 510, 0, scrollerLeft},
    // 200 px wide in the layout, slightly less than the text: centred over the space left of the scroller.
    {"DEMONSTRATIONS", 280, 30, {255, 0, 0}, 1, scrollerLeft - 1, 0, scrollerLeft},
};

// The same places under a French locale.
constexpr PlacedLabel frenchTitleLabels[] = {
    {"Mécanique", 40, 70, {0, 255, 0}, 20, 420, 0, scrollerLeft},
    {"Quantique", 143, 70, {255, 255, 0}, 90, 510, 0, scrollerLeft},
    {"DÉMONSTRATIONS", 277, 33, {255, 0, 0}, 1, scrollerLeft - 1, 0, scrollerLeft},
};

constexpr PlacedLabel frenchMenuCaptions[] = {
    {"Violation d'une inégalité de Bell", 270, 50, {0, 0, 255}, 50, 490, 0, 525},
    {"Téléportation quantique", 270, 50, {0, 0, 255}, 560, 920, 525, 1024},
    {"Distribution quantique de clés BB84", 570, 50, {0, 0, 255}, 10, 610, 0, menu::exit.x},
};

constexpr PlacedLabel menuCaptions[] = {
    {"Violation of a Bell inequality", 270, 50, {0, 0, 255}, 50, 490, 0, 525},
    {"Quantum teleportation", 270, 50, {0, 0, 255}, 560, 920, 525, 1024},
    {"BB84 quantum key distribution protocol", 570, 50, {0, 0, 255}, 10, 610, 0, menu::exit.x},
};

// First and last column of the label's colour in its rows and search columns; -1, -1 if none.
std::pair<int, int> inkColumns(const Screenshot& shot, const PlacedLabel& label) {
    int first = -1, last = -1;
    for (int x = label.searchLeft; x < std::min(label.searchRight, shot.width); ++x)
        if (shot.count({x, label.y, 1, label.h}, label.colour, 40) > 0) {
            if (first < 0) first = x;
            last = x;
        }
    return {first, last};
}

// Every label is drawn inside the columns it may take: with faces wider than the layout was made for,
// centred texts run over the window's edge or under the views beside them.
void expectInPlace(const Screenshot& shot, const std::string& screen, const PlacedLabel* labels, int count) {
    for (int i = 0; i < count; ++i) {
        const PlacedLabel& label = labels[i];
        const auto [first, last] = inkColumns(shot, label);
        const std::string what = screen + " label \"" + label.text + "\"";
        check(first >= 0, what + " is not drawn");
        check(first >= label.left && last < label.right,
              what + " spans columns " + std::to_string(first) + "-" + std::to_string(last) + ", outside " +
                  std::to_string(label.left) + "-" + std::to_string(label.right - 1) +
                  " (are the label faces of fonts-urw-base35 installed?)");
    }
}

} // namespace

void labelsFit(Session& s) {
    s.start();
    s.waitForTitleFrame();
    expectInPlace(s.shot(titleWindow), "title", titleLabels, std::size(titleLabels));
    goToMenu(s);
    expectInPlace(s.shot(menuWindow), "menu", menuCaptions, std::size(menuCaptions));
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(5);
}

// The program started under a French locale, as a French-speaking session starts it: its windows take
// their French titles, and the title banners and menu captions, in French, lie inside their boxes.
void labelsFitInFrench(Session& s) {
    setenv("LANGUAGE", "fr", 1);
    setenv("LANG", "fr_FR.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    s.start();
    const std::string title = "Démonstrations", menu = "Menu principal";
    s.waitForWindow(title, 10);
    s.waitUntil("the first frame of the French title screen", 10, [&] {
        const Screenshot shot = s.shot(title);
        return shot.count(title::quantumLabel, title::green) > 500 && shot.lit(title::scroller, 128) > 200;
    });
    expectInPlace(s.shot(title), "French title", frenchTitleLabels, std::size(frenchTitleLabels));
    s.saveScreen("title");
    s.click(title, title::go);
    s.waitForWindow(menu, 5);
    s.waitForWindowGone(title, 5);
    s.waitUntil("the French menu", 5, [&] {
        return s.shot(menu).count({50, 270, 440, 50}, {0, 0, 255}, 40) > 300;
    });
    expectInPlace(s.shot(menu), "French menu", frenchMenuCaptions, std::size(frenchMenuCaptions));
    s.saveScreen("menu");
    s.click(menu, menu::exit);
    s.expectCleanEnd(5);
}
