/*
 * Builds a BMP image in a byte vector and saves it to disk. make sizes the vector once, then fills
 * header, palette and pixels in place. Callers can patch fields with put16 and put32 before
 * writeFile.
 */
#include "support/bmp_files.h"

#include <cstdio>

namespace bmpFiles {

// Neither put function grows the vector or checks bounds.
void put16(Bytes& bytes, std::size_t offset, std::uint16_t value) {
    bytes[offset] = value & 0xff;
    bytes[offset + 1] = value >> 8;
}

void put32(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    put16(bytes, offset, value & 0xffff);
    put16(bytes, offset + 2, value >> 16);
}

Bytes make(int w, int h, int bits, std::uint32_t paletteEntries) {
    const std::uint32_t entries = bits <= 8 ? (paletteEntries ? paletteEntries : 1u << bits) : 0;
    // Rows round up to 4 bytes: 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(w) * bits + 31) / 32 * 4;
    const std::uint32_t offset = 14 + 40 + entries * 4;
    const std::uint32_t rows = h < 0 ? -h : h;
    Bytes bytes(offset + rowBytes * rows, 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    put32(bytes, pixelOffset, offset);
    put32(bytes, infoSize, 40);
    put32(bytes, width, w);
    put32(bytes, height, h);
    put16(bytes, 26, 1);
    put16(bytes, bitCount, bits);
    put32(bytes, 34, rowBytes * rows);
    put32(bytes, coloursUsed, paletteEntries);
    for (std::uint32_t i = 0; i < entries; ++i) {
        // Four entries give 0, 85, 170, 255; a single entry divides by 1, not 0.
        const std::uint8_t grey = static_cast<std::uint8_t>(i * 255 / (entries > 1 ? entries - 1 : 1));
        bytes[54 + 4 * i] = bytes[55 + 4 * i] = bytes[56 + 4 * i] = grey;
    }
    for (std::size_t i = offset; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    return bytes;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing first releases the file even after a short write, and catches a failed flush.
    return std::fclose(file) == 0 && written;
}

} // namespace bmpFiles
