#include "toolkit/scene_description.h"

#include "toolkit/caption_lines.h"
#include "toolkit/projector_text.h"
#include "toolkit/scaled_window.h"
#include "toolkit/scene_events.h"
#include "toolkit/translation.h"

#include <FL/Fl.H>
#include <FL/gl.h>
#include <algorithm>
#include <vector>

bool SceneDescription::notePointer(Fl_Gl_Window& view) {
    const auto* window = dynamic_cast<const ScaledWindow*>(view.top_window());
    const double scale = window ? window->placement().scale : 1.0;
    headingFace_ = scale < layout_.smallerHeadingBelowScale ? TextFace::helvetica18 : TextFace::times24;
    PixelBox letters = textBoxIn(headingFace_, layout_.headingX, layout_.headingY, tr(layout_.heading));
    headingShift_ = 0;
    if (projectorText::active() && !letters.empty()) {
        // The projector face's heading may run past the view's right edge: it moves left until it ends
        // inside, with its plate, but no further left than the view's left edge.
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const int over = letters.right + projectorText::plateMargin - (viewport[2] - 1);
        if (over > 0) headingShift_ = -std::min(over, std::max(0, letters.left - projectorText::plateMargin));
        letters.left += headingShift_;
        letters.right += headingShift_;
    }
    headingBox_ = letters;
    hover_ = pointerNear(view, letters, hoverMargin) || openedByKey_;
    return hover_;
}

bool SceneDescription::handleKey(int event, Fl_Widget& view) {
    if (event != FL_KEYBOARD && event != FL_SHORTCUT) return false;
    if (Fl::event_key() != descriptionKey || (Fl::event_state() & (FL_CTRL | FL_ALT | FL_META))) return false;
    openedByKey_ = !openedByKey_;
    view.redraw();
    return true;
}

void SceneDescription::addPieces(StaticLayer& layer, void (*place)(), StaticLayer::KeyInputs viewKey) {
    auto hover = [this, viewKey](LayerKey& key) {
        key.add(hover_);
        if (viewKey) viewKey(key);
    };
    auto heading = [this, viewKey](LayerKey& key) {
        key.add(hover_).add(static_cast<int>(headingFace_)).add(headingShift_);
        if (viewKey) viewKey(key);
    };
    layer.addPiece("description heading", heading, [this, place] {
        if (place) place();
        drawHeading();
    });
    layer.addPiece("description", hover, [this, place] {
        if (place) place();
        drawLines();
    });
}

std::vector<std::string> SceneDescription::lines() const {
    // The lines keep the design's face in projector mode too: the rooms the scenes give them hold no
    // more lines than that face takes.
    const projectorText::DesignFaces designFaces;
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < layout_.paragraphCount; ++p) {
        // The widths from the paragraph's first line in the block on.
        const std::size_t first = std::min(lines.size(), layout_.lineWidths.size() - 1);
        const std::vector<int> widths(layout_.lineWidths.begin() + first, layout_.lineWidths.end());
        const std::vector<std::string> broken =
            wrapParagraph(tr(layout_.paragraphs[p]), widths, [](const std::string& line) {
                return textWidth(TextFace::helvetica18, line.c_str());
            });
        lines.insert(lines.end(), broken.begin(), broken.end());
    }
    return lines;
}

void SceneDescription::drawHeading() const {
    glPushMatrix();
    glNormal3fv(layout_.normal);
    glTranslatef(layout_.headingX, layout_.headingY, 0);
    if (hover_)
        glColor3fv(layout_.hoverColour);
    else
        glColor3f(1, 0, 0);
    drawTextIn(headingFace_, 0, 0, tr(layout_.heading), headingShift_);
    glPopMatrix();
}

void SceneDescription::drawLines() const {
    if (!hover_) {
        // Closed, it leaves the heading's colour and normal, as the heading before it does: the moving
        // part drawn after the static part may take them.
        glColor3f(1, 0, 0);
        glNormal3fv(layout_.normal);
        return;
    }
    const projectorText::DesignFaces designFaces;
    glPushMatrix();
    glColor3fv(layout_.linesColour);
    glNormal3fv(layout_.normal);
    glTranslatef(layout_.linesX, layout_.linesY, 0);
    const std::vector<std::string> texts = lines();
    std::vector<const char*> rows;
    for (const std::string& text : texts)
        rows.push_back(text.c_str());
    const int count = static_cast<int>(rows.size());
    const TextFit fit = fitTextBlock(TextFace::helvetica18, 0, 0, rows.data(), count, layout_.room);
    float y = 0;
    for (int i = 0; i < count; ++i) {
        drawTextIn(fit.face, 0, y, rows[i], fit.shift);
        y -= layout_.room.lineStep;
    }
    glPopMatrix();
}
