#include "title_image_path.h"

#include "toolkit/bmp_check.h"

#include <FL/Fl_BMP_Image.H>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

char scratchPath[] = "/tmp/qd-title-image-XXXXXX";

const char* scratchFile() {
    static const bool made = [] {
        const int fd = mkstemp(scratchPath);
        if (fd < 0) std::abort();
        close(fd);
        std::atexit([] { std::remove(scratchPath); });
        return true;
    }();
    (void)made;
    return scratchPath;
}

} // namespace

Fl_BMP_Image* loadTitleImageBytes(const std::uint8_t* data, std::size_t size) {
    const char* path = scratchFile();
    std::FILE* file = std::fopen(path, "wb");
    if (!file) std::abort();
    if (size && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    if (!isReadableBmp(path)) return nullptr;
    return new Fl_BMP_Image(path);
}
