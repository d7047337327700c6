/*
 * Puts a thread count of 0 in the environment unless one is already set.
 */
#include "toolkit/renderer_threads.h"

#include <cstdlib>

void rasterizeInDrawingThread() {
    setenv("LP_NUM_THREADS", "0", 0);
}
