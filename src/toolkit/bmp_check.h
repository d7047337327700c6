#pragma once

#include <cstddef>
#include <cstdint>

// The toolkit's BMP reader trusts the file's headers (palette count, sizes, offsets). These checks
// accept only uncompressed or bit-field BMPs whose headers are consistent and whose palette and
// pixel rows lie inside the file; anything else is treated as unreadable.
bool isReadableBmp(const std::uint8_t* data, std::size_t size);
bool isReadableBmp(const char* path);
