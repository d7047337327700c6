#include "support/random_steps.h"

namespace randomSteps {

std::uint32_t after(std::uint32_t state) {
    return state * multiplier + increment;
}

std::uint32_t before(std::uint32_t state) {
    // The multiplier's inverse modulo 2^32 by Newton's iteration, which doubles the correct low bits
    // at each pass: 3 correct bits to start with, 48 after four passes.
    std::uint32_t inverse = multiplier;
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - multiplier * inverse;
    return (state - increment) * inverse;
}

} // namespace randomSteps
