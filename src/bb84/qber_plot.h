#pragma once

#include <FL/Fl_Widget.H>
#include <vector>

// The error rate of each many-photon run against the share Eve intercepted: a point with its error bar
// (one standard error each way) per run, a mark of its own for each Noise setting, the 11 % threshold,
// and the expected rate e = q (1 - p) + (1 - q) p with q = f / 4 for each Noise p the points have.
// Drawn with the toolkit's own drawing; the points stay until the window goes.
class QberPlot : public Fl_Widget {
  public:
    struct Point {
        int interceptPercent; // f, 0 to 100
        int noisePercent;     // p, 0 to 20
        double errorRate;     // the sample's QBER, 0 to 1
        double standardError;
    };

    QberPlot(int x, int y, int w, int h);
    // The letters of its numbers, titles and legend at 1024 x 768: its label size, which the window
    // scales.
    static constexpr int textSize = 15;
    void draw() override;

    void add(const Point& point);
    const std::vector<Point>& points() const { return points_; }

    // The plotting frame inside the widget, and where a value lies in it (window coordinates).
    static constexpr double mostErrorRate = 0.40;
    int left() const;
    int right() const;
    int top() const;
    int bottom() const;
    int xOf(double interceptPercent) const;
    int yOf(double errorRate) const;

    // The mark of a Noise setting: the n-th distinct setting among the points, in the order they came.
    enum class Mark { disc, square, triangle, diamond, cross };
    Mark markOf(int noisePercent) const;
    static Fl_Color markColour(Mark mark);

    // The expected error rate at intercept share f and noise p (both 0 to 1).
    static double expectedErrorRate(double f, double p);

  private:
    std::vector<Point> points_;
    std::vector<int> noises_; // distinct Noise settings, in the order of their first point
};
