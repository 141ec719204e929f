/*
 * Checks how values become class-strength files and how such files become values again. Classes
 * are put into the tables of wb, fuzzification_out writes from the output side, and
 * defuzzification_in reads by the input side, both through temporary files. A run is one
 * variable's records, each a class number and a strength, joined by "$" and ended by "&". Runs
 * carry no variable number, so the reader matches them to variables by order alone. Tables are
 * reset between cases because leftover classes would change the results.
 */
#include "netcore/class_strength.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/test_files.h"
#include "workbench/class_sides.h"
#include "workbench/test_support.h"

namespace {

struct Class {
    float lo, hi;
};

// Puts classes into column c of the output (and the same into the input) tables.
void set_column(int c, const std::vector<Class>& classes) {
    // Only the first classes.size() classes of the column are set; limits past that count stay as
    // they were.
    wb.class_number_o[c] = wb.class_number_i[c] = static_cast<int16_t>(classes.size());
    for (std::size_t j = 0; j != classes.size(); ++j) {
        wb.class_min_o[j][c] = wb.class_min_i[j][c] = classes[j].lo;
        wb.class_max_o[j][c] = wb.class_max_i[j][c] = classes[j].hi;
    }
}

// The mid-points are 0.2, 0.5 and 0.75, and neighbours overlap; most expected values below come
// from these numbers.
const std::vector<Class> three_classes = {{0.0f, 0.4f}, {0.3f, 0.7f}, {0.5f, 1.0f}};

// The stream has to be rewound between writing and reading. The character is kept in an int so
// that EOF differs from every byte.
std::string written_by(const std::vector<float>& values) {
    std::FILE* f = std::tmpfile();
    fuzzification_out(f, values.data(), static_cast<int>(values.size()), output_class_tables());
    std::string text;
    std::rewind(f);
    for (int c; (c = std::getc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    return text;
}

// Reads `text` as a class-strength file of values.size() variables into values.
void read_into(const std::string& text, std::vector<float>& values) {
    std::FILE* f = std::tmpfile();
    std::fputs(text.c_str(), f);
    std::rewind(f);
    defuzzification_in(f, values.data(), static_cast<int>(values.size()), input_class_tables());
    std::fclose(f);
}

// A file read into two inputs that start at 9, both using the three classes.
struct ReadCase {
    const char* what;
    std::string text;
    std::vector<float> expected;
};

// Nine lies outside all the classes, so a 9 in the result means that the reader left the variable
// alone.
void expect_reads(const ReadCase& c) {
    reset_workbench();
    set_column(0, three_classes);
    set_column(1, three_classes);
    std::vector<float> x = {9.0f, 9.0f};
    read_into(c.text, x);
    EXPECT_FLOAT_EQ(x[0], c.expected[0]) << c.what;
    EXPECT_FLOAT_EQ(x[1], c.expected[1]) << c.what;
}

std::string six(float v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
    return buf;
}

}  // namespace

using ClassStrength = ScratchFolder;

TEST_F(ClassStrength, WorkedExampleWritesTwoRecordsJoinedByDollar) {
    set_column(0, three_classes);
    // class 1: z = -0.25, sqrt(1 - 0.0625); class 2: z = 0.8, sqrt(1 - 0.64)
    EXPECT_EQ(written_by({0.55f}), "1\r\n0.968246\r\n$\r\n2\r\n0.600000\r\n&\r\n");
}

TEST_F(ClassStrength, WorkedExampleReadsBackToTheBlend) {
    set_column(0, three_classes);
    std::vector<float> x = {0.0f};
    read_into("1\r\n0.968246\r\n$\r\n2\r\n0.600000\r\n&\r\n", x);
    // The strength gathered so far is halved before the next record is blended in, so the order of
    // the records matters. Reading does not undo writing: 0.55 comes back as 0.638361.
    double running = 0.968246 / 2;  // after the "$"
    double blend = (0.75 * 0.6 + 0.5 * running) / (0.6 + running);
    EXPECT_NEAR(x[0], blend, 1e-6);
    EXPECT_EQ(six(x[0]), "0.638361");
}

TEST_F(ClassStrength, WriterLayouts) {
    struct Case {
        const char* what;
        std::vector<float> values;
        const char* expected;
    };
    const Case cases[] = {
        {"at a class end: a record of strength 0", {0.4f}, "0\r\n0.000000\r\n$\r\n1\r\n0.866025\r\n&\r\n"},
        {"at a mid-point: 1", {0.2f}, "0\r\n1.000000\r\n&\r\n"},
        {"in no class: no run", {}, ""},
    };
    for (const Case& c : cases) {
        reset_workbench();
        set_column(0, three_classes);
        EXPECT_EQ(written_by(c.values), c.expected) << c.what;
    }
    // 0.4 lies at the top of class 0 and inside class 1 (z = 2(0.5-0.4)/0.4 = 0.5).
    EXPECT_EQ(six(class_membership(0.4f, 0.3f, 0.7f)), "0.866025");
}

TEST_F(ClassStrength, AVariableInNoClassLeavesNoRunAndLaterRunsShift) {
    for (int c = 0; c != 3; ++c) set_column(c, {{0.0f, 0.5f}});
    // The 0.9 leaves no trace, while 0.5, on the end of its class, still gets a record of strength
    // 0 and keeps its place in the order.
    EXPECT_EQ(written_by({0.25f, 0.9f, 0.5f}), "0\r\n1.000000\r\n&\r\n0\r\n0.000000\r\n&\r\n");
    // A reader of three variables takes the third output's run for its second variable.
    std::vector<float> x = {-1.0f, -1.0f, -1.0f};
    // The third output has strength 0.8, but a single record gives the mid-point, 0.25. The third
    // variable then finds no run and keeps -1.
    read_into(written_by({0.25f, 0.9f, 0.1f}), x);
    EXPECT_FLOAT_EQ(x[0], 0.25f);
    EXPECT_FLOAT_EQ(x[1], 0.25f);
    EXPECT_FLOAT_EQ(x[2], -1.0f);
}

TEST_F(ClassStrength, ColumnRule) {
    // Column 4 holds [0, 1], column 5 holds [0, 0.5]: 0.75 lies only in column 4's class.
    set_column(4, {{0.0f, 1.0f}});
    set_column(5, {{0.0f, 0.5f}});
    wb.n_extended_o = 4;
    wb.extend_o = 1;
    // With the extension on, both outputs use column 4; 0.75 is half way from the mid-point to the
    // end, so its strength is sqrt(1 - 0.25).
    EXPECT_EQ(written_by({0.5f, 0.75f}), "0\r\n1.000000\r\n&\r\n0\r\n0.866025\r\n&\r\n");
    wb.extend_o = 0;  // output k by column 4 + k: 0.75 is in no class of column 5
    EXPECT_EQ(written_by({0.5f, 0.75f}), "0\r\n1.000000\r\n&\r\n");
}

TEST_F(ClassStrength, ReaderCases) {
    const ReadCase cases[] = {
        {"one record gives the mid-point whatever its strength", "2\n0.1\n&\n", {0.75f, 9.0f}},
        {"a strength-0 record adds nothing", "1\n0\n$\n0\n0.8\n&\n0\n0.2\n&\n", {0.2f, 0.2f}},
        {"an input whose only record is 0 keeps its value", "0\n0.0\n&\n1\n0.5\n&\n", {9.0f, 0.5f}},
        {"only the separator's first character counts", "0\n0.5\n$junk\n0\n0.5\n&x\n2\n1\n&\n",
         {0.2f, 0.75f}},
        {"any word but $ ends the variable", "0\n0.5\nzz\n1\n1\n&\n", {0.2f, 0.5f}},
    };
    for (const ReadCase& c : cases) expect_reads(c);
    // [0.2, 0.4] after a strength-0 record: its mid-point, not a blend.
    reset_workbench();
    // The mid-points are 0.5 and 0.3, so any blend of the two would lie above the expected 0.3.
    set_column(0, {{0.0f, 1.0f}, {0.2f, 0.4f}});
    set_column(1, three_classes);
    std::vector<float> x = {9.0f, 9.0f};
    read_into("0\n0\n$\n1\n0.8\n&\n1\n0.5\n&\n", x);
    EXPECT_FLOAT_EQ(x[0], 0.3f);
    EXPECT_FLOAT_EQ(x[1], 0.5f);
}

TEST_F(ClassStrength, BadFilesEndReadingAndIndexNothingOutside) {
    // A record that carries nothing still counts as a run once "&" follows, so the next run goes
    // to the second variable. In the negative strength case the running 1 is halved to 0.5; adding
    // -0.5 would make the divisor 0.
    const ReadCase cases[] = {
        {"empty file", "", {9.0f, 9.0f}},
        {"garbage", "abc def\n", {9.0f, 9.0f}},
        {"class 57 carries nothing", "57\n0.9\n&\n1\n1\n&\n", {9.0f, 0.5f}},
        {"class -3 carries nothing", "-3\n0.9\n&\n1\n1\n&\n", {9.0f, 0.5f}},
        {"a run that never ends", "1\n0.5\n$\n", {0.5f, 9.0f}},
        {"the file ends inside a record", "1\n0.5\n&\n2\n", {0.5f, 9.0f}},
        {"strengths outside 0..1 carry nothing", "1\n1.5\n$\n2\n-0.5\n&\n0\n-1\n&\n", {9.0f, 9.0f}},
        {"a negative strength cannot cancel the running one", "1\n1\n$\n2\n-0.5\n&\n", {0.5f, 9.0f}},
        // (0.75 * 1 + 0.5 * 0.5) / (1 + 0.5)
        {"a huge separator word", "1\n1\n$" + std::string(5000, 'x') + "\n2\n1\n&\n", {1.0f / 1.5f, 9.0f}},
    };
    for (const ReadCase& c : cases) expect_reads(c);
}

TEST_F(ClassStrength, AnEndlessSourceEndsReading) {
    // The reader cannot count on an end of file here and has to give up by itself. The separator
    // of 5001 characters in the test above is accepted; one without end is not, and its record is
    // lost with it.
    struct Case {
        const char* what;
        std::string head, tail;
        std::vector<float> expected;
    } cases[] = {
        {"zero bytes", "", std::string(1, '\0'), {9.0f, 9.0f}},
        {"a record whose separator never ends is no record", "1\n0.5\n", "$", {9.0f, 9.0f}},
        {"a strength that never ends", "1\n0.", "5", {9.0f, 9.0f}},
        {"endless blanks after a record", "1\n0.5\n&\n", "\r\n", {0.5f, 9.0f}},
    };
    for (const Case& c : cases) {
        reset_workbench();
        set_column(0, three_classes);
        set_column(1, three_classes);
        std::vector<float> x = {9.0f, 9.0f};
        std::FILE* f = platform::endless_file(c.head, c.tail);
        defuzzification_in(f, x.data(), 2, input_class_tables());
        std::fclose(f);
        EXPECT_FLOAT_EQ(x[0], c.expected[0]) << c.what;
        EXPECT_FLOAT_EQ(x[1], c.expected[1]) << c.what;
    }
}

TEST_F(ClassStrength, ColumnsAndCountsOutsideTheTables) {
    // Columns 99, 100, 101: only column 99 exists; the others have no classes.
    set_column(99, {{0.0f, 1.0f}});
    // The extension stays off, so variable k uses column 99 + k.
    wb.n_extended_o = wb.n_extended_i = 99;
    EXPECT_EQ(written_by({0.5f, 0.5f, 0.5f}), "0\r\n1.000000\r\n&\r\n");
    std::vector<float> x = {9.0f, 9.0f, 9.0f};
    read_into("0\n1\n&\n0\n1\n&\n0\n1\n&\n", x);
    EXPECT_FLOAT_EQ(x[0], 0.5f);
    EXPECT_FLOAT_EQ(x[1], 9.0f);
    EXPECT_FLOAT_EQ(x[2], 9.0f);

    reset_workbench();
    // A column below 0 counts as having no classes, so nothing is written.
    wb.n_extended_o = -3;
    wb.extend_o = 1;
    EXPECT_EQ(written_by({0.5f}), "");

    // A class count of 57 uses the ten classes the table has; a negative one none.
    reset_workbench();
    // The lower limits are 0 after the reset, so all ten classes are [0, 1] and hold 0.5 with
    // strength 1.
    for (int j = 0; j != max_classes; ++j) wb.class_max_o[j][0] = 1.0f;
    wb.class_number_o[0] = 57;
    EXPECT_EQ(usable_class_count(output_class_tables(), 0), 10);
    std::string ten = written_by({0.5f});
    // The last record and the end mark take 16 characters; class 9 there shows that the writer
    // stopped at the end of the table.
    EXPECT_EQ(ten.substr(ten.size() - 16), "9\r\n1.000000\r\n&\r\n");
    wb.class_number_o[0] = -2;
    EXPECT_EQ(written_by({0.5f}), "");
}

// The width is 0, so the usual z would be 0/0 at the point itself; the strength expected there is
// 1, and a value just beside it is in no class.
TEST_F(ClassStrength, AClassOfEqualLimitsHoldsItsPointFully) {
    set_column(0, {{0.5f, 0.5f}});
    EXPECT_EQ(written_by({0.5f}), "0\r\n1.000000\r\n&\r\n");
    EXPECT_EQ(written_by({0.50001f}), "");
}

TEST_F(ClassStrength, RecordsOfTheEditorsHaveFourDecimals) {
    std::FILE* f = std::tmpfile();
    write_strength_record(f, 3, 0.75f, 4);
    // The float nearest to 0.12345 lies slightly above it, so four decimals round up to 0.1235.
    write_strength_record(f, 7, 0.12345f, 4);
    end_strength_run(f);
    std::rewind(f);
    std::string text;
    for (int c; (c = std::getc(f)) != EOF;) text.push_back(static_cast<char>(c));
    std::fclose(f);
    // The "$" stands only between records, though no call is told which record is the last.
    EXPECT_EQ(text, "3\r\n0.7500\r\n$\r\n7\r\n0.1235\r\n&\r\n");
}
