#include "support/teleport_run_values.h"
#include "teleport/teleport_captions.h"
#include "teleport/teleport_model.h"

#include <array>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>

namespace {

using Amplitude = std::complex<double>;
using Photon = std::array<Amplitude, 2>;                   // H, V
using Pair = std::array<std::array<Amplitude, 2>, 2>;      // [first photon][second photon]
using Operation = std::array<std::array<Amplitude, 2>, 2>; // [row][column]

const double r = 1 / std::sqrt(2.0);

// The four Bell states and the operations by their usual names.
Pair bellState(const std::string& name) {
    static const std::map<std::string, Pair> states = {
        {"Phi+", {{{r, 0}, {0, r}}}},
        {"Phi-", {{{r, 0}, {0, -r}}}},
        {"Psi+", {{{0, r}, {r, 0}}}},
        {"Psi-", {{{0, r}, {-r, 0}}}},
    };
    return states.at(name);
}

Operation operation(const std::string& name) {
    static const std::map<std::string, Operation> operations = {
        {"I", {{{1, 0}, {0, 1}}}},
        {"Z", {{{1, 0}, {0, -1}}}},
        {"X", {{{0, 1}, {1, 0}}}},
        {"XZ", {{{0, -1}, {1, 0}}}}, // Z first, then X
    };
    return operations.at(name);
}

// Photon 3 when photons 1 and 2 are found in `found`: photon 1 in `input`, photons 2 and 3 in `pair`.
// Unnormalized: its squared length is the outcome's probability.
Photon photon3After(const Photon& input, const Pair& pair, const Pair& found) {
    Photon out{};
    for (int a = 0; a < 2; ++a)
        for (int b = 0; b < 2; ++b)
            for (int c = 0; c < 2; ++c)
                out[c] += std::conj(found[a][b]) * input[a] * pair[b][c];
    return out;
}

Photon applied(const Operation& u, const Photon& p) {
    return {u[0][0] * p[0] + u[0][1] * p[1], u[1][0] * p[0] + u[1][1] * p[1]};
}

double squaredLength(const Photon& p) {
    return std::norm(p[0]) + std::norm(p[1]);
}

// |<a|b>|^2 / (|a|^2 |b|^2): 1 exactly when the two are the same state up to a phase.
double overlap(const Photon& a, const Photon& b) {
    const Amplitude inner = std::conj(a[0]) * b[0] + std::conj(a[1]) * b[1];
    return std::norm(inner) / (squaredLength(a) * squaredLength(b));
}

// For every outcome and every polarization photon 1 may have (the six of the legend, and a circular
// one, which a sign error between the operations would not leave alone), the outcome comes with
// probability 1/4 and the operation on the dial turns photon 3 into photon 1.
TEST(TeleportOutcomeTable, EachOperationGivesBobPhoton1sPolarization) {
    const Pair pair = bellState(teleportPairState);
    std::vector<Photon> inputs;
    const double pi = std::acos(-1.0);
    for (int k = 0; k < 6; ++k)
        inputs.push_back({std::cos(k * pi / 6), std::sin(k * pi / 6)});
    inputs.push_back({r, Amplitude(0, r)});
    inputs.push_back({0.6, Amplitude(0.48, 0.64)});
    for (int m = 0; m < 4; ++m) {
        const TeleportOutcome& o = teleportOutcomes[m];
        SCOPED_TRACE(std::string(o.message) + ": " + o.bellState + ", " + o.operation);
        for (const Photon& input : inputs) {
            const Photon bob = photon3After(input, pair, bellState(o.bellState));
            EXPECT_NEAR(squaredLength(bob), 0.25, 1e-12);
            EXPECT_NEAR(overlap(applied(operation(o.operation), bob), input), 1.0, 1e-12);
        }
    }
}

// What the caption of Bob's receiving the message says of photon 3 before his operation: for every
// outcome and every angle of the legend, the angle of the state the measurement leaves photon 3 in
// (photon 1's, mirrored about the horizontal, mirrored about the 45-degree line or turned by 90
// degrees, by the operation), which the caption names, and Bob's operation turns a photon at that
// angle into photon 1.
TEST(TeleportOutcomeTable, Photon3BeforeBobsOperationIsAsTheCaptionSays) {
    const Pair pair = bellState(teleportPairState);
    const double pi = std::acos(-1.0);
    for (int m = 0; m < 4; ++m) {
        const TeleportOutcome& o = teleportOutcomes[m];
        for (int k = 0; k < 6; ++k) {
            const int angle = 30 * k;
            SCOPED_TRACE(testing::Message() << o.operation << ", photon 1 at " << angle);
            const Photon input = {std::cos(angle * pi / 180), std::sin(angle * pi / 180)};
            const Photon bob = photon3After(input, pair, bellState(o.bellState));
            ASSERT_NEAR(std::imag(bob[0]) + std::imag(bob[1]), 0, 1e-12) << "a linear polarization";
            const int found = static_cast<int>(
                std::lround(std::fmod(std::atan2(std::real(bob[1]), std::real(bob[0])) * 180 / pi + 360, 180)) % 180);
            EXPECT_EQ(photon3AngleBeforeOperation(m, angle), found);
            const Photon atFound = {std::cos(found * pi / 180), std::sin(found * pi / 180)};
            EXPECT_NEAR(overlap(applied(operation(o.operation), atFound), input), 1.0, 1e-12);
            const std::string caption = teleportCaption(9, drawnRun(angle, m));
            const std::string number = " " + std::to_string(found);
            EXPECT_TRUE(caption.find(number + " ") != std::string::npos ||
                        caption.find(number + "\u00a0") != std::string::npos)
                << caption;
        }
    }
}

// Each lamp names its own state and each dial position its own operation.
TEST(TeleportOutcomeTable, StatesAndOperationsAreFourDifferentOnes) {
    std::set<std::string> states, operations;
    for (const TeleportOutcome& o : teleportOutcomes) {
        states.insert(o.bellState);
        operations.insert(o.operation);
    }
    EXPECT_EQ(states.size(), 4u);
    EXPECT_EQ(operations.size(), 4u);
}

TEST(TeleportOutcomeTable, EndLineNamesTheAngleStateAndOperation) {
    EXPECT_EQ(
        teleportEndLine(3, 150),
        "Bob's photon now has the polarization photon 1 had, 150 degrees: Alice found Phi+, Bob applied XZ");
    EXPECT_EQ(
        teleportEndLine(0, 0),
        "Bob's photon now has the polarization photon 1 had, 0 degrees: Alice found Psi-, Bob applied I");
}

} // namespace
