#pragma once

#include <string>

// Every text the user reads goes through tr() where it is shown. Texts kept in tables are marked with
// N_() where they are written, so that the catalogue tools find them, and go through tr() when shown.
// A text that holds %d or %s is translated whole, before the numbers are put in.
const char* tr(const char* text) __attribute__((format_arg(1)));

// The form of a text with a count in it that suits `count` in the session's language: `singular` or
// `plural` in English, the catalogue's own forms elsewhere (French writes 0 and 1 in the singular).
const char* trn(const char* singular, const char* plural, unsigned long count)
    __attribute__((format_arg(1), format_arg(2)));

// A short text that needs the `context` to be translated rightly, such as a lone separator.
const char* trp(const char* context, const char* text) __attribute__((format_arg(2)));

#define N_(text) text

// A printf format filled in: the one routine that puts numbers into the texts the user reads. With tr()
// around its format, the compiler checks the English text's conversions against the arguments.
std::string formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The program's message catalogue: "quantum-demos".
constexpr const char* translationDomain = "quantum-demos";

// Whether the texts are shown in a language of a catalogue rather than in the English they are
// written in.
bool textsTranslated();

// The language the texts are shown in, as its catalogue names it ("fr"), or "en" without a catalogue.
std::string textLanguage();

// Takes the session's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) for the texts, and binds the
// catalogue found in `catalogueFolder` (a folder of <language>/LC_MESSAGES/quantum-demos.mo), or, when
// null, in the folder `locale` beside the program's executable if there is one (a build tree), else in
// the locale folder of the prefix the program is installed to. Numbers keep the C locale's form, as
// they are drawn and read in every language. Once per process, before any window is built; tr()
// returns its argument until then.
void initTranslation(const char* catalogueFolder = nullptr);
