#pragma once

#include <FL/Fl_Window.H>
#include <unordered_map>

class Fl_Image;

// Every top-level window is laid out at 1024 x 768. At any other size its contents are scaled by one
// factor, the largest at which the whole layout fits, and centred; the rest shows the window's colour.
namespace fit {

constexpr int designWidth = 1024;
constexpr int designHeight = 768;
// The smallest window a user can make. Bitmap text keeps its size in pixels while the views shrink;
// below this scale (0.85) the lines of the Bell scene's description, 22 pixels apart at 1024 x 768,
// come closer than the 19 pixels that their 18-pixel letters need.
constexpr int minimumWidth = 872;
constexpr int minimumHeight = 654;

struct Placement {
    double scale;
    int offsetX, offsetY; // where the layout's top-left corner lies in the window
};

// Uniform scale and centring of a layout of `designW` x `designH` in a window of `w` x `h`.
Placement placementFor(int w, int h, int designW = designWidth, int designH = designHeight);

// A design coordinate (an edge or a position) in window coordinates. Edges are scaled, not sizes, so
// widgets that touch at 1024 x 768 still touch.
int scaled(int designCoordinate, double scale, int offset = 0);

// The label size shown at a scale: rounded, and never below one pixel.
int scaledFontSize(int designSize, double scale);

struct Size {
    int w, h;
};

// Sizes of a window frame that the window manager adds around the client area.
struct Frame {
    int left, right, top, bottom;
};

// The client size a window opens at: 1024 x 768 when that fits in the work area with its frame, or
// else the largest 4:3 size that fits, but never below the minimum.
Size openingSize(Size workArea, Frame frame);

struct Area {
    int x, y, w, h;
};
struct Point {
    int x, y;
};

// The toolkit moves a bordered top-level window so that its client area lies at least 20 pixels below
// the screen's top and 1 pixel inside its other edges, whatever frame the window manager draws: the
// frame a window is sized and placed for is at least that.
Frame frameToKeepClear(Frame frame);

// Where a window's client area goes so that the window, frame included, is centred in the work area
// (against its top-left corner where it does not fit).
Point centredPosition(Area workArea, Size client, Frame frame);

// The frame the running window manager puts around a normal window (all zero without one). Asked of
// the window manager once, before the first window is shown.
Frame windowManagerFrame();

} // namespace fit

// A top-level window whose children, label and text sizes and images follow its size (see above).
// It opens at the size that fits the screen's work area and can be resized and maximized. Widgets
// are recorded at their 1024 x 768 layout the first time the window is shown or resized; any widget
// added later is taken at the scale then in force.
class ScaledWindow : public Fl_Window {
  public:
    ScaledWindow(int w, int h, const char* label = nullptr);
    ~ScaledWindow() override;

    void resize(int x, int y, int w, int h) override;
    void show() override;
    // Draws the children without the toolkit's dotted focus box, then the keyboard focus's frame (see
    // toolkit/keyboard_access.h); in projector mode, in its colours (toolkit/projector_mode.h).
    void draw() override;

    const fit::Placement& placement() const { return placement_; }

    // The size a widget's label has in the layout; changing it through here keeps it under the scale.
    void setDesignLabelSize(Fl_Widget* widget, int size);
    int designLabelSize(Fl_Widget* widget) const;
    // Moves a child of this window to another box of the 1024 x 768 layout, placed at the scale in force.
    void setDesignBox(Fl_Widget* widget, int x, int y, int w, int h);

    // Projector mode's text sizes (toolkit/projector_mode.h). A window that takes them writes every
    // label and value of its widgets at least at projectorMode::smallestLegibleSize for the window's
    // scale while the mode is on, and fits no label below it; a window whose texts need more room for
    // that moves its widgets in arrangeForMode. A window that does not take them keeps its sizes in
    // both modes. Called by the window's constructor or opener.
    void takeProjectorSizes() { projectorSizes_ = true; }
    // Whether the texts are written at projector mode's sizes now.
    bool largeTexts() const;
    // The smallest size a text of `font` may take in this window now (1 unless largeTexts()).
    int smallestTextSize(Fl_Font font) const;
    // Lays the window out again for the mode in force, at its size; the mode's switch calls it.
    void layOutForMode();

  protected:
    // Called, before the widgets are placed, when the window is laid out in a mode other than the one it
    // was last laid out for (the layout as built is the one for the mode off): `large` is largeTexts().
    virtual void arrangeForMode(bool large) { (void)large; }

  private:
    struct Design {
        int x, y, w, h;
        int labelSize;
        int textSize; // -1 when the widget has no text of its own
        Fl_Image* image = nullptr;
        Fl_Image* scaledImage = nullptr;
        Fl_Boxtype box;
        bool inTopFrame; // positioned in this window's coordinates rather than a subwindow's
    };

    void record(Fl_Widget* widget, bool inTopFrame);
    void recordChildren(Fl_Group* group, bool inTopFrame);
    void placeChildren(Fl_Group* group);
    void place(Fl_Widget* widget, Design& d);
    void scaleImage(Fl_Widget* widget, Design& d);
    void fitLabel(Fl_Widget* widget, int size);

    std::unordered_map<Fl_Widget*, Design> design_;
    fit::Placement placement_{1.0, 0, 0};
    int designW_ = 0, designH_ = 0;
    bool fitted_ = false;
    bool projectorSizes_ = false;
    bool arrangedLarge_ = false; // the arrangement the widgets' layout is in

};
