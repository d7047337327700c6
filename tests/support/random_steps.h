#pragma once

#include <cstdint>

// The random source's generator (RandomSource, a 32-bit linear congruential generator) stepped by
// hand, so that a test can place a draw: its constants, the state after a step, and the state before.
namespace randomSteps {

constexpr std::uint32_t multiplier = 1103515245u;
constexpr std::uint32_t increment = 12345u;

// The state one draw later.
std::uint32_t after(std::uint32_t state);
// The state one draw earlier: the one whose step gives `state`.
std::uint32_t before(std::uint32_t state);

} // namespace randomSteps
