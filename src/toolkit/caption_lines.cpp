#include "toolkit/caption_lines.h"

#include <sstream>

std::vector<std::string> wrapWords(const std::string& text, int width,
                                   const std::function<int(const std::string&)>& widthOf) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && widthOf(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}
