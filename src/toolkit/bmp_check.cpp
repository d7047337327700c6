#include "toolkit/bmp_check.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t fileHeaderSize = 14;
constexpr std::size_t maxFileSize = 64u << 20;
constexpr std::int64_t maxSide = 8192;

std::uint32_t u16(const std::uint8_t* p) {
    return p[0] | (p[1] << 8);
}
std::uint32_t u32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::int32_t s32(const std::uint8_t* p) {
    return static_cast<std::int32_t>(u32(p));
}

} // namespace

bool isReadableBmp(const std::uint8_t* data, std::size_t size) {
    if (size < fileHeaderSize + 12 || size > maxFileSize) return false;
    if (data[0] != 'B' || data[1] != 'M') return false;
    const std::uint64_t pixelOffset = u32(data + 10);
    const std::uint32_t infoSize = u32(data + 14);
    const std::uint8_t* info = data + fileHeaderSize;

    std::int64_t width, height;
    std::uint32_t planes, bits, compression = 0, colours = 0;
    std::uint64_t paletteEntrySize;
    if (infoSize == 12) {
        width = u16(info + 4);
        height = u16(info + 6);
        planes = u16(info + 8);
        bits = u16(info + 10);
        paletteEntrySize = 3;
    } else if (infoSize == 40 || infoSize == 52 || infoSize == 56 || infoSize == 108 || infoSize == 124) {
        if (size < fileHeaderSize + infoSize) return false;
        width = s32(info + 4);
        height = s32(info + 8);
        planes = u16(info + 12);
        bits = u16(info + 14);
        compression = u32(info + 16);
        colours = u32(info + 32);
        paletteEntrySize = 4;
    } else {
        return false;
    }
    if (height < 0) height = -height;
    if (planes != 1 || width < 1 || width > maxSide || height < 1 || height > maxSide) return false;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;

    // Run-length data cannot be bounded from the headers; the reader gets plain rows only.
    std::uint64_t masksSize = 0;
    if (compression == 3 && (bits == 16 || bits == 32) && infoSize == 40)
        masksSize = 12;
    else if (compression != 0 && !(compression == 3 && (bits == 16 || bits == 32)))
        return false;

    std::uint64_t paletteEntries = 0;
    if (bits <= 8) {
        const std::uint32_t most = 1u << bits;
        paletteEntries = colours == 0 ? most : colours;
        if (paletteEntries > most) return false;
    } else if (colours > 256) {
        return false;
    }
    const std::uint64_t tablesEnd = fileHeaderSize + infoSize + masksSize + paletteEntries * paletteEntrySize;
    if (tablesEnd > size || pixelOffset < fileHeaderSize + infoSize) return false;

    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
    return pixelOffset + rowBytes * static_cast<std::uint64_t>(height) <= size;
}

bool isReadableBmp(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return false;
    std::vector<std::uint8_t> data;
    std::uint8_t chunk[65536];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file)) > 0 && data.size() <= maxFileSize)
        data.insert(data.end(), chunk, chunk + n);
    std::fclose(file);
    return isReadableBmp(data.data(), data.size());
}
