#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture as PNG (through libpng): 8-bit RGB, rows from the top, no interlacing. `rgb` holds
// width x height pixels of three bytes each, row after row. Nothing when libpng fails or the sizes
// do not match the pixels.
std::optional<std::string> encodePng(const std::vector<std::uint8_t>& rgb, int width, int height);
