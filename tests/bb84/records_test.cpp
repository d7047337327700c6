/*
 * Runs whole BB84 exchanges on a quiet host and checks two things: that a fixed seed reproduces a
 * run, and that the saved CSV obeys the measurement rules. Each run starts from a fresh model but
 * draws its seed from a source shared by all runs, so the order of runs matters and the tests fix
 * that source before they begin. The finished model is then either flattened to a string for
 * comparison or written as CSV, read back and recomputed row by row. The fixture releases the seed
 * source after each test.
 */
#include "bb84/bb84_csv.h"
#include "bb84/bb84_protocol.h"
#include "support/csv_reading.h"
#include "support/quiet_bb84_host.h"
#include "toolkit/run_seeds.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

void unfixSeeds() {
    for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
        runSeeds(d).unfix();
}

// A whole run as "Start" runs it, the seed taken from the BB84 seed source.
Bb84Model wholeRun(bool eve) {
    Bb84Model model;
    model.eve.present = eve;
    RandomSource random;
    QuietBb84Host host;
    Bb84Protocol(model, random, host).run();
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
    // returning a model can't do.
    EXPECT_EQ(model.scene.phase, 12);
    return model;
}

// Everything a run decided, position by position: bits, bases, states sent, resent and measured.
std::string decisions(const Bb84Model& m) {
    std::string all;
    for (int i = 0; i < positionCount; ++i) {
        // Eight characters per position. The resent state is shifted by one so that -1, no state
        // resent, becomes '0' and states 0 to 3 become '1' to '4'. The casts are needed because a
        // braced list of char rejects the int results of the sums.
        all += {m.panelA.bitRow[i].symbol, m.panelA.basisRow[i].symbol, m.panelB.basisRow[i].symbol,
                m.panelB.bitRow[i].symbol, static_cast<char>('0' + m.panelA.sentStates[i]),
                static_cast<char>('0' + m.eve.resentStates[i] + 1), static_cast<char>('0' + m.panelB.measuredStates[i]),
                ' '};
    }
    return all + std::to_string(m.check.compared) + "/" + std::to_string(m.check.differing);
}

// Only the date and the Eve setting vary; the seed field stays 0 whatever seed the run used, so it
// can't make two files differ.
csv::Preamble preamble(bool eve, const char* date) {
    csv::Preamble p;
    p.demonstration = "bb84";
    p.seed = 0;
    p.language = "en";
    p.date = date;
    p.settings = {{"Eve", eve ? "on" : "off"}, {"Speed", "1.0"}};
    return p;
}

class Bb84Seeds : public testing::Test {
  protected:
    // Runs even when a fatal assertion ends the test early, so a fixed seed doesn't leak into
    // later tests.
    void TearDown() override { unfixSeeds(); }
};

// Fixing the seed restarts a sequence: the first run uses the given seed, the second the one
// derived from it. The two runs must therefore stay in separate, ordered statements.
TEST_F(Bb84Seeds, TheSameSeedGivesTheSameBitsBasesAndEavesdropperDraws) {
    for (bool eve : {false, true}) {
        SCOPED_TRACE(eve ? "with Eve" : "without Eve");
        fixRunSeeds(8086u);
        const std::string first = decisions(wholeRun(eve));
        const std::string second = decisions(wholeRun(eve));
        fixRunSeeds(8086u);
        EXPECT_EQ(decisions(wholeRun(eve)), first);
        EXPECT_EQ(decisions(wholeRun(eve)), second) << "the session's second run";
        EXPECT_NE(first, second);
        fixRunSeeds(derivedSeed(8086u));
        EXPECT_EQ(decisions(wholeRun(eve)), second) << "the second run replayed from its own seed";

        // Fixed anew before each run, so that both start from the same seed and only the differing
        // dates, which the comparison drops, tell the files apart.
        fixRunSeeds(8086u);
        const Bb84Model a = wholeRun(eve);
        fixRunSeeds(8086u);
        const Bb84Model b = wholeRun(eve);
        EXPECT_EQ(afterDateLine(bb84Csv(a, preamble(eve, "2026-12-18T06:46:05+01:00"))),
                  afterDateLine(bb84Csv(b, preamble(eve, "2026-12-19T07:00:00+01:00"))));
    }
}

// An empty or malformed field records a failure and then counts as 0, so the caller carries on.
int bit(const std::string& field) {
    EXPECT_TRUE(field == "0" || field == "1") << "'" << field << "'";
    return field == "1";
}

// The saved rows against what the physics allows, over 300 runs with the eavesdropper and 300 without:
// a kept bit is one where the bases agree; without an eavesdropper every kept bit arrives unchanged;
// measuring in the basis a photon was prepared in reads its bit with certainty; an eavesdropper who
// measures every photon changes a quarter of the kept bits (within 3 standard errors). The last record
// sums the rows as the window's verdict and odds lines do.
TEST_F(Bb84Seeds, SavedRowsKeepTheRulesOfTheMeasurementsAndTheirSums) {
    // Fixed once for all 600 runs: each run moves on to another seed, yet the statistics come out
    // the same every time.
    fixRunSeeds(17u);
    for (bool eve : {false, true}) {
        SCOPED_TRACE(eve ? "with Eve" : "without Eve");
        long keptBits = 0, changed = 0;
        for (int run = 0; run < 300; ++run) {
            const Bb84Model model = wholeRun(eve);
            const CsvDocument doc = readCsv(bb84Csv(model, preamble(eve, "2026-12-18T06:46:05+01:00")));
            ASSERT_TRUE(doc.faults.empty()) << doc.faults.front();
            ASSERT_EQ(doc.tables.size(), 2u);
            const CsvTable& photons = doc.tables[0];
            ASSERT_EQ(photons.columns,
                      (std::vector<std::string>{"position", "a_bit", "a_basis", "state_sent", "eve", "eve_basis",
                                                "eve_result", "state_resent", "b_basis", "b_result", "kept", "compared",
                                                "error"}));
            ASSERT_EQ(photons.rows.size(), 32u);
            int kept = 0, compared = 0, differing = 0;
            for (std::size_t i = 0; i < 32; ++i) {
                SCOPED_TRACE(i);
                EXPECT_EQ(photons.at(i, "position"), std::to_string(i + 1));
                const int aBit = bit(photons.at(i, "a_bit")), aBasis = bit(photons.at(i, "a_basis"));
                const int bBit = bit(photons.at(i, "b_result")), bBasis = bit(photons.at(i, "b_basis"));
                EXPECT_EQ(photons.at(i, "state_sent"), std::to_string(2 * aBasis + aBit));
                EXPECT_EQ(photons.at(i, "eve"), eve ? "1" : "0");
                // The basis the photon reaching B was prepared in, and its bit.
                int arrivingBasis = aBasis, arrivingBit = aBit;
                if (eve) {
                    const int eBasis = bit(photons.at(i, "eve_basis")), eBit = bit(photons.at(i, "eve_result"));
                    EXPECT_EQ(photons.at(i, "state_resent"), std::to_string(2 * eBasis + eBit));
                    // In the other basis Eve's result is random, so no single row can be checked;
                    // the quarter tested at the end covers those.
                    if (eBasis == aBasis) {
                        EXPECT_EQ(eBit, aBit) << "Eve in A's basis reads A's bit";
                    }
                    arrivingBasis = eBasis;
                    arrivingBit = eBit;
                } else {
                    EXPECT_EQ(photons.at(i, "eve_basis") + photons.at(i, "eve_result") + photons.at(i, "state_resent"), "");
                }
                if (bBasis == arrivingBasis) {
                    EXPECT_EQ(bBit, arrivingBit) << "B in the photon's basis reads its bit";
                }
                const bool isKept = aBasis == bBasis;
                EXPECT_EQ(photons.at(i, "kept"), isKept ? "1" : "0");
                if (isKept) {
                    ++kept;
                    // Counts every kept bit that changed, compared or not, while differing counts
                    // the compared ones alone.
                    changed += aBit != bBit;
                    // Compared bits are said in the open: only they can show a difference to A and B.
                    const bool isCompared = photons.at(i, "compared") == "1";
                    EXPECT_TRUE(isCompared || photons.at(i, "compared") == "0");
                    compared += isCompared;
                    differing += isCompared && aBit != bBit;
                    EXPECT_EQ(photons.at(i, "error"), aBit != bBit ? "1" : "0");
                    if (!eve) {
                        EXPECT_EQ(bBit, aBit) << "a kept bit changed without an eavesdropper";
                    }
                } else {
                    EXPECT_EQ(photons.at(i, "compared"), "");
                    EXPECT_EQ(photons.at(i, "error"), "");
                }
            }
            keptBits += kept;
            const CsvTable& sums = doc.tables[1];
            ASSERT_EQ(sums.columns, (std::vector<std::string>{"kept", "compared", "differing", "error_rate_percent",
                                                              "verdict", "unseen_probability"}));
            ASSERT_EQ(sums.rows.size(), 1u);
            EXPECT_EQ(sums.at(0, "kept"), std::to_string(kept));
            // For example, 15 or 16 kept bits give 8 compared, and 0 give 0, the "no key" case
            // below.
            EXPECT_EQ(compared, (kept + 1) / 2) << "half the kept bits, rounded up, are compared";
            EXPECT_EQ(sums.at(0, "compared"), std::to_string(compared));
            EXPECT_EQ(sums.at(0, "differing"), std::to_string(differing));
            const std::string verdict = sums.at(0, "verdict");
            EXPECT_EQ(verdict, compared == 0 ? "no key" : differing > 0 ? "discarded" : "accepted");
            if (compared > 0) {
                const double rate = 100.0 * differing / compared;
                // Half a percent leaves room for rounding to a whole number: 1 of 8 is 12.5, and
                // both 12 and 13 pass.
                EXPECT_LE(std::fabs(std::stod(sums.at(0, "error_rate_percent")) - rate), 0.5) << rate;
            }
            // Each compared bit escapes change with probability 3/4, so 8 compared bits give about
            // 0.1 and none give 1. The column holds this value without Eve too.
            EXPECT_NEAR(std::stod(sums.at(0, "unseen_probability")), std::pow(0.75, compared), 5e-9);
        }
        if (!eve) {
            EXPECT_EQ(changed, 0);
            continue;
        }
        const double p = 0.25, share = static_cast<double>(changed) / keptBits;
        // Eve picks the wrong basis half the time, and B then reads the wrong bit half the time:
        // 1/4. With about 4800 kept bits the standard error is near 0.006, so shares from roughly
        // 0.23 to 0.27 pass.
        EXPECT_NEAR(share, p, 3 * std::sqrt(p * (1 - p) / keptBits)) << changed << " of " << keptBits;
    }
}

} // namespace
