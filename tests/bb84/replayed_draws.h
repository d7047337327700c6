#pragma once

#include "bb84/bb84_model.h"
#include "toolkit/random_source.h"

#include <cstdint>
#include <gtest/gtest.h>

// The digit a panel cell shows.
inline int digit(char symbol) {
    return symbol - '0';
}

// A run's draws taken again from the seed it started with, in the order the run takes them: A's 32
// bases and one spare draw, B's 32 bases and one spare draw, then per photon what the test reads.
class ReplayedDraws {
  public:
    explicit ReplayedDraws(std::uint32_t seed) {
        source_.setState(seed);
        source_.setRange(2);
    }
    // The next draw of 0 or 1.
    int bit() {
        source_.next();
        return source_.value();
    }
    // True with probability q.
    bool chance(double q) { return source_.nextUniform() < q; }
    // Skips one draw of a fraction (one kept position's turn at the sample).
    void skipFraction() { source_.nextUniform(); }
    std::uint32_t state() const { return source_.state(); }
    // Replays the bases, expecting them in the panels' basis rows (a fatal failure otherwise).
    void expectBases(const PanelAState& a, const PanelBState& b) {
        for (int i = 0; i < positionCount; ++i)
            ASSERT_EQ(digit(a.basisRow[i].symbol), bit()) << "A's basis " << i + 1;
        bit();
        for (int i = 0; i < positionCount; ++i)
            ASSERT_EQ(digit(b.basisRow[i].symbol), bit()) << "B's basis " << i + 1;
        bit();
    }

  private:
    RandomSource source_;
};
