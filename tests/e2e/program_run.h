#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// One run of the program as a user starts it: its own process, working directory holding the title
// image, the test's DISPLAY. Read from the outside only, through what the kernel accounts for it.
class ProgramRun {
  public:
    ProgramRun(const std::string& program, const std::string& workingDirectory,
               const std::vector<std::string>& arguments = {});
    // Kills the process if it is still there, so that no test leaves one behind.
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    pid_t pid() const { return child; }
    // Reaps the process if it has ended; true while it is still running.
    bool running();
    // Waits up to `seconds` for the process to end; true when it did.
    bool waitForEnd(double seconds);
    // "exited with status 0", "exited with status 3", "killed by signal 11 (Segmentation fault)"...
    std::string howItEnded() const;
    bool endedCleanly() const;
    void kill();
    void signal(int number);

    // CPU time of all its threads (user + system), from /proc/PID/stat, in seconds.
    double cpuSeconds() const;
    // Resident set size from /proc/PID/status, in kilobytes.
    long residentKb() const;
    // Seconds since the process was started, from its start time in /proc/PID/stat.
    double secondsSinceStart() const;

  private:
    pid_t child = -1;
    bool reaped = false;
    int status = 0;
};

// Monotonic seconds, for bounding waits.
double nowSeconds();
