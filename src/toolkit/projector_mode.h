#pragma once

#include <FL/Enumerations.H>
#include <string>

class Fl_Widget;
class Fl_Window;

// Projector mode, for a classroom where the picture is projected: every label and value of the
// controls is written in an ink that stands out at least 7:1 from the ground directly behind it. It is
// off unless the user turns it on; off, every window keeps its own colours.
namespace projectorMode {

bool on();
// Switches the mode, remembers it in the user's settings, and gives every shown window its look at once.
void set(bool on);
// Sets the mode for this run only.
void setForThisRun(bool on);
// The mode a run starts in: on when the command line asks for it (which is remembered), else as last
// remembered.
void start(bool commandLineAsks);

// Gives the widgets of a window the look of the mode in force; each scaled window calls it as it
// draws, so that a control added or recoloured later takes the look too, and forget() as it is
// deleted. Off, it leaves every widget as it is.
void applyTo(Fl_Window& window);
// Forgets what it kept of a window's widgets, as the window is deleted.
void forget(Fl_Window& window);

// Text sizes. In projector mode every text of a window that takes the mode's sizes
// (ScaledWindow::takeProjectorSizes) is written in letters whose capitals are at least
// `smallestCapital` pixels tall at 1024 x 768, and that many times the window's scale at other sizes.
constexpr int smallestCapital = 14;
// The height in pixels of a capital of `font` at `size`: the ink of "H" as the X server draws it.
int capitalHeight(Fl_Font font, int size);
// The smallest size of `font` whose capitals are at least smallestCapital x `scale` pixels tall
// (rounded up to a whole pixel), whether or not the mode is on.
int smallestLegibleSize(Fl_Font font, double scale);

// Where the setting is kept: the folder "quantum-demos" in $XDG_CONFIG_HOME, or in ~/.config when that
// is unset or not an absolute path.
std::string settingsFolder();
// The setting as last remembered; off when none was.
bool remembered();

// The ink the mode gives a text of colour `ink` on `ground` (both the toolkit's colours): `ink` itself
// when it already stands out 7:1, else moved towards black or white until it does, or black or white,
// whichever stands out more, when no shade of it can.
unsigned legibleInk(unsigned ink, unsigned ground);
// The ground the mode gives a control of colour `ground` whose text must stand out 7:1 from it: the
// colour itself when black or white ink can, else darkened until white ink can.
unsigned legibleGround(unsigned ground);

} // namespace projectorMode
