/*
 * Draws boxes with the toolkit in a window of the test's own and photographs them, to give
 * reference pixels for the program's windows. A Replica is filled through add() and then
 * photographed by grab(), while differingPixels() compares two shots. NumberReader uses a Replica
 * once, in its constructor, to learn how each digit looks and where labels of each length begin.
 * Its read() then matches a box against those templates without drawing anything.
 */
#include "replica.h"

#include "program_run.h"
#include "toolkit/typefaces.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// Below the program's windows, which take the top 1024 x 788 pixels of the screen.
constexpr int replicaY = 792;

} // namespace

Replica::Replica(XClient& client, Rect b, Fl_Color background) : x(client), band(b) {
    fl_open_display();
    XClient::ignoreErrors();
    // The program's faces for the toolkit's fonts.
    static const bool faces = (selectTypefaces(), true);
    (void)faces;
    window = std::make_unique<Fl_Window>(0, replicaY, band.w, band.h, "e2e replica");
    window->color(background);
    // A new Fl_Window becomes the current group and would adopt every widget made after it. Ending
    // it leaves that to add().
    window->end();
    labels.reserve(64); // boxes keep pointers to their labels
}

// The toolkit handles the hiding before the window is destroyed; the window then deletes the
// widgets added to it.
Replica::~Replica() {
    window->hide();
    Fl::check();
}

void Replica::add(Rect area, const std::string& label, const BoxStyle& style) {
    // Keep to 64 labels for each replica: growing the vector would move the strings, and the
    // pointer a box holds to a short one would no longer be valid.
    labels.push_back(label);
    // From the program's coordinates to the band's: in a band at 90,240 a box at 104,248 goes to
    // 14,8.
    auto* box = new Fl_Box(area.x - band.x, area.y - band.y, area.w, area.h, labels.back().c_str());
    box->box(style.box);
    box->color(style.colour);
    box->labelfont(style.font);
    box->labelsize(style.size);
    box->labelcolor(style.labelColour);
    window->add(box);
}

void Replica::add(Fl_Widget* widget) {
    widget->position(widget->x() - band.x, widget->y() - band.y);
    window->add(widget);
}

Screenshot Replica::grab() {
    if (!window->shown()) window->show();
    window->redraw();
    const double deadline = nowSeconds() + 5;
    while (nowSeconds() < deadline) {
        Fl::check();
        // shown() only says that an X window exists and no damage only that the toolkit has drawn;
        // the server is asked as well whether the window is viewable. After 5 seconds the loop
        // gives up and the grab goes ahead regardless.
        if (window->shown() && fl_xid(window.get()) && !window->damage()) {
            XWindowAttributes attributes;
            XGetWindowAttributes(fl_display, fl_xid(window.get()), &attributes);
            if (attributes.map_state == IsViewable) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Once more after the window is surely mapped, and wait until the server has done it all.
    window->redraw();
    Fl::flush();
    XSync(fl_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    Fl::check();
    XSync(fl_display, False);
    return x.grab(x.geometry(fl_xid(window.get())));
}

// Only the origin of areaInB is used; the size comes from `area`. A pixel outside either shot
// counts as different. At the default tolerance a channel may be off by 8, but not by 9.
int differingPixels(const Screenshot& a, Rect area, const Screenshot& b, Rect areaInB, int tolerance) {
    int n = 0;
    for (int dy = 0; dy < area.h; ++dy)
        for (int dx = 0; dx < area.w; ++dx) {
            const int ax = area.x + dx, ay = area.y + dy, bx = areaInB.x + dx, by = areaInB.y + dy;
            if (ax < 0 || ay < 0 || ax >= a.width || ay >= a.height || bx < 0 || by < 0 || bx >= b.width ||
                by >= b.height) {
                ++n;
                continue;
            }
            const Colour p = a.at(ax, ay), q = b.at(bx, by);
            if (std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                std::abs(p.b - q.b) > tolerance)
                ++n;
        }
    return n;
}

namespace {

// Pixels that differ clearly from the reference: the label's ink.
std::vector<bool> inkOf(const Screenshot& shot, Rect area, const Screenshot& reference, int rx, int ry) {
    // Stored row by row: the pixel at x, y is element y * area.w + x.
    std::vector<bool> ink(area.w * area.h, false);
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
            const Colour p = shot.at(area.x + x, area.y + y), q = reference.at(rx + x, ry + y);
            ink[y * area.w + x] =
                std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 60;
        }
    return ink;
}

// Goes column by column, so the first ink met is the leftmost; -1 means there is none.
int leftmostInk(const std::vector<bool>& ink, int width, int height) {
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (ink[y * width + x]) return x;
    return -1;
}

Screenshot cut(const Screenshot& shot, Rect area) {
    Screenshot part;
    part.width = area.w;
    part.height = area.h;
    for (int y = 0; y < area.h; ++y)
        for (int x = 0; x < area.w; ++x) {
            const Colour c = shot.at(area.x + x, area.y + y);
            part.rgb.insert(part.rgb.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)});
        }
    return part;
}

} // namespace

NumberReader::NumberReader(XClient& x, const BoxStyle& style, int w, int h, Fl_Color background)
    : boxW(w), boxH(h), wideW(w + 2 * margin) {
    // Slots as wide as a box and its margins, four to a row: the empty box, the ten digits, and labels
    // of 1 to 7 zeros.
    std::vector<std::string> labels{""};
    for (int d = 0; d < 10; ++d)
        labels.push_back(std::to_string(d));
    for (int n = 1; n <= 7; ++n)
        labels.push_back(std::string(n, '0'));
    const int pitchY = boxH + 8, perRow = 4;
    auto slot = [&](int k) {
        // For a box of 69 x 37, wideW is 189 and pitchY 45, so slot 5 (second row, second column)
        // starts at 249,49.
        return Rect{(k % perRow) * wideW + margin, (k / perRow) * pitchY + 4, boxW, boxH};
    };
    // Rounded up: 18 labels need 5 rows.
    const int rows = (static_cast<int>(labels.size()) + perRow - 1) / perRow;
    Replica replica(x, {0, 0, perRow * wideW, rows * pitchY + 8}, background);
    for (std::size_t k = 0; k < labels.size(); ++k)
        replica.add(slot(k), labels[k], style);
    const Screenshot shot = replica.grab();

    // fl_width() measures in the font set here. read() places digit i at i * advance, which works
    // only if all digits are equally wide.
    fl_font(style.font, style.size);
    advance = static_cast<int>(fl_width("0") + 0.5);
    for (char d = '1'; d <= '9'; ++d)
        if (static_cast<int>(fl_width(&d, 1) + 0.5) != advance)
            throw std::runtime_error("the font's digits are not all of one width");

    const Rect e = slot(0);
    emptyBox = cut(shot, e);
    auto wide = [&](Rect r) { return Rect{r.x - margin, r.y, wideW, boxH}; };
    for (int d = 0; d < 10; ++d)
        digits[d] = inkOf(shot, wide(slot(1 + d)), shot, e.x - margin, e.y);
    const int single = leftmostInk(digits[0], wideW, boxH);
    // A filler, so that the index is the number of digits. Labels are centred, so longer ones
    // start further left and their shifts are negative.
    shiftOfLength.push_back(0);
    for (int n = 1; n <= 7; ++n)
        shiftOfLength.push_back(
            leftmostInk(inkOf(shot, wide(slot(10 + n)), shot, e.x - margin, e.y), wideW, boxH) - single);
}

// Tries lengths from 1 to 7, takes the best digit at each place, and keeps the length with the
// lowest share of mismatching pixels.
long NumberReader::read(const Screenshot& shot, Rect area) const {
    const std::vector<bool> ink = inkOf(shot, {area.x, area.y, boxW, boxH}, emptyBox, 0, 0);
    if (leftmostInk(ink, boxW, boxH) < 0) return -1;
    // A single digit's cell, in the wide template's columns: centred, without its outermost columns,
    // where neighbouring digits may touch it.
    const int centre = margin + boxW / 2;
    // cellTo is exclusive. With a box 69 wide and an advance of 18, centre is 94 and the cell runs
    // from 86 to 101, 16 of the 18 columns.
    const int cellFrom = centre - advance / 2 + 1, cellTo = centre + (advance + 1) / 2 - 1;

    std::string best;
    double bestRate = 1;
    for (int n = 1; n <= 7; ++n) {
        std::vector<bool> covered(boxW, false);
        std::string text;
        long mismatches = 0, compared = 0;
        bool readable = true;
        for (int i = 0; i < n && readable; ++i) {
            const int shift = shiftOfLength[n] + i * advance;
            // Box columns c show template column c + margin - shift.
            const int from = std::max(0, cellFrom - margin + shift),
                      to = std::min(boxW, cellTo - margin + shift);
            if (to - from < (cellTo - cellFrom) / 2) {
                readable = false; // this digit lies mostly outside the box
                break;
            }
            // One column more on each side, so that ink in the outermost columns left out of the
            // cell is not counted as stray.
            for (int c = std::max(0, from - 1); c < std::min(boxW, to + 1); ++c)
                covered[c] = true;
            int bestDigit = 0;
            long fewest = 1L << 40;
            for (int d = 0; d < 10; ++d) {
                long miss = 0;
                for (int y = 0; y < boxH; ++y)
                    for (int c = from; c < to; ++c)
                        miss += digits[d][y * wideW + c + margin - shift] != ink[y * boxW + c];
                if (miss < fewest) fewest = miss, bestDigit = d;
            }
            text += char('0' + bestDigit);
            mismatches += fewest;
            compared += static_cast<long>(to - from) * boxH;
        }
        if (!readable) continue;
        // Ink away from every digit speaks against this length.
        for (int y = 0; y < boxH; ++y)
            for (int c = 0; c < boxW; ++c)
                if (!covered[c] && ink[y * boxW + c]) ++mismatches;
        // A share of the compared pixels, so that lengths can be weighed against each other. On a
        // tie the shorter one, tried first, stays.
        const double rate = static_cast<double>(mismatches) / std::max(1L, compared);
        if (rate < bestRate) bestRate = rate, best = text;
    }
    // More than 5 % mismatches is no reading. Leading zeros are lost in the conversion, which a
    // caller's redrawing would show.
    if (best.empty() || bestRate > 0.05) return -1;
    return std::atol(best.c_str());
}
