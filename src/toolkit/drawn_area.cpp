#include "toolkit/drawn_area.h"

#include "toolkit/bitmap_text.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How far rasterization reaches beyond the reported vertices, in pixels: a polygon's edge pixels; a
// line or point as wide as the widest the views draw (5 px), with room to spare.
constexpr float polygonMargin = 2;
constexpr float lineMargin = 6;

} // namespace

void DrawnArea::reset(int w, int h) {
    width_ = std::max(w, 0);
    height_ = std::max(h, 0);
    columns_ = (width_ + tile - 1) / tile;
    rows_ = (height_ + tile - 1) / tile;
    tiles_.assign(static_cast<std::size_t>(columns_) * rows_, 0);
    marked_ = 0;
}

void DrawnArea::clear() {
    std::fill(tiles_.begin(), tiles_.end(), 0);
    marked_ = 0;
}

void DrawnArea::markAll() {
    std::fill(tiles_.begin(), tiles_.end(), 1);
    marked_ = columns_ * rows_;
}

void DrawnArea::markBox(float x0, float y0, float x1, float y1) {
    if (!(x0 <= x1 && y0 <= y1)) return; // also refuses NaN
    if (x1 < 0 || y1 < 0 || x0 >= width_ || y0 >= height_) return;
    const int c0 = std::max(0, static_cast<int>(std::floor(x0)) / tile);
    const int r0 = std::max(0, static_cast<int>(std::floor(y0)) / tile);
    const int c1 = std::min(columns_ - 1, static_cast<int>(std::floor(std::min(x1, float(width_ - 1)))) / tile);
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor(std::min(y1, float(height_ - 1)))) / tile);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            unsigned char& t = tiles_[static_cast<std::size_t>(r) * columns_ + c];
            if (!t) {
                t = 1;
                ++marked_;
            }
        }
}

void DrawnArea::add(const DrawnArea& other) {
    if (other.tiles_.size() != tiles_.size()) {
        if (!other.empty()) markAll();
        return;
    }
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (other.tiles_[i] && !tiles_[i]) {
            tiles_[i] = 1;
            ++marked_;
        }
}

bool DrawnArea::touches(const DrawnAreaRect& r) const {
    if (empty()) return false;
    const int c0 = std::max(0, r.x / tile), r0 = std::max(0, r.y / tile);
    const int c1 = std::min(columns_ - 1, (r.x + r.w - 1) / tile), r1 = std::min(rows_ - 1, (r.y + r.h - 1) / tile);
    for (int row = r0; row <= r1; ++row)
        for (int c = c0; c <= c1; ++c)
            if (tiles_[static_cast<std::size_t>(row) * columns_ + c]) return true;
    return false;
}

bool DrawnArea::covers(const DrawnArea& other) const {
    if (other.tiles_.size() != tiles_.size()) return whole() || other.empty();
    for (std::size_t i = 0; i < tiles_.size(); ++i)
        if (other.tiles_[i] && !tiles_[i]) return false;
    return true;
}

void DrawnArea::markRect(const DrawnAreaRect& r) {
    markBox(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.x + r.w - 1),
            static_cast<float>(r.y + r.h - 1));
}

void DrawnArea::addFeedback(const float* values, int count) {
    int i = 0;
    // Marks the box of `n` vertices from values[i], widened by `margin`; false when they run past the end.
    auto vertices = [&](int n, float margin) {
        if (n < 0 || i + 2 * n > count) return false;
        float x0 = values[i], x1 = values[i], y0 = values[i + 1], y1 = values[i + 1];
        for (int k = 1; k < n; ++k) {
            x0 = std::min(x0, values[i + 2 * k]);
            x1 = std::max(x1, values[i + 2 * k]);
            y0 = std::min(y0, values[i + 2 * k + 1]);
            y1 = std::max(y1, values[i + 2 * k + 1]);
        }
        if (n > 0) markBox(x0 - margin, y0 - margin, x1 + margin, y1 + margin);
        i += 2 * n;
        return true;
    };
    while (i < count) {
        const int token = static_cast<int>(values[i++]);
        bool ok = true;
        switch (token) {
        case GL_PASS_THROUGH_TOKEN:
            ++i;
            break;
        case GL_POINT_TOKEN:
            ok = vertices(1, lineMargin);
            break;
        case GL_LINE_TOKEN:
        case GL_LINE_RESET_TOKEN:
            ok = vertices(2, lineMargin);
            break;
        case GL_POLYGON_TOKEN:
            ok = i < count && (i += 1, vertices(static_cast<int>(values[i - 1]), polygonMargin));
            break;
        case GL_BITMAP_TOKEN: // a character, by its raster position only; its glyph lies within `glyphReach`
            if ((ok = i + 2 <= count)) {
                const float x = values[i], y = values[i + 1];
                markBox(x - glyphReach::left, y - glyphReach::below, x + glyphReach::right, y + glyphReach::above);
                i += 2;
            }
            break;
        default: // pixel rectangles, whose size is not reported, and anything unknown
            ok = false;
            break;
        }
        if (!ok) {
            markAll();
            return;
        }
    }
}

std::vector<DrawnArea::Rect> DrawnArea::rects() const {
    std::vector<Rect> out;
    // Runs of the previous tile row still open for joining: index into `out` and column span.
    struct Open {
        std::size_t rect;
        int c0, c1;
    };
    std::vector<Open> open, next;
    for (int r = 0; r < rows_; ++r) {
        next.clear();
        for (int c = 0; c < columns_;) {
            if (!tiles_[static_cast<std::size_t>(r) * columns_ + c]) {
                ++c;
                continue;
            }
            const int c0 = c;
            while (c < columns_ && tiles_[static_cast<std::size_t>(r) * columns_ + c])
                ++c;
            const int c1 = c - 1;
            auto same = std::find_if(open.begin(), open.end(), [&](const Open& o) { return o.c0 == c0 && o.c1 == c1; });
            const int y = r * tile;
            const int h = std::min(tile, height_ - y);
            if (same != open.end()) {
                out[same->rect].h += h;
                next.push_back(*same);
            } else {
                const int x = c0 * tile;
                out.push_back({x, y, std::min((c1 + 1) * tile, width_) - x, h});
                next.push_back({out.size() - 1, c0, c1});
            }
        }
        open.swap(next);
    }
    return out;
}

std::vector<DrawnArea::Rect> DrawnArea::boxes(std::size_t count) const {
    return merged(count, 0);
}

std::vector<DrawnArea::Rect> DrawnArea::cheapestBoxes(long pixelsPerBox) const {
    return merged(std::numeric_limits<std::size_t>::max(), pixelsPerBox);
}

// Merges the rectangles pair by pair, the pair whose merge adds the fewest pixels first, while there
// are more than `count` or a merge adds fewer pixels than `pixelsPerBox`.
std::vector<DrawnArea::Rect> DrawnArea::merged(std::size_t count, long pixelsPerBox) const {
    std::vector<Rect> out = rects();
    auto joined = [](const Rect& a, const Rect& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
        return Rect{x0, y0, x1 - x0, y1 - y0};
    };
    auto area = [](const Rect& r) { return static_cast<long>(r.w) * r.h; };
    while (out.size() > 1) {
        std::size_t bestI = 0, bestJ = 1;
        long bestGrowth = -1;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                const long growth = area(joined(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (bestGrowth < 0 || growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        if (out.size() <= count && bestGrowth >= pixelsPerBox) break;
        out[bestI] = joined(out[bestI], out[bestJ]);
        out.erase(out.begin() + static_cast<long>(bestJ));
    }
    return out;
}
