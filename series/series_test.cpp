/*
 * Checks the series formulas directly, then the whole dialogue by feeding typed input to the
 * program and comparing its output, its files and the graphics screen model. The expected output
 * is put together from the prompts, menu and pause texts; typed answers do not appear in it. Input
 * that runs out ends the program with status 1 and one more line end, while the exit choice gives
 * 0. Tests that run several cases call TearDown and SetUp between them, so that files, output and
 * program state start afresh.
 */
#include "series/series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "platform/program.h"
#include "tests/support/scratch_folder.h"

namespace {

class Talmero : public platform::ScratchFolderBase {
protected:
    void SetUp() override {
        // No window and no terminal picture: the screen is only the model.
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        ScratchFolderBase::SetUp();
    }
    void TearDown() override {
        platform::restore_text_mode();
        ScratchFolderBase::TearDown();
    }
    // Puts the global state back to its defaults, so that a count or period from one run cannot
    // pass for the result of the next.
    void reset_program() override {
        platform::restore_text_mode();
        talmero = TalmeroState{};
    }
    // Runs the program on `input`; returns its exit status.
    int run(const std::string& input) {
        type(input);
        return platform::run_program(talmero_session);
    }
    // The lines of a written file, each checked to end in CR LF.
    std::vector<std::string> lines(const std::string& name) {
        std::string bytes = read_file(name);
        std::vector<std::string> out;
        std::size_t p = 0;
        while (p < bytes.size()) {
            std::size_t end = bytes.find("\r\n", p);
            EXPECT_NE(end, std::string::npos) << name << " has a line without CR LF";
            // Without this break, p would become npos + 2, which wraps round to 1, and the loop
            // would go on over the same bytes.
            if (end == std::string::npos) break;
            out.push_back(bytes.substr(p, end - p));
            p = end + 2;
        }
        return out;
    }
};

const std::string menu =
    "(p)=PERIODICA\n(a)=APERIODICA\n(1)=COMPONENTE 1\n(2)=COMPONENTE 2\n(e)=EXIT\nSCELTA:";
const std::string prompts = "NUMERO GENERAZIONI[001-999]:PERIODO[001-999]:";
const std::string pause = "press any character and return\n";

// One series with two independent checks: fixed texts and rows for period 4, and a model formula
// for any other period.
struct Series {
    const char* letter;
    const char* file;
    long double (*value)(int16_t, int16_t);
    double (*model)(int k, int period);  // the same formula in plain double arithmetic
    const char* values[6];               // period 4, k = 0 to 5
    int rows[6];
};

const Series all_series[] = {
    {"p", "period.lrn", periodic_value,
     [](int k, int p) { return (std::sin(6.28 * k / p) + std::sin(6.28 * k / (p * 2.5)) + 2) / 4; },
     {"0.500000", "0.896882", "0.738113", "0.487839", "0.646408", "0.750396"},
     {150, 189, 173, 148, 164, 175}},
    {"a", "aperiod.lrn", aperiodic_value,
     [](int k, int p) { return (std::sin(std::sqrt(6.28 * k) / p) + std::sin(6.28 * k / p) + 2) / 4; },
     {"0.500000", "0.896578", "0.694035", "0.471091", "0.736685", "0.996398"},
     {150, 189, 169, 147, 173, 199}},
    {"1", "compon1", compon1_value, [](int k, int p) { return (std::sin(6.28 * k / p) + 1) / 2; },
     {"0.500000", "1.000000", "0.500796", "0.000001", "0.498407", "0.999996"},
     {150, 199, 150, 100, 149, 199}},
    {"2", "compon2", compon2_value, [](int k, int p) { return (std::sin(std::sqrt(6.28 * k) / p) + 1) / 2; },
     {"0.500000", "0.793156", "0.887275", "0.942181", "0.974963", "0.992801"},
     {150, 179, 188, 194, 197, 199}},
};

std::string f6(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%f", v);
    return buf;
}

TEST_F(Talmero, ThePeriodFourTable) {
    for (const auto& s : all_series) {
        for (int16_t k = 0; k < 6; ++k) {
            // The row is taken from the unrounded value, as the program does; taking it from the
            // six-decimal text could give the next row.
            long double v = s.value(k, 4);
            EXPECT_EQ(f6(static_cast<double>(v)), s.values[k]) << s.file << " k=" << k;
            EXPECT_EQ(plot_row(v), s.rows[k]) << s.file << " k=" << k;
        }
    }
}

TEST_F(Talmero, EverySeriesWritesItsFileAndPlotsIt) {
    for (const auto& s : all_series) {
        TearDown();
        SetUp();
        // The pause word is left unanswered: the screen is looked at as the user sees it.
        EXPECT_EQ(run(std::string("020\n007\n") + s.letter + "\n"), 1);
        std::vector<std::string> got = lines(s.file);
        ASSERT_EQ(got.size(), 20u) << s.file;
        const auto& screen = platform::graphics_screen();
        // Each value has a column of its own, so twenty values light exactly twenty pixels.
        int lit = 0;
        for (auto& row : screen.pixels)
            for (auto p : row) lit += p != 0;
        EXPECT_EQ(lit, 20) << s.file;
        for (int k = 0; k < 20; ++k) {
            double v = s.model(k, 7);
            // The tolerance is half a unit of the sixth decimal, lost in printing, plus a little
            // for the wider arithmetic of the program.
            EXPECT_NEAR(std::stod(got[k]), v, 0.5e-6 + 1e-12) << s.file << " k=" << k;
            // A digit, the point and six decimals make eight characters, as the values lie between
            // 0 and 1.
            EXPECT_EQ(got[k].size(), 8u) << got[k];
            int row = static_cast<int>(100 * v + 100);
            EXPECT_EQ(screen.pixels[row][k], 1) << s.file << " k=" << k << " row " << row;
        }
        EXPECT_EQ(output(), prompts + menu + pause + "\n");
    }
}

// With n = 0 the loop does not run, but the file is created before it and the pause comes after
// it, so "ok" answers the pause and "e" the menu.
TEST_F(Talmero, NoValuesAnEmptyFileAndStillThePause) {
    EXPECT_EQ(run("000\n004\np\nok\ne\n"), 0);
    EXPECT_TRUE(exists("period.lrn"));
    EXPECT_EQ(read_file("period.lrn"), "");
    EXPECT_EQ(output(), prompts + menu + pause + menu);
}

// The screen is 320 pixels wide, so the values from k = 320 on have no column; the file must still
// hold all 400.
TEST_F(Talmero, MoreValuesThanColumnsAreAllWrittenAndOnlyTheScreenIsDrawn) {
    EXPECT_EQ(run("400\n050\n1\nok\ne\n"), 0);
    std::vector<std::string> got = lines("compon1");
    ASSERT_EQ(got.size(), 400u);
    EXPECT_NEAR(std::stod(got[399]), (std::sin(6.28 * 399 / 50) + 1) / 2, 0.5e-6 + 1e-12);
}

// A blank separates words, so "12 050" is two answers: 12 has too few digits and is refused, then
// 050 is taken. The number goes on past the third digit, which makes "1000" 1000, and it stops at
// the first other character, which makes "007abc" 7.
TEST_F(Talmero, CountPromptsRefuseWordsThatAreNotThreeDigitsOrDoNotFit) {
    struct Case {
        const char* answers;  // words typed at NUMERO GENERAZIONI before a good one
        int16_t n;
        int asked;  // times the prompt was shown
    } cases[] = {
        {"050", 50, 1},           {"0050", 50, 1},      {"1000", 1000, 1},
        {"12 050", 50, 2},        {"12x 050", 50, 2},   {"abc x12 050", 50, 3},
        {"99999 050", 50, 2},     {"32767", 32767, 1},  {"32768 050", 50, 2},
        {"000", 0, 1},            {"00012345x", 12345, 1},  // nine characters: still a word of the buffer
        {"0000000050 050", 50, 2},  // ten characters: longer than the buffer, refused
        {"007abc", 7, 1},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        run(std::string(c.answers) + "\n004\ne\n");
        EXPECT_EQ(talmero.n, c.n) << c.answers;
        std::string out = output();
        int asked = 0;
        // Counts the prompts by searching again from one character past the last match.
        for (std::size_t p = 0; (p = out.find("NUMERO GENERAZIONI[001-999]:", p)) != std::string::npos; ++p) ++asked;
        EXPECT_EQ(asked, c.asked) << c.answers;
    }
}

// The period is a divisor in every series, so zero is refused here though it is a valid count. The
// words 000, 0000 and 12 are each turned down and 003 is taken, which makes four prompts.
TEST_F(Talmero, APeriodOfZeroIsRefusedAtItsPrompt) {
    EXPECT_EQ(run("005\n000\n0000\n12\n003\ne\n"), 0);
    EXPECT_EQ(talmero.period, 3);
    EXPECT_EQ(output(), "NUMERO GENERAZIONI[001-999]:PERIODO[001-999]:PERIODO[001-999]:"
                        "PERIODO[001-999]:PERIODO[001-999]:" + menu);
}

// Only the first character decides, so "pa" picks the periodic series. After a word without a
// series, nothing pauses: "ok" is read as a second menu choice, also without effect, and the menu
// is shown three times in all.
TEST_F(Talmero, MenuLetters) {
    struct Case {
        const char* word;
        const char* file;  // the file written, or nullptr
    } cases[] = {
        {"p", "period.lrn"}, {"P", "period.lrn"}, {"a", "aperiod.lrn"}, {"A", "aperiod.lrn"},
        {"1", "compon1"},    {"2", "compon2"},    {"pa", "period.lrn"}, {"x", nullptr},
        {"3", nullptr},      {"q", nullptr},
    };
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        EXPECT_EQ(run(std::string("003\n004\n") + c.word + "\nok\nE\n"), 0) << c.word;
        int files = 0;
        for (const char* f : {"period.lrn", "aperiod.lrn", "compon1", "compon2"}) files += exists(f);
        EXPECT_EQ(files, c.file ? 1 : 0) << c.word;
        if (c.file) {
            EXPECT_EQ(lines(c.file).size(), 3u) << c.word;
            EXPECT_EQ(output(), prompts + menu + pause + menu) << c.word;
        } else {
            // The word "ok" answers the menu shown again, then E ends the program.
            EXPECT_EQ(output(), prompts + menu + menu + menu) << c.word;
        }
        EXPECT_FALSE(platform::graphics_mode_on());
    }
}

TEST_F(Talmero, TheTextLayerHoldsTheMenuAndTheEchoedAnswer) {
    run("006\n004\np\n");  // input ends at the pause
    const auto& screen = platform::graphics_screen();
    auto row = [&](int r) {
        std::string s(screen.text[r], platform::text_columns);
        // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the result is the
        // empty string.
        return s.substr(0, s.find_last_not_of(' ') + 1);
    };
    const char* expected[] = {"(p)=PERIODICA",  "(a)=APERIODICA", "(1)=COMPONENTE 1",
                              "(2)=COMPONENTE 2", "(e)=EXIT",       "SCELTA:p",
                              "press any character and return"};
    for (int r = 0; r < 7; ++r) EXPECT_EQ(row(r), expected[r]) << r;
    // The line end the program prints as the input ends.
    EXPECT_EQ(row(7), "");
    // The menu, the answer and the pause text fill rows 0 to 6; the line end after the pause text
    // leads to row 7 and the closing one to row 8.
    EXPECT_EQ(screen.cursor_row, 8);
    // The plot of the table's rows, at columns 0 to 5.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(screen.pixels[all_series[0].rows[k]][k], 1) << k;
}

// The file is flushed before the pause and closed on the way out of it, so all five values are
// there although nobody answered.
TEST_F(Talmero, InputEndingAtThePauseLeavesTheFileCompleteAndStatusOne) {
    EXPECT_EQ(run("005\n004\n2\n"), 1);
    EXPECT_EQ(output(), prompts + menu + pause + "\n");
    std::vector<std::string> got = lines("compon2");
    ASSERT_EQ(got.size(), 5u);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(got[k], all_series[3].values[k]);
}

TEST_F(Talmero, InputEndingAtAPromptEndsTheProgram) {
    for (const char* input : {"", "12", "005\n", "005 004"}) {
        TearDown();
        SetUp();
        EXPECT_EQ(run(input), 1) << input;
    }
}

TEST_F(Talmero, ASeriesFileThatCannotBeCreatedIsSkippedSilently) {
    // A folder of the same name makes opening the file for writing fail.
    std::filesystem::create_directory("aperiod.lrn");
    // There is no pause after a failed open, so "e" goes straight to the menu.
    EXPECT_EQ(run("005\n004\na\ne\n"), 0);
    EXPECT_EQ(output(), prompts + menu + menu);
    const auto& screen = platform::graphics_screen();
    int lit = 0;
    for (auto& row : screen.pixels)
        for (auto p : row) lit += p != 0;
    EXPECT_EQ(lit, 0);
}

// Writing to /dev/full fails with the no-space error. Only the first cause is kept and the close
// does not report again, so exactly one line is expected on the error output.
TEST_F(Talmero, ASeriesThatDoesNotReachItsFileIsToldBeforeThePause) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    const std::string told = "talmero: period.lrn: No space left on device\n";
    std::filesystem::create_symlink("/dev/full", "period.lrn");
    // Told even when the input ends at the pause.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run("005\n004\np\n"), 1);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), told);
    EXPECT_EQ(output(), prompts + menu + pause + "\n");
    // Then the menu comes back.
    TearDown();
    SetUp();
    std::filesystem::create_symlink("/dev/full", "period.lrn");
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(run("005\n004\np\nok\ne\n"), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), told);
    EXPECT_EQ(output(), prompts + menu + pause + menu);
}

TEST_F(Talmero, EachChoiceReplacesItsFile) {
    // The old text is longer than the two new lines, so any part of it left behind would show.
    write_file("period.lrn", "old contents that are longer than the new\r\n");
    EXPECT_EQ(run("002\n004\np\nok\ne\n"), 0);
    EXPECT_EQ(read_file("period.lrn"), "0.500000\r\n0.896882\r\n");
}

}  // namespace
