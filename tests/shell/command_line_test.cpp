#include "shell/command_line.h"
#include "toolkit/program_version.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <libgen.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using commandLine::Options;
using Action = Options::Action;

struct Accepted {
    std::vector<std::string> arguments;
    Action action;
    int demonstration; // -1 for none, else Demonstration's value
    long long seed;    // -1 for none
    std::vector<std::string> toolkit;
};

std::string joined(const std::vector<std::string>& arguments) {
    std::string all;
    for (const std::string& a : arguments)
        all += " [" + a + "]";
    return all;
}

TEST(CommandLine, ReadsEachOptionWithItsValueAndPassesTheToolkitsOnes) {
    constexpr int bell = static_cast<int>(Demonstration::bell);
    constexpr int teleport = static_cast<int>(Demonstration::teleport);
    constexpr int bb84 = static_cast<int>(Demonstration::bb84);
    const Accepted cases[] = {
        {{}, Action::run, -1, -1, {}},
        {{"--demo", "bell"}, Action::run, bell, -1, {}},
        {{"--demo=teleport"}, Action::run, teleport, -1, {}},
        {{"--demo", "bell", "--demo", "bb84"}, Action::run, bb84, -1, {}},
        {{"--seed", "0"}, Action::run, -1, 0, {}},
        {{"--seed=4294967295"}, Action::run, -1, 4294967295LL, {}},
        {{"--seed", "007"}, Action::run, -1, 7, {}},
        {{"--seed", "12", "--demo", "bb84"}, Action::run, bb84, 12, {}},
        // The toolkit's options in its own forms: shortest, full, any case, values that look like options.
        {{"-g", "800x600", "--demo", "teleport", "-nokbd"}, Action::run, teleport, -1, {"-g", "800x600", "-nokbd"}},
        {{"-geometry", "-0-0"}, Action::run, -1, -1, {"-geometry", "-0-0"}},
        {{"-di", ":3", "-Display", ":4"}, Action::run, -1, -1, {"-di", ":3", "-Display", ":4"}},
        {{"-bg2", "red", "-bg", "blue", "-i", "-ti", "Lab 3"}, Action::run, -1, -1,
         {"-bg2", "red", "-bg", "blue", "-i", "-ti", "Lab 3"}},
        {{"--help"}, Action::help, -1, -1, {}},
        {{"--seed", "3", "--help", "--bogus"}, Action::help, -1, 3, {}},
        {{"--version"}, Action::version, -1, -1, {}},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Options o = commandLine::parse(c.arguments);
        EXPECT_EQ(o.action, c.action) << o.fault;
        EXPECT_EQ(o.demonstration ? static_cast<int>(*o.demonstration) : -1, c.demonstration);
        EXPECT_EQ(o.seed ? static_cast<long long>(*o.seed) : -1, c.seed);
        EXPECT_EQ(o.toolkitArguments, c.toolkit);
    }
}

TEST(CommandLine, ProjectorIsAFlagAnywhereAmongTheOthers) {
    const struct {
        std::vector<std::string> arguments;
        bool projector;
    } cases[] = {
        {{}, false},
        {{"--projector"}, true},
        {{"--demo", "bb84", "--projector", "--seed", "5"}, true},
        {{"-g", "800x600", "--projector"}, true},
        {{"--demo", "bell"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Options o = commandLine::parse(c.arguments);
        EXPECT_EQ(o.action, Action::run) << o.fault;
        EXPECT_EQ(o.projector, c.projector);
    }
    // The flag takes no value: what follows it is read as the next argument.
    EXPECT_EQ(commandLine::parse({"--projector", "--demo", "teleport"}).demonstration, Demonstration::teleport);
}

struct Refused {
    std::vector<std::string> arguments;
    const char* fault;
};

TEST(CommandLine, RefusesWithOneLineNamingTheFault) {
    const Refused cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--demo", "bell", "--bogus", "--help"}, "unknown option '--bogus'"},
        {{"--seeds", "4"}, "unknown option '--seeds'"},
        {{"-x"}, "unknown option '-x'"},
        {{"-d", ":3"}, "unknown option '-d'"}, // -di[splay] or -dn[d]: too short to tell
        {{"-displays", ":3"}, "unknown option '-displays'"},
        {{"--"}, "unknown option '--'"},
        {{"--seed"}, "option '--seed' needs a value"},
        {{"--seed="}, "option '--seed' needs a value"},
        {{"--demo"}, "option '--demo' needs a value"},
        {{"-geometry"}, "option '-geometry' needs a value"},
        {{"--demo", "bell", "-ti"}, "option '-ti' needs a value"},
        {{"--seed", "-1"}, "invalid seed '-1' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--seed", "4294967296"}, "invalid seed '4294967296' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--seed=99999999999999999999"},
         "invalid seed '99999999999999999999' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--seed", "12a"}, "invalid seed '12a' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--seed", "+5"}, "invalid seed '+5' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--seed", " 5"}, "invalid seed ' 5' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--seed", "0x10"}, "invalid seed '0x10' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--demo", "Bell"}, "invalid demonstration 'Bell' for '--demo': choose bell, teleport or bb84"},
        {{"--demo=menu"}, "invalid demonstration 'menu' for '--demo': choose bell, teleport or bb84"},
        {{"--help=yes"}, "option '--help' takes no value"},
        {{"--version="}, "option '--version' takes no value"},
        {{"--projector=on"}, "option '--projector' takes no value"},
        {{"--projector", "on"}, "unexpected argument 'on'"},
        {{"bell"}, "unexpected argument 'bell'"},
        {{"-"}, "unexpected argument '-'"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Options o = commandLine::parse(c.arguments);
        EXPECT_EQ(o.action, Action::refuse);
        EXPECT_EQ(o.fault, c.fault);
    }
    EXPECT_EQ(commandLine::refusal("unknown option '--bogus'"),
              "quantum-demos: unknown option '--bogus'\nTry 'quantum-demos --help'\n");
}

// The real program, as a launcher or a terminal starts it. Without a display: a command line that is
// refused must be refused before anything opens one (the toolkit would end with status 1 and its own
// complaint), and --help and --version need none.
struct Ended {
    int status = -1;
    std::string out, err;
};

std::string programPath() {
    char exe[4096] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return {};
    std::string testsDir = dirname(exe); // <build>/tests
    return std::string(dirname(&testsDir[0])) + "/quantum-demos";
}

std::string drain(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return text;
}

Ended runProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment) {
    Ended ended;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return ended;
    const std::string program = programPath();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        dup2(err[1], 2);
        close(out[0]);
        close(err[0]);
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : arguments)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : environment)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        execve(program.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    std::string errText;
    std::thread errReader([&] { errText = drain(err[0]); });
    ended.out = drain(out[0]);
    errReader.join();
    ended.err = errText;
    int status = 0;
    waitpid(child, &status, 0);
    ended.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return ended;
}

const std::vector<std::string> englishWithoutDisplay = {"LANGUAGE=", "LC_ALL=C.UTF-8", "PATH=/usr/bin:/bin"};

TEST(ProgramCommandLine, HelpAndVersionPrintAndEndWithStatusZero) {
    const Ended help = runProgram({"--help"}, englishWithoutDisplay);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: quantum-demos [OPTION]...\n", 0), 0u) << help.out;
    for (const char* option : {"--demo NAME", "--seed N", "--projector", "--help", "--version", "-di[splay]", "-g[eometry]"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    for (std::size_t from = 0, end; (end = help.out.find('\n', from)) != std::string::npos; from = end + 1)
        EXPECT_LE(end - from, 79u) << help.out.substr(from, end - from);

    const Ended version = runProgram({"--version", "--demo", "bell"}, englishWithoutDisplay);
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("quantum-demos ") + programVersion() + "\n");
    EXPECT_EQ(version.err, "");
}

TEST(ProgramCommandLine, ARefusedCommandLineEndsWithStatusTwoBeforeAnyWindow) {
    const Refused cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--demo", "bell", "--seed"}, "option '--seed' needs a value"},
        {{"--seed", "4294967296"}, "invalid seed '4294967296' for '--seed': give a whole number from 0 to 4294967295"},
        {{"--demo", "menu"}, "invalid demonstration 'menu' for '--demo': choose bell, teleport or bb84"},
        // Known to the toolkit, whose own reading then refuses the value.
        {{"--demo", "bell", "-geometry", "big"}, "invalid value 'big' for option '-geometry'"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(joined(c.arguments));
        const Ended e = runProgram(c.arguments, englishWithoutDisplay);
        EXPECT_EQ(e.status, 2);
        EXPECT_EQ(e.out, "");
        EXPECT_EQ(e.err, std::string("quantum-demos: ") + c.fault + "\nTry 'quantum-demos --help'\n");
    }
}

TEST(ProgramCommandLine, TheUsageAndFaultsAreInTheSessionsLanguage) {
    const std::vector<std::string> french = {"LANGUAGE=fr", "LANG=fr_FR.UTF-8", "PATH=/usr/bin:/bin"};
    const Ended help = runProgram({"--help"}, french);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Utilisation", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("--demo NOM"), std::string::npos);
    const Ended bogus = runProgram({"--bogus"}, french);
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.err, "quantum-demos: option inconnue «\u00a0--bogus\u00a0»\nEssayez «\u00a0quantum-demos --help\u00a0»\n");
}

} // namespace
