#pragma once

#include <vector>

struct DrawnAreaRect {
    int x, y, w, h;
};

// The part of a view a draw may have touched, kept as square tiles of view pixels (origin at the
// bottom left, as in OpenGL). It is built from the window coordinates that OpenGL's feedback mode
// reports for a draw, widened by what rasterization adds around them, so it always covers the
// pixels drawn; it may cover a few more.
class DrawnArea {
  public:
    static constexpr int tile = 16;

    // An empty area of a view of w x h pixels.
    void reset(int w, int h);
    void clear();
    void markAll();
    // Marks the tiles under a box of view pixels; the box is clamped to the view.
    void markBox(float x0, float y0, float x1, float y1);
    // The same for a rectangle of pixels, as `rects` and `boxes` give them.
    void markRect(const DrawnAreaRect& r);
    // Marks what a feedback buffer of `count` values in GL_2D form reports. Pixel copies and tokens
    // of unknown size mark the whole view.
    void addFeedback(const float* values, int count);

    // Marks the tiles marked in `other`, an area of a view of the same size.
    void add(const DrawnArea& other);
    // Whether a tile under the rectangle (tile-aligned, as `rects` gives them) is marked.
    bool touches(const DrawnAreaRect& r) const;
    // Whether every tile marked in `other`, an area of a view of the same size, is marked here.
    bool covers(const DrawnArea& other) const;

    bool empty() const { return marked_ == 0; }
    bool whole() const { return marked_ == columns_ * rows_; }
    int width() const { return width_; }
    int height() const { return height_; }

    using Rect = DrawnAreaRect;
    // Rectangles covering the marked tiles exactly: horizontal runs of a tile row, joined with the
    // runs of the rows above them that span the same columns. Clipped to the view.
    std::vector<Rect> rects() const;
    // At most `count` rectangles covering the marked tiles, and some unmarked ones: the rectangles
    // above, merged pair by pair where the merge adds the fewest pixels.
    std::vector<Rect> boxes(std::size_t count) const;
    // Rectangles covering the marked tiles, and some unmarked ones, for work that costs as much per
    // rectangle as `pixelsPerBox` pixels: the rectangles above, merged pair by pair while a merge
    // adds fewer pixels than that.
    std::vector<Rect> cheapestBoxes(long pixelsPerBox) const;

  private:
    std::vector<Rect> merged(std::size_t count, long pixelsPerBox) const;

    int width_ = 0;
    int height_ = 0;
    int columns_ = 0;
    int rows_ = 0;
    int marked_ = 0;
    std::vector<unsigned char> tiles_;
};
