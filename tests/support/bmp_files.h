#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small BMP files built in memory, whole or damaged in one way, for the title image's checks.
namespace bmpFiles {

using Bytes = std::vector<std::uint8_t>;

// An uncompressed BMP with a 40-byte info header, bottom-up (top-down for a negative height). Bits 1, 4 or 8
// get a grey palette of `paletteEntries` entries (0: the full 2^bits, recorded as 0 in the header).
Bytes make(int width, int height, int bits = 24, std::uint32_t paletteEntries = 0);

// Writes a little-endian field into an existing file image.
void put16(Bytes& bytes, std::size_t offset, std::uint16_t value);
void put32(Bytes& bytes, std::size_t offset, std::uint32_t value);

bool writeFile(const std::string& path, const Bytes& bytes);

// Field offsets in the file.
constexpr std::size_t signature = 0;
constexpr std::size_t pixelOffset = 10;
constexpr std::size_t infoSize = 14;
constexpr std::size_t width = 18;
constexpr std::size_t height = 22;
constexpr std::size_t bitCount = 28;
constexpr std::size_t compression = 30;
constexpr std::size_t coloursUsed = 46;

} // namespace bmpFiles
