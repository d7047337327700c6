#include "toolkit/caption_lines.h"

#include <algorithm>
#include <cstring>

namespace {

// A value that a colon introduces: a number, a sign or a quoted text ("random: 1.", "reads: \"10\"").
bool startsValue(const std::string& word) {
    const unsigned char c = static_cast<unsigned char>(word[0]);
    return (c >= '0' && c <= '9') || c == '"' || c == '+' || c == '-' || word.rfind("\u00ab", 0) == 0 ||
           word.rfind("\u201c", 0) == 0;
}

bool isSpace(char c) {
    return std::strchr(" \t\n\r\f\v", c) != nullptr && c != '\0';
}

// An initial: a capital letter and a full stop, as in "J. S. Bell".
bool isInitial(const std::string& word) {
    return word.size() == 2 && word[0] >= 'A' && word[0] <= 'Z' && word[1] == '.';
}

// A dash or minus standing alone between two words, as in "|H>|V> - |V>|H>".
bool isLoneDash(const std::string& word) {
    return word == "-" || word == "\u2013" || word == "\u2014";
}

// A mark that closes what stands before it, written after a space in French ("1984 ;", "quantique :").
bool isLoneClosingMark(const std::string& word) {
    return word == ";" || word == ":" || word == "!" || word == "?" || word == "\u00bb";
}

// A piece no line breaks inside, and the spaces written before it.
struct Unit {
    std::string gap, word;
};

// The text's words. A colon and the value it introduces are one unit; in running text also an initial
// and the word after it, a lone dash and the words on both sides, and a lone closing mark and the word
// before it. Without `keepSpaces` every gap is one space.
std::vector<Unit> unbreakableUnits(const std::string& text, bool keepSpaces, bool runningText) {
    std::vector<Unit> units;
    bool joinNext = false; // the next word joins the unit before it whatever it is
    bool colonBefore = false;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = at;
        while (start < text.size() && isSpace(text[start]))
            ++start;
        if (start == text.size()) break;
        std::size_t end = start;
        while (end < text.size() && !isSpace(text[end]))
            ++end;
        const std::string gap = keepSpaces ? text.substr(at, start - at) : " ";
        const std::string word = text.substr(start, end - start);
        const bool joinsPrevious =
            !units.empty() && ((colonBefore && startsValue(word)) ||
                               (runningText && (joinNext || isLoneDash(word) || isLoneClosingMark(word))));
        if (joinsPrevious)
            units.back().word += gap + word;
        else
            units.push_back({gap, word});
        colonBefore = word.back() == ':';
        joinNext = isInitial(word) || isLoneDash(word);
        at = end;
    }
    return units;
}

// Line i no wider than widths[i], or than the last width past the end.
std::vector<std::string> wrap(const std::vector<Unit>& units, const std::vector<int>& widths,
                              const std::function<int(const std::string&)>& widthOf) {
    std::vector<std::string> lines;
    std::string line;
    for (const Unit& unit : units) {
        const std::string longer = line.empty() ? unit.word : line + unit.gap + unit.word;
        const int width = widths[std::min(lines.size(), widths.size() - 1)];
        if (!line.empty() && widthOf(longer) > width) {
            lines.push_back(line);
            line = unit.word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

} // namespace

std::vector<std::string> wrapWords(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& widthOf) {
    return wrap(unbreakableUnits(text, false, false), {width}, widthOf);
}

std::vector<std::string> wrapParagraph(const std::string& text, const std::vector<int>& widths,
                                       const std::function<int(const std::string&)>& widthOf) {
    return wrap(unbreakableUnits(text, true, true), widths.empty() ? std::vector<int>{0} : widths, widthOf);
}
