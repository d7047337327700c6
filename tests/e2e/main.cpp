// End-to-end driver: runs the real program under the test's X server and plays one scenario against
// it, as a user with a mouse and keyboard would.
//   qd-e2e --program P --assets DIR --artifacts DIR [--seed N] [--seconds S] SCENARIO
#include "scenarios.h"
#include "support/private_settings_folder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The name is what the command line must match exactly, and the callable hides whether a scenario
// takes just the session or is also bound to one demonstration.
struct Entry {
    std::string name;
    std::function<void(Session&)> run;
};

// Builds the list afresh on each call: 17 fixed entries plus 7 scenarios for each of 3
// demonstrations, 38 in all. Names must stay unique, because main runs the first match and stops.
std::vector<Entry> allScenarios() {
    std::vector<Entry> list{
        {"title-exit", titleExit},
        {"title-closed", titleClosedByWindowManager},
        {"menu-exit", menuExit},
        {"menu-closed", menuClosedByWindowManager},
        {"labels-fit", labelsFit},
        {"labels-fit-french", labelsFitInFrench},
        {"liveness-probe", livenessProbe},
        {"random-input", randomInput},
        {"startup-time", startupTime},
        {"idle-cpu-menu", idleCpuOnMenu},
        {"tour", tourAll},
        {"bell-count-series", bellCountSeries},
        {"unseen-bell-series", unseenBellSeries},
        {"teleport-full-run", teleportFullRun},
        {"teleport-stepped-by-keyboard", teleportSteppedByKeyboard},
        {"bb84-full-run", bb84FullRun},
        {"bb84-speed-zero-closed", bb84SpeedZeroClosed},
    };
    // The same scenario for each demonstration: NAME-bell, NAME-teleport, NAME-bb84.
    const std::pair<const char*, void (*)(Session&, const layout::Demo&)> perDemo[] = {
        {"tour", tourOfOne},
        {"stopped-then-returned", stoppedThenReturned},
        {"menu-closed-first", menuClosedFirst},
        {"cpu-stop", cpuWhileStopped},
        {"cpu-run", cpuWhileRunning},
        {"memory", memoryCycles},
        {"started-in", startedInDemo},
    };
    // With "tour" and bell this gives "tour-bell", distinct from the plain "tour" above. The
    // lambda copies the function pointer and the demo pointer; the demos are namespace-scope
    // constants, so the pointer stays valid after this function returns.
    for (const auto& [name, run] : perDemo)
        for (const layout::Demo* demo : layout::allDemos())
            list.push_back(
                {std::string(name) + "-" + demo->name, [run = run, demo](Session& s) { run(s, *demo); }});
    return list;
}

// Returns 2 so that a wrong command line can be told apart from a failed scenario, which ends with
// 1.
int usage() {
    std::fprintf(stderr, "usage: qd-e2e --program P --assets DIR --artifacts DIR [--seed N] [--seconds S] "
                         "SCENARIO\nscenarios:");
    for (const Entry& e : allScenarios())
        std::fprintf(stderr, " %s", e.name.c_str());
    std::fprintf(stderr, "\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    // The program starts with the settings of a new user, whatever the user running the tests chose.
    const PrivateSettingsFolder settings;
    Options options;
    options.artifacts = ".";
    std::string scenario;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        // A flag given last, without its value, fails its own test and, since it starts with a
        // dash, falls through to usage. So does a second scenario name.
        if (arg == "--program" && hasValue)
            options.program = argv[++i];
        else if (arg == "--assets" && hasValue)
            options.assets = argv[++i];
        else if (arg == "--artifacts" && hasValue)
            options.artifacts = argv[++i];
        else if (arg == "--seed" && hasValue)
            options.seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
        else if (arg == "--seconds" && hasValue)
            options.seconds = std::atof(argv[++i]);
        else if (scenario.empty() && arg[0] != '-')
            scenario = arg;
        else
            return usage();
    }
    // Seed and seconds may be left out, and artifacts falls back to the current folder; these
    // three have no usable default.
    if (options.program.empty() || options.assets.empty() || scenario.empty()) return usage();
    mkdir(options.artifacts.c_str(), 0755);
    // The program runs in the assets folder, so its path must not be relative.
    char* absolute = realpath(options.program.c_str(), nullptr);
    // realpath returns null when the path cannot be resolved; otherwise it allocates the string,
    // which is copied into options before being freed.
    if (!absolute) {
        std::fprintf(stderr, "no program at %s\n", options.program.c_str());
        return 2;
    }
    options.program = absolute;
    std::free(absolute);

    for (const Entry& e : allScenarios()) {
        if (scenario != e.name) continue;
        try {
            // Constructed inside the outer try, so an exception from starting the session is also
            // reported as a failed scenario.
            Session session(options, scenario);
            try {
                e.run(session);
            } catch (const Failure&) {
                // The inner handler exists because the session must still be alive to save the
                // screen; rethrowing then destroys it before the outer handler prints the error.
                // Other exceptions skip the screenshot.
                std::fprintf(stderr, "screen saved to %s\n", session.saveScreen("failure").c_str());
                throw;
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "FAILED %s: %s\n", scenario.c_str(), error.what());
            return 1;
        }
        std::printf("passed %s\n", scenario.c_str());
        return 0;
    }
    // Reached only when no entry has the requested name.
    return usage();
}
