#include "bb84/verdict.h"

#include "toolkit/translation.h"

#include <FL/fl_draw.H>

int errorPercent(const KeyCheck& check) {
    if (check.compared <= 0) return 0;
    return (200 * check.differing + check.compared) / (2 * check.compared);
}

Fl_Color verdictColour(const KeyCheck& check) {
    return check.differing > 0 ? FL_DARK_RED : fl_rgb_color(0, 100, 0);
}

std::string comparedPhrase(const KeyCheck& check) {
    // TRANSLATORS: the first number is the bits compared, the second the kept bits, whose count chooses the
    // form.
    return formatted(trn("%d of %d kept bit compared", "%d of %d kept bits compared", check.kept),
                     check.compared, check.kept);
}

std::string differingPhrase(const KeyCheck& check) {
    // TRANSLATORS: the compared bits where B's bit is not A's.
    return formatted(trn("%d differs", "%d differ", check.differing), check.differing);
}

// Measuring a photon in the wrong basis changes it, so an eavesdropper leaves errors in about a
// quarter of the bits she measured; on a line without noise and without her the kept bits agree
// exactly, so any difference gives her away. Noise makes errors too, and A and B cannot tell which.
std::string verdictText(const KeyCheck& check) {
    if (!check.done) return "";
    if (check.kept == 0) return tr("No bases agreed: no kept bits to compare, no key");
    const std::string compared = comparedPhrase(check), differing = differingPhrase(check);
    const int percent = errorPercent(check);
    if (check.differing == 0) {
        const int left = check.keyLength();
        if (left == 0)
            // TRANSLATORS: the two %s are "1 of 1 kept bit compared" and "0 differ".
            return formatted(tr("%s, %s (error rate %d %%): no errors, but no bit is left for the key"),
                             compared.c_str(), differing.c_str(), percent);
        // TRANSLATORS: the two %s are "6 of 11 kept bits compared" and "0 differ"; the last number is the
        // kept bits that were not compared, the key.
        return formatted(trn("%s, %s (error rate %d %%): no errors: key accepted, %d bit left",
                             "%s, %s (error rate %d %%): no errors: key accepted, %d bits left", left),
                         compared.c_str(), differing.c_str(), percent, left);
    }
    // The odds line says what the errors on a noisy line may come from.
    if (check.noise > 0)
        // TRANSLATORS: the two %s are "6 of 11 kept bits compared" and "2 differ".
        return formatted(tr("%s, %s (error rate %d %%): errors on the line, key discarded"), compared.c_str(),
                         differing.c_str(), percent);
    // TRANSLATORS: the two %s are "6 of 11 kept bits compared" and "2 differ".
    return formatted(tr("%s, %s (error rate %d %%): eavesdropper detected, key discarded"), compared.c_str(),
                     differing.c_str(), percent);
}
