#pragma once

#include <string>
#include <vector>

// What a caption states that any language keeps: its whole numbers and, `withSettings`, the Bell
// setting, line and column names (A, B+, C-, A-C) and the standalone signs "+" and "-"; sorted. A
// translation that drops, changes or adds one of them differs from the English text here.
std::vector<std::string> captionFacts(const std::string& text, bool withSettings);

// True when the catalogue in force leaves the program's texts in English.
bool textsAreEnglish();

struct CaptionFacts {
    bool settings = false; // the Bell settings and signs count too
    // Marked texts, such as a basis's name: the caption gives each, translated, exactly when the English
    // text gives it.
    std::vector<const char*> names;
};

// Checks a caption against its English text: word for word when the texts are English, by its facts
// (captionFacts and the names) in every language.
void expectCaption(const std::string& caption, const std::string& english, const CaptionFacts& facts = {});
