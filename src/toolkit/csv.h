#pragma once

#include <cstdint>
#include <ctime>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The records a finished run is saved as: comma-separated values as RFC 4180 writes them (UTF-8, each
// record ended by CR LF, a field in double quotes when it holds a comma, a quote or a line break, its
// quotes doubled), opened by comment lines that start with "#". Numbers have "." as their decimal point
// in every language. Tables follow one another, each with its names, a blank line between them.
namespace csv {

// A field as it is written: quoted where it must be.
std::string field(std::string_view text);
// One record of fields, ended by CR LF.
void appendRecord(std::string& out, std::initializer_list<std::string_view> fields);
// A comment line: "# " and the text; a line break in the text is written as a space.
void appendComment(std::string& out, std::string_view text);
// A number with `decimals` digits after the point, whatever the locale.
std::string number(double value, int decimals);

// What the comment lines say about the run.
struct Preamble {
    std::string demonstration; // "bell", "teleport" or "bb84"
    std::uint32_t seed = 0;
    std::string language; // of the texts shown, "en", "fr"...
    std::string date;     // date()
    // The controls that shape a run, by their English names, with their states: {"Count", "on"}.
    std::vector<std::pair<std::string, std::string>> settings;
};
// "# program: quantum-demos 1.0.0", then one "# name: value" line each for the demonstration, the seed,
// the language, the date and every setting.
void appendPreamble(std::string& out, const Preamble& preamble);

// A moment in local time with its distance from UTC, as ISO 8601 writes it: 2026-12-18T06:46:05+01:00.
std::string date(std::time_t moment);

} // namespace csv
