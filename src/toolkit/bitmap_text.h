#pragma once

// GLUT's shapes and bitmap fonts need glutInit once per process; safe to call repeatedly.
void initGlut();

// Bitmap text at a raster position in the current model coordinates. A start point outside the
// view invalidates the raster position and OpenGL skips the whole text.
void drawText24(float x, float y, const char* text); // Times Roman 24
void drawText18(float x, float y, const char* text); // Helvetica 18
void drawChar24(float x, float y, char c);           // Times Roman 24
