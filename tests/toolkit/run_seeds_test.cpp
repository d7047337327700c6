#include "toolkit/random_source.h"
#include "toolkit/run_seeds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace {

// Each test leaves the program's seed sources as a run without --seed has them.
class RunSeeds : public testing::Test {
  protected:
    void TearDown() override {
        for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
            runSeeds(d).unfix();
    }
};

// A student replays the n-th run of a session with the seeds noted from an earlier version of the
// program: the derivation must never change. These values were worked out apart from the program's code
// (two rounds of xor-shift and multiplication by 0x7feb352d and 0x846ca68b, after adding 0x9e3779b9 times
// the stream plus one).
TEST_F(RunSeeds, DerivationIsStable) {
    struct Case {
        std::uint32_t seed, next, secondStream;
    };
    const Case cases[] = {{0u, 33350994u, 83415710u},
                          {1u, 2672842292u, 1136996714u},
                          {12345u, 1084875187u, 3839607191u},
                          {4294967295u, 2767685996u, 538578972u}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        EXPECT_EQ(derivedSeed(c.seed), c.next);
        EXPECT_EQ(derivedSeed(c.seed, 0), c.next);
        EXPECT_EQ(derivedSeed(c.seed, 1), c.secondStream);
    }
}

// The seeds of a long session stay distinct: no seed repeats within 200,000 runs from these starts, so
// no run replays an earlier one of the same session.
TEST_F(RunSeeds, ASessionsSeedsDoNotRepeat) {
    for (std::uint32_t first : {0u, 1u, 2026u, 0xffffffffu}) {
        SCOPED_TRACE(first);
        std::unordered_set<std::uint32_t> seen;
        std::uint32_t seed = first;
        for (int run = 0; run < 200000; ++run) {
            ASSERT_TRUE(seen.insert(seed).second) << "run " << run << " repeats seed " << seed;
            seed = derivedSeed(seed);
        }
    }
}

TEST_F(RunSeeds, FixedTheFirstRunTakesTheSeedAndEachLaterRunTheOneDerived) {
    fixRunSeeds(2026u);
    const std::vector<std::uint32_t> expected = {2026u, 1167378732u, 2848142767u, 2539139540u, 939770823u};
    std::vector<std::uint32_t> bell;
    for (std::size_t i = 0; i < expected.size(); ++i)
        bell.push_back(runSeeds(Demonstration::bell).next());
    EXPECT_EQ(bell, expected);
    // Each demonstration counts its own runs.
    EXPECT_EQ(runSeeds(Demonstration::teleport).next(), 2026u);
    EXPECT_EQ(runSeeds(Demonstration::bb84).next(), 2026u);
    EXPECT_EQ(runSeeds(Demonstration::teleport).next(), 1167378732u);
    // Fixing again starts the session over.
    runSeeds(Demonstration::bell).fix(7u);
    EXPECT_EQ(runSeeds(Demonstration::bell).next(), 7u);
    EXPECT_EQ(runSeeds(Demonstration::bell).next(), derivedSeed(7u));
}

TEST_F(RunSeeds, UnfixedEveryRunTakesAFreshSeed) {
    SeedSource source;
    EXPECT_FALSE(source.fixed());
    // A fresh seed follows the clock, not a chain: burn processor time between two seeds until they
    // differ, and the second is not derived from the first.
    const std::uint32_t first = source.next();
    std::uint32_t second = first;
    volatile std::uint64_t work = 0;
    for (int i = 0; i < 1000 && second == first; ++i) {
        for (int j = 0; j < 100000; ++j)
            work = work + static_cast<std::uint64_t>(j);
        second = source.next();
    }
    EXPECT_NE(second, first);
    EXPECT_NE(second, derivedSeed(first));
}

// The seed alone decides what a source draws: the value and fraction left by earlier draws are gone.
TEST_F(RunSeeds, ASeededSourceDrawsTheSeedsSequenceWhateverCameBefore) {
    RandomSource fresh, used;
    used.setRange(3);
    for (int i = 0; i < 17; ++i) {
        used.next();
        used.nextFraction();
    }
    fresh.reseed(99u);
    used.reseed(99u);
    EXPECT_EQ(used.seed(), 99u);
    EXPECT_EQ(used.value(), 0);
    EXPECT_EQ(used.fraction(), 0.0f);
    for (RandomSource* s : {&fresh, &used})
        s->setRange(6);
    for (int i = 0; i < 100; ++i) {
        fresh.next();
        used.next();
        ASSERT_EQ(used.value(), fresh.value()) << i;
        fresh.nextFraction();
        used.nextFraction();
        ASSERT_EQ(used.fraction(), fresh.fraction()) << i;
    }
    RandomSource other;
    other.reseed(100u);
    other.setRange(6);
    int differing = 0;
    fresh.reseed(99u);
    for (int i = 0; i < 100; ++i) {
        fresh.next();
        other.next();
        differing += fresh.value() != other.value();
    }
    EXPECT_GT(differing, 50) << "seeds 99 and 100 draw nearly the same numbers";
}

} // namespace
