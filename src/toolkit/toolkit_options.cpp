#include "toolkit/toolkit_options.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

namespace toolkitOptions {

namespace {

// The program's name and the options, as the toolkit's argument vector, which it keeps pointers into.
std::vector<std::string> kept;
std::vector<char*> vector;
bool waiting = false;

} // namespace

std::optional<std::pair<std::string, std::string>> read(const std::string& program,
                                                       const std::vector<std::string>& arguments) {
    if (arguments.empty()) return std::nullopt;
    kept.assign(1, program);
    kept.insert(kept.end(), arguments.begin(), arguments.end());
    vector.clear();
    for (std::string& argument : kept)
        vector.push_back(argument.data());
    vector.push_back(nullptr);
    int next = 1;
    Fl::args(static_cast<int>(kept.size()), vector.data(), next);
    const int count = static_cast<int>(kept.size());
    if (next >= count) return std::nullopt;
    auto refused = std::make_pair(kept[next], next + 1 < count ? kept[next + 1] : std::string());
    vector.clear();
    kept.clear();
    return refused;
}

void giveToNextWindow() {
    waiting = !kept.empty();
}

bool showWithOptions(Fl_Window& window) {
    if (!waiting) return false;
    waiting = false;
    window.show(static_cast<int>(kept.size()), vector.data());
    return true;
}

} // namespace toolkitOptions
