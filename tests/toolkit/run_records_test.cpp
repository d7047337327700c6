// Saving a run without a display: the files' names, the folder the chooser opens in, both files or
// neither, the messages, and the PNG as libpng reads it back.
#include "support/scratch_folder.h"
#include "toolkit/png_image.h"
#include "toolkit/run_records.h"

#include "support/png_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// The local time zone set for the test's length.
class InZone {
  public:
    explicit InZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) saved_ = tz, had_ = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (had_)
            setenv("TZ", saved_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::string saved_;
    bool had_ = false;
};

struct NameCase {
    const char* zone;
    std::time_t moment;
    const char* demonstration;
    std::uint32_t seed;
    const char* name;
};

TEST(RecordName, IsDemonstrationLocalTimeAndSeed) {
    const NameCase cases[] = {
        // 2026-12-18 09:45:12 UTC
        {"UTC", 1797587112, "bell", 1234, "bell-20261218-094512-seed1234"},
        // the same moment an hour east: the local clock, and the date it shows
        {"CET-1", 1797587112, "teleport", 0, "teleport-20261218-104512-seed0"},
        // one second before midnight UTC is already the next day in Tokyo; every field two digits
        {"JST-9", 1798243199, "bb84", 4294967295u, "bb84-20261226-085959-seed4294967295"},
        // early in the year, month and day below ten
        {"UTC", 1799111045, "bell", 7, "bell-20270105-010405-seed7"},
    };
    for (const NameCase& c : cases) {
        InZone zone(c.zone);
        EXPECT_EQ(recordName(c.demonstration, c.moment, c.seed), c.name) << c.zone << " " << c.moment;
    }
}

TEST(StartFolder, DocumentsWhenThatIsAFolderElseHomeElseTheWorkingFolder) {
    ScratchFolder documents;
    struct Case {
        std::optional<std::string> answer;
        const char* home;
        std::string expected;
    } cases[] = {
        {documents.path + "\n", "/home/student", documents.path},
        {documents.path, nullptr, documents.path},
        {documents.path + "/missing\n", "/home/student", "/home/student"},
        {std::string("\n"), "/home/student", "/home/student"},
        {std::nullopt, "/home/student", "/home/student"},
        {std::nullopt, "", "."},
        {std::nullopt, nullptr, "."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(startFolder(c.answer, c.home), c.expected) << (c.answer ? *c.answer : "(none)");
}

const std::string csvText = "# program: quantum-demos\r\nposition,bit\r\n1,0\r\n";

std::string pictureOf(int w, int h) {
    // Noise, which no compression makes much smaller than the pixels.
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    std::uint32_t state = 2463534242u;
    for (std::uint8_t& byte : rgb) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        byte = static_cast<std::uint8_t>(state);
    }
    return *encodePng(rgb, w, h);
}

TEST(SaveRecords, WritesBothFilesAndSaysWhere) {
    ScratchFolder folder;
    const std::string png = pictureOf(40, 30);
    const SaveOutcome outcome = saveRecords(folder.path, "bell-20261218-094512-seed12", csvText, png);
    EXPECT_TRUE(outcome.saved);
    EXPECT_EQ(folder.entries(),
              (std::vector<std::string>{"bell-20261218-094512-seed12.csv", "bell-20261218-094512-seed12.png"}));
    EXPECT_EQ(folder.read("bell-20261218-094512-seed12.csv"), csvText);
    EXPECT_EQ(folder.read("bell-20261218-094512-seed12.png"), png);
    EXPECT_NE(outcome.message.find(folder.path), std::string::npos) << outcome.message;
    EXPECT_NE(outcome.message.find("bell-20261218-094512-seed12"), std::string::npos) << outcome.message;
}

// A folder removed after it was chosen, and a device where the folder should be: the message names the
// folder and the reason, and nothing is written.
TEST(SaveRecords, AFolderThatCannotBeWrittenIsNamedWithTheReason) {
    std::string removed;
    {
        ScratchFolder gone;
        removed = gone.path;
    }
    struct Case {
        std::string folder;
        int error;
    } cases[] = {{removed, ENOENT}, {"/dev/full", ENOTDIR}};
    for (const Case& c : cases) {
        const SaveOutcome outcome = saveRecords(c.folder, "bb84-20261218-094512-seed5", csvText, pictureOf(4, 4));
        EXPECT_FALSE(outcome.saved) << c.folder;
        EXPECT_NE(outcome.message.find(c.folder), std::string::npos) << outcome.message;
        EXPECT_NE(outcome.message.find(std::strerror(c.error)), std::string::npos) << outcome.message;
    }
    struct stat s;
    EXPECT_NE(stat(removed.c_str(), &s), 0) << "nothing may create the removed folder again";
}

// The disk fills between the two files (a file size limit fails a write as a full disk does): the
// record already written goes again, so a save leaves both files or neither.
TEST(SaveRecords, APictureThatCannotBeWrittenTakesTheRecordWithIt) {
    ScratchFolder folder;
    const std::string png = pictureOf(200, 200);
    ASSERT_GT(png.size(), 4096u);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        const SaveOutcome outcome = saveRecords(folder.path, "teleport-20261218-094512-seed9", csvText, png);
        const bool named = outcome.message.find(folder.path) != std::string::npos &&
                           outcome.message.find(std::strerror(EFBIG)) != std::string::npos;
        _exit(!outcome.saved && named ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not fail with the folder and the reason";
    EXPECT_EQ(folder.entries(), std::vector<std::string>{});
}

TEST(PngImage, ReadsBackAsTheSamePixelsAtTheSameSize) {
    const int w = 37, h = 11; // rows of an odd length, which no padding may disturb
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * w + x) * 3];
            p[0] = static_cast<std::uint8_t>(x * 6);
            p[1] = static_cast<std::uint8_t>(y * 20);
            p[2] = static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0);
        }
    const std::optional<std::string> png = encodePng(rgb, w, h);
    ASSERT_TRUE(png);
    const DecodedPng back = decodePng(*png);
    EXPECT_EQ(back.width, w);
    EXPECT_EQ(back.height, h);
    EXPECT_EQ(back.rgb, rgb);
}

TEST(PngImage, RefusesPixelsThatDoNotMatchTheSize) {
    const std::vector<std::uint8_t> rgb(30, 0);
    EXPECT_FALSE(encodePng(rgb, 5, 3)) << "30 bytes are 10 pixels, not 15";
    EXPECT_FALSE(encodePng(rgb, 0, 0));
    EXPECT_TRUE(encodePng(rgb, 5, 2));
}

} // namespace
