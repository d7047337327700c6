#pragma once

#include "bb84/many_photons.h"

#include <string>

// The six stages of a many-photon run in words for the window, each one paragraph with its numbers:
// sifted bits, the sample and its error rate, the decision against the threshold, error correction,
// privacy amplification and the secret key. Counts take the language's thousands separator.
enum class ManyPhotonStage { sifted, sample, decision, correction, amplification, secretKey };
constexpr int manyPhotonStageCount = 6;

std::string manyPhotonStageText(ManyPhotonStage stage, const ManyPhotonRun& run);

// An error rate in percent with two decimals, as the sample's line writes it: "12.47".
std::string errorRatePercent(double rate);
