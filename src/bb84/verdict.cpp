#include "bb84/verdict.h"

#include <cstdio>

int errorPercent(const KeyCheck& check) {
    if (check.compared <= 0) return 0;
    return (200 * check.differing + check.compared) / (2 * check.compared);
}

// Measuring a photon in the wrong basis changes it, so an eavesdropper leaves errors in about a
// quarter of the kept bits; without one the kept bits agree exactly. Any difference gives it away.
std::string verdictText(const KeyCheck& check) {
    if (!check.done) return "";
    if (check.compared == 0) return "No bases agreed: no kept bits to compare, no key";
    char text[160];
    std::snprintf(text, sizeof text, "%d kept bit%s compared, %d differ%s (error rate %d %%): %s", check.compared,
                  check.compared == 1 ? "" : "s", check.differing, check.differing == 1 ? "s" : "",
                  errorPercent(check),
                  check.differing == 0 ? "no errors: key accepted"
                                       : "an eavesdropper was detected, the key is discarded");
    return text;
}
