/*
 * Turns the program's arguments into an Options value and composes the help, version and refusal
 * texts. parse walks the arguments once from left to right: words beginning with "--" are the
 * program's own, while words with a single dash are checked against the options read from Fl::help
 * and collected for the toolkit. The first fault ends the walk with a refusing Options that
 * carries its wording, which refusal can turn into the full message. Nothing here prints or exits;
 * the results go back to the caller as values.
 */
#include "shell/command_line.h"

#include "toolkit/program_version.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <cctype>
#include <sstream>

namespace commandLine {

namespace {

constexpr const char* programName = "quantum-demos";

struct DemonstrationName {
    const char* name;
    Demonstration demonstration;
};
const DemonstrationName demonstrationNames[] = {
    {"bell", Demonstration::bell}, {"teleport", Demonstration::teleport}, {"bb84", Demonstration::bb84}};

// Accepts decimal digits only, so a sign, a space or an empty text gives no seed, while leading
// zeros are harmless ("007" is 7).
std::optional<std::uint32_t> seedOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        // Checked after each digit, so the 64-bit value cannot overflow however long the text is:
        // 4294967295 passes, while 4294967296 exceeds the limit at its tenth digit.
        if (value > 0xffffffffu) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

// The toolkit's matching: the letters given, whatever their case, begin the option's name and are at
// least its shortest form.
bool matches(const std::string& given, const ToolkitOption& option) {
    // For "-di[splay]" the shortest form has 2 letters and the name 7: "d" is too short,
    // "displays" too long, and "disp" goes on to the letter comparison. That lowers only the given
    // letters, so the option's name must itself be in lower case.
    if (given.size() < option.shortest || given.size() > option.name.size()) return false;
    for (std::size_t i = 0; i < given.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(given[i])) != option.name[i]) return false;
    return true;
}

// Starts from fresh Options, so whatever was parsed before the fault is dropped.
Options refused(std::string fault) {
    Options o;
    o.action = Options::Action::refuse;
    o.fault = std::move(fault);
    return o;
}

// Letters, not bytes, of a UTF-8 text.
std::size_t lettersIn(const std::string& text) {
    std::size_t n = 0;
    // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte accented letter
    // counts once.
    for (char c : text)
        if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) ++n;
    return n;
}

// `text` in lines of at most `width` letters where its words allow, each line after the first indented
// by `indent` spaces, the first starting at column `start`.
std::string wrapped(const std::string& text, std::size_t start, std::size_t indent, std::size_t width) {
    std::istringstream words(text);
    std::string out;
    std::size_t column = start;
    bool lineEmpty = true;
    for (std::string word; words >> word;) {
        const std::size_t length = lettersIn(word);
        // The 1 is the space before the word: at column 75 with width 79, a word of 3 letters
        // still fits and one of 4 starts a new line. A word too long for any line stays whole,
        // because an empty line is never broken.
        if (!lineEmpty && column + 1 + length > width) {
            out += '\n' + std::string(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += word;
        column += length;
        lineEmpty = false;
    }
    return out;
}

} // namespace

// Reads the options out of the same help text that usage prints, so what parse accepts and what
// the user is shown agree.
std::vector<ToolkitOption> toolkitOptions() {
    // One option a line: " -di[splay] host:n.n", " -i[conic]", " -bg2 color".
    std::vector<ToolkitOption> options;
    std::istringstream lines(Fl::help);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string form, value;
        if (!(words >> form) || form.size() < 2 || form[0] != '-') continue;
        ToolkitOption option;
        const std::size_t open = form.find('[');
        if (open == std::string::npos) {
            option.name = form.substr(1);
            option.shortest = option.name.size();
        } else {
            // In "-di[splay]" the bracket is at index 3: "di" and "splay" join to "display", and
            // the shortest form is the 2 letters between the dash and the bracket.
            option.name = form.substr(1, open - 1) + form.substr(open + 1, form.find(']') - open - 1);
            option.shortest = open - 1;
        }
        // A second word on the help line, such as "host:n.n", means the option takes a value.
        option.takesValue = static_cast<bool>(words >> value);
        options.push_back(option);
    }
    return options;
}

Options parse(const std::vector<std::string>& arguments) {
    Options options;
    const std::vector<ToolkitOption> toolkit = toolkitOptions();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.rfind("--", 0) == 0) {
            const std::size_t equals = argument.find('=');
            // Splits at the first '=', so "--seed=5" gives "--seed" and "5", and a further '='
            // stays in the value. Without one, substr takes the whole argument.
            const std::string name = argument.substr(0, equals);
            const bool inline_ = equals != std::string::npos;
            if (name == "--help" || name == "--version") {
                if (inline_) return refused(formatted(tr("option '%s' takes no value"), name.c_str()));
                options.action = name == "--help" ? Options::Action::help : Options::Action::version;
                // Arguments after this one are not looked at, but a fault before it has already
                // been refused.
                return options;
            }
            if (name == "--projector") {
                if (inline_) return refused(formatted(tr("option '%s' takes no value"), name.c_str()));
                options.projector = true;
                continue;
            }
            if (name != "--demo" && name != "--seed")
                return refused(formatted(tr("unknown option '%s'"), argument.c_str()));
            std::string value;
            if (inline_)
                value = argument.substr(equals + 1);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            if (value.empty()) return refused(formatted(tr("option '%s' needs a value"), name.c_str()));
            if (name == "--seed") {
                options.seed = seedOf(value);
                if (!options.seed)
                    return refused(formatted(
                        tr("invalid seed '%s' for '--seed': give a whole number from 0 to 4294967295"),
                        value.c_str()));
                continue;
            }
            // With "--demo" repeated the last one counts. Without the reset, an invalid later name
            // would leave the earlier choice in place and pass the check below.
            options.demonstration.reset();
            for (const DemonstrationName& d : demonstrationNames)
                if (value == d.name) options.demonstration = d.demonstration;
            if (!options.demonstration)
                return refused(formatted(
                    tr("invalid demonstration '%s' for '--demo': choose bell, teleport or bb84"), value.c_str()));
            continue;
        }
        if (argument.size() < 2 || argument[0] != '-')
            return refused(formatted(tr("unexpected argument '%s'"), argument.c_str()));
        const ToolkitOption* option = nullptr;
        for (const ToolkitOption& candidate : toolkit)
            if (matches(argument.substr(1), candidate)) option = &candidate;
        if (!option) return refused(formatted(tr("unknown option '%s'"), argument.c_str()));
        // Kept as typed, with its value pushed right after it, so the toolkit's arguments stay in
        // their order and pairs.
        options.toolkitArguments.push_back(argument);
        if (!option->takesValue) continue;
        if (i + 1 >= arguments.size())
            return refused(formatted(tr("option '%s' needs a value"), argument.c_str()));
        options.toolkitArguments.push_back(arguments[++i]);
    }
    return options;
}

std::string usage() {
    std::string text = std::string(tr("Usage: quantum-demos [OPTION]...")) + "\n";
    text += wrapped(tr("Animates three experiments of quantum physics for teaching: the violation of a Bell "
                       "inequality, quantum teleportation and the BB84 key-distribution protocol. Without "
                       "options, it opens its title screen."),
                    0, 0, 79);
    text += "\n\n";
    struct Line {
        const char* form;
        const char* meaning;
    };
    const Line lines[] = {
        {tr("--demo NAME"), tr("opens the demonstration NAME (bell, teleport or bb84) at once, with the menu "
                               "behind it")},
        {tr("--seed N"), tr("draws the random numbers of the runs from the seed N (0 to 4294967295): the "
                            "first run of each demonstration uses N, each later run a seed derived from the one "
                            "before, so the same seed and the same settings give the same runs")},
        {"--projector", tr("shows every window in projector mode, made for a picture projected in a "
                           "classroom, and keeps that mode for the next start, as the menu's \"Projector\" "
                           "button does")},
        {"--help", tr("prints this help and exits")},
        {"--version", tr("prints the program's version and exits")},
    };
    constexpr std::size_t column = 16;
    for (const Line& line : lines) {
        std::string form = std::string("  ") + line.form;
        // A form leaving at least two spaces before column 16 is padded to it: "  --help" has 8
        // letters and gets 8 spaces. A longer one, as a translation may give, puts its meaning on
        // the next line at the same column.
        form += lettersIn(form) + 2 <= column ? std::string(column - lettersIn(form), ' ') : "\n" + std::string(column, ' ');
        text += form + wrapped(line.meaning, column, column, 79) + "\n";
    }
    text += "\n" + wrapped(tr("The options of the window toolkit are understood too:"), 0, 0, 79) + "\n";
    text += Fl::help;
    if (text.back() != '\n') text += '\n';
    return text;
}

std::string versionLine() {
    return std::string(programName) + " " + programVersion() + "\n";
}

std::string refusal(const std::string& fault) {
    return std::string(programName) + ": " + fault + "\n" + tr("Try 'quantum-demos --help'") + "\n";
}

} // namespace commandLine
