#pragma once

#include <cstdint>

// The three demonstrations, as the command line names them; each draws its runs' seeds apart.
enum class Demonstration { bell, teleport, bb84 };

// Where the seeds of one demonstration's runs come from. Unfixed, every run takes a fresh seed from the
// clock. Fixed to a seed, the first run takes that seed and each later run the seed derived from the one
// before, so that the same seed and the same inputs give the same runs again.
class SeedSource {
  public:
    void fix(std::uint32_t first);
    // Fresh seeds from the clock again.
    void unfix() { fixed_ = false; }
    bool fixed() const { return fixed_; }
    // The seed of the run about to start.
    std::uint32_t next();

  private:
    bool fixed_ = false;
    std::uint32_t next_ = 0;
};

// A seed made from `seed` by a fixed mixing of its bits: with `stream` 0, the seed of the run after the
// one seeded with `seed`; with another stream, the seed of a second sequence of the same run, unrelated
// to the first and to the next run's.
std::uint32_t derivedSeed(std::uint32_t seed, std::uint32_t stream = 0);

// The program's seed source for each demonstration's runs.
SeedSource& runSeeds(Demonstration demonstration);
// The seed given on the command line: the first run of each demonstration takes it.
void fixRunSeeds(std::uint32_t first);
