/*
 * Starts a program as a child process, follows it until it ends and measures it through /proc. The
 * constructor forks and execs; after that, running() does the non-blocking reaping, and waiting,
 * signalling and killing go through it. The reaped flag and the wait status it stores are what the
 * reports on the ending read. The measurements need the child's /proc entry, so they throw once it
 * has been reaped.
 */
#include "program_run.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Searches for the last parenthesis because the name may contain one itself. "42 (a b) S 1" yields
// "S" and "1"; an unreadable file yields an empty list.
std::vector<std::string> statFields(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    // The command name is in parentheses and may hold spaces; fields are counted after it.
    const auto close = line.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::istringstream rest(line.substr(close + 2));
    for (std::string f; rest >> f;)
        fields.push_back(f);
    return fields; // fields[0] is field 3 of proc(5)
}

// Takes the numbering of proc(5), so 14 reads index 11. A missing field throws instead of passing
// for zero.
double field(const std::vector<std::string>& fields, int number) {
    const std::size_t index = number - 3;
    if (index >= fields.size()) throw std::runtime_error("cannot read /proc/PID/stat");
    return std::stod(fields[index]);
}

} // namespace

double nowSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

ProgramRun::ProgramRun(const std::string& program, const std::string& workingDirectory,
                       const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        // _exit keeps the forked copy from running the parent's exit handlers or flushing its
        // buffered output a second time. The parent sees 126 or 127 as an ordinary exit status,
        // not as an exception.
        if (chdir(workingDirectory.c_str()) != 0) _exit(126);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
}

ProgramRun::~ProgramRun() {
    kill();
}

// Once reaped, the pid may be reused by the system, so it is never waited for again.
bool ProgramRun::running() {
    if (reaped) return false;
    pid_t r = waitpid(child, &status, WNOHANG);
    if (r == child) reaped = true;
    return !reaped;
}

bool ProgramRun::waitForEnd(double seconds) {
    const double deadline = nowSeconds() + seconds;
    while (running()) {
        if (nowSeconds() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Relies on an earlier running(), waitForEnd() or kill() to have reaped the child; until then even
// an ended process reads as still running.
std::string ProgramRun::howItEnded() const {
    if (!reaped) return "still running";
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) +
               ")";
    return "ended with wait status " + std::to_string(status);
}

bool ProgramRun::endedCleanly() const {
    return reaped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ProgramRun::kill() {
    if (!running()) return;
    ::kill(child, SIGKILL);
    // Blocks until the kernel has ended the child, so no zombie remains and the status records the
    // signal.
    waitpid(child, &status, 0);
    reaped = true;
}

void ProgramRun::signal(int number) {
    if (running()) ::kill(child, number);
}

// Adds user and system ticks: 250 and 50 at 100 ticks per second give 3 seconds.
double ProgramRun::cpuSeconds() const {
    const auto fields = statFields(child);
    return (field(fields, 14) + field(fields, 15)) / sysconf(_SC_CLK_TCK);
}

long ProgramRun::residentKb() const {
    std::ifstream in("/proc/" + std::to_string(child) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    throw std::runtime_error("cannot read VmRSS from /proc/PID/status");
}

double ProgramRun::secondsSinceStart() const {
    const double started = field(statFields(child), 22) / sysconf(_SC_CLK_TCK);
    timespec boot;
    // The start time counts from boot, including time suspended, so it needs this clock and not
    // the steady one.
    clock_gettime(CLOCK_BOOTTIME, &boot);
    return boot.tv_sec + boot.tv_nsec * 1e-9 - started;
}
