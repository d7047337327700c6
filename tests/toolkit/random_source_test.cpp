#include "support/random_steps.h"
#include "toolkit/random_source.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

using randomSteps::increment;
using randomSteps::multiplier;

// The tests' hand-stepping follows the source: one draw forward, and back again.
TEST(RandomSource, HandSteppingFollowsTheSource) {
    for (const std::uint32_t state : {0u, 1u, 12345u, 0x7fffffffu, 0xdeadbeefu, 0xffffffffu}) {
        RandomSource source;
        source.setState(state);
        source.next();
        EXPECT_EQ(randomSteps::after(state), source.state()) << state;
        EXPECT_EQ(randomSteps::before(source.state()), state) << state;
    }
}

TEST(RandomSource, StartsWithRangeOneAndEmptyText) {
    RandomSource source;
    EXPECT_EQ(source.value(), 0);
    EXPECT_EQ(source.fraction(), 0.0f);
    EXPECT_STREQ(source.text(), "");
    source.next();
    EXPECT_EQ(source.value(), 0); // range 1
}

TEST(RandomSource, StateZeroWithRangeSix) {
    RandomSource source;
    source.setState(0);
    source.setRange(6);
    source.next();
    EXPECT_EQ(source.state(), 12345u);
    EXPECT_EQ(source.value(), 0);
}

// The integers of range 32768 are those of the C standard's sample rand(); these are its first ten
// for seed 1, as published with it.
TEST(RandomSource, FollowsTheStandardSampleGenerator) {
    const int published[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    RandomSource source;
    source.setState(1);
    source.setRange(32768);
    for (int expected : published) {
        source.next();
        EXPECT_EQ(source.value(), expected);
    }
}

// A long run with odd ranges, against 64-bit arithmetic reduced modulo 2^32.
TEST(RandomSource, SequenceMatchesWideArithmetic) {
    RandomSource source;
    source.setState(0xdeadbeefu);
    std::uint64_t state = 0xdeadbeefu;
    const unsigned ranges[] = {2, 3, 6, 7, 1000, 65535, 65536, 100000};
    for (int i = 0; i < 4000; ++i) {
        const unsigned range = ranges[i % 8];
        source.setRange(range);
        source.next();
        state = (state * multiplier + increment) % 0x100000000ull;
        ASSERT_EQ(source.state(), state) << "draw " << i;
        ASSERT_EQ(source.value(), static_cast<int>((state >> 16) % range)) << "draw " << i;
    }
}

TEST(RandomSource, FractionDividesByTheSmallerDivisor) {
    RandomSource source;
    source.setValue(42);

    source.setState(randomSteps::before(0));
    source.nextFraction();
    EXPECT_EQ(source.state(), 0u);
    EXPECT_EQ(source.fraction(), 0.0f);

    // 2^32 - 1 rounds to 2^32 as a float; over 32767 * 2^17 that is 32768 / 32767.
    source.setState(randomSteps::before(0xffffffffu));
    source.nextFraction();
    EXPECT_EQ(source.state(), 0xffffffffu);
    EXPECT_GT(source.fraction(), 1.0f);
    EXPECT_FLOAT_EQ(source.fraction(), 32768.0f / 32767.0f);

    // A state in the middle: 2^31 / (32767 * 2^17) = 2^14 / 32767.
    source.setState(randomSteps::before(0x80000000u));
    source.nextFraction();
    EXPECT_FLOAT_EQ(source.fraction(), 16384.0f / 32767.0f);

    EXPECT_EQ(source.value(), 42); // fractions leave the integer alone
}

// The whole state over 2^32: 0 for state 0, just below 1 for the largest, exactly 1/2 in the middle;
// the last integer and fraction stay as they were.
TEST(RandomSource, UniformDrawIsTheStateOverTwoToThe32) {
    RandomSource source;
    source.setValue(7);
    source.setState(randomSteps::before(0x80000000u));
    source.nextFraction();
    const float fraction = source.fraction();
    const struct {
        std::uint32_t state;
        double uniform;
    } cases[] = {{0u, 0.0}, {0x80000000u, 0.5}, {0xffffffffu, 1.0 - 1.0 / 4294967296.0}, {1u, 1.0 / 4294967296.0}};
    for (const auto& c : cases) {
        source.setState(randomSteps::before(c.state));
        EXPECT_EQ(source.nextUniform(), c.uniform) << c.state;
        EXPECT_EQ(source.state(), c.state);
    }
    EXPECT_EQ(source.value(), 7);
    EXPECT_EQ(source.fraction(), fraction);
}

TEST(RandomSource, RangeOneAlwaysGivesZeroWhileTheStateAdvances) {
    RandomSource source;
    source.setState(777);
    source.setRange(1);
    std::uint32_t previous = source.state();
    for (int i = 0; i < 100; ++i) {
        source.next();
        EXPECT_EQ(source.value(), 0);
        EXPECT_EQ(source.state(), previous * multiplier + increment);
        previous = source.state();
    }
}

TEST(RandomSource, FormatsIntoItsOwnText) {
    RandomSource source;
    source.setState(99);
    const char* label = source.text(); // widgets keep this pointer

    source.setValue(5);
    source.formatScaled(30);
    EXPECT_STREQ(label, "150");
    EXPECT_EQ(source.state(), 99u);

    struct Case {
        int value;
        const char* text;
    };
    const Case cases[] = {{0, "0"}, {1, "1"}, {-7, "-7"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"}};
    for (const Case& c : cases) {
        source.setValue(c.value);
        source.formatValue();
        EXPECT_STREQ(label, c.text);
    }
    EXPECT_EQ(source.text(), label);
    EXPECT_EQ(source.state(), 99u);
}

} // namespace
