#include "bb84/eavesdropper_odds.h"

#include <gtest/gtest.h>
#include <string>

namespace {

KeyCheck checked(int compared) {
    KeyCheck check;
    check.done = true;
    check.compared = compared;
    return check;
}

TEST(EavesdropperOdds, ThreeQuartersToThePowerOfTheComparedBits) {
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

} // namespace
