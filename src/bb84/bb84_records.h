#pragma once

class Bb84Window;

// The BB84 window's seed box and "Save", in the strip under the scene, right of the verdict and its
// odds and left of "Steps"; the notice of a save lies over the strip left of them.
void buildBb84Records(Bb84Window& window);
