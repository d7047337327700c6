#pragma once

#include <FL/Enumerations.H>

// Points the toolkit's Times and Helvetica font slots at Times- and Helvetica-metric faces. By default
// they resolve to the generic serif and sans faces, which are much wider and overflow the labels' boxes.
// Also names the condensed faces below.
void selectTypefaces();

// Helvetica's capitals in about four fifths of its width, plain and bold: projector mode writes in them
// the texts whose large letters would not fit their boxes in Helvetica (counts, the seed, Save).
constexpr Fl_Font narrowFace = FL_FREE_FONT + 6;
constexpr Fl_Font narrowBoldFace = FL_FREE_FONT + 7;
