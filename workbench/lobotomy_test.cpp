/*
 * Runs the menu on typed lines and inspects both the console text and the whole of w2. hidden_pair
 * fills w2 with known nonzero values, after which cut_count can tell cut links from intact ones
 * and notice a change anywhere else. The scenarios cover refused counts, the order of the cut,
 * resuming in various situations, and the surgery of one weight. The typed lines must end with the
 * menu's 4 unless a test wants the input to run out.
 */
#include "workbench/lobotomy.h"

#include <string>

#include "workbench/test_support.h"

namespace {

// Printed before each menu choice, so the boxes in an expected text count the returns to the menu.
const std::string box =
    "   |--------------------|\n"
    "   |  1) LOBOTOM        |\n"
    "   |  2) RESUME BRAIN   |\n"
    "   |  3) SYNAPT_SURGERY |\n"
    "   |  4) QUIT           |\n"
    "   |--------------------|\n"
    "   choose:";
const std::string count_prompt = "   NUMBER OF H1/H2 SYNAPTIC LINKS[1-2000]:";
const std::string limit_message = "   LOBOTOM REGION CANNOT BE BIGGER THAN 20%(BRAIN)!\n";

// Hidden layers of the given sizes, every w2 link (bias column too) holding
// a value of its own: 1000 + 100 r + c.
void hidden_pair(int nh1, int nh2) {
    // With two inputs, column 2 of w1 is the bias column, which the surgery test relies on.
    wb.nx = 2;
    wb.ny = 1;
    wb.nh1 = static_cast<int16_t>(nh1);
    wb.nh2 = static_cast<int16_t>(nh2);
    for (int r = 0; r != max_units; ++r)
        for (int c = 0; c <= max_units; ++c) wb.w2[r][c] = static_cast<float>(1000 + 100 * r + c);
}

// Must use the same formula as hidden_pair. Starting at 1000 keeps the values away from 0, so a
// zero marks a cut link; original(1, 5) is 1105.
float original(int r, int c) { return static_cast<float>(1000 + 100 * r + c); }

// How many links of w2 are 0 now, and whether every other one kept its value.
int cut_count(bool& others_kept) {
    int cut = 0;
    others_kept = true;
    // Scans the full capacity and not just the defined units, so a stray write outside the net
    // shows up too.
    for (int r = 0; r != max_units; ++r)
        for (int c = 0; c <= max_units; ++c) {
            if (wb.w2[r][c] == 0.0f)
                ++cut;
            else if (wb.w2[r][c] != original(r, c))
                others_kept = false;
        }
    return cut;
}

}  // namespace

using Lobotomy = ScratchFolder;

TEST_F(Lobotomy, CountsRefusedThenFiveLinksCut) {
    hidden_pair(10, 10);
    // 100 links allow 20 cuts: 21 brings the message, 0 and x are refused without one, 5 cuts, and
    // 4 leaves the menu.
    std::string out = dialog("1\n21\n0\nx\n5\n4\n", [] { lobotomy_menu(wb); });
    EXPECT_EQ(out, box + count_prompt + limit_message + count_prompt + count_prompt + count_prompt + box);
    for (int c = 0; c != 5; ++c) EXPECT_EQ(wb.w2[0][c], 0.0f) << c;
    bool kept;
    EXPECT_EQ(cut_count(kept), 5);
    EXPECT_TRUE(kept);
    EXPECT_EQ(wb.lobotomy_on, 1);
    EXPECT_EQ(wb.out_of_order_links, 5);
}

TEST_F(Lobotomy, CutWalksRowByRowOverTheHidden1ColumnsNeverTheBias) {
    hidden_pair(10, 10);
    dialog("1\n15\n4\n", [] { lobotomy_menu(wb); });
    for (int c = 0; c != 10; ++c) EXPECT_EQ(wb.w2[0][c], 0.0f) << c;
    // Column 10 follows the last hidden-1 column, and the walk passes to row 1 without touching
    // it.
    EXPECT_EQ(wb.w2[0][10], original(0, 10));  // the bias weight
    for (int c = 0; c != 5; ++c) EXPECT_EQ(wb.w2[1][c], 0.0f) << c;
    EXPECT_EQ(wb.w2[1][5], original(1, 5));
    bool kept;
    EXPECT_EQ(cut_count(kept), 15);
    EXPECT_TRUE(kept);
}

TEST_F(Lobotomy, TheLimitIsAFifthOfTheLinksTruncated) {
    struct Case {
        int nh1, nh2;
        const char* count;
        bool refused;
    };
    // 21 links allow 4 cuts, 100 allow 20 and 10000 allow 2000. The count 65537 would read as 1 in
    // 16 bits, so it must be compared before any narrowing.
    const Case cases[] = {{7, 3, "4", false}, {7, 3, "5", true}, {10, 10, "20", false}, {100, 100, "2000", false},
                          {100, 100, "2001", true},
                          {10, 10, "65537", true}, {10, 10, "99999999999999999999", true}};
    for (const auto& c : cases) {
        // gtest has already called SetUp, so each round tears down first and leaves one set-up
        // state for gtest's own TearDown.
        TearDown();
        SetUp();
        hidden_pair(c.nh1, c.nh2);
        // A count of 1 ends the question when the first was refused.
        std::string input = std::string("1\n") + c.count + (c.refused ? "\n1\n4\n" : "\n4\n");
        std::string out = dialog(input, [] { lobotomy_menu(wb); });
        // Ending with the box shows that the count question returned to the menu.
        EXPECT_EQ(out.substr(out.size() - box.size()), box) << c.count;
        bool message = out.find(limit_message) != std::string::npos;
        EXPECT_EQ(message, c.refused) << c.count;
        bool kept;
        int cut = cut_count(kept);
        EXPECT_EQ(cut, c.refused ? 1 : std::stoi(c.count)) << c.count;
        EXPECT_TRUE(kept) << c.count;
    }
}

TEST_F(Lobotomy, ResumePutsTheValuesBackAndKeepsTheCount) {
    hidden_pair(10, 10);
    dialog("1\n15\n2\n4\n", [] { lobotomy_menu(wb); });
    bool kept;
    EXPECT_EQ(cut_count(kept), 0);
    EXPECT_TRUE(kept);
    EXPECT_EQ(wb.lobotomy_on, 0);
    // Resuming clears the flag but leaves the last typed count in place.
    EXPECT_EQ(wb.out_of_order_links, 15);
}

TEST_F(Lobotomy, ResumeWithoutALobotomyAndTwiceChangesNothing) {
    hidden_pair(10, 10);
    // The first 2 finds no lobotomy and does nothing, 1 and 3 cut three links, the next 2 restores
    // them, and the last 2 finds the flag already cleared.
    dialog("2\n1\n3\n2\n2\n4\n", [] { lobotomy_menu(wb); });
    bool kept;
    EXPECT_EQ(cut_count(kept), 0);
    EXPECT_TRUE(kept);
    wb.w2[0][0] = 5.0f;  // a change after the resume stays
    resume_brain(wb);
    EXPECT_EQ(wb.w2[0][0], 5.0f);
}

TEST_F(Lobotomy, TwoLobotomiesInARowLoseTheFirstValues) {
    hidden_pair(10, 10);
    // The second cut fills the store from its first entry again. Links 0 to 2 are already 0 by
    // then, so 0 is what the resume gives back; links 3 and 4 were intact and return.
    dialog("1\n3\n1\n5\n2\n4\n", [] { lobotomy_menu(wb); });
    for (int c = 0; c != 3; ++c) EXPECT_EQ(wb.w2[0][c], 0.0f) << c;
    EXPECT_EQ(wb.w2[0][3], original(0, 3));
    EXPECT_EQ(wb.w2[0][4], original(0, 4));
}

TEST_F(Lobotomy, ResumeAfterTheSizesChangedPutsEachValueWhereItWasCut) {
    hidden_pair(10, 10);
    dialog("1\n15\n4\n", [] { lobotomy_menu(wb); });
    wb.nh1 = 11;  // as the generalisation test grows the hidden layers
    wb.nh2 = 11;
    // Positions come from the store. Walking the rows again with 11 columns would put the eleventh
    // value, cut from row 1 column 0, into row 0 column 10.
    resume_brain(wb);
    bool kept;
    EXPECT_EQ(cut_count(kept), 0);
    EXPECT_TRUE(kept);
}

TEST_F(Lobotomy, RefusedCountsNeverDecideHowManyValuesComeBack) {
    hidden_pair(10, 10);
    // The second lobotomy's count is shown but refused; input ends there.
    dialog("1\n5\n4\n", [] { lobotomy_menu(wb); });
    // 2500 is over the limit of 20, so nothing is cut and lobotomy_stored remains 5, the number
    // the resume goes by.
    dialog("1\n2500\n", [] { lobotomy_menu(wb); });
    EXPECT_EQ(wb.out_of_order_links, 2500);
    resume_brain(wb);
    bool kept;
    EXPECT_EQ(cut_count(kept), 0);
    EXPECT_TRUE(kept);
}

TEST_F(Lobotomy, NoNetSaysTheLimitOnceAndChangesNothing) {
    // With both hidden sizes 0 the limit is 0, and lobotomy returns before it sets the flag or
    // asks for a count.
    std::string out = dialog("1\n4\n", [] { lobotomy_menu(wb); });
    EXPECT_EQ(out, box + limit_message + box);
    EXPECT_EQ(wb.lobotomy_on, 0);
    EXPECT_EQ(wb.out_of_order_links, 0);
}

TEST_F(Lobotomy, SurgerySetsTheBiasWeightOfHiddenUnitZero) {
    hidden_pair(10, 10);
    wb.w1[0][2] = 0.25f;
    // 4 and a are no layer, 1 picks w1. For X, 5 lacks its second digit and 100 has one too many,
    // so 00 is the third try; 02 is Y.
    std::string out = dialog("3\n4\na\n1\n5\n100\n00\n02\n-3.5\n4\n", [] { lobotomy_menu(wb); });
    EXPECT_EQ(out, box + "   WARNING:SAVE WEIGHTS ON FILE BEFORE!\n" + "   NUMBER OF SYNAPTIC LAYER(1-2-3):" +
                       "   NUMBER OF SYNAPTIC LAYER(1-2-3):" + "   NUMBER OF SYNAPTIC LAYER(1-2-3):" +
                       "   NUMBER OF NEURON X(00-99):" + "   NUMBER OF NEURON X(00-99):" +
                       "   NUMBER OF NEURON X(00-99):" + "   NUMBER OF NEURON Y(00-99):" +
                       "   SYNAPTIC VALUE  OLD=0.250000  NEW=" + box);
    EXPECT_EQ(wb.w1[0][2], -3.5f);
}

TEST_F(Lobotomy, SurgeryValuesAsSignedRealsAndFiniteOnly) {
    // A 1 with 50 zeros is beyond the largest float, about 3.4e38, and would become infinite.
    const std::string huge = "1" + std::string(50, '0');
    const std::string value_prompt = "   SYNAPTIC VALUE  OLD=0.000000  NEW=";
    std::string out = dialog("3\n3\n99\n99\n+2\n1e3\n-\n.\n" + huge + "\n250\n4\n", [] { lobotomy_menu(wb); });
    // Outside the defined net, inside the matrices' capacity: stored all the same.
    EXPECT_EQ(wb.w3[99][99], 250.0f);
    std::size_t asked = 0;
    for (std::size_t p = 0; (p = out.find(value_prompt, p)) != std::string::npos; p += value_prompt.size()) ++asked;
    // Five refusals (+2, 1e3, -, ., and the huge number) and the accepted 250.
    EXPECT_EQ(asked, 6u);
}

TEST_F(Lobotomy, SurgeryUndoneByALaterResume) {
    hidden_pair(10, 10);
    // The surgery writes 7 into a link that is cut at the time; the resume then replaces it with
    // the value stored before the cut.
    dialog("1\n5\n3\n2\n00\n01\n7\n2\n4\n", [] { lobotomy_menu(wb); });
    EXPECT_EQ(wb.w2[0][1], original(0, 1));
}
