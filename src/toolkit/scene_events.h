#pragma once

class Fl_Widget;

// What a demonstration scene's handle() returns for an event the toolkit's own handling reported as
// `used`. The scene repaints for every used event (pointer motion over it refreshes the hover test)
// and when the pointer leaves it, so that an open description folds at once. It claims every event
// but the keys, which go on to its window: Escape closes the window.
int sceneEventResult(Fl_Widget& scene, int event, int used);

struct PixelBox;
class Fl_Window;
enum class TextFace;

// Whether the pointer's screen position at the latest event lies on `box`, a rectangle of the view in
// its own pixels, or within `margin` pixels of it.
bool pointerNear(const Fl_Window& view, const PixelBox& box, int margin);

// How far around a heading's letters the pointer still opens its description.
constexpr int hoverMargin = 3;

// Whether the pointer rests on, or within `hoverMargin` of, the letters of `text` as drawText24 draws
// it at (x, y) under the current matrices. Views test it before a frame's picture is chosen: whether
// the description is open decides what the static part shows. The letters' box goes to `box` if given.
bool pointerOnText24(const Fl_Window& view, float x, float y, const char* text, PixelBox* box = nullptr);
// The same for text written in `face` (drawTextIn).
bool pointerOnText(const Fl_Window& view, TextFace face, float x, float y, const char* text, PixelBox* box = nullptr);
