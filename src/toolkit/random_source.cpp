/*
 * Steps a 32-bit generator whose state every draw advances once, then derives an integer or a
 * fraction from it.
 */
#include "toolkit/random_source.h"

#include <cstdio>
#include <ctime>

RandomSource::RandomSource() : state_(static_cast<std::uint32_t>(std::clock())) {}

void RandomSource::reseed(std::uint32_t seed) {
    seed_ = seed;
    state_ = seed;
    value_ = 0;
    fraction_ = 0;
}

void RandomSource::next() {
    step();
    // The upper 16 bits are taken because the low bits of a power-of-two generator repeat quickly:
    // range 6 and upper bits 20 give 2. The range must not be 0.
    value_ = static_cast<int>((state_ >> 16) % range_);
}

void RandomSource::nextFraction() {
    step();
    // The divisor is 32767 * 131072, a little below 2^32: the largest states give just above 1.
    fraction_ = static_cast<float>(static_cast<float>(state_) / 4294836224.0);
}

double RandomSource::nextUniform() {
    step();
    return state_ / 4294967296.0;
}

void RandomSource::formatValue() {
    std::snprintf(text_, sizeof text_, "%d", value_);
}

void RandomSource::formatScaled(int factor) {
    std::snprintf(text_, sizeof text_, "%d", value_ * factor);
}
