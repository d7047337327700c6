/*
 * Checks that French trial captions write "degré" or "degrés" to suit each angle, joined to its
 * number by a no-break space. The table cases set two setting indices, ask for the settingsTaken
 * caption and search it for three fragments. The expected strings are French, so the French
 * catalogue must be active.
 */
#include "bell/bell_captions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// French writes 0 and 1 in the singular: "0 degré", "60 degrés".
const std::string nbsp = "\u00a0";

// Two setting indices and the fragments their caption must hold: label and angle of either side,
// then the angle between them.
struct AngleCase {
    int setting1, setting2;
    std::string first, second, apart;
};

TEST(FrenchPlurals, BellSettingsTakeTheFormOfTheirAngle) {
    // Settings 0, 1 and 2 stand at 0, 30 and 60 degrees. Zero comes once on either side, so the
    // singular is tried in both places.
    const AngleCase cases[] = {
        {0, 2, "A" + nbsp + "(0" + nbsp + "degré)", "C" + nbsp + "(60" + nbsp + "degrés)", "60" + nbsp + "degrés"},
        {1, 0, "B" + nbsp + "(30" + nbsp + "degrés)", "A" + nbsp + "(0" + nbsp + "degré)", "30" + nbsp + "degrés"},
    };
    for (const AngleCase& c : cases) {
        bell::CaptionValues values;
        values.setting1 = c.setting1;
        values.setting2 = c.setting2;
        const std::string caption = bell::trialCaption(bell::TrialHold::settingsTaken, values);
        EXPECT_NE(caption.find("réglé sur " + c.first), std::string::npos) << caption;
        // "sur " also occurs in "réglé sur", but the two labels differ in each case, so this
        // cannot match the first setting.
        EXPECT_NE(caption.find("sur " + c.second), std::string::npos) << caption;
        EXPECT_NE(caption.find("à " + c.apart + " d'écart"), std::string::npos) << caption;
    }
    // The participle turns plural for the two sides while the angle they share stays singular.
    bell::CaptionValues equal; // both at A
    const std::string caption = bell::trialCaption(bell::TrialHold::settingsTaken, equal);
    EXPECT_NE(caption.find("réglés sur A" + nbsp + "(0" + nbsp + "degré)"), std::string::npos) << caption;
}

// CHSH's angles: 0 in the singular, the halves of a degree above it in the plural.
TEST(FrenchPlurals, ChshSettingsTakeTheFormOfTheirAngle) {
    // The gap is the difference of the angles: 67.5 - 45 = 22.5 in the second case. The decimal
    // sign remains a point in French captions.
    const AngleCase cases[] = {
        {0, 0, "a" + nbsp + "(0" + nbsp + "degré)", "b" + nbsp + "(22.5" + nbsp + "degrés)", "22.5" + nbsp + "degrés"},
        {1, 1, "a'" + nbsp + "(45" + nbsp + "degrés)", "b'" + nbsp + "(67.5" + nbsp + "degrés)", "22.5" + nbsp + "degrés"},
        {0, 1, "a" + nbsp + "(0" + nbsp + "degré)", "b'" + nbsp + "(67.5" + nbsp + "degrés)", "67.5" + nbsp + "degrés"},
    };
    for (const AngleCase& c : cases) {
        bell::CaptionValues values;
        values.inequality = bell::Inequality::chsh;
        values.setting1 = c.setting1;
        values.setting2 = c.setting2;
        const std::string caption = bell::trialCaption(bell::TrialHold::settingsTaken, values);
        EXPECT_NE(caption.find("réglé sur " + c.first), std::string::npos) << caption;
        EXPECT_NE(caption.find("sur " + c.second), std::string::npos) << caption;
        EXPECT_NE(caption.find("à " + c.apart + " d'écart"), std::string::npos) << caption;
    }
}

} // namespace
