#pragma once

#include <map>
#include <string>
#include <vector>

// A saved record read back as a spreadsheet reads it: RFC 4180 fields (quotes, doubled quotes, commas
// and line breaks inside quotes), records ended by CR LF, "#" comment lines of "name: value", and tables
// separated by blank lines, each opening with its column names.
struct CsvTable {
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;
    // The field of `row` in the column of that name; fails the test when there is none.
    const std::string& at(std::size_t row, const std::string& column) const;
};

struct CsvDocument {
    std::map<std::string, std::string> comments;
    std::vector<std::string> commentOrder;
    std::vector<CsvTable> tables;
    // Problems found: a bare LF, a record with too few or too many fields, an unclosed quote.
    std::vector<std::string> faults;
};

CsvDocument readCsv(const std::string& text);

// The text from the line after "# date: ..." on: what must be equal for the same seed and inputs.
std::string afterDateLine(const std::string& text);
