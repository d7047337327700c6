#include "bell/bell_csv.h"
#include "bell/bell_measurement.h"
#include "bell/bell_significance.h"
#include "bell_fixture.h"
#include "support/csv_reading.h"
#include "toolkit/run_seeds.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Light_Button.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>
#include <gtest/gtest.h>
#include <regex>
#include <vector>

namespace {

void unfixSeeds() {
    for (Demonstration d : {Demonstration::bell, Demonstration::teleport, Demonstration::bb84})
        runSeeds(d).unfix();
}

// The trial codes of a series of `trials` trials started with startSeries().
std::vector<int> series(BellMeasurement& m, int trials) {
    m.startSeries();
    std::vector<int> codes;
    for (int n = 0; n < trials; ++n) {
        m.runTrial();
        codes.push_back(m.trialCode);
    }
    return codes;
}

csv::Preamble preambleFor(const BellMeasurement& m, const char* date) {
    csv::Preamble p;
    p.demonstration = "bell";
    p.seed = m.randomSource.seed();
    p.language = "en";
    p.date = date;
    p.settings = {{"Trials", "30000"}, {"Count", "on"}};
    return p;
}

class BellSeeds : public testing::Test {
  protected:
    void TearDown() override { unfixSeeds(); }
};

// A series replayed with its seed is the same series, even in a window whose earlier series left its
// source elsewhere; the next series of the session takes the seed derived from the first.
TEST_F(BellSeeds, TheSameSeedGivesTheSameSeriesWhateverCameBefore) {
    fixRunSeeds(31337u);
    BellMeasurement first;
    const std::vector<int> original = series(first, 3000);
    EXPECT_EQ(first.randomSource.seed(), 31337u);
    series(first, 10);
    EXPECT_EQ(first.randomSource.seed(), derivedSeed(31337u));

    BellMeasurement used;
    used.randomSource.setRange(bell::settingCount);
    do
        used.runTrial();
    while (used.randomSource.value() == 0); // leaves a setting other than A for the next trial
    fixRunSeeds(31337u);
    EXPECT_EQ(series(used, 3000), original);

    fixRunSeeds(31338u);
    BellMeasurement other;
    const std::vector<int> different = series(other, 3000);
    int same = 0;
    for (std::size_t n = 0; n < different.size(); ++n)
        same += different[n] == original[n];
    // Two independent series agree in a trial with probability sum over cells of p^2, about 0.06.
    EXPECT_LT(same, 300) << "seeds 31337 and 31338 give nearly the same series";
}

class BellRecords : public testing::Test {
  protected:
    void TearDown() override { unfixSeeds(); }
};

// The saved trials are the series' trials: they add up to the counts, and they show the singlet
// state's correlations, each within 3 standard errors of the prediction.
TEST_F(BellRecords, TrialsAddUpToTheCountsAndShowTheSingletsCorrelations) {
    fixRunSeeds(4242u);
    BellMeasurement m;
    series(m, 30000);
    const CsvDocument doc = readCsv(bellCsv(m, preambleFor(m, "2026-12-18T06:46:05+01:00")));
    EXPECT_TRUE(doc.faults.empty()) << doc.faults.front();
    EXPECT_EQ(doc.comments.at("seed"), "4242");
    EXPECT_EQ(doc.comments.at("demonstration"), "bell");
    EXPECT_EQ(doc.comments.at("Count"), "on");
    ASSERT_EQ(doc.tables.size(), 3u);

    const CsvTable& trials = doc.tables[0];
    EXPECT_EQ(trials.columns, (std::vector<std::string>{"trial", "setting_1", "setting_2", "result_1", "result_2"}));
    ASSERT_EQ(trials.rows.size(), 30000u);
    int tally[3][3][4] = {};
    int pairTrials[3][3] = {};
    for (std::size_t n = 0; n < trials.rows.size(); ++n) {
        const std::vector<std::string>& r = trials.rows[n];
        ASSERT_EQ(r[0], std::to_string(n + 1));
        const int i = r[1][0] - 'A', j = r[2][0] - 'A';
        ASSERT_TRUE(i >= 0 && i < 3 && j >= 0 && j < 3 && r[1].size() == 1 && r[2].size() == 1) << r[1] << r[2];
        ASSERT_TRUE((r[3] == "+" || r[3] == "-") && (r[4] == "+" || r[4] == "-")) << r[3] << r[4];
        const int outcome = (r[3] == "-" ? 2 : 0) + (r[4] == "-" ? 1 : 0);
        ++tally[i][j][outcome];
        ++pairTrials[i][j];
    }
    const CsvTable& counts = doc.tables[1];
    EXPECT_EQ(counts.columns, (std::vector<std::string>{"setting_1", "setting_2", "n_plus_plus", "n_plus_minus",
                                                        "n_minus_plus", "n_minus_minus"}));
    ASSERT_EQ(counts.rows.size(), 9u);
    const char* outcomeColumns[4] = {"n_plus_plus", "n_plus_minus", "n_minus_plus", "n_minus_minus"};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const std::size_t row = static_cast<std::size_t>(3 * i + j);
            EXPECT_EQ(counts.at(row, "setting_1"), std::string(1, static_cast<char>('A' + i)));
            EXPECT_EQ(counts.at(row, "setting_2"), std::string(1, static_cast<char>('A' + j)));
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(tally[i][j][k], m.counts[i][j][k]) << i << j << k << ": the trials' tally";
                EXPECT_EQ(counts.at(row, outcomeColumns[k]), std::to_string(m.counts[i][j][k])) << i << j << k;
            }
            // Same-result probability for the pair: sin^2 of the angle between the settings.
            const double theta = (i - j) * 30 * M_PI / 180;
            const double p = std::pow(std::sin(theta), 2);
            const int n = pairTrials[i][j];
            const int sameResult = tally[i][j][0] + tally[i][j][3];
            if (i == j) {
                EXPECT_EQ(sameResult, 0) << "equal settings always give opposite results";
            } else {
                EXPECT_NEAR(static_cast<double>(sameResult) / n, p, 3 * std::sqrt(p * (1 - p) / n))
                    << "settings " << i << j;
            }
        }

    // D, sigma and z as the window's line writes them.
    const std::string line = bell::violationLines(bell::violationOf(m.counts)).numbers;
    std::vector<std::string> numbers;
    const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    for (auto it = std::sregex_iterator(line.begin(), line.end(), number); it != std::sregex_iterator(); ++it)
        numbers.push_back(it->str());
    ASSERT_GE(numbers.size(), 3u) << line;
    const CsvTable& inequality = doc.tables[2];
    EXPECT_EQ(inequality.columns, (std::vector<std::string>{"D", "sigma", "z"}));
    ASSERT_EQ(inequality.rows.size(), 1u);
    EXPECT_EQ(inequality.rows[0], (std::vector<std::string>(numbers.end() - 3, numbers.end()))) << line;
}

// A series below full visibility, or of CHSH settings, spends its draws differently: its saved trials
// still add up to its own counts, under the settings' own names.
TEST_F(BellRecords, NoisyAndChshSeriesAreDrawnAgainAsTheyRan) {
    struct Case {
        bell::Inequality inequality;
        double visibility;
        std::vector<std::string> names1, names2;
    };
    const Case cases[] = {{bell::Inequality::threeSettings, 0.6, {"A", "B", "C"}, {"A", "B", "C"}},
                          {bell::Inequality::chsh, 1.0, {"a", "a'"}, {"b", "b'"}},
                          {bell::Inequality::chsh, 0.8, {"a", "a'"}, {"b", "b'"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.visibility);
        fixRunSeeds(1234u);
        BellMeasurement m;
        m.inequality = c.inequality;
        m.visibility = c.visibility;
        series(m, 4000);
        const CsvDocument doc = readCsv(bellCsv(m, preambleFor(m, "2026-12-18T06:46:05+01:00")));
        ASSERT_EQ(doc.tables.size(), 3u);
        int tally[3][3][4] = {};
        for (const std::vector<std::string>& r : doc.tables[0].rows) {
            int i = -1, j = -1;
            for (std::size_t n = 0; n < c.names1.size(); ++n) {
                if (r[1] == c.names1[n]) i = static_cast<int>(n);
                if (r[2] == c.names2[n]) j = static_cast<int>(n);
            }
            ASSERT_TRUE(i >= 0 && j >= 0) << r[1] << " " << r[2];
            ++tally[i][j][(r[3] == "-" ? 2 : 0) + (r[4] == "-" ? 1 : 0)];
        }
        EXPECT_EQ(doc.tables[0].rows.size(), 4000u);
        EXPECT_EQ(doc.tables[1].rows.size(), c.names1.size() * c.names2.size());
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 4; ++k)
                    EXPECT_EQ(tally[i][j][k], m.counts[i][j][k]) << i << j << k;
        EXPECT_EQ(doc.tables[2].columns[0], c.inequality == bell::Inequality::chsh ? "S" : "D");
    }
}

TEST_F(BellRecords, TheSameSeedGivesTheSameRecordBytesAfterTheDate) {
    fixRunSeeds(99u);
    BellMeasurement a, b;
    series(a, 2000);
    fixRunSeeds(99u);
    series(b, 2000);
    const std::string first = bellCsv(a, preambleFor(a, "2026-12-18T06:46:05+01:00"));
    const std::string second = bellCsv(b, preambleFor(b, "2026-12-19T08:00:00+01:00"));
    EXPECT_NE(first, second);
    EXPECT_EQ(afterDateLine(first), afterDateLine(second));
}

// "Start" in the real window with a fixed seed: the counts it shows are the model's series from that seed,
// and the record of the window's series adds up to what the window shows.
TEST_F(BellWindowTest, ASeriesStartedWithAFixedSeedIsThatSeedsSeries) {
    struct Unfixed {
        ~Unfixed() { unfixSeeds(); }
    } unfixed;
    fixRunSeeds(777u);
    light(window->countButton, true);
    window->trialsInput->value(5000);
    press(window->startButton);
    fixRunSeeds(777u);
    BellMeasurement model;
    series(model, 5000);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 4; ++k) {
                EXPECT_EQ(window->measurement.counts[i][j][k], model.counts[i][j][k]) << i << j << k;
                EXPECT_STREQ(window->countDisplays[i][j][k]->label(), std::to_string(model.counts[i][j][k]).c_str());
            }
    const CsvDocument doc = readCsv(bellCsv(window->measurement, preambleFor(window->measurement, "2026-12-18T06:46:05+01:00")));
    ASSERT_EQ(doc.tables.size(), 3u);
    EXPECT_EQ(doc.tables[0].rows.size(), 5000u);
    EXPECT_EQ(doc.tables[1].at(2, "n_plus_plus"), window->countDisplays[0][2][0]->label()) << "N(A+,C+)";
}

} // namespace
