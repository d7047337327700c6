#pragma once

#include <cstdint>

// A 32-bit linear congruential generator with the last integer and fraction drawn, and a decimal text
// that a widget can show as its label (the widget keeps a pointer to it). A run seeds it with the seed
// it was given (see run_seeds.h); before that it stands where the clock put it at construction.
class RandomSource {
  public:
    RandomSource();

    // Starts the sequence of `seed`: the state is the seed, and the last integer and fraction are 0, so
    // that what is drawn from here on depends on the seed alone.
    void reseed(std::uint32_t seed);
    // The seed given last to reseed().
    std::uint32_t seed() const { return seed_; }
    void setRange(unsigned n) { range_ = n; }
    void next();
    void nextFraction();
    // Advances the generator and returns its state over 2^32: uniform in [0, 1), each of the 2^32
    // states equally likely. The last integer and fraction are left alone.
    double nextUniform();

    int value() const { return value_; }
    void setValue(int v) { value_ = v; }
    float fraction() const { return fraction_; }

    void formatValue();
    void formatScaled(int factor);
    const char* text() const { return text_; }

    // Generator state, exposed so that tests and benchmarks can fix a sequence.
    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t s) { state_ = s; }

  private:
    void step() { state_ = state_ * 1103515245u + 12345u; }

    std::uint32_t range_ = 1;
    int value_ = 0;
    float fraction_ = 0;
    char text_[12] = "";
    std::uint32_t state_;
    std::uint32_t seed_ = 0;
};
