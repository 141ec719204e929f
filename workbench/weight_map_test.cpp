/*
 * Runs the weight map dialog with typed answers and compares the console output and the file's
 * bytes with expected text. The cases cover the three relations, refused answers, an undefined
 * net, a row of full width and files that cannot be opened or written. The dialog draws the global
 * wb, so a test that needs a net fills it first.
 */
#include "workbench/weight_map.h"

#include <string>

#include "workbench/test_support.h"

namespace {

using platform::dos;

const std::string dashes(100, '-');

// A 2-2-2-1 net whose weights lie above, below and on 0.
void small_net() {
    wb.nx = 2;
    wb.nh1 = 2;
    wb.nh2 = 2;
    wb.ny = 1;
    const float w1[2][3] = {{0.5f, -0.5f, 0.0f}, {0.0f, 1.0f, -1.0f}};
    const float w2[2][3] = {{0.25f, 0.0f, -2.0f}, {3.0f, -3.0f, 0.0f}};
    const float w3[1][3] = {{0.0f, 0.1f, -0.1f}};
    // w1 and w2 are both 2 by 3 here and share the loops; w3 has a single row. Column 2 is the
    // bias in all three.
    for (int c = 0; c != 3; ++c) {
        for (int r = 0; r != 2; ++r) {
            wb.w1[r][c] = w1[r][c];
            wb.w2[r][c] = w2[r][c];
        }
        wb.w3[0][c] = w3[0][c];
    }
}

// Takes the matrix rows in file order, two for w1, two for w2 and one for w3; dos gives the text
// the line ends that the file holds.
std::string map_text(const char* relation, const char* threshold, const char* r1a, const char* r1b,
                     const char* r2a, const char* r2b, const char* r3) {
    return dos(std::string("TRESHOLD-WEIGHT-MAP\ntreshold  ") + relation + "  " + threshold + "\n|" + dashes +
               "> neurons(x(h1))\n|" + r1a + "\n|" + r1b + "\n|" + dashes + "> neurons(h1(h2))\n|" + r2a + "\n|" +
               r2b + "\n|" + dashes + "> neurons(h2(y))\n|" + r3 + "\n|\nV\nneurons(h1/h2/y)");
}

const std::string prompts = "   OUTPUT FILENAME:   TRESHOLD(-100.00/+100.00)   RELATION (<,>,=):";

}  // namespace

using WeightMap = ScratchFolder;

TEST_F(WeightMap, EachRelationOnASmallNet) {
    struct Case {
        const char* answer;
        const char* shown;
        std::string file;
    };
    // For '>' and 0, w1's first row 0.5, -0.5, 0 gives a mark and two blanks; the answer "<=" is
    // taken as '<'.
    const Case cases[] = {
        {">", ">", map_text(">", "0.000000", "#  ", " # ", "#  ", "#  ", " # ")},
        {"<=", "<", map_text("<", "0.000000", " # ", "  #", "  #", " # ", "  #")},
        {"=", "=", map_text("=", "0.000000", "  #", "#  ", " # ", "  #", "#  ")},
    };
    for (const auto& c : cases) {
        // gtest has already run SetUp once, so each pass tears down before setting up again.
        TearDown();
        SetUp();
        small_net();
        std::string out = dialog(std::string("map.txt\n0\n") + c.answer + "\n", [] { write_weight_map(); });
        EXPECT_EQ(out, prompts) << c.answer;
        EXPECT_EQ(read_file("map.txt"), c.file) << c.answer;
    }
}

TEST_F(WeightMap, ThresholdWordsAndRelationRefusals) {
    small_net();
    const std::string t = "   TRESHOLD(-100.00/+100.00)", r = "   RELATION (<,>,=):";
    // Six thresholds are refused before -100, giving seven prompts. The blank line after x brings
    // no prompt of its own, so x, ? and < give three.
    std::string out =
        dialog("map.txt\n100.5\n-101\n+5\n1e2\n-\n.\n-100\nx\n\n?\n<\n", [] { write_weight_map(); });
    EXPECT_EQ(out, "   OUTPUT FILENAME:" + t + t + t + t + t + t + t + r + r + r);
    const std::string head = dos("TRESHOLD-WEIGHT-MAP\ntreshold  <  -100.000000\n|");
    EXPECT_EQ(read_file("map.txt").substr(0, head.size()), head);
    out = dialog("map.txt\n100\n=\n", [] { write_weight_map(); });
    // The title's 19 characters and its two-byte line end take 21, so the threshold line starts
    // there.
    EXPECT_EQ(read_file("map.txt").substr(21, 23), dos("treshold  =  100.000000"));
}

TEST_F(WeightMap, NoNetGivesThreeRulersInARow) {
    dialog("empty\n0\n>\n", [] { write_weight_map(); });
    EXPECT_EQ(read_file("empty"), dos("TRESHOLD-WEIGHT-MAP\ntreshold  >  0.000000\n|" + dashes + "> neurons(x(h1))\n|" +
                                      dashes + "> neurons(h1(h2))\n|" + dashes +
                                      "> neurons(h2(y))\n|\nV\nneurons(h1/h2/y)"));
}

TEST_F(WeightMap, HundredInputsGiveRowsOfOneHundredAndOne) {
    wb.nx = 100;
    wb.nh1 = 1;
    // The weights are all 0 and equal the threshold, so 100 inputs and the bias give 101 marks.
    dialog("wide\n0\n=\n", [] { write_weight_map(); });
    std::string text = read_file("wide");
    EXPECT_NE(text.find("\r\n|" + std::string(101, '#') + "\r\n|" + dashes + "> neurons(h1(h2))"), std::string::npos);
}

TEST_F(WeightMap, FileCreatedBeforeTheQuestionsAndFailuresReported) {
    write_file("old", "previous contents");
    dialog("old\n", [] { write_weight_map(); });  // input ends at the threshold
    EXPECT_EQ(read_file("old"), "");

    std::filesystem::create_directory("folder");
    EXPECT_EQ(dialog("folder\n0\n>\n", [] { write_weight_map(); }),
              "   OUTPUT FILENAME:   ERROR CREATING FILE\n");

    // Opening /dev/full succeeds and writing to it fails for lack of space; systems without it
    // skip this part.
    if (std::FILE* full = std::fopen("/dev/full", "wb")) {
        std::fclose(full);
        EXPECT_EQ(dialog("/dev/full\n0\n>\n", [] { write_weight_map(); }), prompts + "   ERROR CREATING FILE\n");
    }
}
