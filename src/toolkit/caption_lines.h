#pragma once

#include <functional>
#include <string>
#include <vector>

// Breaks a text at its spaces into lines no wider than `width` as `widthOf` measures them; a word wider
// than the line stands alone on its own. A colon stays on the line of the value it introduces (a number,
// a sign or a quotation). Joined again with single spaces the lines give back the text
// (runs of spaces become one).
std::vector<std::string> wrapWords(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& widthOf);

// Breaks a paragraph of running text as wrapWords does, line i no wider than widths[i] (the last width
// holds for every further line), and further: the spaces between two words of a line are kept as
// written (only those where a line breaks are dropped); an initial stays on the line of the word after
// it ("J. S. Bell"), a dash standing alone on the line of the words on both sides ("|H>|V> - |V>|H>"),
// and a mark that closes what stands before it (French "1984 ;") on the line of the word before it.
std::vector<std::string> wrapParagraph(const std::string& text, const std::vector<int>& widths,
                                       const std::function<int(const std::string&)>& widthOf);
