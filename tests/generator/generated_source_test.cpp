// The generated network source, built with the system's C compiler in the
// K&R mode it needs and run on an input file, must compute what the workbench
// computes for the same net and input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "netcore/network.h"
#include "workbench/execution.h"
#include "workbench/source_generator.h"
#include "workbench/test_support.h"
#include "workbench/workbench.h"

namespace {

// A weight as the header holds it: written with six decimals.
double six_decimals(float v) {
    char text[64];
    std::snprintf(text, sizeof text, "%f", static_cast<double>(v));
    return std::strtod(text, nullptr);
}

// The forward pass done here in double precision, on the header's weights.
std::vector<double> outputs_for(const std::vector<double>& x) {
    auto layer = [](const float (&w)[max_units][max_units + 1], int rows, const std::vector<double>& in) {
        std::vector<double> out(rows);
        int n = static_cast<int>(in.size());
        for (int r = 0; r != rows; ++r) {
            double s = six_decimals(w[r][n]);
            for (int k = 0; k != n; ++k) s += six_decimals(w[r][k]) * in[k];
            out[r] = 1.0 / (1.0 + std::exp(-s / six_decimals(wb.t)));
        }
        return out;
    };
    return layer(wb.w3, wb.ny, layer(wb.w2, wb.nh2, layer(wb.w1, wb.nh1, x)));
}

// Membership of v in the class [lo, hi], as a class-strength file holds it.
double strength(double v, double lo, double hi) {
    double z = 2 * ((hi + lo) / 2 - v) / (hi - lo);
    return std::sqrt(1 - z * z);
}

class GeneratedSource : public ScratchFolder {
protected:
    void SetUp() override {
        ScratchFolder::SetUp();
        set_trained_net();
    }

    // A 3-4-3-2 net whose weights have more decimals than the header keeps.
    static void set_trained_net() {
        wb.nx = 3;
        wb.nh1 = 4;
        wb.nh2 = 3;
        wb.ny = 2;
        for (int i = 0; i != max_units; ++i)
            for (int c = 0; c != max_units + 1; ++c) {
                wb.w1[i][c] = static_cast<float>(1.7 * std::sin(0.7 * i + 1.3 * c + 0.1));
                wb.w2[i][c] = static_cast<float>(1.9 * std::cos(1.1 * i - 0.6 * c));
                wb.w3[i][c] = static_cast<float>(1.3 * std::sin(1.7 * i * c + 0.9 * c - 1.2 * i - 0.8));
            }
    }

    // Generates NAME in `form`, gives it `input` as NAME.in, builds it with the
    // system compiler and runs it. Returns the program's exit status.
    int generate_and_run(const std::string& name, SourceForm form, const std::string& input,
                         const std::string& caller = "") {
        EXPECT_TRUE(write_net_source_files(name.c_str(), form));
        write_file(name + ".in", input);
        std::string sources = name + ".c";
        if (!caller.empty()) {
            write_file("caller.c", caller);
            sources += " caller.c";
        }
        std::string build = std::string(GENERATED_CC) + " -std=gnu89 -Dfar= -I. " + extra_flags + " -o " + name +
                            "_run " + sources + " -lm 2>build.log";
        int built = std::system(build.c_str());
        EXPECT_EQ(built, 0) << read_file("build.log");
        if (built != 0) return -1;
        std::string run = "timeout 10 ./" + name + "_run >run.log";
        int status = std::system(run.c_str());
        EXPECT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 124) << "the generated program did not end";
        return WEXITSTATUS(status);
    }

    // The plain output file: one "%f" line per output, nothing else.
    static void expect_values(const std::string& text, const std::vector<double>& want, double tolerance) {
        std::vector<std::string> got = words(text);
        ASSERT_EQ(got.size(), want.size()) << text;
        for (std::size_t k = 0; k != want.size(); ++k) {
            EXPECT_NEAR(std::strtod(got[k].c_str(), nullptr), want[k], tolerance) << "output " << k;
            EXPECT_EQ(got[k].size() - got[k].find('.'), 7u) << got[k];
        }
    }

    // Output column 0: classes 1 and 2 hold output 0 (about 0.85), class 0
    // and 3 do not; column 1: class 0 holds output 1 (about 0.34).
    static void set_output_classes() {
        wb.fuzzy_out_flag = 1;
        set_class(wb.class_number_o, wb.class_min_o, wb.class_max_o, 0, {{0, 0.5}, {0.6, 1.0}, {0.8, 0.95}, {0.2, 0.3}});
        set_class(wb.class_number_o, wb.class_min_o, wb.class_max_o, 1, {{0.1, 0.6}});
    }

    // Input columns 0..2, one per input.
    static void set_input_classes() {
        wb.defuzzy_in_flag = 1;
        set_class(wb.class_number_i, wb.class_min_i, wb.class_max_i, 0, {{0, 0.4}, {0.3, 0.7}, {0.5, 1}});
        set_class(wb.class_number_i, wb.class_min_i, wb.class_max_i, 1, {{0.2, 0.4}, {0.6, 0.9}});
        set_class(wb.class_number_i, wb.class_min_i, wb.class_max_i, 2, {{0, 0}, {0, 0}, {0, 0}, {0.6, 0.8}});
    }

    static void set_class(int16_t* number, float (&min)[max_classes][class_columns],
                          float (&max)[max_classes][class_columns], int column,
                          std::vector<std::pair<float, float>> classes) {
        number[column] = static_cast<int16_t>(classes.size());
        for (std::size_t j = 0; j != classes.size(); ++j) {
            min[j][column] = classes[j].first;
            max[j][column] = classes[j].second;
        }
    }

    // A class-strength file: every word on a line of its own, and the runs'
    // classes, separators and strengths as expected.
    struct Record {
        int class_number;
        double strength;
        char separator;
    };
    static void expect_records(const std::string& text, const std::vector<Record>& want) {
        std::vector<std::string> got = words(text);
        std::string one_a_line;
        for (const std::string& w : got) one_a_line += w + "\n";
        EXPECT_EQ(text, one_a_line);
        ASSERT_EQ(got.size(), 3 * want.size()) << text;
        for (std::size_t r = 0; r != want.size(); ++r) {
            EXPECT_EQ(got[3 * r], std::to_string(want[r].class_number)) << "record " << r;
            EXPECT_NEAR(std::strtod(got[3 * r + 1].c_str(), nullptr), want[r].strength, 1e-5) << "record " << r;
            EXPECT_EQ(got[3 * r + 2], std::string(1, want[r].separator)) << "record " << r;
        }
    }

    // The three inputs the fuzzy input file below describes.
    static const char* fuzzy_input() {
        return "1\n0.968246\n$\n2\n0.600000\n&\n"  // classes 1 and 2 of input 0
               "1\n0.000000\n$\n0\n0.800000\n&\n"  // no membership, then class 0 of input 1
               "3\n0.500000\n&\n";                    // class 3 of input 2
    }
    static std::vector<double> fuzzy_input_values() {
        double first = 0.968246 / 2;
        return {(0.75 * 0.6 + 0.5 * first) / (0.6 + first), 0.3, 0.7};
    }

    // The workbench's own execution (menu k) on the same input: its net.out.
    static std::string korvale_net_out(const std::string& input) {
        write_file("net.in", input);
        EXPECT_EQ(read_net_in(), 1);
        forward_pass(wb);
        write_net_out();
        return read_file("net.out");
    }

    // The generated program's output file against the workbench's net.out for
    // the same input: the same words, but for the workbench's closing line in
    // the plain form; reals within the six-decimal rounding of the weights and
    // settings (a few units of the sixth decimal), everything else equal.
    static void expect_as_korvale(const std::string& generated, const std::string& input) {
        std::string korvale = korvale_net_out(input);
        std::vector<std::string> want = words(korvale);
        if (wb.fuzzy_out_flag == 0) {
            ASSERT_FALSE(want.empty());
            EXPECT_EQ(want.back(), "0.000000");
            want.pop_back();
        }
        std::vector<std::string> got = words(generated);
        ASSERT_EQ(got.size(), want.size()) << generated << "\n--- net.out:\n" << korvale;
        for (std::size_t i = 0; i != want.size(); ++i) {
            if (want[i].find('.') == std::string::npos)
                EXPECT_EQ(got[i], want[i]) << "word " << i;
            else
                EXPECT_NEAR(std::strtod(got[i].c_str(), nullptr), std::strtod(want[i].c_str(), nullptr), 3e-6)
                    << "word " << i;
        }
    }

    std::string extra_flags;  // for the generated program's build
};

TEST_F(GeneratedSource, PlainProgramRunsTheNetOnItsInputFile) {
    EXPECT_EQ(generate_and_run("plain", SourceForm::program, "0.25 -0.5\n0.75\n9.0\n"), 1);
    std::string out = read_file("plain.out");
    EXPECT_EQ(out.find('\r'), std::string::npos);
    EXPECT_EQ(read_file("run.log"), "");
    expect_values(out, outputs_for({0.25, -0.5, 0.75}), 1e-5);
    expect_as_korvale(out, "0.25 -0.5\n0.75\n9.0\n");
}

TEST_F(GeneratedSource, DynamicTemperatureIsCarriedIntoTheActivation) {
    wb.dynamic_temp_on = 1;
    wb.t = 0.6180339f;
    EXPECT_EQ(generate_and_run("temp", SourceForm::program, "0.25 -0.5 0.75\n"), 1);
    std::vector<double> y = outputs_for({0.25, -0.5, 0.75});
    wb.t = 1.0f;
    std::vector<double> cold = outputs_for({0.25, -0.5, 0.75});
    EXPECT_GT(std::fabs(y[0] - cold[0]), 1e-3);
    wb.t = 0.6180339f;
    expect_values(read_file("temp.out"), y, 1e-5);
    expect_as_korvale(read_file("temp.out"), "0.25 -0.5 0.75\n");
}

// Built with the address checker, a net of full layers shows that every bias
// value has its slot in the emitted vectors.
TEST_F(GeneratedSource, FullLayersKeepTheirBiasSlots) {
    wb.nx = wb.nh1 = wb.nh2 = wb.ny = max_units;
    for (int i = 0; i != max_units; ++i)
        for (int c = 0; c != max_units + 1; ++c) {
            wb.w1[i][c] = static_cast<float>(0.15 * std::sin(0.7 * i + 1.3 * c));
            wb.w2[i][c] = static_cast<float>(0.2 * std::cos(1.1 * i - 0.6 * c));
            wb.w3[i][c] = static_cast<float>(0.25 * std::sin(0.9 * i + 0.4 * c));
        }
    std::string input;
    std::vector<double> x;
    for (int k = 0; k != max_units; ++k) {
        x.push_back(0.01 * k);
        input += std::to_string(0.01 * k) + "\n";
    }
    extra_flags = "-fsanitize=address -fno-omit-frame-pointer";
    EXPECT_EQ(generate_and_run("full", SourceForm::program, input), 1) << read_file("run.log");
    expect_values(read_file("full.out"), outputs_for(x), 1e-5);
    expect_as_korvale(read_file("full.out"), input);
}

TEST_F(GeneratedSource, FunctionFormCalledByAProgramWritesTheSameFile) {
    EXPECT_EQ(generate_and_run("plain", SourceForm::program, "0.25 -0.5 0.75\n"), 1);
    std::string program_out = read_file("plain.out");
    EXPECT_EQ(generate_and_run("net", SourceForm::function, "0.25 -0.5 0.75\n",
                               "int net();\nint main(void)\n{\n  net();\n  return 0;\n}\n"),
              0);
    EXPECT_EQ(read_file("net.out"), program_out);
    expect_values(read_file("net.out"), outputs_for({0.25, -0.5, 0.75}), 1e-5);
    expect_as_korvale(program_out, "0.25 -0.5 0.75\n");
}

TEST_F(GeneratedSource, MissingInputFileStopsTheProgramButNotTheFunction) {
    EXPECT_TRUE(write_net_source_files("gone", SourceForm::program));
    ASSERT_EQ(std::system((std::string(GENERATED_CC) + " -std=gnu89 -Dfar= -I. -o gone_run gone.c -lm").c_str()), 0);
    std::remove("gone.in");
    std::remove("gone.out");
    EXPECT_EQ(WEXITSTATUS(std::system("./gone_run >run.log")), 0);
    EXPECT_EQ(read_file("run.log"), "ERROR OPENING INPUT FILE\n");
    EXPECT_FALSE(exists("gone.out"));

    EXPECT_EQ(generate_and_run("fn", SourceForm::function, "", "int fn();\nint main(void)\n{\n  fn();\n  return 0;\n}\n"),
              0);
    std::remove("fn.in");
    EXPECT_EQ(WEXITSTATUS(std::system("./fn_run >run.log")), 0);
    EXPECT_EQ(read_file("run.log"), "ERROR OPENING INPUT FILE\n");
    // The inputs were never read: all 0.
    expect_values(read_file("fn.out"), outputs_for({0, 0, 0}), 1e-5);
}

TEST_F(GeneratedSource, NormalisationOnBothSidesWithAndWithoutSquare) {
    wb.normaliz_flag = 1;
    wb.denormaliz_flag = 1;
    wb.offset = 0.5f;
    wb.normak = 2.5f;
    for (int square : {1, 0}) {
        wb.square = static_cast<int16_t>(square);
        SCOPED_TRACE(square);
        EXPECT_EQ(generate_and_run("norm", SourceForm::program, "0.25 -0.5 1.75\n"), 1);
        std::vector<double> x;
        for (double v : {0.25, -0.5, 1.75}) {
            double n = (v + 0.5) / 2.5;
            x.push_back(square ? n * n : n);
        }
        std::vector<double> y = outputs_for(x);
        for (double& v : y) v = (square ? std::sqrt(v) : v) * 2.5 - 0.5;
        expect_values(read_file("norm.out"), y, 1e-5);
        expect_as_korvale(read_file("norm.out"), "0.25 -0.5 1.75\n");
    }
}

TEST_F(GeneratedSource, FuzzyOutputWritesTheRunsOfEveryOutput) {
    set_output_classes();
    EXPECT_EQ(generate_and_run("fout", SourceForm::program, "0.3 0.6 0.8\n"), 1);
    std::vector<double> y = outputs_for({0.3, 0.6, 0.8});
    ASSERT_TRUE(y[0] > 0.8 && y[0] < 0.95 && y[1] > 0.1 && y[1] < 0.6);
    expect_records(read_file("fout.out"), {{1, strength(y[0], 0.6, 1.0), '$'},
                                           {2, strength(y[0], 0.8, 0.95), '&'},
                                           {0, strength(y[1], 0.1, 0.6), '&'}});
    expect_as_korvale(read_file("fout.out"), "0.3 0.6 0.8\n");
}

TEST_F(GeneratedSource, FuzzyOutputInNoClassLeavesNoRunAndSparesTheStartOfTheFile) {
    set_output_classes();
    wb.class_number_o[0] = 1;  // [0, 0.5] only: output 0 lies in no class
    EXPECT_EQ(generate_and_run("fnone", SourceForm::program, "0.3 0.6 0.8\n"), 1);
    std::vector<double> y = outputs_for({0.3, 0.6, 0.8});
    expect_records(read_file("fnone.out"), {{0, strength(y[1], 0.1, 0.6), '&'}});
    expect_as_korvale(read_file("fnone.out"), "0.3 0.6 0.8\n");
}

TEST_F(GeneratedSource, ClassOfEqualLimitsHoldingTheOutputGivesFullStrength) {
    for (int c = 0; c != 4; ++c) wb.w3[0][c] = wb.w3[1][c] = 0;  // both outputs exactly 0.5
    wb.fuzzy_out_flag = 1;
    wb.extend_o = 1;
    set_class(wb.class_number_o, wb.class_min_o, wb.class_max_o, 0, {{0.5, 0.5}, {0.25, 0.75}});
    EXPECT_EQ(generate_and_run("feq", SourceForm::program, "0 0 0\n"), 1);
    expect_records(read_file("feq.out"), {{0, 1.0, '$'}, {1, 1.0, '&'}, {0, 1.0, '$'}, {1, 1.0, '&'}});
    expect_as_korvale(read_file("feq.out"), "0 0 0\n");
}

// With single-precision sums these limits put z a rounding past 1 when the
// output equals them; the strength there is 0 all the same.
TEST_F(GeneratedSource, OutputOnAClassLimitGetsStrengthZero) {
    for (int c = 0; c != 4; ++c) wb.w3[0][c] = wb.w3[1][c] = 0;  // both outputs exactly 0.5
    wb.fuzzy_out_flag = 1;
    wb.extend_o = 1;
    set_class(wb.class_number_o, wb.class_min_o, wb.class_max_o, 0, {{0.002f, 0.5f}, {0.5f, 0.506f}});
    EXPECT_EQ(generate_and_run("flim", SourceForm::program, "0 0 0\n"), 1);
    std::string text = read_file("flim.out");
    EXPECT_EQ(text, "0\n0.000000\n$\n1\n0.000000\n&\n0\n0.000000\n$\n1\n0.000000\n&\n");
    expect_as_korvale(text, "0 0 0\n");
}

TEST_F(GeneratedSource, NormakOfZeroDividesByOne) {
    wb.normaliz_flag = 1;
    wb.denormaliz_flag = 1;
    wb.offset = 0.25f;
    wb.normak = 0.0f;
    wb.square = 0;
    EXPECT_EQ(generate_and_run("nk0", SourceForm::program, "0.25 -0.5 0.5\n"), 1);
    std::vector<double> y = outputs_for({0.5, -0.25, 0.75});
    for (double& v : y) v -= 0.25;
    expect_values(read_file("nk0.out"), y, 1e-5);
    expect_as_korvale(read_file("nk0.out"), "0.25 -0.5 0.5\n");
}

TEST_F(GeneratedSource, FuzzyInputTurnsClassStrengthsIntoInputs) {
    set_input_classes();
    EXPECT_EQ(generate_and_run("fin", SourceForm::program, fuzzy_input()), 1);
    expect_values(read_file("fin.out"), outputs_for(fuzzy_input_values()), 1e-5);
    expect_as_korvale(read_file("fin.out"), fuzzy_input());
}

TEST_F(GeneratedSource, FuzzyInputAndOutputTogether) {
    set_input_classes();
    set_output_classes();
    EXPECT_EQ(generate_and_run("fboth", SourceForm::program, fuzzy_input()), 1);
    std::vector<double> y = outputs_for(fuzzy_input_values());
    ASSERT_TRUE(y[0] > 0.8 && y[0] < 0.95 && y[1] > 0.1 && y[1] < 0.6);
    expect_records(read_file("fboth.out"), {{1, strength(y[0], 0.6, 1.0), '$'},
                                            {2, strength(y[0], 0.8, 0.95), '&'},
                                            {0, strength(y[1], 0.1, 0.6), '&'}});
    expect_as_korvale(read_file("fboth.out"), fuzzy_input());
}

// The reader ends wherever its file ends or stops holding numbers; the inputs
// it did not reach keep their values (input 0 the 1 set before the reading).
TEST_F(GeneratedSource, FuzzyInputReaderEndsOnShortOrOddFiles) {
    set_input_classes();
    struct Case {
        const char* label;
        std::string input;
        std::vector<double> x;
    };
    const std::string long_dollar(150, '$');
    const Case cases[] = {
        {"empty", "", {1, 0, 0}},
        {"ends after a $", "1\n0.968246\n$\n", {0.5, 0, 0}},
        {"ends inside a record", "2\n", {1, 0, 0}},
        {"ends between runs", "2\n0.6\n&\n", {0.75, 0, 0}},
        {"stops at a word", "2 0.6 & end", {0.75, 0, 0}},
        {"class outside the tables", "12 0.9 $ 1 0.5 & -1 0.7 & 3 0.5 &", {0.5, 0, 0.7}},
        {"strengths outside 0..1", "1 1.5 $ 2 0.6 & 0 -0.8 & 3 0.5 &", {0.75, 0, 0.7}},
        {"long separator", "1 0.968246 " + long_dollar + " 2 0.6 & 0 0.8 & 3 0.5 &",
         {fuzzy_input_values()[0], 0.3, 0.7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(generate_and_run("fodd", SourceForm::program, c.input), 1);
        expect_values(read_file("fodd.out"), outputs_for(c.x), 1e-5);
    }
}

}  // namespace
