#pragma once

#include <optional>
#include <string>
#include <vector>

class Fl_Window;

// The window toolkit's own command-line options (-display, -geometry, -title, -scheme, -bg ...), read by
// the toolkit itself and given to one window: the title screen, or the demonstration a program opens at
// start. Without any, windows are shown exactly as they would be without this.
namespace toolkitOptions {

// Has the toolkit read `arguments` (options and their values) as its own: -display takes effect at
// once, the others wait for the window. Returns the option whose value the toolkit refused, with the
// value, or nothing when it took them all.
std::optional<std::pair<std::string, std::string>> read(const std::string& program,
                                                       const std::vector<std::string>& arguments);

// The next window that asks for them takes the options read.
void giveToNextWindow();

// Shows `window` with the options when they wait for a window, and then forgets them; false when none
// wait, and the window is left to be shown as usual.
bool showWithOptions(Fl_Window& window);

} // namespace toolkitOptions
