#include "csv_reading.h"

#include <gtest/gtest.h>

const std::string& CsvTable::at(std::size_t row, const std::string& column) const {
    static const std::string none;
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c] == column) {
            if (row < rows.size() && c < rows[row].size()) return rows[row][c];
            ADD_FAILURE() << "no row " << row;
            return none;
        }
    ADD_FAILURE() << "no column " << column;
    return none;
}

CsvDocument readCsv(const std::string& text) {
    CsvDocument doc;
    std::size_t i = 0;
    bool startTable = true;
    while (i < text.size()) {
        if (text.compare(i, 2, "\r\n") == 0) { // a blank line: the next record opens a table
            startTable = true;
            i += 2;
            continue;
        }
        if (text[i] == '#') {
            const std::size_t end = text.find("\r\n", i);
            const std::string line = text.substr(i + 2, end - i - 2);
            const std::size_t colon = line.find(": ");
            doc.comments[line.substr(0, colon)] = colon == std::string::npos ? "" : line.substr(colon + 2);
            doc.commentOrder.push_back(line.substr(0, colon));
            i = end == std::string::npos ? text.size() : end + 2;
            continue;
        }
        std::vector<std::string> record(1);
        for (;;) {
            if (i >= text.size()) {
                doc.faults.push_back("the last record has no CR LF");
                break;
            }
            const char c = text[i];
            if (c == '"') {
                for (++i;; ++i) {
                    if (i >= text.size()) {
                        doc.faults.push_back("an unclosed quote");
                        break;
                    }
                    if (text[i] == '"') {
                        if (i + 1 < text.size() && text[i + 1] == '"') {
                            record.back() += '"';
                            ++i;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    record.back() += text[i];
                }
                continue;
            }
            if (c == ',') {
                record.emplace_back();
                ++i;
            } else if (text.compare(i, 2, "\r\n") == 0) {
                i += 2;
                break;
            } else if (c == '\n' || c == '\r') {
                doc.faults.push_back("a bare line break");
                ++i;
            } else {
                record.back() += c;
                ++i;
            }
        }
        if (startTable) {
            doc.tables.push_back({record, {}});
            startTable = false;
        } else {
            if (record.size() != doc.tables.back().columns.size())
                doc.faults.push_back("a record of " + std::to_string(record.size()) + " fields under " +
                                     std::to_string(doc.tables.back().columns.size()) + " columns");
            doc.tables.back().rows.push_back(record);
        }
    }
    return doc;
}

std::string afterDateLine(const std::string& text) {
    const std::size_t date = text.find("# date: ");
    if (date == std::string::npos) return text;
    return text.substr(text.find("\r\n", date) + 2);
}
