#include "support/scratch_folder.h"
#include "toolkit/atomic_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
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

TEST(AtomicFile, WritesTheWholeTextUnderItsNameAndNothingElse) {
    ScratchFolder folder;
    const std::string text = "a,b\r\n1,2\r\n";
    const mode_t mask = umask(022);
    const auto failure = writeFileAtomically(folder.path, "run.csv", text);
    umask(mask);
    ASSERT_FALSE(failure) << *failure;
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"run.csv"});
    EXPECT_EQ(folder.read("run.csv"), text);
    struct stat s;
    ASSERT_EQ(stat((folder.path + "/run.csv").c_str(), &s), 0);
    EXPECT_EQ(s.st_mode & 0777, 0644u) << "as any new file under umask 022";

    // Again under the same name: replaced whole.
    ASSERT_FALSE(writeFileAtomically(folder.path, "run.csv", "new\r\n"));
    EXPECT_EQ(folder.read("run.csv"), "new\r\n");
    EXPECT_EQ(folder.entries().size(), 1u);
}

// How a write can fail, each on a real file system: a folder that is not there, a file where the folder
// should be, a folder the user may not write in, and a disk that takes only part of the file (a file
// size limit, which fails the write as a full disk does).
enum class Fault { missingFolder, notAFolder, readOnlyFolder, diskFull };

struct FaultCase {
    Fault fault;
    const char* name;
    int error; // the reason the message must give
};

void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class AtomicFileFaults : public testing::TestWithParam<FaultCase> {};

// Runs the write in a child process, as user "nobody" for the read-only folder when the tests run as root
// (who may write anywhere), and with a 4 KB file size limit for the full disk; returns the message.
std::string failedWrite(const FaultCase& c, const std::string& folder, const std::string& text) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (c.fault == Fault::readOnlyFolder && geteuid() == 0 && setuid(65534) != 0) _exit(3);
        if (c.fault == Fault::diskFull) {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{4096, 4096};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(4);
        }
        const auto failure = writeFileAtomically(folder, "bell.csv", text);
        const std::string message = failure ? *failure : std::string("written");
        if (write(pipeEnds[1], message.data(), message.size()) < 0) _exit(5);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string message;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        message.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child failed: " + std::to_string(status);
    return message;
}

TEST_P(AtomicFileFaults, SaysWhichFolderAndWhyAndLeavesNoFile) {
    const FaultCase& c = GetParam();
    ScratchFolder top;
    std::string folder = top.path;
    switch (c.fault) {
    case Fault::missingFolder:
        folder += "/gone";
        break;
    case Fault::notAFolder:
        folder += "/plain";
        std::ofstream(folder) << "x";
        break;
    case Fault::readOnlyFolder:
        ASSERT_EQ(chmod(folder.c_str(), geteuid() == 0 ? 0755 : 0555), 0);
        break;
    case Fault::diskFull:
        // The earlier, whole file must stay as it was.
        std::ofstream(folder + "/bell.csv") << "earlier run\r\n";
        break;
    }
    const std::vector<std::string> before = top.entries();
    const std::string text(c.fault == Fault::diskFull ? 100000 : 10, 'x');

    const std::string message = failedWrite(c, folder, text);
    EXPECT_EQ(message, "The file could not be written in the folder " + folder + ": " + std::strerror(c.error) + ".");
    EXPECT_EQ(top.entries(), before) << "a file was left behind";
    if (c.fault == Fault::diskFull) {
        EXPECT_EQ(top.read("bell.csv"), "earlier run\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, AtomicFileFaults,
                         testing::Values(FaultCase{Fault::missingFolder, "MissingFolder", ENOENT},
                                         FaultCase{Fault::notAFolder, "NotAFolder", ENOTDIR},
                                         FaultCase{Fault::readOnlyFolder, "ReadOnlyFolder", EACCES},
                                         FaultCase{Fault::diskFull, "DiskFull", EFBIG}),
                         [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

} // namespace
