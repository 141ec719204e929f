// The kernel test on cases worked out by hand from the firing rules, and the
// generated rules player, built with the system C compiler, on the same cases:
// its output file must hold the records of fuzzy.out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzzykernel/kernel.h"
#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/player_source.h"
#include "fuzzykernel/test_support.h"

namespace {

// The words one a line, with the line ends of the system's text files.
std::string one_a_line(const std::string& text, const char* line_end = "\r\n") {
    std::string s;
    for (const std::string& w : platform::ScratchFolderBase::words(text)) s += w + line_end;
    return s;
}

struct KernelCase {
    const char* name;
    int n_in, n_out;
    std::vector<Rule> rules;
    const char* fuzzy_in;  // words, written one a line
    const char* records;   // the expected fuzzy.out, as words
};

// Input 0: class 3 at 0.5, class 4 at 0.25; input 1: class 0 at 1.0.
const char* const two_inputs = "3 0.5 $ 4 0.25 & 0 1.0 &";
// Input 0: class 0 at 0.6, class 1 at 0.4, class 2 at 0.8; class 3 holds no record.
const char* const one_input = "0 0.6 $ 1 0.4 $ 2 0.8 &";

const std::vector<KernelCase> kernel_cases = {
    {"single plain rule", 2, 1, {{0, 3, 0, 1, 0}}, two_inputs, "1 0.500000 &"},
    {"two plain rules give the larger", 2, 1, {{0, 3, 0, 1, 0}, {1, 0, 0, 1, 0}}, two_inputs, "1 1.000000 &"},
    {"an AND link gives the smaller", 2, 1, {{0, 3, 0, 1, 1}, {1, 0, 0, 1, 0}}, two_inputs, "1 0.500000 &"},
    {"group 0.6 then 0.4", 1, 1, {{0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}}, one_input, "0 0.400000 &"},
    {"group 0.4 then 0.6", 1, 1, {{0, 1, 0, 0, 1}, {0, 0, 0, 0, 0}}, one_input, "0 0.400000 &"},
    {"group 0.6 then 0 writes nothing", 1, 1, {{0, 0, 0, 0, 1}, {0, 3, 0, 0, 0}}, one_input, ""},
    {"group 0 then 0.6", 1, 1, {{0, 3, 0, 0, 1}, {0, 0, 0, 0, 0}}, one_input, "0 0.600000 &"},
    {"group of three, the zero in the middle", 1, 1, {{0, 2, 0, 0, 1}, {0, 3, 0, 0, 1}, {0, 1, 0, 0, 0}}, one_input,
     "0 0.400000 &"},
    {"plain 0.8 before a group of 0.6 and 0.4", 1, 1, {{0, 2, 0, 0, 0}, {0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}}, one_input,
     "0 0.400000 &"},
    {"plain 0.8 after a group of 0.6 and 0.4", 1, 1, {{0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}, {0, 2, 0, 0, 0}}, one_input,
     "0 0.800000 &"},
    {"a plain rule of strength 0 changes nothing", 1, 1, {{0, 0, 0, 0, 0}, {0, 3, 0, 0, 0}}, one_input,
     "0 0.600000 &"},
    {"classes of one output in ascending order", 1, 1, {{0, 2, 0, 7, 0}, {0, 0, 0, 2, 0}, {0, 1, 0, 5, 0}},
     one_input, "2 0.600000 $ 5 0.400000 $ 7 0.800000 &"},
    {"an output without records leaves no run", 1, 3, {{0, 0, 1, 4, 0}, {0, 3, 0, 1, 0}, {0, 2, 2, 0, 0}},
     one_input, "4 0.600000 & 0 0.800000 &"},
    {"no rules", 1, 1, {}, one_input, ""},
    {"no outputs", 1, 0, {{0, 0, 0, 0, 0}}, one_input, ""},
    {"no inputs", 0, 1, {{0, 0, 0, 0, 1}, {0, 1, 0, 0, 0}, {0, 2, 0, 1, 0}}, one_input, ""},
    {"a rule for an output past n_out", 1, 1, {{0, 0, 1, 0, 0}}, one_input, ""},
    {"strengths rounded to six decimals", 1, 2, {{0, 0, 0, 0, 0}, {0, 1, 1, 9, 0}}, "0 0.333333333 $ 1 0.66666666 &",
     "0 0.333333 & 9 0.666667 &"},
    {"fewer variables than inputs", 3, 1, {{2, 0, 0, 0, 0}, {0, 1, 0, 3, 0}}, one_input, "3 0.400000 &"},
    {"more variables than inputs", 1, 1, {{0, 0, 0, 0, 0}}, "0 0.2 & 0 0.9 &", "0 0.200000 &"},
    {"any separator but $ ends the variable", 2, 1, {{1, 0, 0, 0, 0}, {0, 0, 0, 1, 0}, {0, 1, 0, 2, 0}},
     "0 0.6 x 1 0.3 $abc 0 0.7 &", "0 0.700000 $ 1 0.600000 &"},
    {"a record whose class is outside 0..9 stores nothing", 1, 1, {{0, 0, 0, 0, 0}, {0, 2, 0, 1, 0}},
     "12 0.9 $ -1 0.8 $ 0 0.6 &", "0 0.600000 &"},
    {"a record cut before its strength stores nothing", 1, 1, {{0, 0, 0, 0, 0}, {0, 1, 0, 1, 0}}, "0 0.6 $ 1",
     "0 0.600000 &"},
    {"a record without its separator is stored", 1, 1, {{0, 0, 0, 0, 0}, {0, 1, 0, 1, 0}}, "0 0.6 $ 1 0.4",
     "0 0.600000 $ 1 0.400000 &"},
    {"a strength that is no number ends the reading", 2, 1, {{0, 0, 0, 0, 0}, {1, 0, 0, 1, 0}},
     "0 0.6 & 0 abc &", "0 0.600000 &"},
    {"a rule outside the tables still links its neighbours", 1, 1,
     {{0, 0, 0, 0, 0}, {0, 12, 0, 0, 1}, {0, 1, 0, 0, 0}, {150, 0, 0, 0, 0}, {0, 0, 0, -1, 0}}, one_input,
     "0 0.400000 &"},
};

class KernelCases : public MoltraveFolder {
protected:
    void set_case(const KernelCase& c) {
        mt.n_in = static_cast<int16_t>(c.n_in);
        mt.n_out = static_cast<int16_t>(c.n_out);
        mt.n_rules = static_cast<int16_t>(c.rules.size());
        for (std::size_t j = 0; j != c.rules.size(); ++j) mt.rules[j] = c.rules[j];
        write_file("fuzzy.in", one_a_line(c.fuzzy_in));
    }

    // Generates the player NAME in `form`, gives it `input` as NAME.in, builds
    // it (with the program `caller` for the function form) and runs it.
    // False, after a failed expectation, when it cannot be built or run.
    bool run_player(const std::string& name, PlayerForm form, const std::string* input,
                    const std::string& caller = "") {
        if (!write_player_files(name.c_str(), form)) return false;
        if (input)
            write_file(name + ".in", *input);
        else
            std::remove((name + ".in").c_str());
        std::string sources = "'" + name + ".c'";  // names hold no single quote
        if (!caller.empty()) {
            write_file("caller.c", caller);
            sources += " caller.c";
        }
        std::string flags = "-std=gnu89";
#ifdef PLAYER_SANITIZE
        flags += " -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer";
#endif
        std::string build =
            std::string(GENERATED_CC) + " " + flags + " -o player_run " + sources + " 2>build.log";
        int built = std::system(build.c_str());
        EXPECT_EQ(built, 0) << read_file("build.log");
        if (built != 0) return false;
        int status = std::system("timeout 10 ./player_run >run.log 2>run.err");
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 124) << "the player did not end";
        EXPECT_EQ(read_file("run.err"), "");
        return WIFEXITED(status) && WEXITSTATUS(status) != 124;
    }
};

TEST_F(KernelCases, KernelTestAndPlayerWriteTheRecordsWorkedOutByHand) {
    for (const KernelCase& c : kernel_cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        set_case(c);
        kernel_test();
        std::string fuzzy_out = read_file("fuzzy.out");
        EXPECT_EQ(fuzzy_out, one_a_line(c.records));

        std::string input = read_file("fuzzy.in");
        if (!run_player("player", PlayerForm::program, &input)) continue;
        EXPECT_EQ(read_file("run.log"), "");
        // The player's own text files have the system's line ends.
        EXPECT_EQ(read_file("player.out"), one_a_line(c.records, "\n"));
        EXPECT_EQ(words(read_file("player.out")), words(fuzzy_out));
    }
}

TEST_F(KernelCases, EveryRunStartsFromClearedTables) {
    mt.n_in = 1;
    mt.n_out = 1;
    mt.n_rules = 2;
    mt.rules[0] = {0, 0, 0, 0, 0};
    mt.rules[1] = {0, 1, 0, 0, 0};
    write_file("fuzzy.in", one_a_line("0 0.9 $ 1 0.7 &"));
    kernel_test();
    EXPECT_EQ(read_file("fuzzy.out"), one_a_line("0 0.900000 &"));
    write_file("fuzzy.in", one_a_line("1 0.3 &"));
    kernel_test();
    EXPECT_EQ(read_file("fuzzy.out"), one_a_line("0 0.300000 &"));
    EXPECT_EQ(mt.strenght_i[0][0], 0.0f);
    EXPECT_EQ(mt.strenght_o[0][0], 0.3f);
}

TEST_F(KernelCases, MissingInputFileIsReportedAndNothingIsWritten) {
    mt.n_out = 1;
    type("");
    kernel_test();
    EXPECT_EQ(output(), "   ERROR OPENING <FUZZY.IN>\n");
    EXPECT_FALSE(exists("fuzzy.out"));
}

TEST_F(KernelCases, OutputFileThatCannotBeCreatedIsReported) {
    write_file("fuzzy.in", "0\r\n0.5\r\n&\r\n");
    std::filesystem::create_directory("fuzzy.out");
    type("");
    kernel_test();
    EXPECT_EQ(output(), "   ERROR CREATING <FUZZY.OUT>\n");
}

TEST_F(KernelCases, OutputOnAFullDiskIsReported) {
    // One rule from input 0 class 0 to output 0 class 0 fires, so there is a record to lose.
    write_file("fuzzy.in", "0\r\n0.5\r\n&\r\n");
    mt.n_in = mt.n_out = mt.n_rules = 1;
    std::filesystem::create_symlink("/dev/full", "fuzzy.out");
    type("");
    kernel_test();
    EXPECT_EQ(output(), "   ERROR CREATING <FUZZY.OUT>\n");
}

TEST_F(KernelCases, PlayerOnTheEmptyInputFileItWasGeneratedWith) {
    mt.n_in = 2;
    mt.n_out = 2;
    mt.n_rules = 2;
    mt.rules[0] = {0, 0, 0, 0, 1};
    mt.rules[1] = {1, 0, 0, 0, 0};
    ASSERT_TRUE(write_player_files("empty", PlayerForm::program));
    EXPECT_EQ(read_file("empty.in"), "");
    ASSERT_TRUE(run_player("empty", PlayerForm::program, nullptr));
    // run_player removed the input file: nothing is read or written.
    EXPECT_EQ(read_file("run.log"), "   ERROR OPENING <empty.in>\n");
    EXPECT_FALSE(exists("empty.out") && !read_file("empty.out").empty());

    std::string nothing;
    ASSERT_TRUE(run_player("empty", PlayerForm::program, &nothing));
    EXPECT_EQ(read_file("run.log"), "");
    EXPECT_EQ(read_file("empty.out"), "");
}

TEST_F(KernelCases, FunctionFormCalledFromAProgramWritesTheSameRecords) {
    set_case(kernel_cases[12]);
    kernel_test();
    std::string input = read_file("fuzzy.in");
    ASSERT_TRUE(run_player("kernel", PlayerForm::function, &input,
                           "int kernel();\nint main(void)\n{\n  kernel();\n  kernel();\n  return 0;\n}\n"));
    EXPECT_EQ(read_file("kernel.out"), one_a_line(kernel_cases[12].records, "\n"));
}

// Names holding a quote, a backslash or a percent sign are written into the
// player's literals escaped; the files on disk carry the name as typed.
TEST_F(KernelCases, PlayerNamesWithQuotesBackslashesAndPercentSigns) {
    const std::string name = "p%d\\q\"r";
    mt.n_in = 1;
    mt.n_out = 1;
    mt.n_rules = 1;
    mt.rules[0] = {0, 0, 0, 0, 0};
    std::string input = one_a_line("0 0.25 &");
    ASSERT_TRUE(run_player(name, PlayerForm::program, &input));
    EXPECT_EQ(read_file(name + ".out"), "0\n0.250000\n&\n");
    ASSERT_TRUE(run_player(name, PlayerForm::program, nullptr));
    EXPECT_EQ(read_file("run.log"), "   ERROR OPENING <" + name + ".in>\n");
}

}  // namespace
