#include "support/csv_reading.h"
#include "teleport/teleport_csv.h"
#include "teleport/teleport_model.h"
#include "teleport/teleport_seed.h"
#include "teleport/teleport_sequence.h"
#include "teleport_fixture.h"
#include "toolkit/frame_clock.h"
#include "toolkit/run_seeds.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void unfixSeeds() {
    for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
        runSeeds(d).unfix();
}

struct Unfixed {
    ~Unfixed() { unfixSeeds(); }
};

// A surface that shows nothing and never ends the run.
struct SilentSurface : TeleportRunSurface {
    bool runMustEnd() override { return false; }
    void drawFrame() override {}
    void showAngle(const char*) override {}
};

// One whole teleportation seeded as "Start" seeds it: photon 1's direction k and Alice's outcome m.
struct Drawn {
    int k, m;
    std::uint32_t seed;
    bool operator==(const Drawn& o) const { return k == o.k && m == o.m && seed == o.seed; }
};

Drawn playSeeded() {
    TeleportModel model;
    RandomSource polarization, bellOutcome;
    SilentSurface surface;
    const std::uint32_t seed = seedTeleportRun(polarization, bellOutcome);
    TeleportSequence(model, polarization, bellOutcome, surface).play();
    EXPECT_EQ(model.step, 11);
    return {polarization.value(), bellOutcome.value(), seed};
}

TEST(TeleportSeeds, TheSameSeedGivesTheSameAngleAndOutcome) {
    Unfixed unfixed;
    fixRunSeeds(5150u);
    std::vector<Drawn> session;
    for (int run = 0; run < 40; ++run)
        session.push_back(playSeeded());
    EXPECT_EQ(session[0].seed, 5150u);
    EXPECT_EQ(session[1].seed, derivedSeed(5150u));
    fixRunSeeds(5150u);
    for (int run = 0; run < 40; ++run)
        EXPECT_TRUE(playSeeded() == session[static_cast<std::size_t>(run)]) << "run " << run;
    // A replay of a later run from its own seed.
    fixRunSeeds(session[7].seed);
    EXPECT_TRUE(playSeeded() == session[7]);
    // The runs of a session differ among themselves.
    int differing = 0;
    for (std::size_t run = 1; run < session.size(); ++run)
        differing += !(session[run].k == session[0].k && session[run].m == session[0].m);
    EXPECT_GT(differing, 30);
}

// Whatever photon 1's polarization, each of Alice's four outcomes comes with probability 1/4: the
// outcome tells nothing about the state. Over 24,000 seeded runs every pair (k, m) lies within 3 standard
// errors of 1/24 of the runs.
TEST(TeleportSeeds, AngleAndOutcomeAreEvenAndIndependent) {
    Unfixed unfixed;
    fixRunSeeds(1u);
    constexpr int runs = 24000;
    int pairs[6][4] = {};
    for (int run = 0; run < runs; ++run) {
        RandomSource polarization, bellOutcome;
        seedTeleportRun(polarization, bellOutcome);
        TeleportModel model;
        SilentSurface surface;
        TeleportSequence sequence(model, polarization, bellOutcome, surface);
        // The draws of steps 1 and 8, as a whole run makes them.
        sequence.enterStep(1);
        sequence.enterStep(8);
        ++pairs[polarization.value()][bellOutcome.value()];
    }
    const double p = 1.0 / 24, expected = runs * p, se = std::sqrt(runs * p * (1 - p));
    for (int k = 0; k < 6; ++k)
        for (int m = 0; m < 4; ++m)
            EXPECT_NEAR(pairs[k][m], expected, 3 * se) << "k " << k << ", m " << m;
}

// Photon 3's polarization after Alice found `bellState` for photons 1 and 2, photon 1 being at `angle`
// degrees and photons 2 and 3 in Psi-, once Bob applies `operation`: worked out from the states.
double bobsAngleFromTheStates(const std::string& bellState, const std::string& operation, int angle) {
    const double r = 1 / std::sqrt(2.0);
    using Pair = std::array<std::array<double, 2>, 2>; // [first photon][second photon], 0 H, 1 V
    Pair bell{};
    if (bellState == "Phi+") bell = {{{r, 0}, {0, r}}};
    if (bellState == "Phi-") bell = {{{r, 0}, {0, -r}}};
    if (bellState == "Psi+") bell = {{{0, r}, {r, 0}}};
    if (bellState == "Psi-") bell = {{{0, r}, {-r, 0}}};
    const Pair source = {{{0, r}, {-r, 0}}}; // photons 2 and 3
    const double theta = angle * M_PI / 180;
    const double photon1[2] = {std::cos(theta), std::sin(theta)};
    double photon3[2] = {0, 0};
    for (int x3 = 0; x3 < 2; ++x3)
        for (int x1 = 0; x1 < 2; ++x1)
            for (int x2 = 0; x2 < 2; ++x2)
                photon3[x3] += bell[x1][x2] * photon1[x1] * source[x2][x3];
    auto apply = [&](char gate) {
        if (gate == 'Z') photon3[1] = -photon3[1];
        if (gate == 'X') std::swap(photon3[0], photon3[1]);
    };
    if (operation == "Z") apply('Z');
    if (operation == "X") apply('X');
    if (operation == "XZ") apply('Z'), apply('X');
    const double degrees = std::atan2(photon3[1], photon3[0]) * 180 / M_PI;
    return std::fmod(std::fmod(degrees, 180) + 180, 180);
}

TEST(TeleportRecords, EachRunsRowGivesItsBellStateOperationAndBobsAngleAsTheStatesDo) {
    std::vector<TeleportRunRecord> runs;
    for (int k = 0; k < 6; ++k)
        for (int m = 0; m < 4; ++m)
            runs.push_back({static_cast<std::uint32_t>(1000 + 4 * k + m), 30 * k, m});
    csv::Preamble p;
    p.demonstration = "teleport";
    p.seed = 1023;
    p.language = "en";
    p.date = "2026-12-18T06:46:05+01:00";
    p.settings = {{"Steps", "off"}};
    const CsvDocument doc = readCsv(teleportCsv(runs, p));
    EXPECT_TRUE(doc.faults.empty()) << doc.faults.front();
    EXPECT_EQ(doc.comments.at("demonstration"), "teleport");
    ASSERT_EQ(doc.tables.size(), 1u);
    const CsvTable& t = doc.tables[0];
    EXPECT_EQ(t.columns, (std::vector<std::string>{"run", "angle", "outcome", "bell_state", "operation",
                                                   "bob_angle", "seed"}));
    ASSERT_EQ(t.rows.size(), runs.size());
    const char* messages[4] = {"00", "01", "10", "11"};
    for (std::size_t n = 0; n < runs.size(); ++n) {
        SCOPED_TRACE(n);
        const TeleportRunRecord& r = runs[n];
        EXPECT_EQ(t.at(n, "run"), std::to_string(n + 1));
        EXPECT_EQ(t.at(n, "angle"), std::to_string(r.angle));
        EXPECT_EQ(t.at(n, "outcome"), std::to_string(r.outcome));
        EXPECT_EQ(t.at(n, "seed"), std::to_string(r.seed));
        // The operation is the one the two bits Alice sends name: the first swaps H and V (X), the second
        // turns V's sign (Z).
        const std::string operation = t.at(n, "operation");
        const std::string bits = messages[r.outcome];
        std::string named = std::string(bits[0] == '1' ? "X" : "") + (bits[1] == '1' ? "Z" : "");
        EXPECT_EQ(operation, named.empty() ? "I" : named);
        const double bob = bobsAngleFromTheStates(t.at(n, "bell_state"), operation, r.angle);
        EXPECT_NEAR(bob, r.angle, 1e-9) << t.at(n, "bell_state") << " and " << operation << " do not teleport";
        EXPECT_EQ(t.at(n, "bob_angle"), std::to_string(static_cast<int>(std::lround(bob)) % 180));
    }
}

// "Start" in the real window with a fixed seed, in two windows one after the other: the same angle shown,
// the same outcome, and the run's record names that seed.
TEST_F(OpenTeleportWindow, ARunStartedWithAFixedSeedIsThatSeedsRun) {
    Unfixed unfixed;
    framePacing::setEnabled(false);
    std::vector<TeleportRunRecord> records;
    for (int opening = 0; opening < 2; ++opening) {
        if (opening == 1) {
            window->hide();
            openTeleportDemo(nullptr, nullptr);
            window = windowRegistry::currentTeleportWindow;
            scene = windowRegistry::currentTeleportScene;
            showAndWait(window);
        }
        // The run is what is checked here, not its 509 frames: the scene is not drawn meanwhile.
        scene->hide();
        fixRunSeeds(424242u);
        window->startButton->do_callback();
        ASSERT_EQ(scene->model.step, 11);
        records.push_back(teleportRunRecord(window->polarization, window->bellOutcome));
        EXPECT_EQ(records.back().seed, 424242u);
        EXPECT_STREQ(window->polarizationValue->label(), std::to_string(records.back().angle).c_str());
        EXPECT_STREQ(scene->model.message, teleportOutcomes[records.back().outcome].message);
    }
    framePacing::setEnabled(true);
    EXPECT_EQ(records[0].angle, records[1].angle);
    EXPECT_EQ(records[0].outcome, records[1].outcome);
    fixRunSeeds(424242u);
    const Drawn model = playSeeded();
    EXPECT_EQ(model.k * 30, records[0].angle);
    EXPECT_EQ(model.m, records[0].outcome);
}

} // namespace
