/*
 * Counts how the examples of a training file spread over a five by five grid for each pair of
 * inputs. The dialog reads the examples into wb, then for each pair fills one table, writes it to
 * the report and goes on; the pager shows the finished report. Each input's bins come from its own
 * minimum and range over the examples read. The inputs and outputs must have been set before,
 * since their sum is the width of one example.
 */
#include "workbench/distribution.h"

#include "dialogs/entry.h"
#include "dialogs/pager.h"
#include "netcore/examples.h"
#include "platform/console.h"
#include "platform/textfile.h"
#include "workbench/workbench.h"

namespace {

// The minimum and range of input `input` over the examples; 0 and 0 when there are none.
void scan_input(const float* examples, int width, int count, int input, float& minimum, float& range) {
    float lo = 0.0f, hi = 0.0f;
    for (int k = 0; k < count; ++k) {
        float v = examples[k * width + input];
        // Both bounds start from the first value, not from 0, so inputs that are all positive or
        // all negative get their true range.
        if (k == 0) lo = hi = v;
        if (v < lo) lo = v;
        if (v > hi) hi = v;
    }
    minimum = lo;
    range = static_cast<float>(static_cast<double>(hi) - static_cast<double>(lo));
}

// The lower bound belongs to the bin and the upper one does not, so a value on a border counts
// once, in the higher bin. With a range of 0 the bounds coincide and no bin holds the value.
bool in_bin(float v, float minimum, float range, int b) {
    return bin_lower(minimum, range, b) <= v && v < bin_upper(minimum, range, b);
}

}  // namespace

// Bins count from 1: with minimum 0 and range 10, bin 2 starts at 2.
float bin_lower(float minimum, float range, int b) {
    return static_cast<float>(minimum + (range / 5.0) * (b - 1));
}

// For bins 1 to 4 this is the same expression as the lower bound of the next bin, so no gap opens
// between them. With minimum 0 and range 10, bin 5 runs from 8 to 12.5.
float bin_upper(float minimum, float range, int b) {
    // The last bin reaches a quarter of the range past the maximum, so it holds the maximum.
    if (b == 5) return static_cast<float>(minimum + range / 4.0 * 5);
    return static_cast<float>(minimum + (range / 5.0) * b);
}

int example_in_cell(const float* examples, int width, int k, int r, int c, int i, int j, float range_i,
                    float range_j, float min_i, float min_j) {
    const float* e = examples + k * width;
    return in_bin(e[i], min_i, range_i, r) && in_bin(e[j], min_j, range_j, c) ? 1 : 0;
}

void count_pair_distribution(PairTable& table, int i, int j, int count, const float* examples, int width) {
    float min_i, range_i, min_j, range_j;
    scan_input(examples, width, count, i, min_i, range_i);
    scan_input(examples, width, count, j, min_j, range_j);
    // Clearing here lets the caller use one table for all pairs.
    for (auto& row : table)
        for (auto& cell : row) cell = 0;
    for (int k = 0; k < count; ++k)
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                if (example_in_cell(examples, width, k, r, c, i, j, range_i, range_j, min_i, min_j))
                    ++table[r - 1][c - 1];
}

bool write_distribution_table(std::FILE* f, int i, int j, const PairTable& t) {
    static const char* const row_head[5] = {"            |VL ", "         N  |L  ", "         U  |M  ",
                                            "            |H  ", "            |VH "};
    static const char* const rule_after[5] = {"         I  |---|----|----|----|----|----|\n",
                                              "         P  |---|----|----|----|----|----|\n",
                                              "         T  |---|----|----|----|----|----|\n",
                                              nullptr, "            |---|----|----|----|----|----|\n"};
    // A failed write does not stop the rest; the results are gathered, so one failure anywhere
    // makes the return value false.
    bool ok = platform::text_printf(f, "\n\n\n\n\n\n                   INPUT %02d\n", j);
    ok &= platform::text_printf(f, "                |----|----|----|----|----|\n");
    ok &= platform::text_printf(f, "                | VL | L  | M  | H  | VH |\n");
    ok &= platform::text_printf(f, "            |---|----|----|----|----|----|\n");
    for (int r = 0; r < 5; ++r) {
        ok &= platform::text_printf(f, "%s| %02d | %02d | %02d | %02d | %02d |\n", row_head[r], t[r][0], t[r][1],
                                    t[r][2], t[r][3], t[r][4]);
        // The fourth row has no fixed rule, because the number of the row input is printed beside
        // it.
        if (rule_after[r])
            ok &= platform::text_printf(f, "%s", rule_after[r]);
        else
            ok &= platform::text_printf(f, "        %02d  |---|----|----|----|----|----|\n", i);
    }
    return ok;
}

void data_distribution_test() {
    auto& con = platform::console();
    // Passing this check also keeps the example width, a divisor below, from being 0 for counts
    // that are not negative.
    if (wb.nx == 0 || wb.ny == 0) {
        con.print("   YOU MUST SET NUMBER OF INPUTS/OUTPUTS\n");
        return;
    }
    char name[answer_size];
    std::FILE* training = ask_input_file("   TRAINING FILENAME:", name, sizeof name);
    platform::FileCloser close_training(training);
    std::FILE* report = platform::open_for_writing("distrib");
    if (!report) {
        con.print("   ERROR OPENING FILE\n");
        return;
    }
    platform::FileCloser close_report(report);
    const int width = wb.nx + wb.ny;
    int16_t count = ask_int_value("   NUMERO ESEMPI:", [&con, width](long long n) {
        if (n <= examples_capacity / width) return true;  // no product that can overflow
        con.print("   MAX NUMBER OF EXAMPLES = %d\n", examples_capacity / width);
        return false;
    });
    read_examples_file(training, wb.examples, count, width, examples_capacity);

    close_training.close();
    bool ok = true;
    PairTable table;
    // Takes each pair once, with i below j: three inputs give (0,1), (0,2) and (1,2), and a single
    // input gives no table.
    for (int i = 0; i < wb.nx; ++i)
        for (int j = i + 1; j < wb.nx; ++j) {
            count_pair_distribution(table, i, j, count, wb.examples, width);
            ok &= write_distribution_table(report, i, j, table);
        }
    // Closing comes before paging: buffered text may reach the disk only now, so a write error can
    // first show here, and the pager opens the report by name.
    if (!close_report.close()) ok = false;
    if (!ok) {
        // A report cut short by a full disk is not shown as if it were whole.
        con.print("   ERROR OPENING FILE\n");
        return;
    }
    page_text_file("distrib");
}
