#pragma once

#include "toolkit/run_seeds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The program's command line: its own long options (--demo, --seed, --projector, --help, --version) and the window
// toolkit's short ones (-display, -geometry, -title ...), which are checked here against the toolkit's
// own list of them and read by the toolkit later (toolkit/toolkit_options.h).
namespace commandLine {

struct Options {
    enum class Action { run, help, version, refuse };
    Action action = Action::run;
    std::optional<Demonstration> demonstration;
    std::optional<std::uint32_t> seed;
    // --projector: the windows open in projector mode, which is remembered for the next start.
    bool projector = false;
    // The toolkit's options with their values, in the order given: {"-geometry", "800x600"}.
    std::vector<std::string> toolkitArguments;
    // With Action::refuse: the sentence that names the option or value at fault.
    std::string fault;
};

// Reads the arguments that follow the program's name, in order: --help or --version ends the reading
// with its action, and so does the first fault. An option's value follows it as the next argument or
// after "=" (--seed=7); a seed is a whole number from 0 to 4294967295 written in decimal digits.
Options parse(const std::vector<std::string>& arguments);

// What --help prints, in the session's language.
std::string usage();
// What --version prints: "quantum-demos 1.0.0" and a line break.
std::string versionLine();
// What a refused command line prints on the error output: the fault, then where to find the usage.
std::string refusal(const std::string& fault);

// One of the toolkit's options, as the toolkit lists them ("-di[splay] host:n.n"): its full name, how
// many of its letters must be given at least, and whether a value follows it.
struct ToolkitOption {
    std::string name;
    std::size_t shortest;
    bool takesValue;
};
std::vector<ToolkitOption> toolkitOptions();

} // namespace commandLine
