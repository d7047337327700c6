/*
 * Plays a counted Bell series through the real windows and checks the numbers on the screen. The
 * count is typed in and the run started, then the "Performed" display is polled until it matches a
 * drawn one. The 36 table cells are read with NumberReader and confirmed by redrawing them in a
 * Replica. Only then are the counts used, for the total, the equal settings, the inequality row
 * and the expected statistics.
 */
#include "replica.h"
#include "scenarios.h"

#include <X11/keysym.h>
#include <cmath>
#include <cstdio>

using namespace layout;

namespace {

constexpr Fl_Color bellBackground = 92;
// Box, colours, font and size must be those of the program's displays, since the pixel comparisons
// leave only a small tolerance.
const BoxStyle countStyle{FL_PLASTIC_UP_BOX, 2, FL_HELVETICA_BOLD, 26, FL_BLACK};
const BoxStyle performedStyle{FL_PLASTIC_UP_BOX, 250, FL_TIMES_BOLD, 32, FL_BLACK};
constexpr Rect trialsInput{875, 32, 108, 36};
constexpr Rect countButton{761, 242, 120, 42};
constexpr Rect performedDisplay{873, 86, 114, 36};

// Nine columns 74 apart, three for each first setting (222 = 3 x 74). Settings 1 and 2 with
// outcome 3 give 56 + 222 + 148 = 426 and 54 + 135 = 189.
Rect countCell(int setting1, int setting2, int outcome) {
    return {56 + 222 * setting1 + 74 * setting2, 54 + 45 * outcome, 69, 37};
}

// What the performed display must look like when it shows `n`.
bool performedShows(XClient& x, const Screenshot& bellShot, long n) {
    // A new replica for each call, so every poll of the waiting loop draws the number again.
    Replica replica(x, performedDisplay, bellBackground);
    replica.add(performedDisplay, std::to_string(n), performedStyle);
    const Screenshot drawn = replica.grab();
    return differingPixels(bellShot, performedDisplay, drawn,
                           {0, 0, performedDisplay.w, performedDisplay.h}) == 0;
}

// The inequality row as it must be drawn with these three values in it.
int inequalityRowDifferences(XClient& x, const Screenshot& bellShot, const long values[3]) {
    const Rect band{90, 240, 670, 95};
    Replica replica(x, band, bellBackground);
    replica.add({104, 248, 130, 40}, "Bell-inequality:", {FL_NO_BOX, 0, FL_TIMES_BOLD, 44, 60});
    replica.add({336, 254, 410, 34}, "N(A+,C+) <= N(B+,C+) + N(A+,B+)",
                {FL_NO_BOX, 0, FL_HELVETICA_BOLD, 26, FL_BLACK});
    replica.add({346, 294, 400, 34}, "??             <=              +              ??",
                {FL_NO_BOX, 0, FL_HELVETICA_BOLD, 32, 1});
    for (int n = 0; n < 3; ++n)
        replica.add({347 + 150 * n, 295, 96, 34}, std::to_string(values[n]),
                    {FL_NO_BOX, 0, FL_HELVETICA_BOLD, 32, 1});
    const Screenshot drawn = replica.grab();
    // Spans the three values alone: the last starts at 647 and ends at 743, which is 347 + 396.
    // Less the band's origin, the part begins at 257,55.
    const Rect shown{347, 295, 396, 34};
    return differingPixels(bellShot, shown, drawn, {shown.x - band.x, shown.y - band.y, shown.w, shown.h});
}

} // namespace

// A Count series of 100,000 trials: the table fills with the singlet state's statistics and the three red
// values under the formula break the inequality.
void bellCountSeries(Session& s) {
    constexpr long trials = 100000;
    s.start();
    goToMenu(s);
    openDemo(s, bell);

    s.click(bellWindow, trialsInput);
    s.x.tapKey(XK_a, true);
    for (char c : std::to_string(trials))
        s.x.tapKey(XK_0 + (c - '0'));
    // Taken before the click, because the button may show some red already; the light is
    // recognised by more than 50 red pixels on top of that.
    const Screenshot beforeCount = s.shot(bellWindow);
    s.click(bellWindow, countButton);
    s.waitUntil("the light of \"Count\"", 5, [&] {
        return s.shot(bellWindow).count(countButton, {255, 0, 0}, 30) >
               beforeCount.count(countButton, {255, 0, 0}, 30) + 50;
    });
    s.click(bellWindow, bell.start);
    s.waitUntil("100000 trials performed", 120,
                [&] { return performedShows(s.x, s.shot(bellWindow), trials); });

    const Screenshot table = s.shot(bellWindow);
    NumberReader reader(s.x, countStyle, 69, 37, bellBackground);
    long counts[3][3][4];
    long total = 0;
    // Holds the whole table: the last cell ends at 717,226, within the band's 730,230.
    Replica drawn(s.x, {50, 50, 680, 180}, bellBackground);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k) {
                // Only a candidate until the comparison below. All the readings go into one
                // replica, so that the table is drawn and grabbed once rather than 36 times.
                counts[i][j][k] = reader.read(table, countCell(i, j, k));
                check(counts[i][j][k] >= 0, "no count in the cell of settings " + std::to_string(i) +
                                                std::to_string(j) + ", outcome " + std::to_string(k));
                total += counts[i][j][k];
                drawn.add(countCell(i, j, k), std::to_string(counts[i][j][k]), countStyle);
            }
    const Screenshot expected = drawn.grab();
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k) {
                const Rect cell = countCell(i, j, k);
                check(differingPixels(table, cell, expected, {cell.x - 50, cell.y - 50, cell.w, cell.h}) == 0,
                      "misread the count of settings " + std::to_string(i) + std::to_string(j) +
                          ", outcome " + std::to_string(k) + " (read " + std::to_string(counts[i][j][k]) +
                          ")");
            }
    std::printf("the 36 counts add up to %ld\n", total);
    // Every performed trial lands in exactly one cell.
    check(total == trials, "the 36 counts add up to " + std::to_string(total) + ", not to \"Performed\"");
    // Outcomes 0 and 3 are the two in which both sides give the same result.
    for (int i = 0; i < 3; ++i)
        check(counts[i][i][0] == 0 && counts[i][i][3] == 0,
              "equal settings gave equal results: the singlet state is perfectly anticorrelated");

    // Settings 0, 1 and 2 are A, B and C, and outcome 0 is plus on both sides.
    const long values[3] = {counts[0][2][0], counts[1][2][0], counts[0][1][0]};
    std::printf("N(A+,C+) = %ld, N(B+,C+) = %ld, N(A+,B+) = %ld\n", values[0], values[1], values[2]);
    check(inequalityRowDifferences(s.x, table, values) == 0,
          "the red values under the formula are not the table's N(A+,C+), N(B+,C+), N(A+,B+)");
    // About 4167 against 1389 + 1389 = 2778 is expected, a gap far wider than the scatter.
    check(values[0] > values[1] + values[2], "the inequality holds: no violation shown");
    // n/24 and n/72 for the singlet state, within about six standard deviations.
    check(std::abs(values[0] - trials / 24.0) < 400, "N(A+,C+) is far from n/24");
    // The expected count is 1389 with a standard deviation of about 37, so 250 is nearly seven of
    // them; for n/24 it is 4167 and about 63, so 400 is a little over six.
    check(std::abs(values[1] - trials / 72.0) < 250 && std::abs(values[2] - trials / 72.0) < 250,
          "N(B+,C+) or N(A+,B+) is far from n/72");

    returnToMenu(s, bell);
    s.click(menuWindow, menu::exit);
    s.expectCleanEnd(10);
}
