// libFuzzer target over the title image's loading path: any bytes may be the "zavo.bmp" a user puts
// next to the program.
#include "title_image_path.h"

#include <FL/Fl_BMP_Image.H>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fl_BMP_Image* image = loadTitleImageBytes(data, size);
    if (image && image->w() > 0 && image->h() > 0 && image->data() && image->data()[0]) {
        // Read the decoded pixels end to end, as drawing the image would.
        const unsigned char* pixels = reinterpret_cast<const unsigned char*>(image->data()[0]);
        const long bytes = static_cast<long>(image->w()) * image->h() * image->d();
        volatile unsigned sum = 0;
        for (long i = 0; i < bytes; ++i)
            sum = sum + pixels[i];
    }
    delete image;
    return 0;
}
