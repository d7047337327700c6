/*
 * Checks the text that the csv functions write for records, comment lines, numbers, dates and the
 * preamble, and the language reported for an untranslated session. Most tests compare exact
 * strings, line ends included. The number and date tests change the process's numeric locale and
 * TZ, which later tests share, so each saves the old setting first and puts it back.
 */
#include "toolkit/csv.h"
#include "toolkit/program_version.h"
#include "toolkit/translation.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace {

TEST(Csv, FieldsAreQuotedAsRfc4180Says) {
    struct Case {
        const char* text;
        const char* written;
    };
    // Bare CR and LF need quotes as a comma does, and an inner quote is doubled. The last case is
    // quoted for its comma, not its accents.
    const Case cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"+", "+"},
        {"Phi-", "Phi-"},
        {"a,b", "\"a,b\""},
        {"say \"yes\"", "\"say \"\"yes\"\"\""},
        {"\"", "\"\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"cr\rhere", "\"cr\rhere\""},
        {"é, ü", "\"é, ü\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(csv::field(c.text), c.written) << c.text;
}

TEST(Csv, RecordsEndInCrLfAndCommentsStayOnOneLine) {
    std::string out;
    csv::appendRecord(out, {"trial", "a,b", ""});
    // CR and LF each become a space, hence the two spaces between "one" and "two".
    csv::appendComment(out, "note: one\r\ntwo");
    EXPECT_EQ(out, "trial,\"a,b\",\r\n# note: one  two\r\n");
}

// A French session writes "3,14" with printf once its numeric locale is French; the records must not.
TEST(Csv, NumbersKeepTheirPointInAFrenchNumericLocale) {
    // Copied, because a later setlocale call may overwrite the string returned.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "fr_FR.UTF-8")) GTEST_SKIP() << "fr_FR.UTF-8 is not generated";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 0.5);
    const bool commaLocale = std::string(probe) == "0,5";
    struct Case {
        double value;
        int decimals;
        const char* written;
    };
    const Case cases[] = {{11.8324, 1, "11.8"}, {3.4651, 2, "3.47"}, {-0.25, 2, "-0.25"},
                          {0.0001004, 8, "0.00010040"}, {42, 0, "42"}, {0, 1, "0.0"}};
    for (const Case& c : cases)
        EXPECT_EQ(csv::number(c.value, c.decimals), c.written);
    // Reached even after a mismatch above, since EXPECT_EQ does not leave the test.
    std::setlocale(LC_NUMERIC, before.c_str());
    EXPECT_TRUE(commaLocale) << "the French locale did not write a decimal comma: the test proves nothing";
}

TEST(Csv, DatesAreLocalTimeWithTheirOffset) {
    const char* saved = std::getenv("TZ");
    // Copied before setenv can invalidate the pointer; `saved` then only tells an unset TZ from an
    // empty one.
    const std::string before = saved ? saved : "";
    struct Case {
        const char* zone;
        const char* written;
    };
    // 2026-12-18 05:46:05 UTC
    const Case cases[] = {{"UTC0", "2026-12-18T05:46:05+00:00"},
                          {"CET-1", "2026-12-18T06:46:05+01:00"},
                          {"NST+3:30", "2026-12-18T02:16:05-03:30"}};
    // POSIX zones count west as positive: NST+3:30 is 3:30 behind UTC, so 05:46:05 becomes
    // 02:16:05.
    for (const Case& c : cases) {
        setenv("TZ", c.zone, 1);
        tzset();
        EXPECT_EQ(csv::date(1797572765), c.written) << c.zone;
    }
    if (saved)
        setenv("TZ", before.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(Csv, PreambleNamesTheProgramRunAndSettingsOnCommentLines) {
    csv::Preamble p;
    p.demonstration = "bb84";
    // The largest 32-bit unsigned value, which a signed conversion would print as -1.
    p.seed = 4294967295u;
    p.language = "fr";
    p.date = "2026-12-18T06:46:05+01:00";
    p.settings = {{"Eve", "on"}, {"Speed", "0.5"}};
    std::string out;
    csv::appendPreamble(out, p);
    EXPECT_EQ(out, std::string("# program: quantum-demos ") + programVersion() +
                       "\r\n# demonstration: bb84\r\n# seed: 4294967295\r\n# language: fr\r\n"
                       "# date: 2026-12-18T06:46:05+01:00\r\n# Eve: on\r\n# Speed: 0.5\r\n");
}

} // namespace

namespace {

// The language line of an English session: no catalogue is in use.
TEST(CsvLanguage, AnEnglishSessionIsEn) {
    EXPECT_FALSE(textsTranslated());
    EXPECT_EQ(textLanguage(), "en");
}

} // namespace
