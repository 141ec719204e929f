/*
 * Runs the data distribution dialog on scripted answers and compares the report it leaves in
 * "distrib" with text built here. Each expected report is a chain of table_text results, one per
 * pair of inputs, drawn from 5 by 5 grids of counts. A test sets wb.nx and wb.ny and writes the
 * data file before the dialog starts, since together they decide how the values split into
 * examples. The rounding of the bin bounds is checked apart from the dialog.
 */
#include "workbench/distribution.h"

#include <string>
#include <vector>

#include "workbench/test_support.h"

namespace {

using platform::dos;

using Cells = std::vector<std::vector<int>>;
// Expected both when no example is counted and for a pair with a constant input, whose examples
// fall into no cell.
const Cells zeros(5, std::vector<int>(5, 0));

// The report's table of inputs i (rows) and j (columns), in its fourteen texts.
std::string table_text(int i, int j, const Cells& t) {
    // One buffer serves the heading, the rows and the line with i, so each text is copied into a
    // string before the next is formatted.
    char buf[128];
    auto row = [&](const char* head, const std::vector<int>& r) {
        // The 02 is a least width, not a limit: 7 gives "07" and 149 gives "149", which widens the
        // row.
        std::snprintf(buf, sizeof buf, "%s| %02d | %02d | %02d | %02d | %02d |\n", head, r[0], r[1], r[2], r[3], r[4]);
        return std::string(buf);
    };
    std::snprintf(buf, sizeof buf, "\n\n\n\n\n\n                   INPUT %02d\n", j);
    std::string s = buf;
    s += "                |----|----|----|----|----|\n";
    s += "                | VL | L  | M  | H  | VH |\n";
    s += "            |---|----|----|----|----|----|\n";
    s += row("            |VL ", t[0]);
    s += "         I  |---|----|----|----|----|----|\n";
    s += row("         N  |L  ", t[1]);
    s += "         P  |---|----|----|----|----|----|\n";
    s += row("         U  |M  ", t[2]);
    s += "         T  |---|----|----|----|----|----|\n";
    s += row("            |H  ", t[3]);
    // The column input j stands in the heading, the row input i here beside the last rule, so
    // swapped inputs would show up in the comparison.
    std::snprintf(buf, sizeof buf, "        %02d  |---|----|----|----|----|----|\n", i);
    s += buf;
    s += row("            |VH ", t[4]);
    s += "            |---|----|----|----|----|----|\n";
    // The report on disk is compared with converted line ends, while the pager's copy on the
    // console is compared with plain ones.
    return dos(s);
}

// Inputs 0 and 1 over 0..1 with values on bin bounds, input 2 constant; one target.
const char* const four_examples =
    "0.0 1.0 0.7 0.5\n"
    "0.2 0.0 0.7 0.5\n"
    "1.0 0.5 0.7 0.5\n"
    "0.5 0.3 0.7 0.5\n";
// By hand: (0, 1.0) in VL/VH, (0.2, 0) in L/VL (0.2 opens bin L), (1.0, 0.5) in VH/M, (0.5, 0.3) in M/L.
const Cells pair01 = {{0, 0, 0, 0, 1}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 1, 0, 0}};

// Follows the last prompt directly, because the typed answer and its newline are not part of the
// captured output.
const std::string rule80 = std::string(80, '-') + "\n";

}  // namespace

using Distribution = ScratchFolder;

// The arguments are minimum, range and a bin counted from 1. For minimum -1 and range 2 the last
// bin ends at -1 + 1.25 * 2 = 1.5, not at the maximum of 1.
TEST_F(Distribution, BinBoundsRoundedToFloat) {
    EXPECT_EQ(bin_lower(0.0f, 1.0f, 1), 0.0f);
    EXPECT_EQ(bin_upper(0.0f, 1.0f, 1), 0.2f);
    EXPECT_EQ(bin_lower(0.0f, 1.0f, 2), 0.2f);
    EXPECT_EQ(bin_upper(0.0f, 1.0f, 4), static_cast<float>(0.2 * 4));
    EXPECT_EQ(bin_upper(0.0f, 1.0f, 5), 1.25f);  // a quarter of the range past the maximum
    EXPECT_EQ(bin_upper(-1.0f, 2.0f, 5), 1.5f);
    EXPECT_EQ(bin_lower(0.1f, 0.3f, 3), static_cast<float>(0.1f + (0.3f / 5.0) * 2));
}

TEST_F(Distribution, ReportOfThreeInputsInPairOrder) {
    wb.nx = 3;
    wb.ny = 1;
    write_file("data", four_examples);
    std::string out = dialog("data\n4\nq\n", [] { data_distribution_test(); });
    // Pairs come with i below j and j running fastest: 0-1, 0-2, 1-2. Input 2 is 0.7 throughout,
    // so both tables that contain it stay empty.
    const std::string report = table_text(0, 1, pair01) + table_text(0, 2, zeros) + table_text(1, 2, zeros);
    EXPECT_EQ(read_file("distrib"), report);
    // The pager shows the report's first page.
    const std::string start = "   TRAINING FILENAME:   NUMERO ESEMPI:" + rule80;
    EXPECT_EQ(out.substr(0, start.size()), start);
    EXPECT_NE(out.find("    |VL | 00 | 00 | 00 | 00 | 01 |\n"), std::string::npos);
}

TEST_F(Distribution, CountsAndFileRefusals) {
    wb.nx = 3;
    wb.ny = 1;
    write_file("data", four_examples);
    // In order: a file that does not exist, the file, a count one over the limit, two answers that
    // are no numbers, the count, and q for the pager. The limit follows the width of an example,
    // here 3 + 1 values. Only the count over the limit gets a message; the other two just bring
    // the prompt back.
    std::string out = dialog("missing\ndata\n2501\nx\n-\n4\nq\n", [] { data_distribution_test(); });
    const std::string start = "   TRAINING FILENAME:   ERROR OPENING FILE\n   TRAINING FILENAME:   NUMERO ESEMPI:"
                              "   MAX NUMBER OF EXAMPLES = 2500\n   NUMERO ESEMPI:   NUMERO ESEMPI:"
                              "   NUMERO ESEMPI:" + rule80;
    EXPECT_EQ(out.substr(0, start.size()), start);
    EXPECT_EQ(read_file("distrib").substr(0, table_text(0, 1, pair01).size()), table_text(0, 1, pair01));
}

TEST_F(Distribution, NoCountOneInputAndUndefinedNet) {
    wb.nx = 2;
    wb.ny = 1;
    write_file("data", four_examples);
    // A count of 0 is accepted and still produces the table, with zeros in it.
    dialog("data\n0\nq\n", [] { data_distribution_test(); });
    EXPECT_EQ(read_file("distrib"), table_text(0, 1, zeros));

    // A single input forms no pair. The report is then empty, which also shows that the one from
    // the run above was replaced.
    wb.nx = 1;
    dialog("data\n4\nq\n", [] { data_distribution_test(); });
    EXPECT_EQ(read_file("distrib"), "");

    wb.nx = 0;
    // With no inputs defined the message comes before the first prompt, so the file name is not
    // asked.
    EXPECT_EQ(dialog("data\n", [] { data_distribution_test(); }), "   YOU MUST SET NUMBER OF INPUTS/OUTPUTS\n");
}

TEST_F(Distribution, ShortFileRepeatsTheLastValue) {
    wb.nx = 2;
    wb.ny = 1;
    // Three examples asked, five values there: the rest are 0.6. Input 0 runs
    // 0.1 .. 0.6, input 1 is 0.9 then 0.6 twice.
    write_file("data", "0.1 0.9 0.0 0.6 0.6");
    // The examples become (0.1, 0.9, 0.0) and twice (0.6, 0.6, 0.6), hence the count of 2 in row
    // VH, column VL.
    dialog("data\n3\nq\n", [] { data_distribution_test(); });
    // Input 0: bins of 0.1 from 0.1, so 0.1 in VL and 0.6 in VH; input 1 from
    // 0.6 over 0.3, so 0.9 in VH and 0.6 in VL.
    const Cells t = {{0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {2, 0, 0, 0, 0}};
    EXPECT_EQ(read_file("distrib"), table_text(0, 1, t));
}

TEST_F(Distribution, CountsAboveNinetyNineKeepTheirDigits) {
    wb.nx = 2;
    wb.ny = 1;
    std::string data;
    // The first example puts the maximum of both inputs at 1 and gives them a range; the other 149
    // lie at the minimum and share cell VL/VL.
    for (int k = 0; k != 150; ++k) data += (k == 0 ? "1 1 0\n" : "0 0 0\n");
    write_file("data", data);
    dialog("data\n150\nq\n", [] { data_distribution_test(); });
    EXPECT_NE(read_file("distrib").find("            |VL | 149 | 00 | 00 | 00 | 00 |\r\n"), std::string::npos);
}

TEST_F(Distribution, ReportThatCannotBeCreated) {
    wb.nx = 2;
    wb.ny = 1;
    write_file("data", four_examples);
    // A directory under the report's name makes opening it for writing fail. The expected text has
    // no count prompt, so the refusal comes before the 4 is read.
    std::filesystem::create_directory("distrib");
    EXPECT_EQ(dialog("data\n4\n", [] { data_distribution_test(); }),
              "   TRAINING FILENAME:   ERROR OPENING FILE\n");
}
