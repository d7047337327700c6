#include "toolkit/projector_mode.h"

#include "toolkit/colour_contrast.h"
#include "toolkit/label_ink.h"
#include "toolkit/scaled_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Preferences.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <unordered_map>
#include <utility>

namespace projectorMode {

namespace {

constexpr double legibleRatio = 7.0;

bool modeOn = false;

// What the mode found in a widget and what it set there. A colour the program changes while the mode
// is on becomes the widget's own: the mode restores it when it goes off.
struct Look {
    Fl_Color label, labelSet;
    Fl_Color face, faceSet;
    Fl_Color text, textSet;
    bool hasText;
};
std::unordered_map<Fl_Window*, std::unordered_map<Fl_Widget*, Look>> looks;

Rgb8 rgbOf(Fl_Color colour) {
    unsigned char r, g, b;
    Fl::get_color(colour, r, g, b);
    return {r, g, b};
}

Fl_Color colourOf(Rgb8 c) {
    return fl_rgb_color(c.r, c.g, c.b);
}

// The value of an input, slider or output is written on the widget's own colour.
bool textColour(Fl_Widget& w, Fl_Color& colour) {
    if (auto* v = dynamic_cast<Fl_Value_Input*>(&w)) return colour = v->textcolor(), true;
    if (auto* v = dynamic_cast<Fl_Value_Slider*>(&w)) return colour = v->textcolor(), true;
    if (auto* v = dynamic_cast<Fl_Value_Output*>(&w)) return colour = v->textcolor(), true;
    if (auto* v = dynamic_cast<Fl_Input_*>(&w)) return colour = v->textcolor(), true;
    return false;
}

void setTextColour(Fl_Widget& w, Fl_Color colour) {
    if (auto* v = dynamic_cast<Fl_Value_Input*>(&w))
        v->textcolor(colour);
    else if (auto* v = dynamic_cast<Fl_Value_Slider*>(&w))
        v->textcolor(colour);
    else if (auto* v = dynamic_cast<Fl_Value_Output*>(&w))
        v->textcolor(colour);
    else if (auto* v = dynamic_cast<Fl_Input_*>(&w))
        v->textcolor(colour);
}

bool hasLabel(const Fl_Widget& w) {
    return w.label() && *w.label() && w.labeltype() != FL_NO_LABEL;
}

// A label drawn inside a widget with a box lies on the widget's face: its colour, or the colour a
// pressed button shows.
bool labelOnFace(const Fl_Widget& w) {
    return labelDrawnInside(w) && w.box() != FL_NO_BOX;
}

Fl_Color faceShown(Fl_Widget& w, Fl_Color face) {
    auto* button = dynamic_cast<Fl_Button*>(&w);
    if (button && !dynamic_cast<Fl_Light_Button*>(&w) && button->value()) return w.selection_color();
    return face;
}

// The colour behind a label drawn outside its widget, or inside one without a box: that of the
// nearest enclosing group that draws a box, or of the window.
Fl_Color groundAround(Fl_Widget& w) {
    for (Fl_Group* p = w.parent(); p; p = p->parent())
        if (p->box() != FL_NO_BOX || p->as_window()) return p->color();
    return FL_BACKGROUND_COLOR;
}

// Takes what the program set since the mode last looked as the widget's own colour.
void takeOwnColours(Fl_Widget& w, Look& look, bool fresh) {
    Fl_Color text = 0;
    const bool hasText = textColour(w, text);
    if (fresh) {
        look = {w.labelcolor(), w.labelcolor(), w.color(), w.color(), text, text, hasText};
        return;
    }
    if (w.labelcolor() != look.labelSet) look.label = w.labelcolor();
    if (w.color() != look.faceSet) look.face = w.color();
    if (hasText && text != look.textSet) look.text = text;
}

void giveLook(Fl_Widget& w, Look& look) {
    // A face that no ink can stand out 7:1 from is darkened or lightened, for its label and its value.
    const bool faceCarriesText = labelOnFace(w) || look.hasText;
    look.faceSet = faceCarriesText ? legibleGround(look.face) : look.face;
    if (w.color() != look.faceSet) w.color(look.faceSet);
    if (hasLabel(w)) {
        const Fl_Color ground = labelOnFace(w) ? faceShown(w, look.faceSet) : groundAround(w);
        look.labelSet = legibleInk(look.label, ground);
        if (w.labelcolor() != look.labelSet) w.labelcolor(look.labelSet);
    } else {
        look.labelSet = w.labelcolor();
    }
    if (look.hasText) {
        look.textSet = legibleInk(look.text, look.faceSet);
        Fl_Color now = 0;
        textColour(w, now);
        if (now != look.textSet) setTextColour(w, look.textSet);
    }
}

template <class Visit> void walk(Fl_Group& group, Visit visit) {
    for (int i = 0; i < group.children(); ++i) {
        Fl_Widget* child = group.child(i);
        visit(*child);
        if (Fl_Group* inner = child->as_group()) walk(*inner, visit);
    }
}

// Draws a window again with every window inside it, which the toolkit draws on their own.
void redrawAll(Fl_Window& window) {
    window.redraw();
    walk(window, [](Fl_Widget& w) {
        if (w.as_window()) w.redraw();
    });
}

void restore(Fl_Window& window, std::unordered_map<Fl_Widget*, Look>& widgets) {
    walk(window, [&](Fl_Widget& w) {
        auto it = widgets.find(&w);
        if (it == widgets.end()) return;
        const Look& look = it->second;
        if (w.labelcolor() == look.labelSet) w.labelcolor(look.label);
        if (w.color() == look.faceSet) w.color(look.face);
        Fl_Color text = 0;
        if (textColour(w, text) && text == look.textSet) setTextColour(w, look.text);
    });
    widgets.clear();
}

void remember(bool on) {
    Fl_Preferences settings(settingsFolder().c_str(), "quantum-demos", "settings");
    settings.set("projector", on ? 1 : 0);
    settings.flush();
}

} // namespace

bool on() {
    return modeOn;
}

void setForThisRun(bool on) {
    if (on == modeOn) return;
    modeOn = on;
    if (on) {
        // The program's own windows, which forget() what was kept of them as they go; a window inside
        // one is walked with it.
        for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
            if (dynamic_cast<ScaledWindow*>(w)) applyTo(*w);
    } else {
        for (auto& entry : looks)
            restore(*entry.first, entry.second);
    }
    // Texts take their sizes and places for the mode, then the windows are drawn again.
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        if (auto* scaled = dynamic_cast<ScaledWindow*>(w)) scaled->layOutForMode();
    for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
        redrawAll(*w);
}

void set(bool on) {
    setForThisRun(on);
    remember(on);
}

void start(bool commandLineAsks) {
    if (commandLineAsks)
        set(true);
    else
        setForThisRun(remembered());
}

void applyTo(Fl_Window& window) {
    if (!modeOn) return;
    auto& widgets = looks[&window];
    walk(window, [&](Fl_Widget& w) {
        if (w.as_window()) return; // a view draws its own pixels
        auto found = widgets.find(&w);
        const bool fresh = found == widgets.end();
        Look& look = fresh ? widgets[&w] : found->second;
        takeOwnColours(w, look, fresh);
        giveLook(w, look);
    });
}

void forget(Fl_Window& window) {
    looks.erase(&window);
}

int capitalHeight(Fl_Font font, int size) {
    fl_open_display();
    const Fl_Font font0 = fl_font();
    const Fl_Fontsize size0 = fl_size();
    fl_font(font, size);
    int dx = 0, dy = 0, w = 0, h = 0;
    fl_text_extents("H", dx, dy, w, h);
    if (size0 > 0) fl_font(font0, size0);
    return h;
}

int smallestLegibleSize(Fl_Font font, double scale) {
    const int wanted = static_cast<int>(std::ceil(smallestCapital * scale - 1e-6));
    static std::map<std::pair<Fl_Font, int>, int> known;
    const auto key = std::make_pair(font, wanted);
    auto found = known.find(key);
    if (found != known.end()) return found->second;
    // Capitals grow by about two thirds of a pixel a size: from there, up or down to the smallest.
    int size = std::max(1, wanted * 3 / 2);
    while (size > 1 && capitalHeight(font, size - 1) >= wanted)
        --size;
    while (size < 400 && capitalHeight(font, size) < wanted)
        ++size;
    known.emplace(key, size);
    return size;
}

std::string settingsFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home ? home : "") + "/.config";
    }
    return base + "/quantum-demos";
}

bool remembered() {
    Fl_Preferences settings(settingsFolder().c_str(), "quantum-demos", "settings");
    int value = 0;
    settings.get("projector", value, 0);
    return value != 0;
}

unsigned legibleInk(unsigned ink, unsigned ground) {
    const Rgb8 g = rgbOf(ground), own = rgbOf(ink);
    if (contrastRatio(own, g) >= legibleRatio) return ink;
    const Rgb8 moved = legibleOn(own, g, legibleRatio);
    if (contrastRatio(moved, g) >= legibleRatio) return colourOf(moved);
    const Rgb8 black{0, 0, 0}, white{255, 255, 255};
    return contrastRatio(black, g) >= contrastRatio(white, g) ? FL_BLACK : FL_WHITE;
}

unsigned legibleGround(unsigned ground) {
    const Rgb8 g = rgbOf(ground);
    const double l = relativeLuminance(g);
    // White ink stands out 7:1 up to a luminance of 0.1, black ink from 0.3 on.
    constexpr double darkEnough = 0.1, lightEnough = 0.3;
    if (l <= darkEnough || l >= lightEnough) return ground;
    const bool darken = l - darkEnough < lightEnough - l;
    for (int step = 1; step <= 64; ++step) {
        const double k = step / 64.0;
        auto move = [&](unsigned char v) {
            return static_cast<unsigned char>(darken ? v * (1 - k) + 0.5 : v + (255 - v) * k + 0.5);
        };
        const Rgb8 c{move(g.r), move(g.g), move(g.b)};
        const double lc = relativeLuminance(c);
        if (darken ? lc <= darkEnough : lc >= lightEnough) return colourOf(c);
    }
    return darken ? FL_BLACK : FL_WHITE;
}

} // namespace projectorMode
