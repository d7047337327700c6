/*
 * Checks that CSV records made under a French locale keep English column names and decimal points,
 * and that a failed write is explained in French. The first test makes one record for each
 * demonstration and reads it back with readCsv. The records share one Preamble, whose
 * demonstration name is changed before each. The numeric locale and the fixed seeds are
 * process-wide, so both are undone before the tables are checked.
 */
#include "bb84/bb84_csv.h"
#include "bell/bell_csv.h"
#include "support/csv_reading.h"
#include "teleport/teleport_csv.h"
#include "toolkit/atomic_file.h"
#include "toolkit/run_seeds.h"
#include "toolkit/translation.h"

#include <clocale>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// A missing table gives an empty list, so the comparison fails with a message instead of reading
// past the end.
std::vector<std::string> columnsOf(const CsvDocument& doc, std::size_t table) {
    return table < doc.tables.size() ? doc.tables[table].columns : std::vector<std::string>{};
}

// Under a French session the records keep the English column names and "." in their numbers; only the
// language line says French. The numeric locale is made French too, as a program that took LC_NUMERIC
// from the session would have it.
TEST(FrenchRecords, SameColumnsAndPointsAsInEnglish) {
    EXPECT_EQ(textLanguage(), "fr");
    // Kept as a string because a later setlocale call may overwrite the storage it returns.
    const std::string numeric = std::setlocale(LC_NUMERIC, nullptr);
    std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");

    csv::Preamble p;
    p.language = textLanguage();
    p.date = "2026-12-18T06:46:05+01:00";
    // Fixed before the series starts, so that it begins from a chosen seed.
    fixRunSeeds(2718u);
    BellMeasurement series;
    series.startSeries();
    for (int n = 0; n < 5000; ++n)
        series.runTrial();
    p.demonstration = "bell";
    p.seed = series.randomSource.seed();
    const CsvDocument bell = readCsv(bellCsv(series, p));
    p.demonstration = "teleport";
    const CsvDocument teleport = readCsv(teleportCsv({{2718u, 60, 2}}, p));
    p.demonstration = "bb84";
    const CsvDocument bb84 = readCsv(bb84Csv(Bb84Model(), p));
    for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
        runSeeds(d).unfix();
    // Restored ahead of the ASSERTs, which would return early and leave later tests with the
    // French numeric locale.
    std::setlocale(LC_NUMERIC, numeric.c_str());

    for (const CsvDocument* doc : {&bell, &teleport, &bb84}) {
        EXPECT_TRUE(doc->faults.empty());
        EXPECT_EQ(doc->comments.at("language"), "fr");
    }
    EXPECT_EQ(columnsOf(bell, 0), (std::vector<std::string>{"trial", "setting_1", "setting_2", "result_1", "result_2"}));
    EXPECT_EQ(columnsOf(bell, 2), (std::vector<std::string>{"D", "sigma", "z"}));
    // These two stop the test before the third table and its first row are indexed.
    ASSERT_EQ(bell.tables.size(), 3u);
    ASSERT_EQ(bell.tables[2].rows.size(), 1u);
    for (const std::string& number : bell.tables[2].rows[0])
        EXPECT_EQ(number.find(','), std::string::npos) << number;
    // Finding a point shows that a fraction was written, so the missing commas are not merely due
    // to whole numbers.
    EXPECT_NE(bell.tables[2].at(0, "sigma").find('.'), std::string::npos);
    EXPECT_EQ(columnsOf(teleport, 0),
              (std::vector<std::string>{"run", "angle", "outcome", "bell_state", "operation", "bob_angle", "seed"}));
    EXPECT_EQ(columnsOf(bb84, 0),
              (std::vector<std::string>{"position", "a_bit", "a_basis", "state_sent", "eve", "eve_basis", "eve_result",
                                        "state_resent", "b_basis", "b_result", "kept", "compared", "error"}));
    EXPECT_EQ(columnsOf(bb84, 1), (std::vector<std::string>{"kept", "compared", "differing", "error_rate_percent",
                                                            "verdict", "unseen_probability"}));
}

TEST(FrenchRecords, AFailedWriteSaysWhyInFrench) {
    const auto failure = writeFileAtomically("/nonexistent-qd-folder", "bell.csv", "x");
    ASSERT_TRUE(failure);
    // The reason is taken from strerror under the same locale, so the test follows the system's
    // own wording.
    EXPECT_EQ(*failure, "Le fichier n'a pas pu être écrit dans le dossier /nonexistent-qd-folder\u00a0: " +
                            std::string(std::strerror(ENOENT)) + ".");
}

} // namespace
