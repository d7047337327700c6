#include "support/caption_facts.h"

#include "toolkit/translation.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Letters of any language: ASCII letters and every byte of a UTF-8 sequence.
bool isLetter(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u >= 0x80;
}

bool isWordChar(char c) {
    return isLetter(c) || (c >= '0' && c <= '9');
}

char at(const std::string& text, std::size_t i) {
    return i < text.size() ? text[i] : ' ';
}

bool isSetting(char c) {
    return c == 'A' || c == 'B' || c == 'C';
}

// The text with no-break spaces as spaces and French quotation marks as plain ones.
std::string plainSpacing(std::string text) {
    const struct {
        const char *from, *to;
    } marks[] = {{"\u00a0", " "}, {"\u202f", " "}, {"\u00ab", "\""}, {"\u00bb", "\""}};
    for (const auto& mark : marks)
        for (std::size_t at = text.find(mark.from); at != std::string::npos; at = text.find(mark.from, at))
            text.replace(at, std::strlen(mark.from), mark.to);
    return text;
}

} // namespace

std::vector<std::string> captionFacts(const std::string& original, bool withSettings) {
    const std::string text = plainSpacing(original);
    std::vector<std::string> facts;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const bool startsWord = i == 0 || !isWordChar(text[i - 1]);
        if (c >= '0' && c <= '9') {
            std::size_t end = i;
            while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
            facts.push_back(text.substr(i, end - i));
            i = end;
        } else if (withSettings && isSetting(c) && startsWord && !isLetter(at(text, i + 1)) &&
                   at(text, i + 1) != '\'' && !(at(text, i + 1) == ' ' && std::islower(at(text, i + 2)))) {
            // A, A+, A- or a column A-C; a hyphen between letters is part of a word, C' an elision and
            // the A of "A pair" an article.
            std::string name(1, c);
            const char next = at(text, i + 1);
            if (next == '-' && isSetting(at(text, i + 2)) && !isWordChar(at(text, i + 3)))
                name = text.substr(i, 3);
            else if ((next == '+' || next == '-') && !isWordChar(at(text, i + 2)))
                name += next;
            facts.push_back(name);
            i += name.size();
        } else if (withSettings && (c == '+' || c == '-') && (i == 0 || !isWordChar(text[i - 1])) &&
                   !isWordChar(at(text, i + 1))) {
            facts.push_back(std::string(1, c));
            ++i;
        } else if (isWordChar(c)) {
            while (i < text.size() && isWordChar(text[i]) && !(text[i] >= '0' && text[i] <= '9')) ++i;
        } else {
            ++i;
        }
    }
    std::sort(facts.begin(), facts.end());
    return facts;
}

bool textsAreEnglish() {
    return std::strcmp(tr("Start"), "Start") == 0;
}

void expectCaption(const std::string& caption, const std::string& english, const CaptionFacts& facts) {
    if (textsAreEnglish()) {
        EXPECT_EQ(caption, english);
        return;
    }
    EXPECT_NE(caption, english) << "left in English";
    EXPECT_EQ(captionFacts(caption, facts.settings), captionFacts(english, facts.settings)) << caption;
    for (const char* name : facts.names)
        EXPECT_EQ(caption.find(tr(name)) != std::string::npos, english.find(name) != std::string::npos)
            << "\"" << name << "\" (" << tr(name) << ") in " << caption;
}
