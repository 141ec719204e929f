// The rules file: stored whole, loaded as far as its integers go.
#include <gtest/gtest.h>

#include <string>

#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/rules_file.h"
#include "fuzzykernel/test_support.h"

namespace {

// CR LF ends each line here although write_rules prints a bare "\n"; the stored file is compared
// byte for byte.
std::string lines(const std::vector<long>& values) {
    std::string s;
    for (long v : values) s += std::to_string(v) + "\r\n";
    return s;
}

class RulesFile : public MoltraveFolder {
protected:
    // The expected file: the counts, the given slots, zeros for the rest.
    static std::string file_of(std::vector<long> values) {
        // Three counts and five fields for each slot, 5003 values with 1000 slots. A longer list
        // would be cut to that length.
        values.resize(3 + 5 * rule_slots, 0);
        return lines(values);
    }
};

TEST_F(RulesFile, StartStateIsFiveThousandAndThreeZeros) {
    EXPECT_EQ(dialog("start.rul\n", store_rules), "   FILEOUT:");
    EXPECT_EQ(read_file("start.rul"), file_of({}));
}

TEST_F(RulesFile, EverySlotIsStoredWhateverTheCount) {
    mt.n_in = 2;
    mt.n_out = 1;
    mt.n_rules = 2;
    mt.rules[0] = {0, 3, 0, 1, 1};
    mt.rules[1] = {1, 0, 0, 1, 0};
    // Slot 999 is far beyond the two rules in use, so a writer that stopped at n_rules would lose
    // it.
    mt.rules[999] = {7, 8, 9, 6, 1};
    dialog("two.rul\n", store_rules);
    std::vector<long> want = {2, 1, 2, 0, 3, 0, 1, 1, 1, 0, 0, 1, 0};
    want.resize(3 + 5 * rule_slots, 0);
    // Slot 999 starts at index 3 + 5 * 999 = 4998, and its link is the last value, at 5002.
    for (int f = 0; f != 5; ++f) want[3 + 5 * 999 + f] = std::vector<long>{7, 8, 9, 6, 1}[f];
    EXPECT_EQ(read_file("two.rul"), lines(want));

    // Loaded back over another rule base: every count and slot comes back.
    reset_moltrave();
    // A stale rule that the stored zeros must overwrite. current_rule is not part of the file, so
    // 42 has to survive the load.
    mt.rules[500] = {1, 1, 1, 1, 1};
    mt.current_rule = 42;
    EXPECT_EQ(dialog("two.rul\n", load_rules), "   FILEIN:");
    EXPECT_EQ(mt.n_in, 2);
    EXPECT_EQ(mt.n_out, 1);
    EXPECT_EQ(mt.n_rules, 2);
    EXPECT_EQ(mt.rules[1].input, 1);
    EXPECT_EQ(mt.rules[1].output_class, 1);
    EXPECT_EQ(mt.rules[500].input, 0);
    EXPECT_EQ(mt.rules[999].output, 9);
    EXPECT_EQ(mt.current_rule, 42);
}

TEST_F(RulesFile, LoadingStopsAtTheFirstWordThatIsNoInteger) {
    struct Case {
        const char* name;
        std::string text;
        int n_in, n_out, n_rules, input0, and_link1;
    };
    // The last two columns tell how far the load came: 9 and 1 are the values set beforehand. In
    // "one line of blanks" the thirteenth number, 0, reaches the link of slot 1; in "stops inside
    // a slot" the point stands in its place, so the link stays 1. In the last case y ends the load
    // and the 7 after it is not used.
    const Case cases[] = {
        {"three lines", "5\r\n6\r\n7\r\n", 5, 6, 7, 9, 1},
        {"fourth word no number", "5\n6\n7\nx\n1\n1\n", 5, 6, 7, 9, 1},
        {"one line of blanks", "5 6 7 1 2 3 4 1 2 2 2 2 0", 5, 6, 7, 1, 0},
        {"stops inside a slot", "5 6 7 1 2 3 4 1 2 2 2 2 . 1", 5, 6, 7, 1, 1},
        {"empty", "", 1, 1, 1, 9, 1},
        {"a count that is no number", "5 y 7", 5, 1, 1, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case loaded, since a load leaves unreached values alone.
        reset_moltrave();
        mt.n_in = mt.n_out = mt.n_rules = 1;
        mt.rules[0].input = 9;
        mt.rules[1].and_link = 1;
        write_file("f.rul", c.text);
        dialog("f.rul\n", load_rules);
        EXPECT_EQ(mt.n_in, c.n_in);
        EXPECT_EQ(mt.n_out, c.n_out);
        EXPECT_EQ(mt.n_rules, c.n_rules);
        EXPECT_EQ(mt.rules[0].input, c.input0);
        EXPECT_EQ(mt.rules[1].and_link, c.and_link1);
    }
}

TEST_F(RulesFile, LoadedCountsAreClampedIntoTheTablesAndValuesSaturate) {
    // The counts become 100, 0 and 999. The fields have no such range and stop only at the 16-bit
    // limits, 32767 and -32768.
    write_file("big.rul", "101 -3 5000 99999 -99999 4 5 1 ");
    dialog("big.rul\n", load_rules);
    EXPECT_EQ(mt.n_in, 100);
    EXPECT_EQ(mt.n_out, 0);
    EXPECT_EQ(mt.n_rules, 999);
    EXPECT_EQ(mt.rules[0].input, 32767);
    EXPECT_EQ(mt.rules[0].input_class, -32768);
    // The opposite ends: -1 and -7 rise to 0, 1000 falls to 100. The file ends after the counts,
    // which are clamped all the same.
    write_file("neg.rul", "-1 1000 -7");
    dialog("neg.rul\n", load_rules);
    EXPECT_EQ(mt.n_in, 0);
    EXPECT_EQ(mt.n_out, 100);
    EXPECT_EQ(mt.n_rules, 0);
}

TEST_F(RulesFile, FilesThatCannotBeOpenedOrWritten) {
    // A non-zero count shows that a failed open leaves the rule base as it was.
    mt.n_in = 3;
    EXPECT_EQ(dialog("missing.rul\n", load_rules), "   FILEIN:   ERROR OPENING FILE\n");
    EXPECT_EQ(mt.n_in, 3);
    // A folder needs its own case, as on Linux a plain fopen for reading succeeds on one.
    std::filesystem::create_directory("dir");
    EXPECT_EQ(dialog("dir\n", load_rules), "   FILEIN:   ERROR OPENING FILE\n");
    EXPECT_EQ(dialog("no/such/folder.rul\n", store_rules), "   FILEOUT:   ERROR CREATING FILE\n");
    // A full disk: every write fails, or the last block when it is flushed.
    if (exists("/dev/full")) {
        EXPECT_EQ(dialog("/dev/full\n", store_rules), "   FILEOUT:   ERROR CREATING FILE\n");
    }
}

}  // namespace
