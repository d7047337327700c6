#pragma once

// Every text the user reads goes through tr() where it is shown. Texts kept in tables are marked with
// N_() where they are written, so that the catalogue tools find them, and go through tr() when shown.
const char* tr(const char* text);

#define N_(text) text
