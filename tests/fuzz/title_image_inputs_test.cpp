// Replays the fuzz target's seeds, its regression corpus and every input that once crashed it through
// the title image's loading path, in the regular suite (and under the sanitizers in `make test-asan`).
#include "title_image_path.h"

#include <algorithm>
#include <FL/Fl_BMP_Image.H>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path inputs = fs::path("tests") / "fuzz";

std::vector<std::uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int32_t s32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                     static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// Width and height from the headers of a file that is known to be well formed.
std::pair<int, int> declaredSize(const std::vector<std::uint8_t>& b) {
    if (s32(b, 14) == 12) return {b[18] | b[19] << 8, b[20] | b[21] << 8};
    const int height = s32(b, 22);
    return {s32(b, 18), height < 0 ? -height : height};
}

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& prefix = "") {
    std::vector<fs::path> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename().string().rfind(prefix, 0) == 0)
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

TEST(TitleImageInputs, ValidSeedsDecodeToTheirDeclaredSize) {
    const auto files = filesIn(inputs / "seeds", "valid-");
    ASSERT_GE(files.size(), 10u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto bytes = readAll(file);
        std::unique_ptr<Fl_BMP_Image> image(loadTitleImageBytes(bytes.data(), bytes.size()));
        ASSERT_NE(image, nullptr) << "the check refused a well-formed BMP";
        const auto [width, height] = declaredSize(bytes);
        EXPECT_EQ(image->w(), width);
        EXPECT_EQ(image->h(), height);
    }
}

TEST(TitleImageInputs, BrokenSeedsAreRefused) {
    const auto files = filesIn(inputs / "seeds", "broken-");
    ASSERT_GE(files.size(), 10u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto bytes = readAll(file);
        std::unique_ptr<Fl_BMP_Image> image(loadTitleImageBytes(bytes.data(), bytes.size()));
        EXPECT_EQ(image, nullptr);
    }
}

// Inputs the fuzzer found harmful once, and the smallest set of its inputs that reaches every path it
// found: each must be refused by the check, or decode safely. A missing or empty folder fails.
TEST(TitleImageInputs, FormerCrashesLoadSafely) {
    const auto files = filesIn(inputs / "regressions");
    ASSERT_GE(files.size(), 10u) << (inputs / "regressions").string() << " holds too few inputs";
    for (const auto& file : files) {
        SCOPED_TRACE(file.string());
        const auto bytes = readAll(file);
        std::unique_ptr<Fl_BMP_Image> image(loadTitleImageBytes(bytes.data(), bytes.size()));
        if (image) {
            EXPECT_GT(image->w() * image->h(), 0);
        }
    }
}

// `make fuzz` replays the corpus it grew through this test under Valgrind, which sees invalid reads and
// writes inside the toolkit's reader too. Without the variable there is no corpus to replay.
TEST(TitleImageInputs, GrownCorpusLoadsSafely) {
    const char* corpus = std::getenv("QD_TITLE_IMAGE_CORPUS");
    if (!corpus) GTEST_SKIP() << "QD_TITLE_IMAGE_CORPUS names no corpus folder";
    const auto files = filesIn(corpus);
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const auto bytes = readAll(file);
        delete loadTitleImageBytes(bytes.data(), bytes.size());
    }
}
