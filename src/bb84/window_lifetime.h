#pragma once

// Frees the BB84 windows replaced by a newer opening that are hidden and have no run on the stack;
// a run calls it when it ends, so a window hidden during its run goes too.
void releaseRetiredBb84Windows();
