#pragma once

#include <cstddef>
#include <cstdint>

class Fl_BMP_Image;

// The program's way of reading its title image, applied to the given bytes: they are written to a
// file, our check reads that file, and only a file it accepts is decoded by the toolkit's BMP reader.
// Returns the decoded image (owned by the caller), or null when the check refused the file.
Fl_BMP_Image* loadTitleImageBytes(const std::uint8_t* data, std::size_t size);
