#pragma once

#include <FL/Fl_Widget.H>
#include <string>

// A paragraph broken into lines at its box's width, from the box's top left, in the widget's label font,
// size and colour (which the window scales as it scales labels). Where the lines would run past the
// box's bottom it writes them a size smaller, down to what fits, or to the smallest size the window's
// texts may take (ScaledWindow::smallestTextSize). It has no label of its own.
class ParagraphBox : public Fl_Widget {
  public:
    ParagraphBox(int x, int y, int w, int h);
    void draw() override;

    void text(const std::string& paragraph);
    const std::string& text() const { return text_; }

    // The size the paragraph is written in at the box's present size.
    int fittedSize() const;
    // The height of its lines at that size.
    int fittedHeight() const;

  private:
    std::string text_;
};
