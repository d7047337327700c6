#include "shell/command_line.h"
#include "shell/start_screen.h"
#include "toolkit/bitmap_text.h"
#include "toolkit/projector_mode.h"
#include "toolkit/renderer_threads.h"
#include "toolkit/run_seeds.h"
#include "toolkit/toolkit_options.h"
#include "toolkit/translation.h"
#include "toolkit/typefaces.h"

#include <FL/Fl.H>
#include <cstdio>
#include <string>
#include <vector>

// Exit statuses: 0 when the last window closes or after --help and --version; 2 for a command line that
// is refused, before any window opens.
int main(int argc, char** argv) {
    initTranslation();
    const commandLine::Options options = commandLine::parse(std::vector<std::string>(argv + 1, argv + argc));
    switch (options.action) {
    case commandLine::Options::Action::help:
        std::fputs(commandLine::usage().c_str(), stdout);
        return 0;
    case commandLine::Options::Action::version:
        std::fputs(commandLine::versionLine().c_str(), stdout);
        return 0;
    case commandLine::Options::Action::refuse:
        std::fputs(commandLine::refusal(options.fault).c_str(), stderr);
        return 2;
    case commandLine::Options::Action::run:
        break;
    }
    // The toolkit reads its own options before anything opens the display, which -display names.
    if (const auto refused = toolkitOptions::read(argv[0], options.toolkitArguments)) {
        const std::string fault = formatted(tr("invalid value '%s' for option '%s'"), refused->second.c_str(),
                                            refused->first.c_str());
        std::fputs(commandLine::refusal(fault).c_str(), stderr);
        return 2;
    }
    if (options.seed) fixRunSeeds(*options.seed);
    projectorMode::start(options.projector);

    rasterizeInDrawingThread();
    initGlut();
    selectTypefaces();
    if (options.demonstration)
        startInDemonstration(*options.demonstration);
    else
        startOnTitleScreen();
    Fl::run();
    return 0;
}
