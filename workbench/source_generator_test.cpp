/*
 * Checks the source generator by comparing the C text it writes with expected strings, first in
 * memory and then through real files. A test sets the net's sizes, weights and switches in the
 * shared workbench wb and then asks for the source or the header. The in-memory tests send that
 * text through capture, which also checks the CR LF line ends, so the expected strings use a plain
 * \n. The file tests go through write_net_source_files or the scripted dialogue and look at the
 * resulting folder and the printed message. Because wb is global, the state must be set before the
 * writer is called.
 */
#include "workbench/source_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <string>
#include <vector>

#include "netcore/c_literal.h"
#include "platform/console.h"
#include "tests/support/scripted_console.h"
#include "workbench/test_support.h"
#include "workbench/workbench.h"

namespace {

// The generated text with every line end as one '\n' again, and a check that
// every line end was written as CR LF.
std::string without_cr(const std::string& text) {
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            // The test looks at the original text, not at s, because the CR has already been left
            // out of s. A line feed as the very first byte also counts as bare, and i > 0 keeps
            // the index from wrapping there.
            EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << "bare line end at byte " << i;
        }
        // A CR is dropped wherever it stands, so a stray one in the middle of a line disappears
        // here without failing the check above.
        if (text[i] != '\r') s += text[i];
    }
    return s;
}

// Runs a writer that expects a FILE* against a memory stream and returns what it wrote, with line
// ends already checked and reduced. The writer must not close the stream, since capture does that
// itself.
template <typename Writer>
std::string capture(Writer write) {
    char* buf = nullptr;
    std::size_t size = 0;
    std::FILE* f = open_memstream(&buf, &size);
    write(f);
    // The close has to come before buf and size are read: open_memstream brings both up to date
    // only on a flush or close.
    std::fclose(f);
    std::string text(buf, size);
    // The stream's buffer is malloc memory owned by the caller. The string above has taken its
    // copy by length, so the buffer can go.
    std::free(buf);
    return without_cr(text);
}

std::string source_text(const char* name, SourceForm form) {
    return capture([&](std::FILE* f) { write_net_source(f, name, form); });
}

std::string header_text() {
    return capture([](std::FILE* f) { write_net_header(f); });
}

// A 2-3-3-1 net with weights that show their row and column.
void set_2331_net() {
    // Four different roles with sizes 2, 3, 3 and 1 make swapped dimensions show up in the
    // expected text, except between the two hidden layers, which are equal.
    wb.nx = 2;
    wb.nh1 = 3;
    wb.nh2 = 3;
    wb.ny = 1;
    for (int i = 0; i != 3; ++i)
        for (int c = 0; c != 4; ++c) {
            // The value spells its position: row 2, column 1 gives 0.2 + 0.01 = 0.21. Column 3 is
            // filled too, but w1 is written with nx+1 = 3 columns, so 0.03, 0.13 and 0.23 must not
            // appear in the header.
            wb.w1[i][c] = 0.1f * i + 0.01f * c;
            // Steps of 0.25 and 0.125 are exact in binary, so the six printed decimals carry no
            // rounding: row 1, column 2 is -0.5 - 0.25 + 0.25 = -0.5.
            wb.w2[i][c] = -0.5f - 0.25f * i + 0.125f * c;
        }
    for (int c = 0; c != 4; ++c) wb.w3[0][c] = 1.5f * c - 2.0f;
}

// Resets the global workbench on both sides of a test, so a test neither inherits switches or
// weights from an earlier one nor leaves its own behind. Tests can therefore rely on the defaults
// and set only what they need.
class SourceGenerator : public ::testing::Test {
protected:
    void SetUp() override { reset_workbench(); }
    void TearDown() override { reset_workbench(); }
};

// A table has one row per receiving unit and one column per sending unit plus the bias: w1 is
// [nh1][nx+1] = [3][3], w2 is [nh2][nh1+1] = [3][4] and w3 is [ny][nh2+1] = [1][4]. A comma
// follows the last value too, which a C initializer allows, and a line ends after each row.
TEST_F(SourceGenerator, HeaderHoldsTheThreeTablesRowByRow) {
    set_2331_net();
    EXPECT_EQ(header_text(),
              "/*LEARNING_HEADER_FILE*/\n"
              "\n"
              "float far w1[3][3]={0.000000,0.010000,0.020000,\n"
              "0.100000,0.110000,0.120000,\n"
              "0.200000,0.210000,0.220000,\n"
              "};\n"
              "float far w2[3][4]={-0.500000,-0.375000,-0.250000,-0.125000,\n"
              "-0.750000,-0.625000,-0.500000,-0.375000,\n"
              "-1.000000,-0.875000,-0.750000,-0.625000,\n"
              "};\n"
              "float far w3[1][4]={-2.000000,-0.500000,1.000000,2.500000,\n"
              "};\n");
}

// After a reset the layer sizes are 0, so there are no rows, while the bias column still counts: 0
// + 1 gives [0][1].
TEST_F(SourceGenerator, HeaderOfAnUndefinedNetHasEmptyTables) {
    EXPECT_EQ(header_text(),
              "/*LEARNING_HEADER_FILE*/\n\n"
              "float far w1[0][1]={};\n"
              "float far w2[0][1]={};\n"
              "float far w3[0][1]={};\n");
}

// Expected start of the source for the net name xor, the 2-3-3-1 net and the settings made in the
// frame test below. Another test reuses it with some values replaced, so a change here affects
// both.
const char* const frame_opening =
    "\n\n"
    "    /*THIS PROGRAM IN C LANGUAGE IS A EBP  */\n"
    "    /*NEURAL NET CREATED WITH KORVALE1     */\n"
    "    /*(NEURAL NETS C CODE GENERATOR)       */\n"
    "\n\n"
    "#include <stdio.h>\n"
    "#include <math.h>\n"
    "#include <xor.h>\n"
    "#define maxline 100\n"
    "\n"
    "int nx=2;\n"
    "int ny=1;\n"
    "int nh1=3;\n"
    "int nh2=3;\n"
    "float func_res;\n"
    "int normaliz_flag=0;\n"
    "int denormaliz_flag=1;\n"
    "int square=0;\n"
    "float offset=-1.250000;\n"
    "float normak=0.500000;\n"
    "int defuzzy_in_flag=0;\n"
    "int fuzzy_out_flag=0;\n"
    "float t=0.750000;\n"
    "float x[101];\n"
    "float h1[101];\n"
    "float h2[101];\n"
    "float y[100];\n"
    "\n\n\n";

TEST_F(SourceGenerator, FrameOpensWithBannerIncludesSettingsAndVectors) {
    set_2331_net();
    wb.denormaliz_flag = 1;
    wb.square = 0;
    wb.offset = -1.25f;
    wb.normak = 0.5f;
    wb.t = 0.75f;
    std::string text = source_text("xor", SourceForm::program);
    std::string entry =
        "main()\n  {\n  if(input())\n   {\n   exec();\n   output();\n   return 1;\n   }\n  return 0;\n  }\n\n\n"
        "exec()\n";
    // Compares only as many characters as the expected prefix has, so the bodies after exec() play
    // no part in this test.
    EXPECT_EQ(text.substr(0, std::string(frame_opening).size() + entry.size()), frame_opening + entry);
}

// The function form puts the net name where the program form has main, and its body runs input,
// exec and output without looking at what input returns. The name is copied as typed, dot
// included, into both the function line and the include.
TEST_F(SourceGenerator, FunctionFormIsNamedAfterTheNet) {
    std::string text = source_text("xor.net", SourceForm::function);
    EXPECT_NE(text.find("float y[100];\n\n\n\nxor.net()\n  {\n   input();\n   exec();\n   output();\n  }\n\n\nexec()\n"),
              std::string::npos);
    EXPECT_NE(text.find("#include <xor.net.h>\n"), std::string::npos);
    EXPECT_EQ(text.find("main()"), std::string::npos);
}

// The whole source of a net with every switch off, as the generator's quoted
// lines give it.
TEST_F(SourceGenerator, SourceWithEverySwitchOffIsTheFrameAndTheEightFunctions) {
    set_2331_net();
    std::string expected = std::string(frame_opening);
    // Turns the settings of frame_opening into the reset defaults. The number is the length of the
    // old text, not of the new one: offset=-1.250000 has 16 characters and its replacement 15. If
    // a value in frame_opening changes, the search text and its length must change with it.
    expected.replace(expected.find("denormaliz_flag=1"), 17, "denormaliz_flag=0");
    expected.replace(expected.find("square=0"), 8, "square=1");
    expected.replace(expected.find("offset=-1.250000"), 16, "offset=0.000000");
    expected.replace(expected.find("normak=0.500000"), 15, "normak=0.000000");
    // The offset replacement leaves t=0.000000 inside its line, which does not match this search,
    // so the first hit is the line of t itself.
    expected.replace(expected.find("t=0.750000"), 10, "t=1.000000");
    expected +=
        "main()\n  {\n  if(input())\n   {\n   exec();\n   output();\n   return 1;\n   }\n  return 0;\n  }\n\n\n"
        "exec()\n"
        " {\n"
        "  int k=0;\n"
        "  int j=0;\n"
        "  float a;\n"
        "  while(k!=nh1) h1[k++]=0;                     /*hidden1 initalization = 0*/\n"
        "  h1[k]=1;                                     /*bias*/\n"
        "  k=0;\n"
        "  while(k!=nh2) h2[k++]=0;                     /*hidden2 initialization = 0*/\n"
        "  h2[k]=1;                                     /*bias*/\n"
        "  k=0;\n"
        "  while(k!=ny) y[k++]=0;                       /*output initialization = 0*/\n"
        "  x[nx]=1;                                     /*input bias initialization*/\n"
        "  k=0;\n"
        "  while(j!=nh1)                                /*h1 calculation*/\n"
        "      {\n"
        "       k=0;\n"
        "       a=0;                                    /*any h1=0 initialization*/\n"
        "       while(k!=nx+1) {a=a+w1[j][k]*x[k];k++;} /*h1 activation calculation*/\n"
        "       f(a);\n"
        "       h1[j++]=func_res;                       /*output calculation*/\n"
        "      }\n"
        "  j=0;\n"
        "  while(j!=nh2)                                /*h2 calculation*/\n"
        "      {\n"
        "       k=0;\n"
        "       a=0;                                    /*any h1=0 initialization*/\n"
        "       while(k!=nh1+1) {a=a+w2[j][k]*h1[k];k++;} /*h2 activation calculation*/\n"
        "       f(a);\n"
        "       h2[j++]=func_res;                       /*output calculation*/\n"
        "      }\n"
        "  j=0;\n"
        "  while(j!=ny)                                 /*y calculation*/\n"
        "     {\n"
        "      k=0;\n"
        "      a=0;                                     /*any y=0 initialization*/\n"
        "      while(k!=nh2+1) {a=a+w3[j][k]*h2[k];k++;} /*y activation calculation*/\n"
        "      f(a);\n"
        "      y[j++]=func_res;                         /*output calculation*/\n"
        "     }\n"
        "  return;\n"
        " } \n\n\n\n"
        "f(a)\n"
        "float a;\n"
        "  {\n"
        "   float b;\n"
        "   b=1/(1+exp(-a/t));\n"
        "   func_res=b;\n"
        "   return;\n"
        "  }\n\n\n\n"
        "input()\n"
        "  {\n"
        "   char *file=\"xor.in\";\n"
        "   FILE *fpin;\n"
        "   int k=0;\n"
        "   if(!(fpin=fopen(file,\"r\")))\n"
        "        {\n"
        "         printf(\"ERROR OPENING INPUT FILE\\n\");\n"
        "         return 0;\n"
        "        }\n"
        "   if(!defuzzy_in_flag)while(k!=nx) fscanf(fpin,\"%f\",&x[k++]);\n"
        "   x[k]=1;\n"
        "   if((normaliz_flag)&&(!defuzzy_in_flag)) input_data_normalizer();\n"
        "   if((defuzzy_in_flag)&&(!normaliz_flag)) defuzzification_in(fpin);\n"
        "   fclose(fpin);\n"
        "   return  1;\n"
        "  }\n\n\n\n"
        "output()\n"
        "  {\n"
        "   char *file=\"xor.out\";\n"
        "   FILE *fpout;\n"
        "   int k=0;\n"
        "   if(!(fpout=fopen(file,\"w\")))\n"
        "        {\n"
        "         printf(\"ERROR OPENING OUTPUT FILE\\n\");\n"
        "         return ;\n"
        "        }\n"
        "   if((fuzzy_out_flag)&&(!denormaliz_flag)) fuzzification_out(fpout);\n"
        "   if((denormaliz_flag)&&(!fuzzy_out_flag)) output_data_denormalizer();\n"
        "   if(!fuzzy_out_flag)while(k!=ny) fprintf(fpout,\"%f\\n\",y[k++]);\n"
        "   fclose(fpout);\n"
        "   return ;\n"
        "  }\n\n\n\n"
        "input_data_normalizer()\n"
        "/*normalization to values v 0<v<1*/\n"
        "  {\n"
        "   return;\n"
        "  }\n\n\n\n"
        "output_data_denormalizer()\n"
        "  {\n"
        "   return;\n"
        "  }\n\n\n\n"
        "fuzzification_out(fpout)\n"
        "FILE *fpout;\n"
        "{\n"
        " return;\n"
        "}\n\n\n"
        "defuzzification_in(fpin)\n"
        "FILE *fpin;\n"
        "{\n"
        " return;\n"
        "}\n";
    EXPECT_EQ(source_text("xor", SourceForm::program), expected);
}

TEST_F(SourceGenerator, DescribedExecLinesPutTheirCommentsAtColumn48WhenTheyFit) {
    std::string text = source_text("n", SourceForm::program);
    std::size_t at = text.find("/*h1 activation calculation*/");
    ASSERT_NE(at, std::string::npos);
    // rfind gives the line feed before the comment, and one more is the start of the line. An
    // offset of 47 counted from zero is column 48. The h1 line just fits: its code takes 46
    // characters and one space follows. The matching h2 line is two characters longer, so its
    // comment moves right.
    EXPECT_EQ(at - (text.rfind('\n', at) + 1), 47u);
}

TEST_F(SourceGenerator, SwitchesChooseBodiesOrStubs) {
    struct Case {
        int normaliz, denormaliz, fuzzy_out, defuzzy_in;
    };
    // Each switch is tried alone, then the normalizing pair and the fuzzy pair together, to show
    // that one switch does not change the body chosen for another.
    const Case cases[] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}, {1, 1, 0, 0}, {0, 0, 1, 1}};
    for (const Case& c : cases) {
        reset_workbench();
        wb.normaliz_flag = c.normaliz;
        wb.denormaliz_flag = c.denormaliz;
        wb.fuzzy_out_flag = c.fuzzy_out;
        wb.defuzzy_in_flag = c.defuzzy_in;
        std::string text = source_text("n", SourceForm::program);
        SCOPED_TRACE(testing::Message() << c.normaliz << c.denormaliz << c.fuzzy_out << c.defuzzy_in);
        // Here the search text is the stub, a body that only returns. Not finding it means the
        // full body was written, which must happen exactly when the switch is on.
        EXPECT_EQ(text.find("/*normalization to values v 0<v<1*/\n  {\n   return;") == std::string::npos,
                  c.normaliz == 1);
        EXPECT_EQ(text.find("output_data_denormalizer()\n  {\n   return;") == std::string::npos, c.denormaliz == 1);
        EXPECT_EQ(text.find("fuzzification_out(fpout)\nFILE *fpout;\n{\n return;") == std::string::npos,
                  c.fuzzy_out == 1);
        EXPECT_EQ(text.find("defuzzification_in(fpin)\nFILE *fpin;\n{\n return;") == std::string::npos,
                  c.defuzzy_in == 1);
        // The class tables work the other way round: they appear only with their switch, so
        // finding the declaration must agree with the switch being 1.
        EXPECT_EQ(text.find("int class_number_o[") != std::string::npos, c.fuzzy_out == 1);
        EXPECT_EQ(text.find("int class_number_i[") != std::string::npos, c.defuzzy_in == 1);
    }
}

// Expects one unbroken block from the fuzzy_out_flag line to the line of t, so the order of the
// tables is checked as well as their contents. The first index of the limits is the class (ten
// rows), the second the column, with ny = 2 columns for the outputs and nx = 1 for the inputs.
TEST_F(SourceGenerator, OutputTablesComeFirstAndHoldTheirColumns) {
    wb.nx = 1;
    wb.ny = 2;
    wb.fuzzy_out_flag = 1;
    wb.defuzzy_in_flag = 1;
    wb.class_number_o[0] = 3;
    wb.class_number_o[1] = 1;
    wb.class_min_o[2][1] = 0.25f;
    wb.class_max_o[9][0] = 0.5f;
    wb.class_number_i[0] = 2;
    wb.class_min_i[1][0] = 0.125f;
    wb.class_max_i[0][0] = 0.75f;
    std::string zeros_row = "0.000000,0.000000,\n";
    std::string rows_min_o, rows_max_o;
    for (int j = 0; j != 10; ++j) {
        // class_min_o[2][1] is the second value of the third row, so only row 2 differs from
        // zeros. The single values set above land in different rows, which would reveal swapped
        // indexes or a min table written as a max table.
        rows_min_o += j == 2 ? "0.000000,0.250000,\n" : zeros_row;
        rows_max_o += j == 9 ? "0.500000,0.000000,\n" : zeros_row;
    }
    std::string rows_min_i, rows_max_i;
    for (int j = 0; j != 10; ++j) {
        rows_min_i += j == 1 ? "0.125000,\n" : "0.000000,\n";
        rows_max_i += j == 0 ? "0.750000,\n" : "0.000000,\n";
    }
    std::string expected = "int fuzzy_out_flag=1;\n"
                           "int class_number_o[2]={3,1,};\n"
                           "float class_min_o[10][2]={" + rows_min_o + "};\n"
                           "float class_max_o[10][2]={" + rows_max_o + "};\n"
                           "int n_extended_o=0;\n"
                           "int extend_o=0;\n"
                           "int class_number_i[1]={2,};\n"
                           "float class_min_i[10][1]={" + rows_min_i + "};\n"
                           "float class_max_i[10][1]={" + rows_max_i + "};\n"
                           "int n_extended_i=0;\n"
                           "int extend_i=0;\n"
                           "float t=1.000000;\n";
    EXPECT_NE(source_text("n", SourceForm::program).find(expected), std::string::npos);
}

TEST_F(SourceGenerator, TableWidthCoversEveryColumnRead) {
    struct Case {
        int n_extended, extend, variables, width;
    };
    // With extend set the width is the larger of n_extended + 1 and the number of variables: 5, 1,
    // 2 gives max(6, 2) = 6. Without it the columns run on from n_extended, so 2, 0, 3 gives 2 + 3
    // = 5. The result does not fall below 1.
    const Case cases[] = {
        {5, 1, 2, 6},    // one shared column past the variables
        {0, 1, 2, 2},    // shared column 0: as many columns as variables
        {1, 1, 4, 4},    // shared column inside the variables' range
        {0, 0, 3, 3},    // a column per variable
        {2, 0, 3, 5},    // a column per variable, starting at 2
        {0, 0, 0, 1},    // no variables: still a valid C array
    };
    for (const Case& c : cases)
        EXPECT_EQ(class_table_width(c.n_extended, c.extend, c.variables), c.width)
            << c.n_extended << " " << c.extend << " " << c.variables;
}

// With extend_o set both outputs read column 5, so the table must reach index 5 although ny is
// only 2. The unused columns before it are written as zeros to keep the index right.
TEST_F(SourceGenerator, SharedOutputColumnFiveGivesSixColumns) {
    wb.ny = 2;
    wb.fuzzy_out_flag = 1;
    wb.extend_o = 1;
    wb.n_extended_o = 5;
    wb.class_number_o[5] = 4;
    std::string text = source_text("n", SourceForm::program);
    EXPECT_NE(text.find("int class_number_o[6]={0,0,0,0,0,4,};\n"), std::string::npos);
    EXPECT_NE(text.find("float class_min_o[10][6]={0.000000,0.000000,0.000000,0.000000,0.000000,0.000000,\n"),
              std::string::npos);
    EXPECT_NE(text.find("int n_extended_o=5;\nint extend_o=1;\n"), std::string::npos);
}

TEST_F(SourceGenerator, ColumnsPastTheWorkbenchTablesAndCountsPastTenAreWrittenSafely) {
    wb.ny = 3;
    wb.fuzzy_out_flag = 1;
    // Three outputs without extend read columns 98, 99 and 100, so the emitted table is 98 + 3 =
    // 101 wide.
    wb.n_extended_o = 98;
    wb.class_number_o[98] = 12;
    wb.class_number_o[99] = -3;
    wb.class_max_o[0][99] = 0.5f;
    std::string text = source_text("n", SourceForm::program);
    std::string counts = "int class_number_o[101]={";
    for (int c = 0; c != 98; ++c) counts += "0,";
    // The last three counts are columns 98 to 100: 12 is limited to 10, the number of class rows,
    // -3 is raised to 0, and column 100 is written as 0.
    counts += "10,0,0,};\n";
    EXPECT_NE(text.find(counts), std::string::npos);
    std::size_t max_table = text.find("float class_max_o[10][101]={");
    ASSERT_NE(max_table, std::string::npos);
    std::size_t row_end = text.find('\n', max_table);
    // A value with its comma, such as 0.000000, takes 9 characters, so the last 27 before the line
    // end are columns 98 to 100 of the first row. The 0.5 set for column 99 must stand in the
    // middle.
    EXPECT_EQ(text.substr(row_end - 27, 27), "0.000000,0.500000,0.000000,");
}

TEST_F(SourceGenerator, QuotesAndBackslashesOfTheNameAreEscapedInTheLiteralsOnly) {
    EXPECT_EQ(c_literal_text("a\"b\\c"), "a\\\"b\\\\c");
    EXPECT_EQ(c_literal_text("dir/net.x"), "dir/net.x");
    // The second argument controls percent signs: false leaves them alone, true doubles them, as
    // text that will be read as a printf format needs. Quotes and backslashes are escaped in both
    // cases.
    EXPECT_EQ(c_literal_text("a%d", false), "a%d");
    EXPECT_EQ(c_literal_text("a%d\"%", true), "a%%d\\\"%%");
    // The name holds a backslash followed by n, not a line feed. Unescaped in the emitted string
    // it would become a line feed when that source is compiled, so it is doubled there. The
    // include line keeps the name as typed.
    std::string text = source_text("d\\n\"q", SourceForm::program);
    EXPECT_NE(text.find("   char *file=\"d\\\\n\\\"q.in\";\n"), std::string::npos);
    EXPECT_NE(text.find("   char *file=\"d\\\\n\\\"q.out\";\n"), std::string::npos);
    EXPECT_NE(text.find("#include <d\\n\"q.h>\n"), std::string::npos);
}

TEST_F(SourceGenerator, FuzzyOutputStepsBackToTheRememberedDollarLine) {
    wb.fuzzy_out_flag = 1;
    std::string text = source_text("n", SourceForm::program);
    // A fixed step of three bytes back would fit only where the dollar sign and its line end take
    // three bytes, as with CR LF. Taking the position with ftell before the dollar line is written
    // works with either line end.
    EXPECT_EQ(text.find("ftell(fpout)-3"), std::string::npos);
    std::size_t remembered = text.find("           dollar=ftell(fpout);\n           fprintf(fpout,\"$\\n\");\n");
    std::size_t back = text.find("           fseek(fpout,dollar,0);\n           fprintf(fpout,\"&\\n\");\n");
    EXPECT_NE(remembered, std::string::npos);
    EXPECT_NE(back, std::string::npos);
    // The position must be stored before the seek that uses it, so the order of the two pieces in
    // the text matters too.
    EXPECT_LT(remembered, back);
}

// Files and the dialogue, in a scratch folder.
class SourceFiles : public ScratchFolder {
protected:
    // Runs the whole dialogue on typed text. The scripted console is a local object and lasts
    // until the function returns, so both the dialogue and the flush happen while it exists.
    void answer(const std::string& typed) {
        platform::ScriptedConsole scripted(typed);
        generate_net_source();
        platform::console().flush();
    }
    // The folder's entries, sorted, one a line.
    static std::string listing() {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(".")) names.push_back(e.path().filename());
        // A directory iterator gives no particular order, so the names are sorted to make the
        // listing comparable with a fixed string.
        std::sort(names.begin(), names.end());
        std::string text;
        for (const std::string& n : names) text += n + "\n";
        return text;
    }
};

TEST_F(SourceFiles, WritesFourFilesAndEmptiesTheInputAndOutputFiles) {
    set_2331_net();
    // The name carries a folder, which must be there beforehand and must reappear in the include
    // line and in both file names inside the source.
    std::filesystem::create_directory("sub");
    std::string name = "sub/net";
    // The input and output files start with contents, so finding them empty afterwards proves that
    // they were truncated and not just created when absent.
    write_file(name + ".in", "0.5 0.25\n");
    write_file(name + ".out", "0.9\n");
    ASSERT_TRUE(write_net_source_files(name.c_str(), SourceForm::program));
    EXPECT_EQ(read_file(name + ".in"), "");
    EXPECT_EQ(read_file(name + ".out"), "");
    EXPECT_EQ(without_cr(read_file(name + ".h")), header_text());
    std::string source = without_cr(read_file(name + ".c"));
    EXPECT_EQ(source, source_text(name.c_str(), SourceForm::program));
    EXPECT_NE(source.find("#include <sub/net.h>\n"), std::string::npos);
    EXPECT_NE(source.find("char *file=\"sub/net.in\";"), std::string::npos);
    EXPECT_NE(source.find("char *file=\"sub/net.out\";"), std::string::npos);
}

TEST_F(SourceFiles, AFileThatCannotBeCreatedIsReportedAndTheEarlierOnesStayEmpty) {
    struct Case {
        const char* blocked;
        const char* message;
    };
    const Case cases[] = {{".c", "   ERROR CREATING NET FILE\n"},
                          {".h", "   ERROR CREATING HEADER FILE\n"},
                          {".in", "   ERROR CREATING INPUT FILE\n"},
                          {".out", "   ERROR CREATING OUTPUT FILE\n"}};
    const char* const order[] = {".c", ".h", ".in", ".out"};
    for (const Case& c : cases) {
        // Skipping the dot makes a separate name for each case, such as nin for .in, so files left
        // by one case cannot satisfy or spoil the checks of the next in the same folder.
        std::string name = std::string("n") + (c.blocked + 1);
        // A folder of the file's name cannot be opened as a file.
        ASSERT_TRUE(std::filesystem::create_directory(name + c.blocked));
        ::testing::internal::CaptureStdout();
        bool ok = write_net_source_files(name.c_str(), SourceForm::program);
        // The message must be flushed before the capture is read, or text still held in the
        // console's buffer would be missing from it.
        platform::console().flush();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_FALSE(ok);
        bool before = true;
        for (const char* ext : order) {
            // compare returns 0 for equal strings, so this branch is taken at the blocked name
            // itself. That entry is a folder and is left out of the checks; names after it are
            // expected to be absent.
            if (!std::string(ext).compare(c.blocked)) {
                before = false;
                continue;
            }
            EXPECT_EQ(exists(name + ext), before) << name + ext;
            if (before) {
                EXPECT_EQ(read_file(name + ext), "") << name + ext;
            }
        }
    }
}

TEST_F(SourceFiles, AFileOnAFullDiskIsReported) {
    struct Case {
        const char* full;
        const char* message;
    };
    // The empty .in and .out hold nothing to lose: only the source and the header can fail.
    const Case cases[] = {{".c", "   ERROR CREATING NET FILE\n"}, {".h", "   ERROR CREATING HEADER FILE\n"}};
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    for (const Case& c : cases) {
        std::string name = std::string("full") + (c.full + 1);
        // Opening /dev/full succeeds and the failure comes only when data is written out. The
        // writer must therefore notice a failed write or close, not just a failed open, and it
        // reports it with the same message as a file it could not create.
        std::filesystem::create_symlink("/dev/full", name + c.full);
        ::testing::internal::CaptureStdout();
        bool ok = write_net_source_files(name.c_str(), SourceForm::program);
        platform::console().flush();
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_FALSE(ok) << c.full;
    }
}

TEST_F(SourceFiles, WeightsThatAreNoNumberWriteNoFile) {
    wb.nx = wb.ny = wb.nh1 = wb.nh2 = 1;
    // With one unit per layer w2 is written as [1][2], so this is its bias weight and belongs to
    // the header.
    wb.w2[0][1] = std::nanf("");
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(write_net_source_files("spoilt", SourceForm::program));
    platform::console().flush();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "   ERROR CREATING HEADER FILE\n");
    // Not even the .c file may exist, although the message names the header: the weights have to
    // be checked before the first file is opened, otherwise an existing net of that name would
    // already have been emptied.
    for (const char* ext : {".c", ".h", ".in", ".out"}) EXPECT_FALSE(exists(std::string("spoilt") + ext)) << ext;
}

TEST_F(SourceFiles, AnswerBeginningWithNWritesNothing) {
    // Only the first letter decides, in either case, so a whole word such as nothing counts as a
    // refusal too.
    for (const char* no : {"n\n", "No\n", "nothing\n", "N\n"}) {
        answer(no);
        EXPECT_EQ(listing(), "") << no;
    }
}

TEST_F(SourceFiles, LongNameIsCutToNinetyFiveCharacters) {
    // 120 characters are more than the name buffer of 96 holds. With one place kept for the
    // terminating zero, 95 remain.
    std::string name(120, 'a');
    // The three answers are separated by blanks: the go-ahead, the name and the form. The exact
    // listing afterwards also shows that the overlong name led to no additional file.
    answer("y " + name + " p\n");
    std::string kept(95, 'a');
    EXPECT_EQ(listing(), kept + ".c\n" + kept + ".h\n" + kept + ".in\n" + kept + ".out\n");
}

}  // namespace
