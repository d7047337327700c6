#pragma once

class Bb84Window;

// BB84 windows replaced by a newer one. A retired window is freed once it is hidden and no run of it
// is on the call stack, so that opening the demonstration again and again does not grow memory.
void retireBb84Window(Bb84Window* window);
void releaseRetiredBb84Windows();
