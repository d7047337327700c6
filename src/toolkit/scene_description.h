#pragma once

#include "toolkit/bitmap_text.h"
#include "toolkit/static_layer.h"
#include "toolkit/text_fit.h"

#include "toolkit/description_key.h"

#include <FL/Fl_Gl_Window.H>
#include <cstddef>
#include <string>
#include <vector>

// Where and how a scene writes its description: a heading that opens it, and its lines.
struct DescriptionLayout {
    const char* heading; // the heading and the lines are marked for translation and shown translated
    float headingX, headingY;
    float hoverColour[3]; // the heading's colour while the pointer rests on it; red otherwise
    float normal[3];      // the normal the heading and the lines are lit with
    // The description: each paragraph is one text, translated whole and broken into lines where it is
    // drawn. The paragraphs follow each other without a blank line.
    const char* const* paragraphs;
    std::size_t paragraphCount;
    // The widths of the block's lines in pixels of Helvetica 18, from its first line; the last width
    // holds for every further line.
    std::vector<int> lineWidths;
    float linesX, linesY; // where the first line starts
    float linesColour[3];
    TextRoom room; // the lines' room in model units at (linesX, linesY), and the step between them
    // Below this scale of the window the heading is written in the next smaller face, whose letters
    // are 4 pixels shorter: bitmap letters keep their size while the solids above them shrink.
    float smallerHeadingBelowScale = 0;
};

// The heading of a scene's description and the description itself (the heading in the projector face
// where the scene takes it, the lines in the design's faces in both modes), which unfolds while the pointer
// rests on the heading's letters, or from the press of `descriptionKey` to the next: the scene notes
// the pointer before each frame and draws both as two pieces of its static part. The hover (true while
// the description is open) and the heading's box are the scene's own members.
class SceneDescription {
  public:
    SceneDescription(const DescriptionLayout& layout, bool& hover, PixelBox& headingBox)
        : layout_(layout), hover_(hover), headingBox_(headingBox) {}

    // Whether the description is open: the key has opened it, or the pointer of the last event rests
    // on the heading's letters in `view`, under the current matrices. Notes it, with where the letters
    // are.
    bool notePointer(Fl_Gl_Window& view);
    // `descriptionKey` (without Ctrl, Alt or Meta) opens the description, or closes what it opened,
    // and redraws `view`. True when `event` was that key.
    bool handleKey(int event, Fl_Widget& view);
    // Adds the heading and the description to `layer`, after its pieces so far; both read the hover.
    // `place` sets up their model frame, where the scene draws them in one of its own; `viewKey` adds
    // what else of the view their pixels depend on, such as its lighting.
    void addPieces(StaticLayer& layer, void (*place)() = nullptr, StaticLayer::KeyInputs viewKey = nullptr);

    // The description's lines in the session's language, as drawLines writes them.
    std::vector<std::string> lines() const;

    void drawHeading() const;
    // Nothing while the pointer is away from the heading; the heading's colour and normal are left
    // current either way.
    void drawLines() const;

  private:
    const DescriptionLayout& layout_;
    bool& hover_;
    PixelBox& headingBox_;
    TextFace headingFace_ = TextFace::times24;
    int headingShift_ = 0; // pixels the heading moves along its line to stay in the view
    bool openedByKey_ = false;
};
