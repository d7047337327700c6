#include "bb84/qber_plot.h"

#include "bb84/many_photons.h"
#include "toolkit/projector_mode.h"
#include "toolkit/translation.h"

#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr Fl_Color ground = FL_WHITE;
constexpr Fl_Color ink = FL_BLACK;
const Fl_Color thresholdColour = fl_rgb_color(200, 0, 0);
constexpr int markSize = 5; // half the mark's width

} // namespace

QberPlot::QberPlot(int x, int y, int w, int h) : Fl_Widget(x, y, w, h) {
    box(FL_FLAT_BOX);
    color(ground);
    labelfont(FL_TIMES_BOLD);
    labelsize(textSize);
}

// The frame's margins are shares of the widget, or what its texts need where those are larger (the
// letters of projector mode): the vertical axis's numbers on the left, its title above them, half the
// last number of the horizontal axis on the right, and that axis's numbers, its title and the legend
// below.
int QberPlot::left() const {
    fl_font(labelfont(), labelsize());
    return x() + std::max(w() * 16 / 100, static_cast<int>(fl_width("40")) + 12);
}
int QberPlot::right() const {
    fl_font(labelfont(), labelsize());
    return x() + w() - std::max(w() * 5 / 100, static_cast<int>(fl_width("100")) / 2 + 2);
}
int QberPlot::top() const {
    fl_font(labelfont(), labelsize());
    return y() + std::max(h() * 11 / 100, 2 * fl_height());
}
int QberPlot::bottom() const {
    fl_font(labelfont(), labelsize());
    return y() + h() - std::max(h() * 22 / 100, 3 * fl_height() + 16);
}

int QberPlot::xOf(double interceptPercent) const {
    return left() + static_cast<int>(std::lround((right() - left()) * interceptPercent / 100));
}

int QberPlot::yOf(double errorRate) const {
    const double r = std::clamp(errorRate, 0.0, mostErrorRate);
    return bottom() - static_cast<int>(std::lround((bottom() - top()) * r / mostErrorRate));
}

double QberPlot::expectedErrorRate(double f, double p) {
    const double q = f / 4;
    return q * (1 - p) + (1 - q) * p;
}

void QberPlot::add(const Point& point) {
    points_.push_back(point);
    if (std::find(noises_.begin(), noises_.end(), point.noisePercent) == noises_.end())
        noises_.push_back(point.noisePercent);
    redraw();
}

QberPlot::Mark QberPlot::markOf(int noisePercent) const {
    const auto at = std::find(noises_.begin(), noises_.end(), noisePercent);
    const long n = at == noises_.end() ? 0 : at - noises_.begin();
    return static_cast<Mark>(n % 5);
}

Fl_Color QberPlot::markColour(Mark mark) {
    static const Fl_Color colours[5] = {fl_rgb_color(0, 0, 200), fl_rgb_color(0, 120, 0),
                                        fl_rgb_color(170, 0, 170), fl_rgb_color(150, 80, 0),
                                        fl_rgb_color(0, 110, 130)};
    return colours[static_cast<int>(mark)];
}

namespace {

void drawMark(QberPlot::Mark mark, int x, int y) {
    const int s = markSize;
    switch (mark) {
    case QberPlot::Mark::disc:
        fl_pie(x - s, y - s, 2 * s + 1, 2 * s + 1, 0, 360);
        break;
    case QberPlot::Mark::square:
        fl_rectf(x - s, y - s, 2 * s + 1, 2 * s + 1);
        break;
    case QberPlot::Mark::triangle:
        fl_polygon(x, y - s - 1, x - s - 1, y + s, x + s + 1, y + s);
        break;
    case QberPlot::Mark::diamond:
        fl_polygon(x, y - s - 1, x - s - 1, y, x, y + s + 1, x + s + 1, y);
        break;
    case QberPlot::Mark::cross:
        fl_line_style(FL_SOLID, 3);
        fl_line(x - s, y - s, x + s, y + s);
        fl_line(x - s, y + s, x + s, y - s);
        fl_line_style(0);
        break;
    }
}

} // namespace

void QberPlot::draw() {
    draw_box();
    fl_push_clip(x(), y(), w(), h());
    const int l = left(), r = right(), t = top(), b = bottom();
    fl_font(labelfont(), labelsize());
    const int textH = fl_height();
    // Projector mode draws every line at least 3 pixels wide.
    const bool projector = projectorMode::on();
    const int thin = projector ? 3 : 1, bar = projector ? 3 : 2;

    // The frame, ticks every 20 % of intercept and 10 % of error rate, and their numbers.
    fl_color(ink);
    fl_line_style(FL_SOLID, thin);
    fl_rect(l, t, r - l + 1, b - t + 1);
    for (int f = 0; f <= 100; f += 20) {
        const int xf = xOf(f);
        fl_line(xf, b, xf, b + 4);
        const std::string n = std::to_string(f);
        fl_draw(n.c_str(), xf - static_cast<int>(fl_width(n.c_str())) / 2, b + 4 + textH - fl_descent());
    }
    for (int e = 0; e <= 40; e += 10) {
        const int ye = yOf(e / 100.0);
        fl_line(l - 4, ye, l, ye);
        const std::string n = std::to_string(e);
        fl_draw(n.c_str(), l - 7 - static_cast<int>(fl_width(n.c_str())), ye + textH / 2 - fl_descent());
    }
    // TRANSLATORS: under the plot's horizontal axis.
    const char* xTitle = tr("Intercept (%)");
    fl_draw(xTitle, (l + r) / 2 - static_cast<int>(fl_width(xTitle)) / 2, b + 6 + 2 * textH - fl_descent());
    // TRANSLATORS: above the plot's vertical axis, the quantum bit error rate.
    const char* yTitle = tr("QBER (%)");
    fl_draw(yTitle, x() + 3, y() + 3 + textH - fl_descent());

    // The threshold.
    fl_color(thresholdColour);
    fl_line_style(FL_DASH, bar);
    fl_line(l + 1, yOf(errorRateThreshold), r - 1, yOf(errorRateThreshold));
    fl_line_style(0);
    if (projector) fl_color(projectorMode::legibleInk(thresholdColour, ground)); // its text stands out 7:1
    fl_draw("11 %", r - static_cast<int>(fl_width("11 %")) - 3, yOf(errorRateThreshold) - 3);

    // The expected curve for each Noise setting of the points.
    for (const int p : noises_) {
        fl_color(markColour(markOf(p)));
        fl_line_style(FL_SOLID, thin);
        fl_begin_line();
        for (int f = 0; f <= 100; f += 5)
            fl_vertex(xOf(f), yOf(expectedErrorRate(f / 100.0, p / 100.0)));
        fl_end_line();
    }

    // The points with their error bars.
    for (const Point& p : points_) {
        const Mark mark = markOf(p.noisePercent);
        const int px = xOf(p.interceptPercent), py = yOf(p.errorRate);
        fl_color(markColour(mark));
        fl_line_style(FL_SOLID, bar);
        const int high = yOf(p.errorRate + p.standardError), low = yOf(p.errorRate - p.standardError);
        fl_line(px, high, px, low);
        fl_line(px - 3, high, px + 3, high);
        fl_line(px - 3, low, px + 3, low);
        fl_line_style(0);
        drawMark(mark, px, py);
    }

    // The legend: one mark per Noise setting, left to right under the axis's title.
    int lx = l;
    const int ly = b + 10 + 3 * textH - textH / 2;
    for (const int p : noises_) {
        const Mark mark = markOf(p);
        fl_color(markColour(mark));
        drawMark(mark, lx + markSize, ly);
        // TRANSLATORS: the legend of the points of one Noise setting.
        const std::string text = formatted(tr("Noise %d %%"), p);
        fl_color(ink);
        fl_draw(text.c_str(), lx + 2 * markSize + 5, ly + textH / 2 - fl_descent());
        lx += 2 * markSize + 5 + static_cast<int>(fl_width(text.c_str())) + 14;
    }
    fl_pop_clip();
}
