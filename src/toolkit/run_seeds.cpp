#include "toolkit/run_seeds.h"

#include <ctime>
#include <initializer_list>

void SeedSource::fix(std::uint32_t first) {
    fixed_ = true;
    next_ = first;
}

std::uint32_t SeedSource::next() {
    if (!fixed_) return static_cast<std::uint32_t>(std::clock());
    const std::uint32_t seed = next_;
    next_ = derivedSeed(seed);
    return seed;
}

// A bijection of 32-bit words in which every input bit reaches every output bit (two rounds of
// xor-shift and odd multiplication), applied to the seed moved along by a multiple of the golden ratio
// for each stream: the mixing alone keeps 0 at 0, which would make seed 0 its own successor.
std::uint32_t derivedSeed(std::uint32_t seed, std::uint32_t stream) {
    std::uint32_t x = seed + 0x9e3779b9u * (stream + 1);
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

SeedSource& runSeeds(Demonstration demonstration) {
    static SeedSource sources[3];
    return sources[static_cast<int>(demonstration)];
}

void fixRunSeeds(std::uint32_t first) {
    for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
        runSeeds(d).fix(first);
}
