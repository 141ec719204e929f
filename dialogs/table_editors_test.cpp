#include "dialogs/table_editors.h"

#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

namespace {

// One table row as the editors print it: the label, then ten cells of four decimals.
std::string row(int label, const std::vector<double>& cells) {
    char buf[32];
    std::snprintf(buf, sizeof buf, " %02d |", label);
    std::string s = buf;
    for (int c = 0; c != 10; ++c) {
        std::snprintf(buf, sizeof buf, "%.04f|", c < static_cast<int>(cells.size()) ? cells[c] : 0.0);
        s += buf;
    }
    return s + "\n";
}

using platform::dos;

const std::string fin_rule = "    |------|------|------|------|------|------|------|------|------|------|fIN\n";

}  // namespace

// The editors keep no state of their own: nothing to put back between tests.
using TableEditors = platform::ScratchFolderBase;

TEST_F(TableEditors, StrengthEditKeepsThreeVariables) {
    write_file("net.in", "0\n0.5\n$\n2\n0.25\n&\n1\n1\n&\n4\n0.125\n&\n");
    std::string out = dialog("y\n01\n03\n0.75\nn\n", [] { show_strength_tables(1, 0); });
    EXPECT_EQ(read_file("net.in"),
              dos("0\n0.5000\n$\n2\n0.2500\n&\n1\n1.0000\n$\n3\n0.7500\n&\n4\n0.1250\n&\n"));
    std::string second = out.substr(out.rfind(fin_rule));
    EXPECT_NE(second.find(row(1, {0, 1, 0, 0.75})), std::string::npos);
    EXPECT_NE(second.find(row(2, {0, 0, 0, 0, 0.125})), std::string::npos);
    EXPECT_EQ(out.find("OUT"), std::string::npos);  // the output table is not shown
}

TEST_F(TableEditors, NoClassRewritesInTheEditorsForm) {
    write_file("net.in", "0\n0\n$\n1\n0.123456\n&\n");
    std::string out = dialog("y\n00\nx\nn\n", [] { show_strength_tables(1, 0); });
    EXPECT_EQ(read_file("net.in"), dos("1\n0.1235\n&\n"));
    EXPECT_NE(out.find("    CLASS NUMBER[00,09]:" + fin_rule), std::string::npos);
}

TEST_F(TableEditors, AnEmptyVariableShiftsTheLaterRuns) {
    write_file("net.in", "3\n0.5\n&\n0\n0\n&\n5\n0.25\n&\n");
    std::string out = dialog("y\n00\n03\n0.6\nn\n", [] { show_strength_tables(1, 0); });
    EXPECT_EQ(read_file("net.in"), dos("3\n0.6000\n&\n5\n0.2500\n&\n"));
    std::string first = out.substr(0, out.rfind(fin_rule));
    std::string second = out.substr(out.rfind(fin_rule));
    EXPECT_NE(first.find(row(2, {0, 0, 0, 0, 0, 0.25})), std::string::npos);
    EXPECT_NE(second.find(row(1, {0, 0, 0, 0, 0, 0.25})), std::string::npos);
}

TEST_F(TableEditors, StrengthAnswersThatRepeat) {
    write_file("net.in", "0\n0.5\n&\n");
    // variable: '5' and '10' refused; class: '10' and '123' refused; strengths: '0' and '1.5'
    // refused, '-1' by the character set; then '1'.
    std::string out = dialog("y\n5\n10\n00\n10\n123\n02\n0\n1.5\n-1\n1\nn\n", [] { show_strength_tables(1, 0); });
    auto count = [&](const std::string& s) {
        int n = 0;
        for (std::size_t p = 0; (p = out.find(s, p)) != std::string::npos; p += s.size()) ++n;
        return n;
    };
    EXPECT_EQ(count("    INPUT NUMBER[00,09]:"), 3);
    EXPECT_EQ(count("    CLASS NUMBER[00,09]:"), 3);
    EXPECT_EQ(count("    OLD STRENGHT=0.000000 NEW STRENGHT="), 4);
    EXPECT_EQ(read_file("net.in"), dos("0\n0.5000\n$\n2\n1.0000\n&\n"));
}

TEST_F(TableEditors, BadRecordsAndTooManyVariables) {
    std::string text = "57\n0.9\n&\n-3\n0.9\n$\n1\n0.5\n&\n";
    for (int v = 0; v != 12; ++v) text += "2\n0." + std::to_string(v + 1) + "\n&\n";
    write_file("net.in", text);
    write_file("net.out", "0\n0.5\n$garbage");  // a file that ends after a "$"
    std::string out = dialog("y\n00\n00\n0.5\nn\n", [] { show_strength_tables(1, 1); });
    // Variable 0 keeps nothing of class 57; variable 1 has class 1 only; ten variables kept.
    std::string expected;
    expected += "0\n0.5000\n&\n1\n0.5000\n&\n";
    for (int v = 0; v != 8; ++v) expected += "2\n0." + std::to_string(v + 1) + "000\n&\n";
    EXPECT_EQ(read_file("net.in"), dos(expected));
    EXPECT_NE(out.find("fOUT\n" + row(0, {0.5})), std::string::npos);
}

TEST_F(TableEditors, AStrengthReadBeforeTheFileEndsIsKept) {
    // The last record of each file has no separator: its strength still counts.
    write_file("net.in", "1\n0.5\n$\n3\n0.25");
    write_file("net.out", "4\n0.75\n");
    std::string out = dialog("n\n", [] { show_strength_tables(1, 1); });
    EXPECT_NE(out.find("fOUT\n" + row(0, {0, 0, 0, 0, 0.75})), std::string::npos);
    EXPECT_NE(out.find(row(0, {0, 0.5, 0, 0.25})), std::string::npos);
}

TEST_F(TableEditors, MissingFilesAreReported) {
    write_file("net.in", "0.5\n");
    EXPECT_EQ(dialog("", [] { show_value_tables(1, 1); }), "    ERROR OPENING FILE\n");
    EXPECT_EQ(dialog("", [] { show_strength_tables(0, 1); }), "    ERROR OPENING FILE\n");
    write_file("other.out", "0\n1\n&\n");
    std::string out = dialog("", [] { show_strength_tables(0, 1, "net.in", "other.out"); });
    EXPECT_NE(out.find("fOUT\n" + row(0, {1})), std::string::npos);
}

TEST_F(TableEditors, ValueTablesOfOtherNamesAndShortFiles) {
    write_file("a.in", "0.25 0.5 0.75 1");
    write_file("a.out", "0.1\n0.2\n0.3\n");  // no closing line: 0.0000 from cell 03 on
    std::string out = dialog("y\n02\n0.3\nn\n", [] { show_value_tables(1, 1, "a.in", "a.out"); });
    EXPECT_NE(out.find("OUT\n 00 |0.1000|0.2000|0.3000|0.0000|"), std::string::npos);
    EXPECT_NE(out.find(row(0, {0.25, 0.5, 0.75, 1})), std::string::npos);
    std::string expected = "0.2500\n0.5000\n0.3000\n1.0000\n";
    for (int k = 4; k != 100; ++k) expected += "0.0000\n";
    EXPECT_EQ(read_file("a.in"), dos(expected));
    EXPECT_FALSE(exists("net.in"));
}

TEST_F(TableEditors, RewritesOnAFullDiskAreReported) {
    // Strength table: the input file read (nothing readable in it), one edit, the rewrite fails.
    std::filesystem::create_symlink("/dev/full", "full.in");
    std::string out = dialog("y\n00\n01\n0.75\n", [] { show_strength_tables(1, 0, "full.in", "net.out"); });
    EXPECT_NE(out.find("    ERROR CREATING FILE\n"), std::string::npos);
    // Value table: the net.in rewrite fails in the same way.
    out = dialog("y\n00\n0.5\n", [] { show_value_tables(1, 0, "full.in", "net.out"); });
    EXPECT_NE(out.find("    ERROR CREATING FILE\n"), std::string::npos);
}
