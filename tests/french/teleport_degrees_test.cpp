// French writes a unit after 0 and 1 in the singular ("0 degré") and after larger numbers in the
// plural ("30 degrés"): the teleportation's captions and end line follow the catalogue's plural rule.
#include "support/teleport_run_values.h"
#include "teleport/teleport_captions.h"
#include "teleport/teleport_model.h"
#include "toolkit/translation.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The word after the number in the text, which a space or a no-break space keeps apart from it;
// empty when the number is not there.
std::string unitAfter(const std::string& text, int number) {
    for (const char* space : {" ", "\u00a0"}) {
        const std::string written = " " + std::to_string(number) + space;
        const std::size_t at = text.find(written);
        if (at == std::string::npos) continue;
        const std::size_t start = at + written.size();
        std::size_t end = start;
        while (end < text.size() && std::string(" ,.:").find(text[end]) == std::string::npos &&
               text.compare(end, 2, "\u00a0") != 0)
            ++end;
        return text.substr(start, end - start);
    }
    return "";
}

TEST(FrenchTeleportDegrees, TheUnitAgreesWithTheAngle) {
    ASSERT_TRUE(textsTranslated()) << "run with LANGUAGE=fr LANG=fr_FR.UTF-8 and the catalogues built";
    for (int angle : {0, 30, 150}) {
        SCOPED_TRACE(angle);
        const char* unit = angle <= 1 ? "degré" : "degrés";
        const std::string texts[] = {
            teleportCaption(7, drawnRun(angle, 2)),
            teleportCaption(9, drawnRun(angle, 0)), // outcome 0: photon 3 already at photon 1's angle
            teleportCaption(10, drawnRun(angle, 1)),
            teleportEndLine(3, angle),
        };
        for (const std::string& text : texts)
            EXPECT_EQ(unitAfter(text, angle), unit) << text;
    }
}

} // namespace
