#include "toolkit/csv.h"

#include "toolkit/program_version.h"

#include <charconv>
#include <cstdio>

namespace csv {

std::string field(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

void appendRecord(std::string& out, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view f : fields) {
        if (!first) out += ',';
        first = false;
        out += field(f);
    }
    out += "\r\n";
}

void appendComment(std::string& out, std::string_view text) {
    out += "# ";
    for (char c : text)
        out += c == '\r' || c == '\n' ? ' ' : c;
    out += "\r\n";
}

// std::to_chars writes as the C locale does, whatever the locale in force.
std::string number(double value, int decimals) {
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return written.ec == std::errc() ? std::string(text, written.ptr) : std::string();
}

void appendPreamble(std::string& out, const Preamble& preamble) {
    appendComment(out, std::string("program: quantum-demos ") + programVersion());
    appendComment(out, "demonstration: " + preamble.demonstration);
    appendComment(out, "seed: " + std::to_string(preamble.seed));
    appendComment(out, "language: " + preamble.language);
    appendComment(out, "date: " + preamble.date);
    for (const auto& [name, state] : preamble.settings)
        appendComment(out, name + ": " + state);
}

std::string date(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    const int offset = static_cast<int>(local.tm_gmtoff / 60); // minutes east of UTC
    const int size = offset < 0 ? -offset : offset;
    char zone[32];
    std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', size / 60, size % 60);
    return std::string(text) + zone;
}

} // namespace csv
