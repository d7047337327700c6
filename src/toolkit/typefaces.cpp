#include "toolkit/typefaces.h"

#include <FL/Fl.H>

void selectTypefaces() {
    // The first character is the toolkit's style code: ' ' plain, 'B' bold, 'I' italic, 'P' both.
    Fl::set_font(FL_HELVETICA, " Helvetica");
    Fl::set_font(FL_HELVETICA_BOLD, "BHelvetica");
    Fl::set_font(FL_HELVETICA_ITALIC, "IHelvetica");
    Fl::set_font(FL_HELVETICA_BOLD_ITALIC, "PHelvetica");
    Fl::set_font(FL_TIMES, " Times");
    Fl::set_font(FL_TIMES_BOLD, "BTimes");
    Fl::set_font(FL_TIMES_ITALIC, "ITimes");
    Fl::set_font(FL_TIMES_BOLD_ITALIC, "PTimes");
    Fl::set_font(narrowFace, " Nimbus Sans Narrow");
    Fl::set_font(narrowBoldFace, "BNimbus Sans Narrow");
}
