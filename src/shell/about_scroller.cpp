#include "shell/title_window.h"

#include "toolkit/bitmap_text.h"
#include "toolkit/text_fit.h"
#include "toolkit/translation.h"
#include "toolkit/view_setup.h"

#include <FL/gl.h>

// TRANSLATORS: the about text is drawn line by line as below; a translation keeps each line about as
// long as the English one. Accented letters are drawn as they are written.
const AboutLine aboutText[16] = {
    {0, 0, N_("This program contains simulations of three")},
    {0, -0.3f, N_("quantum experiments.")},
    {0, -0.6f, N_("-Violation of a Bell inequality")},
    {0, -0.9f, N_("-Quantum teleportation")},
    {0, -1.2f, N_("-BB84 quantum key distribution protocol")},
    {0, -1.5f, N_("Written in C++ with FLTK and OpenGL as a")},
    {0, -1.8f, N_("teaching aid. BB84 is due to C. H. Bennett")},
    {0, -2.1f, N_("(IBM) and G. Brassard (Universite de")},
    {0.035f, -1.94f, "                                                       ,"},
    {0, -2.4f, N_("Montreal) in 1984; the Bell test follows")},
    {0.06f, -2.24f, "          ,"},
    {0, -2.7f, N_("J. S. Bell (1964). Our thanks go to the")},
    {0.06f, -2.54f, ""},
    {0, -3.0f, N_("teachers and students who use it in class.")},
    {0, -3.6f, N_("December 2026, Quantum Demonstrations")},
    {0.05f, -3.44f, ""},
};

AboutScroller::AboutScroller(int x, int y, int w, int h, const char* label)
    : Fl_Gl_Window(x, y, w, h, label) {}

void AboutScroller::setupView() {
    setupSequenceA(viewParameters::aboutScroller);
}

namespace {

constexpr int lineCount = sizeof aboutText / sizeof aboutText[0];

int letterWidth(TextFace face, char c) {
    const char text[2] = {c, '\0'};
    return textWidth(face, text);
}

// An accent line is made of spaces and commas; it belongs to the text line drawn before it.
bool isAccentLine(const char* text) {
    for (const char* c = text; *c; ++c)
        if (*c != ' ' && *c != ',') return false;
    return true;
}

// Draws an accent line's commas in `face` over the same letters of `under` that they stand over in
// Times 24, where the spaces before them were counted.
void drawAccents(TextFace face, const AboutLine& accent, const char* under, int shift) {
    int column = 0; // advance of the accent line before the comma, in Times 24
    for (const char* c = accent.text; *c; column += letterWidth(TextFace::times24, *c++)) {
        if (*c != ',') continue;
        int before = 0, beforeInFace = 0;
        const char* letter = under;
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
    // A translated line writes its accents with the font's own letters: the accent line drawn by hand
    // over the English wording is left out under it.
    const char* texts[lineCount];
    for (int i = 0; i < lineCount; ++i) {
        const bool accents = i > 0 && isAccentLine(aboutText[i].text);
        texts[i] = !accents ? tr(aboutText[i].text)
                   : tr(aboutText[i - 1].text) == aboutText[i - 1].text ? aboutText[i].text
                                                                         : "";
    }
    const TextFit fit = fitTextBlock(TextFace::times24, 0, 0, texts, lineCount, {-0.23f, 7.63f, 0.3f});
    for (int i = 0; i < lineCount; ++i) {
        const AboutLine& line = aboutText[i];
        if (fit.face != TextFace::times24 && i > 0 && isAccentLine(line.text))
            drawAccents(fit.face, {line.x, line.y, texts[i]}, texts[i - 1], fit.shift);
        else
            drawTextIn(fit.face, line.x, line.y, texts[i], fit.shift);
    }
}
