// The many-photon run: its error rate against the physics, and the counts of each stage from the
// sifted bits to the secret key.
#include "bb84/many_photons.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Every stage's count adds up exactly, and each follows from the one before.
void expectCountsAddUp(const ManyPhotonRun& r) {
    EXPECT_EQ(r.sifted + r.dropped, r.photons);
    EXPECT_EQ(r.sample, (r.sifted + 1) / 2);
    EXPECT_EQ(r.sample + r.remaining, r.sifted);
    EXPECT_LE(r.sampleErrors, r.sample);
    EXPECT_LE(r.remainingErrors, r.remaining);
    EXPECT_DOUBLE_EQ(r.errorRate, double(r.sampleErrors) / r.sample);
    EXPECT_DOUBLE_EQ(r.errorRateError, std::sqrt(r.errorRate * (1 - r.errorRate) / r.sample));
    EXPECT_EQ(r.accepted, r.errorRate < 0.11);
    if (r.accepted) {
        EXPECT_EQ(r.disclosed + r.removed + r.secretKey, r.remaining);
        EXPECT_EQ(r.discarded, 0);
        // At the Shannon limit, rounded up to whole bits.
        const double limit = r.remaining * binaryEntropy(r.errorRate);
        EXPECT_GE(r.disclosed, limit);
        EXPECT_LT(r.disclosed, limit + 1);
        EXPECT_EQ(r.secretKey, secretKeyLength(r.remaining, r.errorRate));
        EXPECT_GE(r.removed, limit - 1) << "privacy amplification takes out at least what Eve may know";
    } else {
        EXPECT_EQ(r.discarded, r.remaining);
        EXPECT_EQ(r.disclosed + r.removed + r.secretKey, 0);
    }
}

// Seeded runs of 20,000 photons. The error rate of the sample holds within 3 standard errors of
// q (1 - p) + (1 - q) p, with q = f/4 for Intercept f and Noise p; the sifted bits within 3 of N/2; the
// photons measured and turned within 3 of f N and p N.
TEST(ManyPhotons, ErrorRateAndDecisionFollowThePhysics) {
    const struct {
        double intercept, noise;
        double expected;
        const char* also; // what else the row checks
    } rows[] = {
        {1.0, 0, 0.25, "discarded"},
        {0.5, 0, 0.125, "discarded"},
        {0.4, 0, 0.10, "kept, key > 0"},
        {0, 0.05, 0.05, "kept, key > 0"},
        {0, 0, 0, "exactly 0, key = n - sample"},
    };
    constexpr long photons = 20000;
    std::uint32_t seed = 20261218;
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "intercept " << row.intercept << ", noise " << row.noise);
        RandomSource random;
        random.setState(seed++);
        const ManyPhotonRun r = runManyPhotons(photons, row.intercept, row.noise, random);
        expectCountsAddUp(r);
        EXPECT_EQ(r.photons, photons);
        EXPECT_NEAR(r.sifted, photons / 2.0, 3 * std::sqrt(photons / 4.0));
        const double f = row.intercept, p = row.noise;
        EXPECT_NEAR(r.intercepted, f * photons, 3 * std::sqrt(f * (1 - f) * photons) + 1e-9);
        EXPECT_NEAR(r.turned, p * photons, 3 * std::sqrt(p * (1 - p) * photons) + 1e-9);
        const double q = f / 4, e = q * (1 - p) + (1 - q) * p;
        ASSERT_DOUBLE_EQ(e, row.expected);
        const double standardError = std::sqrt(e * (1 - e) / r.sample);
        EXPECT_NEAR(r.errorRate, e, 3 * standardError);
        // The key's bits not compared see the same error rate.
        EXPECT_NEAR(double(r.remainingErrors) / r.remaining, e, 3 * std::sqrt(e * (1 - e) / r.remaining));
        if (e >= 0.11) {
            EXPECT_FALSE(r.accepted);
            EXPECT_EQ(r.secretKey, 0);
        } else {
            EXPECT_TRUE(r.accepted);
            EXPECT_GT(r.secretKey, 0);
        }
        if (e == 0) {
            EXPECT_EQ(r.sampleErrors, 0);
            EXPECT_EQ(r.errorRate, 0.0);
            EXPECT_EQ(r.errorRateError, 0.0);
            EXPECT_EQ(r.disclosed, 0);
            EXPECT_EQ(r.removed, 0);
            EXPECT_EQ(r.secretKey, r.sifted - r.sample);
        }
    }
}

// Counts add up at every stage, at the edges of the range and on both sides of the threshold.
TEST(ManyPhotons, CountsAddUpAtEveryStage) {
    std::uint32_t seed = 77;
    for (long photons : {100L, 101L, 999L, 20000L})
        for (double intercept : {0.0, 0.35, 0.45, 1.0})
            for (double noise : {0.0, 0.03, 0.2}) {
                SCOPED_TRACE(testing::Message()
                             << photons << " photons, intercept " << intercept << ", noise " << noise);
                RandomSource random;
                random.setState(seed++);
                expectCountsAddUp(runManyPhotons(photons, intercept, noise, random));
            }
}

// The key-length formula floor(m (1 - 2 h(e))) against values worked out by hand, with
// h(e) = e log2(1/e) + (1 - e) log2(1/(1 - e)).
TEST(ManyPhotons, SecretKeyLengthAsWorkedOutByHand) {
    const struct {
        long bits;
        double e;
        long key;
    } cases[] = {
        {5000, 0, 5000},    // h(0) = 0: every bit stays
        {1000, 0.05, 427},  // h = 0.05 x 4.3219 + 0.95 x 0.0740 = 0.2864; 1000 x 0.4272
        {2500, 0.02, 1792}, // h = 0.02 x 5.6439 + 0.98 x 0.0291 = 0.1414; 2500 x 0.7171 = 1792.8
        {10000, 0.1, 620},  // h = 0.1 x 3.3219 + 0.9 x 0.1520 = 0.4690; 10000 x 0.0620 = 620.1
        {4000, 0.109, 24},  // h = 0.4969; 4000 x 0.00622 = 24.9
        {1000000, 0.11, 0}, // at the threshold: nothing, though 1 - 2 h(0.11) = 0.00017 would leave 168
        {4000, 0.25, 0},    // 1 - 2 h(0.25) < 0
        {7, 0.03, 4},       // h = 0.1944; 7 x 0.6112 = 4.28
        {1, 0.01, 0},       // 0.84 of a bit
        {0, 0.05, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bits << " bits at " << c.e);
        EXPECT_EQ(secretKeyLength(c.bits, c.e), c.key);
    }
    EXPECT_DOUBLE_EQ(binaryEntropy(0.5), 1.0);
    EXPECT_NEAR(binaryEntropy(0.05), 0.2864, 0.0001);
    EXPECT_NEAR(binaryEntropy(0.11), 0.4999, 0.0001);
    EXPECT_EQ(binaryEntropy(0), 0.0);
    EXPECT_EQ(binaryEntropy(1), 0.0);
}

} // namespace
