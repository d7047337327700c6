/*
 * Checks the sentence that tells how likely an eavesdropper was to go unseen, and the probability
 * behind it. Each case builds a finished check record by hand, without a window or a protocol run,
 * and compares the whole sentence, so a change of wording or rounding fails here too. The first
 * test keeps the share intercepted at 1 and varies the compared bits; the second varies the share,
 * then adds noise and a differing bit.
 */
#include "bb84/eavesdropper_odds.h"

#include <gtest/gtest.h>
#include <string>

namespace {

KeyCheck checked(int compared, double intercept = 1) {
    KeyCheck check;
    check.done = true;
    // Twice the compared bits, as in a run that compares half of what it kept.
    check.kept = 2 * compared;
    check.compared = compared;
    check.intercept = intercept;
    return check;
}

TEST(EavesdropperOdds, ThreeQuartersToThePowerOfTheComparedBits) {
    // Percentages carry two significant digits, trailing zeros included: 0.75^4 = 0.3164 gives 32
    // %, 0.75^32 = 0.0001004 gives 0.010 %. Zero compared bits get their own sentence instead of a
    // power.
    const struct {
        int compared;
        const char* text;
    } cases[] = {
        {0, "No bits compared: nothing could be checked, an eavesdropper would have gone unseen"},
        {1, "An eavesdropper measuring every photon would have gone unseen with probability (3/4)^1 = 75 %"},
        {4, "An eavesdropper measuring every photon would have gone unseen with probability (3/4)^4 = 32 %"},
        {8, "An eavesdropper measuring every photon would have gone unseen with probability (3/4)^8 = 10 %"},
        {16,
         "An eavesdropper measuring every photon would have gone unseen with probability (3/4)^16 = 1.0 %"},
        {32,
         "An eavesdropper measuring every photon would have gone unseen with probability (3/4)^32 = 0.010 %"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.compared);
        EXPECT_EQ(eavesdropperOddsText(checked(c.compared)), c.text);
    }
    EXPECT_DOUBLE_EQ(unseenEavesdropperProbability(16), 0.010022595757618546);
    EXPECT_EQ(eavesdropperOddsText(KeyCheck()), "") << "nothing before a whole run";
}

// An eavesdropper on a share f of the photons spoils a compared bit with probability f/4: she goes
// unseen over n compared bits with probability (1 - f/4)^n, worked out here by hand.
TEST(EavesdropperOdds, OneMinusAQuarterOfTheShareInterceptedToThePowerOfTheComparedBits) {
    const struct {
        int compared;
        double intercept;
        double probability;
        const char* text;
    } cases[] = {
        {8, 0.4, 0.43046721, // 0.9^8
         "An eavesdropper measuring 40 % of the photons would have gone unseen: (1 - 0.4/4)^8 = 43 %"},
        {16, 0.5, 0.11806709, // 0.875^16
         "An eavesdropper measuring 50 % of the photons would have gone unseen: (1 - 0.5/4)^16 = 12 %"},
        {10, 0.05, 0.88180193, // 0.9875^10
         "An eavesdropper measuring 5 % of the photons would have gone unseen: (1 - 0.05/4)^10 = 88 %"},
        {8, 0.35, 0.48068767, // 0.9125^8
         "An eavesdropper measuring 35 % of the photons would have gone unseen: (1 - 0.35/4)^8 = 48 %"},
        {8, 1, 0.10011292, // 0.75^8
         "An eavesdropper measuring every photon would have gone unseen with probability (3/4)^8 = 10 %"},
        {8, 0, 1, "An eavesdropper measuring no photon goes unseen for certain, and learns nothing"},
    };
    // Errors on a noisy line: the line says what they may come from, whatever the share intercepted.
    for (double intercept : {0.05, 0.4, 1.0}) {
        // Only the tail ")^8 = " is searched for, because it is common to both forms, (3/4)^8 and
        // (1 - 0.4/4)^8.
        KeyCheck noisy = checked(8, intercept);
        noisy.noise = 0.05;
        EXPECT_NE(eavesdropperOddsText(noisy).find(")^8 = "), std::string::npos) << "no errors: the odds";
        // One differing bit is enough to replace the odds.
        noisy.differing = 1;
        EXPECT_EQ(eavesdropperOddsText(noisy), "The errors come from noise or an eavesdropper: A and B cannot tell which");
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The table's values are rounded to eight decimals, off by at most 5e-9, which the
        // tolerance covers.
        EXPECT_NEAR(unseenEavesdropperProbability(c.compared, c.intercept), c.probability, 1e-8);
        EXPECT_EQ(eavesdropperOddsText(checked(c.compared, c.intercept)), c.text);
    }
}

} // namespace
