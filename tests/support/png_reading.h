#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file decoded by libpng into 8-bit RGB rows from the top; zero sizes when it is no PNG.
struct DecodedPng {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

DecodedPng decodePng(const std::string& bytes);
