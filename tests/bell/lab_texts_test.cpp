// The texts of partial visibility and of CHSH: the captions of a stepped trial, that the numbers they
// quote are the model's, and that captions and lines fit the room the window gives them.
#include "support/caption_facts.h"
#include "bell/bell_captions.h"
#include "bell/bell_chsh.h"
#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"
#include "bell/bell_window.h"
#include "toolkit/caption_lines.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

namespace {

using bell::CaptionValues;
using bell::Inequality;
using bell::TrialHold;

// Fields not named here keep their defaults, so a caller that wants a counted caption must still
// set count, trial, trials and pairCounts itself.
CaptionValues chshValues(int s1, int s2, int outcome, double visibility = 1) {
    CaptionValues v;
    v.inequality = Inequality::chsh;
    v.visibility = visibility;
    v.setting1 = s1;
    v.setting2 = s2;
    v.outcome = outcome;
    return v;
}

TEST(BellCaptions, ChshTrialsSayTheirSettingsResultsAndCorrelation) {
    // The trial number equals the number of trials, which selects the ending that closes the
    // series. The four counts add up to those 10 trials, and E is (5 + 3 - 1 - 1) / 10 = 0.60.
    CaptionValues last = chshValues(0, 1, 1);
    last.count = 1;
    last.trial = last.trials = 10;
    const int lastCounts[4] = {5, 1, 1, 3};
    std::copy(lastCounts, lastCounts + 4, last.pairCounts);
    // One trial out of 20 leaves the series open, so the ending announces trial 2. Its single
    // result in cell 3 makes N = 1 and E = 1.00, the smallest sample a correlation can be quoted
    // for.
    CaptionValues middle = chshValues(1, 1, 3);
    middle.count = 1;
    middle.trial = 1;
    middle.trials = 20;
    middle.pairCounts[3] = 1;
    const struct {
        TrialHold hold;
        CaptionValues v;
        const char* text;
    } rows[] = {
        {TrialHold::settingsTaken, chshValues(0, 1, 0),
         "A pair of photons flies apart. Detector 1 is set to a (0 degrees), "
         "detector 2 to b' (67.5 degrees): 67.5 degrees apart, where quantum mechanics predicts E(a,b') = "
         "-V cos(2 \u00d7 67.5\u00b0) = 0.71 at the visibility V = 100 %. Next: the photons pass the detectors."},
        {TrialHold::settingsTaken, chshValues(1, 0, 0, 0.9),
         "A pair of photons flies apart. Detector 1 is set to a' (45 degrees), "
         "detector 2 to b (22.5 degrees): 22.5 degrees apart, where quantum mechanics predicts E(a',b) = "
         "-V cos(2 \u00d7 22.5\u00b0) = -0.64 at the visibility V = 90 %. Next: the photons pass the detectors."},
        {TrialHold::resultsShown, chshValues(0, 1, 1),
         "Detector 1 gives \"+\" at a (0 degrees), detector 2 gives \"-\" at b' (67.5 degrees): the product of "
         "the results, with \"+\" as +1 and \"-\" as -1, is -1. Next: the trial is counted in column a-b', row "
         "\"+\u00a0-\"."},
        {TrialHold::resultsShown, chshValues(1, 1, 3),
         "Detector 1 gives \"-\" at a' (45 degrees), detector 2 gives \"-\" at b' (67.5 degrees): the product "
         "of the results, with \"+\" as +1 and \"-\" as -1, is +1. Next: the trial is counted in column a'-b', "
         "row \"-\u00a0-\"."},
        {TrialHold::counted, last,
         "Trial 10 of 10 is counted: column a-b', row \"+\u00a0-\" now holds 1. So far E(a,b') = (N++ + N-- - N+- - "
         "N-+) / N = (5 + 3 - 1 - 1) / 10 = 0.60. That was the last trial: the series ends."},
        {TrialHold::counted, middle,
         "Trial 1 of 20 is counted: column a'-b', row \"-\u00a0-\" now holds 1. So far E(a',b') = (N++ + N-- - N+- - "
         "N-+) / N = (0 + 1 - 0 - 0) / 1 = 1.00. Next: trial 2, with new settings drawn at random."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        expectCaption(bell::trialCaption(row.hold, row.v), row.text, {true, {}});
    }
}

// Entangled pairs at 30 degrees agree with probability sin^2 = 1/4 and noise pairs with 1/2, so
// the mixture at V = 0.8 gives 0.8 x 0.25 + 0.2 x 0.5 = 0.30.
TEST(BellCaptions, PartialVisibilityGivesTheChanceOfTheMixture) {
    CaptionValues v;
    v.visibility = 0.8;
    v.setting1 = 1;
    v.setting2 = 2;
    expectCaption(bell::trialCaption(TrialHold::settingsTaken, v),
                  "The crystal has made a pair of photons, entangled with probability 80 % (the visibility), and "
                  "they fly apart. Detector 1 is set to B (30 degrees), detector 2 to C (60 degrees): 30 degrees "
                  "apart, so the two results agree with probability 0.30. Next: the photons pass the detectors.",
                  {true, {}});
    // Equal settings change the wording from agreeing to opposite results: entangled pairs are
    // then opposite with certainty and noise pairs half the time, so 0.8 + 0.2 x 0.5 = 0.90.
    v.setting1 = 2;
    expectCaption(bell::trialCaption(TrialHold::settingsTaken, v),
                  "The crystal has made a pair of photons, entangled with probability 80 % (the visibility), and "
                  "they fly apart. Both detectors are set to C (60 degrees): the two results are opposite with "
                  "probability 0.90. Next: the photons pass the detectors.",
                  {true, {}});
}

// The one number with two decimals in a caption, after `from`.
double quotedNumber(const std::string& caption, std::size_t from = 0) {
    std::smatch match;
    // The match keeps iterators into the searched string, so the tail of the caption needs a named
    // copy that lives until match.str() has been read.
    const std::string rest = caption.substr(from);
    // Exactly two decimals are required, so an angle such as 67.5 and a whole percentage such as
    // 80 are passed over. The lookahead refuses a number that goes on to a third decimal.
    static const std::regex twoDecimals("-?[0-9]+\\.[0-9][0-9](?![0-9])");
    // An ASSERT cannot be used in a function that returns a value. After a failed search the match
    // is empty and the function returns 0.
    EXPECT_TRUE(std::regex_search(rest, match, twoDecimals)) << caption;
    return std::atof(match.str().c_str());
}

// Seeded series of the model, 400,000 trials: each settings pair's share of agreeing results ("+ +" or
// "- -"), its trials, and its correlation E.
struct PairShares {
    // A fraction from 0 to 1, indexed by the settings of detectors 1 and 2; it stays 0 for a pair
    // that had no trials.
    double agreeing[3][3] = {};
    int trials[3][3] = {};
};
// Runs the model itself, without any caption code, so that the quoted numbers are compared with
// counted results and not with a second copy of the formula.
PairShares seededShares(Inequality inequality, double visibility) {
    BellMeasurement m;
    m.inequality = inequality;
    m.visibility = visibility;
    m.randomSource.setRange(bell::settingCount);
    // A fixed state makes the series the same in each run, so the statistical bounds below cannot
    // pass in one run and fail in the next.
    m.randomSource.setState(123457u);
    for (int n = 0; n < 400000; ++n)
        m.runTrial();
    PairShares shares;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // The cells are in the order + +, + -, - +, - -, so the first and the last hold the
            // agreeing results.
            const int(&c)[4] = m.counts[i][j];
            shares.trials[i][j] = c[0] + c[1] + c[2] + c[3];
            // CHSH uses two settings per detector and leaves the third row and column empty;
            // without the test these pairs would divide 0 by 0.
            if (shares.trials[i][j] > 0) shares.agreeing[i][j] = double(c[0] + c[3]) / shares.trials[i][j];
        }
    return shares;
}

// The numbers quoted before the results are what the model does: the chance of agreeing results at
// partial visibility, and the correlation of a CHSH pair, each within 3 standard errors of the seeded
// series plus the rounding to two decimals.
TEST(BellCaptionNumbers, TheQuotedChanceAndCorrelationAreTheModels) {
    for (double visibility : {0.8, 0.55}) {
        SCOPED_TRACE(testing::Message() << "visibility " << visibility);
        const PairShares shares = seededShares(Inequality::threeSettings, visibility);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                CaptionValues v;
                v.visibility = visibility;
                v.setting1 = i;
                v.setting2 = j;
                const std::string caption = bell::trialCaption(TrialHold::settingsTaken, v);
                const double share = shares.agreeing[i][j];
                // Equal settings quote the chance of opposite results.
                const double quoted = i == j ? 1 - quotedNumber(caption) : quotedNumber(caption);
                // The last term is the largest error that rounding to two decimals can make. For a
                // share of 0.30 in about 44,000 trials, 3 standard errors are about 0.0065, so the
                // quoted number may be off by about 0.0115.
                EXPECT_NEAR(quoted, share, 3 * std::sqrt(share * (1 - share) / shares.trials[i][j]) + 0.005)
                    << caption;
            }
    }
    const char* const names[2][2] = {{"E(a,b)", "E(a,b')"}, {"E(a',b)", "E(a',b')"}};
    for (double visibility : {1.0, 0.8}) {
        SCOPED_TRACE(testing::Message() << "CHSH, visibility " << visibility);
        const PairShares shares = seededShares(Inequality::chsh, visibility);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 2; ++j) {
                const std::string caption = bell::trialCaption(TrialHold::settingsTaken, chshValues(i, j, 0, visibility));
                const std::size_t at = caption.find(names[i][j]);
                // The search for the number starts from this position, so the test has to stop
                // here if the name is missing.
                ASSERT_NE(at, std::string::npos) << caption;
                // E = P(agree) - P(differ), with the spread of a mean of +1 and -1.
                const double e = 2 * shares.agreeing[i][j] - 1;
                // The caption reads "E(a,b') = -V cos(...) = 0.71", so the value follows the
                // second " = " after the name; the + 3 steps over the first one. A result of +1 or
                // -1 with mean e has variance 1 - e^2, hence the standard error.
                EXPECT_NEAR(quotedNumber(caption, caption.find(" = ", caption.find(" = ", at) + 3)), e,
                            3 * std::sqrt((1 - e * e) / shares.trials[i][j]) + 0.005)
                    << caption;
            }
    }
}

// Every caption of a stepped trial, in both inequalities and at partial visibility, wraps into the three
// lines of the caption band at the window's caption size; every line under the scene is one line of the
// window's width at its size. Widest values: the longest setting names, six-digit trials and counts.
TEST(BellTextsFit, CaptionsAndLinesFitTheirRoom) {
    // Text can only be measured once FLTK has its display open, and this test creates no window
    // that would open it.
    fl_open_display();
    std::vector<std::string> captions;
    for (Inequality inequality : {Inequality::threeSettings, Inequality::chsh})
        for (double visibility : {1.0, 0.85})
            for (int i = 0; i < (inequality == Inequality::chsh ? 2 : 3); ++i)
                for (int j = 0; j < (inequality == Inequality::chsh ? 2 : 3); ++j)
                    for (int k = 0; k < 4; ++k)
                        for (TrialHold hold : {TrialHold::settingsTaken, TrialHold::resultsShown, TrialHold::counted})
                            for (int trial : {999998, 999999}) {
                                // Trial 999998 gives the ending that announces a next trial and
                                // 999999 the one that ends the series, so both endings are
                                // measured at six digits.
                                CaptionValues v;
                                v.inequality = inequality;
                                v.visibility = visibility;
                                v.setting1 = i;
                                v.setting2 = j;
                                v.outcome = k;
                                v.count = 999999;
                                v.trial = trial;
                                v.trials = 999999;
                                // The four counts add up to the 999,999 trials, so the formula in
                                // the caption shows six-digit numbers throughout.
                                const int counts[4] = {249999, 249999, 250000, 250001};
                                std::copy(counts, counts + 4, v.pairCounts);
                                captions.push_back(bell::trialCaption(hold, v));
                            }
    // The caption band's lines are broken to its width less its margins.
    const int captionWidth = BellWindow::sceneW - 14;
    // fl_width measures in the current font, so the font must be set before the captions are
    // wrapped.
    fl_font(FL_HELVETICA, BellWindow::captionSize);
    for (const std::string& caption : captions) {
        const auto lines = wrapWords(caption, captionWidth, [](const std::string& line) {
            return static_cast<int>(fl_width(line.c_str()));
        });
        EXPECT_LE(lines.size(), 3u) << caption;
    }

    std::vector<std::string> lines;
    bell::Chsh chsh;
    chsh.trials = 999999;
    chsh.everyPair = true;
    chsh.s = 2.8284;
    chsh.sigma = 0.0028;
    chsh.z = -295.62;
    // The values lie on both sides of the limits for a violation, V = 2/3 for three settings and
    // 1/sqrt(2), about 0.707, for CHSH: 0.75 is above both, 0.65 below both.
    for (double visibility : {1.0, 0.95, 0.85, 0.75, 0.65, 0.6}) {
        for (double z : {295.62, 2.5, -295.62}) {
            chsh.z = z;
            // S is kept on the side of the bound 2 that the sign of z says, so that numbers and
            // meaning describe one possible result.
            chsh.s = z > 0 ? 2.8284 : 1.0005;
            const bell::ViolationLines l = bell::chshLines(chsh, visibility);
            lines.push_back(l.numbers);
            lines.push_back(l.meaning);
            // The difference and its deviation follow from three counts of 999,999: one less the
            // other two is -999,999, and the square root of their sum is 1732.1. Only z varies, to
            // reach the different wordings.
            bell::Violation v{999999, {999999, 999999, 999999}, -999999, 1732.1, z};
            const bell::ViolationLines d = bell::violationLines(v, visibility);
            lines.push_back(d.numbers);
            lines.push_back(d.meaning);
        }
        lines.push_back(bell::chshExpectationLine(visibility));
        lines.push_back(bell::expectationLine(999999, visibility));
        lines.push_back(bell::visibilityLimitLine(visibility));
    }
    // The numbers line is measured for this state too; the other fields keep what the last round
    // of the loop gave them.
    chsh.everyPair = false;
    lines.push_back(bell::chshLines(chsh, 1.0).numbers);
    lines.push_back(bell::chshBoundLine());
    // These lines are drawn bold at their own size, so the caption font set earlier would give
    // wrong widths. They are not wrapped: each must fit in one piece.
    fl_font(FL_HELVETICA_BOLD, BellWindow::resultLineSize);
    for (const std::string& line : lines)
        EXPECT_LE(fl_width(line.c_str()), BellWindow::sceneW - 2) << line;
}

} // namespace
