/*
 * Checks which BMP files isReadableBmp lets through, and that what it accepts can be loaded by
 * FLTK's own reader. Most cases build a file in memory, change one property and ask the buffer
 * overload. The fixture's tests write files to a temporary folder and use the path overload,
 * followed by Fl_BMP_Image for the accepted ones. The last test holds the title picture to the
 * same check and to its expected size and darkness.
 */
#include "support/bmp_files.h"
#include "toolkit/bmp_check.h"

#include <FL/Fl_BMP_Image.H>
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

using bmpFiles::Bytes;

namespace {

bool accepts(const Bytes& bytes) {
    return isReadableBmp(bytes.data(), bytes.size());
}

// The name appears in the failure message; apply edits the bytes in place and may change their
// number.
struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
};

// Each case breaks one thing in an otherwise sound 24-bit file.
const Damage damages[] = {
    {"wrong magic", [](Bytes& b) { b[0] = 'M', b[1] = 'B'; }},
    {"last byte missing", [](Bytes& b) { b.pop_back(); }},
    {"headers only", [](Bytes& b) { b.resize(54); }},
    {"cut inside the info header", [](Bytes& b) { b.resize(30); }},
    {"empty file", [](Bytes& b) { b.clear(); }},
    {"width 100000", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::width, 100000); }},
    {"height 100000", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::height, 100000); }},
    {"width 0", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::width, 0); }},
    {"negative width", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::width, static_cast<std::uint32_t>(-4)); }},
    {"height INT_MIN", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::height, 0x80000000u); }},
    {"7 bits per pixel", [](Bytes& b) { bmpFiles::put16(b, bmpFiles::bitCount, 7); }},
    {"run-length compressed", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::compression, 1); }},
    {"300 colours in a 24-bit file", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::coloursUsed, 300); }},
    {"pixel data past the end", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::pixelOffset, 60); }},
    {"pixel data inside the headers", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::pixelOffset, 20); }},
    {"unknown info header size", [](Bytes& b) { bmpFiles::put32(b, bmpFiles::infoSize, 41); }},
    {"planes 2", [](Bytes& b) { bmpFiles::put16(b, 26, 2); }},
};

TEST(BmpCheck, RejectsEachKindOfDamage) {
    // The undamaged file must pass first, or the rejections below would prove nothing. It has 54
    // bytes of headers and three rows of 12 bytes, 90 in all, so pixel data starting at 60 would
    // need to reach 96.
    ASSERT_TRUE(accepts(bmpFiles::make(4, 3)));
    for (const Damage& damage : damages) {
        // A fresh file for each case, so that damages do not add up.
        Bytes bytes = bmpFiles::make(4, 3);
        damage.apply(bytes);
        EXPECT_FALSE(accepts(bytes)) << damage.name;
    }
}

// An 8-bit file declaring more palette entries than the reader's 256-entry table would overflow it.
TEST(BmpCheck, PaletteCountIsBoundedByTheBitDepth) {
    // The limit is two to the power of the bit depth: 256, 16 and 2 entries. 257, 17 and 3 are
    // each one too many, while a shorter palette, such as 16 entries at 8 bits, is allowed.
    EXPECT_FALSE(accepts(bmpFiles::make(4, 3, 8, 4096)));
    EXPECT_FALSE(accepts(bmpFiles::make(4, 3, 8, 257)));
    EXPECT_FALSE(accepts(bmpFiles::make(4, 3, 4, 17)));
    EXPECT_FALSE(accepts(bmpFiles::make(4, 3, 1, 3)));
    EXPECT_TRUE(accepts(bmpFiles::make(4, 3, 8, 256)));
    EXPECT_TRUE(accepts(bmpFiles::make(4, 3, 8, 16)));
    EXPECT_TRUE(accepts(bmpFiles::make(4, 3, 4, 16)));

    // The palette must lie inside the file.
    Bytes cut = bmpFiles::make(1, 1, 8);
    // The 100 bytes left after the headers hold only 25 palette entries of four bytes.
    cut.resize(54 + 100);
    EXPECT_FALSE(accepts(cut));
}

// Sides up to 8192 pixels pass; one more on either side is refused, in a file that is sound in
// every other way. A 1-bit file is small on disk but far larger once the toolkit has decoded it.
TEST(BmpCheck, SidesAreLimitedTo8192Pixels) {
    // At 8192 x 8192 the 1-bit rows take 1024 bytes each, 8 MiB in all, against 192 MiB at three
    // bytes a pixel. A negative height means rows stored from the top down, so the limit applies
    // to its magnitude.
    const struct {
        int width, height;
        bool accepted;
    } cases[] = {
        {8192, 8192, true},   {8193, 8192, false}, {8192, 8193, false}, {8193, 1, false},
        {1, 8193, false},     {8192, -8192, true}, {1, -8193, false},   {8193, 8193, false},
    };
    for (const auto& c : cases) {
        const Bytes bytes = bmpFiles::make(c.width, c.height, 1);
        EXPECT_EQ(accepts(bytes), c.accepted) << c.width << " x " << c.height;
    }
}

class BmpFileFixture : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/bmp-check-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::system(("rm -rf '" + dir + "'").c_str()); }
    std::string dir;
};

// Whatever the check accepts, the toolkit's reader loads with the declared size.
TEST_F(BmpFileFixture, AcceptedFilesLoadInTheToolkitReader) {
    struct Variant {
        int width, height, bits;
    };
    // Five pixels make rows of 1, 3, 5, 15 and 20 bytes at the five depths; all but the last need
    // padding to a multiple of four. The height of -3 must come back as 3.
    const Variant variants[] = {{5, 3, 1}, {5, 3, 4}, {5, 3, 8}, {5, 3, 24}, {5, 3, 32}, {5, -3, 24}};
    for (const Variant& v : variants) {
        const std::string path = dir + "/variant.bmp";
        ASSERT_TRUE(bmpFiles::writeFile(path, bmpFiles::make(v.width, v.height, v.bits)));
        ASSERT_TRUE(isReadableBmp(path.c_str())) << v.bits << " bits, height " << v.height;
        Fl_BMP_Image image(path.c_str());
        EXPECT_EQ(image.w(), v.width) << v.bits << " bits";
        EXPECT_EQ(image.h(), std::abs(v.height)) << v.bits << " bits";
    }
}

TEST_F(BmpFileFixture, MissingFilesAndDirectoriesAreUnreadable) {
    EXPECT_FALSE(isReadableBmp((dir + "/absent.bmp").c_str()));
    // On Linux a directory can be opened for reading and fails only when it is read, so a
    // successful open is not enough.
    EXPECT_FALSE(isReadableBmp(dir.c_str()));
}

TEST(BmpCheck, TitlePictureIsAcceptedAndLoads) {
    // Relative path: the tests have to be run from the folder that holds "assets".
    const char* path = "assets/zavo.bmp";
    ASSERT_TRUE(isReadableBmp(path));
    Fl_BMP_Image image(path);
    EXPECT_EQ(image.w(), 448);
    EXPECT_EQ(image.h(), 718);
    EXPECT_EQ(image.d(), 3);

    // A picture for a black screen: mostly dark, but not empty.
    const auto* rgb = reinterpret_cast<const unsigned char*>(image.data()[0]);
    const long pixels = 448L * 718;
    long sum = 0, dark = 0;
    for (long i = 0; i < pixels; ++i) {
        // The sum of the three channels, 0 to 765. A pixel counts as dark below 120, an average
        // under 40 a channel.
        const int level = rgb[3 * i] + rgb[3 * i + 1] + rgb[3 * i + 2];
        sum += level;
        if (level < 3 * 40) ++dark;
    }
    // An all-black picture would pass the darkness check alone; this one excludes it.
    EXPECT_GT(sum, 0);
    EXPECT_GT(dark, pixels * 6 / 10);
}

} // namespace
