#include "bb84/many_photon_texts.h"

#include "toolkit/number_text.h"
#include "toolkit/translation.h"

#include <cstdio>

std::string errorRatePercent(double rate) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", 100 * rate);
    return text;
}

namespace {

std::string count(long n) {
    return withThousands(n);
}

} // namespace

std::string manyPhotonStageText(ManyPhotonStage stage, const ManyPhotonRun& r) {
    const std::string e = errorRatePercent(r.errorRate);
    switch (stage) {
    case ManyPhotonStage::sifted:
        // TRANSLATORS: the first %s is the sifted bits, the second the photons sent, whose count chooses the
        // form.
        return formatted(trn("1. Sifted bits: %s of %s photon, where A's and B's bases agree",
                             "1. Sifted bits: %s of %s photons, where A's and B's bases agree",
                             static_cast<unsigned long>(r.photons)),
                         count(r.sifted).c_str(), count(r.photons).c_str());
    case ManyPhotonStage::sample:
        // TRANSLATORS: the %s are the bits compared, the erroneous ones among them, the error rate (QBER) and
        // its standard error, in percent; the bits compared choose the form.
        return formatted(trn("2. Sample: %s sifted bit compared in the open, %s of them in error: QBER e = %s %% "
                             "(standard error %s %%)",
                             "2. Sample: %s sifted bits compared in the open, %s of them in error: QBER e = %s %% "
                             "(standard error %s %%)",
                             static_cast<unsigned long>(r.sample)),
                         count(r.sample).c_str(), count(r.sampleErrors).c_str(), e.c_str(),
                         errorRatePercent(r.errorRateError).c_str());
    case ManyPhotonStage::decision:
        if (r.accepted)
            // TRANSLATORS: %s is the error rate in percent.
            return formatted(tr("3. Decision: %s %% is below 11 %%, the bound for BB84 with one-way "
                                "post-processing (Shor and Preskill, 2000): A and B go on"),
                             e.c_str());
        // TRANSLATORS: the first %s is the error rate in percent, the second the bits left after the sample.
        return formatted(tr("3. Decision: %s %% is not below 11 %%, the bound for BB84 with one-way "
                            "post-processing (Shor and Preskill, 2000): correcting the errors would disclose "
                            "more than the key could keep secret, so A and B discard all %s remaining bits"),
                         e.c_str(), count(r.discarded).c_str());
    case ManyPhotonStage::correction:
        if (!r.accepted) return tr("4. Error correction: none, the key is discarded");
        // TRANSLATORS: the first %s is the bits disclosed, the second the bits left after the sample.
        return formatted(trn("4. Error correction: %s bit disclosed, (n - sample) h(e) for %s remaining bits "
                             "at the Shannon limit; a real code discloses somewhat more",
                             "4. Error correction: %s bits disclosed, (n - sample) h(e) for %s remaining bits "
                             "at the Shannon limit; a real code discloses somewhat more",
                             static_cast<unsigned long>(r.disclosed)),
                         count(r.disclosed).c_str(), count(r.remaining).c_str());
    case ManyPhotonStage::amplification:
        if (!r.accepted) return tr("5. Privacy amplification: none, the key is discarded");
        // TRANSLATORS: %s is the bits removed.
        return formatted(trn("5. Privacy amplification: %s bit removed, as much as an eavesdropper may know",
                             "5. Privacy amplification: %s bits removed, as much as an eavesdropper may know",
                             static_cast<unsigned long>(r.removed)),
                         count(r.removed).c_str());
    case ManyPhotonStage::secretKey:
        if (!r.accepted) return tr("6. Secret key: none");
        // TRANSLATORS: %s is the bits of the secret key, floor((n - sample)(1 - 2 h(e))).
        return formatted(trn("6. Secret key: %s bit", "6. Secret key: %s bits", static_cast<unsigned long>(r.secretKey)),
                         count(r.secretKey).c_str());
    }
    return "";
}
