#include "support/bmp_files.h"
#include "support/gl_probe.h"
#include "title_fixture.h"

#include <FL/Fl_BMP_Image.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <unistd.h>
#include <vector>

using namespace windowRegistry;

namespace {

bmpFiles::Bytes titlePicture() {
    std::ifstream in("assets/zavo.bmp", std::ios::binary);
    return bmpFiles::Bytes(std::istreambuf_iterator<char>(in), {});
}

// Builds the title screen in a scratch working directory holding the given "zavo.bmp" (or none).
class TitleImage : public TitleTest {
  protected:
    void SetUp() override {
        TitleTest::SetUp();
        picture = titlePicture();
        ASSERT_GT(picture.size(), 54u);
        ASSERT_NE(getcwd(home, sizeof home), nullptr);
        char pattern[] = "/tmp/title-image-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        scratch = pattern;
        ASSERT_EQ(chdir(scratch.c_str()), 0);
    }
    void TearDown() override {
        EXPECT_EQ(chdir(home), 0);
        std::system(("rm -rf '" + scratch + "'").c_str());
        TitleTest::TearDown();
    }

    // The title window's pixels in a rectangle, read back after a complete draw.
    std::vector<Rgb> windowPixels(int x, int y, int w, int h) {
        showAndWait(titleWindow);
        titleWindow->redraw();
        Fl::flush();
        titleWindow->make_current();
        std::unique_ptr<uchar[]> rgb(fl_read_image(nullptr, x, y, w, h));
        std::vector<Rgb> pixels;
        for (int i = 0; i < w * h; ++i)
            pixels.push_back({rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]});
        return pixels;
    }

    // Lit pixels in a part of the picture area that no label or button covers.
    int litInPictureArea() {
        int lit = 0;
        for (Rgb p : windowPixels(40, 420, 220, 180))
            if (p.r > 24 || p.g > 24 || p.b > 24) ++lit;
        return lit;
    }

    void expectRestOfScreen() {
        EXPECT_TRUE(titleWindow->shown());
        EXPECT_STREQ(titleWindow->goButton->label(), "Go");
        EXPECT_STREQ(titleWindow->exitButton->label(), "Exit");
        EXPECT_STREQ(titleWindow->demonstrationsLabel->label(), "DEMONSTRATIONS");
        EXPECT_EQ(titleWindow->child(titleWindow->children() - 1), aboutScroller);
        // The yellow "Go" button at (284, 353, 120, 40) shows in the same read-back.
        int yellow = 0;
        for (Rgb p : windowPixels(284, 353, 120, 40))
            if (p.r > 200 && p.g > 200 && p.b < 60) ++yellow;
        EXPECT_GT(yellow, 120 * 40 / 2);
    }

    bmpFiles::Bytes picture;
    char home[PATH_MAX];
    std::string scratch;
};

TEST_F(TitleImage, TheRealPictureIsShown) {
    ASSERT_TRUE(bmpFiles::writeFile("zavo.bmp", picture));
    buildTitleScreen();
    ASSERT_NE(titleWindow->titleImage, nullptr);
    EXPECT_EQ(titleWindow->imageBox->image(), titleWindow->titleImage);
    EXPECT_EQ(titleWindow->titleImage->w(), 448);
    EXPECT_EQ(titleWindow->titleImage->h(), 718);
    EXPECT_GT(litInPictureArea(), 1000);
    expectRestOfScreen();
}

// Missing, cut short or with headers that would mislead the toolkit's reader: the picture area
// stays empty and the rest of the screen is as usual.
TEST_F(TitleImage, AMissingOrDamagedFileLeavesThePictureEmpty) {
    struct Case {
        const char* name;
        std::function<void(bmpFiles::Bytes&)> damage; // null: no file at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"truncated", [](bmpFiles::Bytes& b) { b.resize(b.size() / 2); }},
        {"wrong magic", [](bmpFiles::Bytes& b) { b[0] = 'P', b[1] = '6'; }},
        {"absurd dimensions", [](bmpFiles::Bytes& b) { bmpFiles::put32(b, bmpFiles::width, 1u << 30); }},
        {"4096 palette entries", [](bmpFiles::Bytes& b) { b = bmpFiles::make(448, 718, 8, 4096); }},
    };
    for (const Case& c : cases) {
        std::remove("zavo.bmp");
        if (c.damage) {
            bmpFiles::Bytes bytes = picture;
            c.damage(bytes);
            ASSERT_TRUE(bmpFiles::writeFile("zavo.bmp", bytes));
        }
        buildTitleScreen();
        EXPECT_EQ(titleWindow->titleImage, nullptr) << c.name;
        EXPECT_EQ(titleWindow->imageBox->image(), nullptr) << c.name;
        EXPECT_EQ(litInPictureArea(), 0) << c.name;
        expectRestOfScreen();
        titleWindow->hide();
        discardTitleScreen();
    }
}

// What the picture shows at a point of the title window, read from the decoded image (the picture's
// box lies at the image's own size, so no scaling). Black outside the picture.
Rgb pictureAt(int windowX, int windowY) {
    const Fl_Box* box = titleWindow->imageBox;
    const Fl_Image* image = titleWindow->titleImage;
    const int x = windowX - box->x() - (box->w() - image->w()) / 2;
    const int y = windowY - box->y() - (box->h() - image->h()) / 2;
    if (x < 0 || y < 0 || x >= image->w() || y >= image->h()) return {0, 0, 0};
    const int depth = image->d();
    const int line = image->ld() ? image->ld() : image->w() * depth;
    const auto* p = reinterpret_cast<const unsigned char*>(image->data()[0]) + y * line + x * depth;
    return {p[0], p[1], p[2]};
}

int brightest(Rgb c) {
    return std::max({c.r, c.g, c.b});
}

// The picture keeps what matters out from under the window's buttons, and its incoming wave, in the
// rows between the banner's "Mechanics" and the slits, stands out in bright crests.
TEST_F(TitleImage, NothingLiesUnderExitAndTheIncomingWaveShows) {
    ASSERT_TRUE(bmpFiles::writeFile("zavo.bmp", picture));
    buildTitleScreen();
    ASSERT_NE(titleWindow->titleImage, nullptr);

    const Fl_Button* exit = titleWindow->exitButton;
    int underExit = 0;
    for (int y = exit->y() - 6; y < exit->y() + exit->h() + 6; ++y)
        for (int x = exit->x() - 6; x < exit->x() + exit->w() + 6; ++x)
            underExit = std::max(underExit, brightest(pictureAt(x, y)));
    EXPECT_LE(underExit, 16) << "something of the picture lies under \"Exit\"";

    // Down the middle of the visible picture, from under the banner to the slits' barrier (the first
    // grey row).
    const int middle =
        (std::max(0, titleWindow->imageBox->x()) + titleWindow->imageBox->x() + titleWindow->imageBox->w()) /
        2;
    const int from = titleWindow->mechanicsLabel->y() + titleWindow->mechanicsLabel->h();
    int barrier = from;
    for (; barrier < from + 200; ++barrier) {
        const Rgb a = pictureAt(middle, barrier);
        if (brightest(a) >= 30 && brightest(a) <= 70 && std::abs(a.r - a.g) < 8 && std::abs(a.b - a.r) < 16)
            break;
    }
    ASSERT_LT(barrier, from + 200) << "no barrier below the banner";
    int crests = 0, peak = 0;
    bool inCrest = false;
    for (int y = from; y < barrier; ++y) {
        const int level = brightest(pictureAt(middle, y));
        peak = std::max(peak, level);
        if (!inCrest && level >= 96) ++crests;
        if (level >= 96) inCrest = true;
        if (level <= 48) inCrest = false;
    }
    EXPECT_GE(barrier - from, 30) << "the incoming wave has almost no room below the banner";
    EXPECT_GE(crests, 3) << "bright crests of the incoming wave, peak " << peak;
}

} // namespace
