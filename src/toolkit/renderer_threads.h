#pragma once

// Call first in main, before any OpenGL context exists. Mesa's software rasterizer hands every
// flush to worker threads, one per core, and waits for them. The views' frames redraw a few small
// rectangles, and several flushes a frame; waking and joining the workers costs more than drawing
// them (half of the program's CPU during a run, measured on llvmpipe). It rasterizes in the thread
// that draws instead, unless the user set the thread count. Drivers for a GPU ignore this.
void rasterizeInDrawingThread();
