#include <chrono>
#include <csignal>
#include <cstdio>
#include <gtest/gtest.h>
#include <libgen.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The real program, driven through the X server as a user drives it: it must end with status 0
// once its last window is gone, whichever way the menu was left.

namespace {

std::string programPath() {
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return {};
    std::string testsDir = dirname(exe); // <build>/tests
    return std::string(dirname(&testsDir[0])) + "/quantum-demos";
}

// Runs an xdotool command and returns its output, stripped of the trailing newline.
std::string xdotool(const std::string& arguments) {
    std::string out;
    if (std::FILE* pipe = popen(("timeout 10 xdotool " + arguments + " 2>/dev/null").c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        pclose(pipe);
    }
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The first window with exactly this title, waiting for it to be shown.
std::string waitForWindow(const char* title) {
    std::string ids = xdotool(std::string("search --sync --onlyvisible --name '^") + title + "$'");
    return ids.substr(0, ids.find('\n'));
}

// Waits up to `seconds` for the child to end; kills it if it does not.
bool waitForExit(pid_t pid, int& status, double seconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

struct LeaveCase {
    const char* name;
    const char* action; // xdotool arguments after the menu window's id was placed in `%s`
};

void PrintTo(const LeaveCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgramEnd : public testing::TestWithParam<LeaveCase> {};

TEST_P(ProgramEnd, GoThenLeavingTheMenuEndsTheProgramWithStatusZero) {
    const std::string program = programPath();
    ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
    ASSERT_FALSE(xdotool("version").empty()) << "xdotool is needed (tools/install-deps.sh installs it)";

    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    std::string title = waitForWindow("Demonstrations");
    ASSERT_FALSE(title.empty()) << "no title screen";
    // "Go" at (284, 353, 120, 40).
    xdotool("mousemove --window " + title + " 344 373 click 1");
    std::string menu = waitForWindow("Main menu");
    ASSERT_FALSE(menu.empty()) << "no menu after Go";
    EXPECT_EQ(xdotool("search --onlyvisible --name '^Demonstrations$'"), "") << "the title stays shown";

    char action[200];
    std::snprintf(action, sizeof action, GetParam().action, menu.c_str(), menu.c_str());
    xdotool(action);

    int status = 0;
    ASSERT_TRUE(waitForExit(pid, status, 10)) << "the program did not end";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Leaving, ProgramEnd,
    testing::Values(LeaveCase{"ExitButton", "mousemove --window %s 859 616 click 1"}, // "Exit" at (799, 596)
                    LeaveCase{"ExitAfterEscape", "mousemove --window %s 700 450 key Escape sleep 0.5 mousemove --window %s 859 616 click 1"}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return std::string(info.param.name); });

} // namespace
