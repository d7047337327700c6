#include "shell/title_window.h"

#include "toolkit/bitmap_text.h"
#include "toolkit/caption_lines.h"
#include "toolkit/text_fit.h"
#include "toolkit/translation.h"
#include "toolkit/view_setup.h"

#include <FL/gl.h>
#include <cstring>

// TRANSLATORS: the about text scrolls on the title screen; each paragraph is broken into lines where
// it is drawn, never after an initial.
const AboutParagraph aboutText[6] = {
    {N_("This program contains simulations of three quantum experiments."), 0},
    {N_("-Violation of a Bell inequality"), 0},
    {N_("-Quantum teleportation"), 0},
    {N_("-BB84 quantum key distribution protocol"), 0},
    {N_("Written in C++ with FLTK and OpenGL as a teaching aid. BB84 is due to C. H. Bennett (IBM) and "
        "G. Brassard (Universite de Montreal) in 1984; the Bell test follows J. S. Bell (1964). Our "
        "thanks go to the teachers and students who use it in class."),
     0},
    {N_("December 2026, Quantum Demonstrations"), 1},
};

namespace {

// The commas over the accented letters of the English wording: over a line of a paragraph, shifted
// right by `x`.
struct AccentMarks {
    int paragraph, line;
    float x;
    const char* marks;
};

const AccentMarks accentMarks[] = {
    {4, 2, 0.035f, "                                                       ,"}, // Universite
    {4, 3, 0.06f, "          ,"},                                                // Montreal
};

constexpr int lineWidth = 450;   // pixels of Times 24: the room the view gives the text at 1024 x 768
constexpr float lineStep = 0.3f; // between two lines
constexpr float accentRise = 0.16f;

} // namespace

std::vector<AboutLine> aboutLines() {
    std::vector<AboutLine> lines;
    float y = 0;
    int paragraphIndex = 0;
    for (const AboutParagraph& paragraph : aboutText) {
        y -= lineStep * paragraph.blankLinesBefore;
        const char* text = tr(paragraph.text);
        const bool english = text == paragraph.text || std::strcmp(text, paragraph.text) == 0;
        const std::vector<std::string> broken = wrapParagraph(
            text, {lineWidth}, [](const std::string& line) { return textWidth(TextFace::times24, line.c_str()); });
        for (int l = 0; l < static_cast<int>(broken.size()); ++l) {
            lines.push_back({0, y, broken[l], false});
            for (const AccentMarks& accent : accentMarks)
                if (english && accent.paragraph == paragraphIndex && accent.line == l)
                    lines.push_back({accent.x, y + accentRise, accent.marks, true});
            y -= lineStep;
        }
        ++paragraphIndex;
    }
    return lines;
}

AboutScroller::AboutScroller(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label) {}

void AboutScroller::setupView() {
    setupSequenceA(viewParameters::aboutScroller);
}

namespace {

int letterWidth(TextFace face, char c) {
    const char text[2] = {c, '\0'};
    return textWidth(face, text);
}

// Draws an accent line's commas in `face` over the same letters of `under` that they stand over in
// Times 24, where the spaces before them were counted. Letters are measured one byte each, in the
// font's Latin-1.
void drawAccents(TextFace face, const AboutLine& accent, const char* under, int shift) {
    const std::string letters = latin1(under);
    int column = 0; // advance of the accent line before the comma, in Times 24
    for (const char* c = accent.text.c_str(); *c; column += letterWidth(TextFace::times24, *c++)) {
        if (*c != ',') continue;
        int before = 0, beforeInFace = 0;
        const char* letter = letters.c_str();
        for (; *letter && before + letterWidth(TextFace::times24, *letter) <= column; ++letter) {
            before += letterWidth(TextFace::times24, *letter);
            beforeInFace += letterWidth(face, *letter);
        }
        const int into = *letter ? (column - before) * letterWidth(face, *letter) /
                                       letterWidth(TextFace::times24, *letter)
                                 : column - before;
        drawTextIn(face, accent.x, accent.y, ",", shift + beforeInFace + into);
    }
}

} // namespace

void AboutScroller::draw() {
    setupView();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glTranslatef(-3.7f, scrollPosition - 3.3f, 0);
    // Inside the view with a few pixels to spare; a smaller face where the longest line has no room.
    const std::vector<AboutLine> lines = aboutLines();
    std::vector<const char*> texts;
    for (const AboutLine& line : lines)
        texts.push_back(line.text.c_str());
    const TextFit fit =
        fitTextBlock(TextFace::times24, 0, 0, texts.data(), static_cast<int>(texts.size()), {-0.23f, 7.63f, lineStep});
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const AboutLine& line = lines[i];
        if (fit.face != TextFace::times24 && line.accents)
            drawAccents(fit.face, line, texts[i - 1], fit.shift);
        else
            drawTextIn(fit.face, line.x, line.y, texts[i], fit.shift);
    }
}
