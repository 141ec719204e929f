// The rule dialogue, the AND-link check and the paged display.
#include <gtest/gtest.h>

#include <string>

#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/rule_base.h"
#include "fuzzykernel/test_support.h"

namespace {

const std::string warning =
    "   WARNING: ONE GROUP OF AND_LINKED_RULES CAN BE USED\n"
    "            FOR ANY CONSEQUENCE FOR CORRECT RESULTS,AND\n"
    "            IT MUST BE INSERTED BEFORE ANY RULE MATCHING\n"
    "            THE SAME CONSEQUENCE(<AND> BEFORE <OR>).\n\n";
const std::string p_in = "   NUMBER OF INPUTS[001-100]:";
const std::string p_out = "   NUMBER OF OUTPUTS[001-100]:";
const std::string p_rules = "   NUMBER OF RULES[001-999]:";
const std::string complete = "   NOW YOU MUST COMPLETE THE RULES WITH THE NUMBER\n   OF INPUT - CLASS - OUTPUT - CLASS\n";
const std::string p_class = "   *         IS IN CLASS:";
const std::string p_output = "   *         THEN OUTPUT:";
const std::string p_link = "   *         AND_LINK TO NEXT RULE[Y(N)]:";
const std::string line = "   *----------------------------------------------------*\n";
const std::string max_reached = "   MAX NUMBER OF RULES REACHED\n";

// A refused answer brings its prompt again, so n copies of a prompt stand for n - 1 refusals. n
// must not be negative, as the loop ends only on equality.
std::string repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i != n; ++i) r += s;
    return r;
}
// The slot is padded to three digits, so slot 7 reads RULE007.
std::string p_rule(int slot) {
    char t[64];
    std::snprintf(t, sizeof t, "   *RULE%03d: IF INPUT:", slot);
    return t;
}
// The bracket shows the current slot as its upper end, yet a larger number is taken too:
// ContinueJumpsAndConfirm types 050 at slot 003 and lands on 050.
std::string p_continue(int slot) {
    char t[80];
    std::snprintf(t, sizeof t, "   *C=CONTINUE E=CONFIRM N[000-%03d]=JUMP BACK :", slot);
    return t;
}
// The prompts of a whole rule, asked its consequence or not.
std::string rule_prompts(int slot, bool consequence = true) {
    // The class prompt comes twice, once after the input and once after the output. Pass false for
    // a slot whose predecessor is linked, because then the second pair is not asked.
    return p_rule(slot) + p_class + (consequence ? p_output + p_class : "") + p_link + line + p_continue(slot);
}
std::string error_block(int k) {
    char t[64];
    std::snprintf(t, sizeof t, "   #### AND_LINK_ERROR IN RULE %03d ! ####\n", k);
    return "   ######################################\n" + std::string(t) +
           "   ######################################\n";
}

class RuleBase : public MoltraveFolder {};

TEST_F(RuleBase, CountsAreThreeDigitAnswersWithinTheirRanges) {
    // The inputs take five prompts: 7, 07 and abc lack three leading digits, 101 is above 100, and
    // 007 is accepted. The outputs refuse 1000, 12x and 99999 before 100, the rules refuse 1000
    // before 999. Refused words are used up, so the next prompt reads the next word.
    std::string out = dialog("7 07 abc 101 007 1000 12x 99999 100 1000 999 000 000 000 000 n e\n", define_rules);
    EXPECT_EQ(out, warning + repeat(p_in, 5) + repeat(p_out, 4) + repeat(p_rules, 2) + complete + rule_prompts(0));
    EXPECT_EQ(mt.n_in, 7);
    EXPECT_EQ(mt.n_out, 100);
    EXPECT_EQ(mt.n_rules, 999);
}

TEST_F(RuleBase, RuleNumbersAreStoredAsTypedAndTheLinkDefaultsToNo) {
    // Rule numbers have no range: 123 and a value beyond 16 bits are stored.
    std::string out = dialog("002 001 003 7 123x 99999 045 045 Yes c 001 002 no e\n", define_rules);
    // Rule 000 is prompted twice because 7 has too few digits, while 123x passes as 123. After
    // "Yes" and c, rule 001 goes from its input class straight to the link prompt.
    EXPECT_EQ(out, warning + p_in + p_out + p_rules + complete + p_rule(0) + p_rule(0) + p_class + p_output +
                       p_class + p_link + line + p_continue(0) + rule_prompts(1, false));
    EXPECT_EQ(mt.rules[0].input, 123);
    // 99999 does not fit 16 bits and is held as the largest value that does.
    EXPECT_EQ(mt.rules[0].input_class, 32767);
    EXPECT_EQ(mt.rules[0].output, 45);
    EXPECT_EQ(mt.rules[0].output_class, 45);
    EXPECT_EQ(mt.rules[0].and_link, 1);
    // Rule 001 follows a linked rule: its consequence is copied.
    EXPECT_EQ(mt.rules[1].input, 1);
    EXPECT_EQ(mt.rules[1].input_class, 2);
    EXPECT_EQ(mt.rules[1].output, 45);
    EXPECT_EQ(mt.rules[1].output_class, 45);
    EXPECT_EQ(mt.rules[1].and_link, 0);
    EXPECT_EQ(mt.current_rule, 1);
}

TEST_F(RuleBase, RuleZeroIsAlwaysAskedItsConsequence) {
    // Slot 999 is the neighbour a wrap-around from slot 0 would reach. Linking it proves that slot
    // 0 has no predecessor to copy from.
    mt.rules[999].and_link = 1;
    mt.current_rule = 0;
    std::string out = dialog("001 001 001 000 000 000 000 n e\n", define_rules);
    EXPECT_EQ(out, warning + p_in + p_out + p_rules + complete + rule_prompts(0));
}

TEST_F(RuleBase, ContinueJumpsAndConfirm) {
    // The dialogue opens at current_rule, not at slot 0.
    mt.current_rule = 10;
    std::string in = "005 002 012 ";
    std::string want = warning + p_in + p_out + p_rules + complete;
    struct Step { const char* answer; int next; };
    // At slot 010: '003' jumps back, '050' forward, 'c', 'C', 'x' and '5' go on by one.
    const Step steps[] = {{"003", 3}, {"050", 50}, {"c", 51}, {"C", 52}, {"x", 53}, {"5", 54}, {"010", 10}, {"010", 10}};
    // slot follows the dialogue: its prompts are added first, then the answer moves it. Each rule
    // answers n to the link, so the next slot is asked its consequence in every step.
    int slot = 10;
    for (const Step& s : steps) {
        in += "001 002 003 004 n " + std::string(s.answer) + " ";
        want += rule_prompts(slot);
        slot = s.next;
    }
    in += "001 002 003 004 n E\n";
    // The last 010 jumped from slot 010 to itself, so the rule confirmed by E is again 010.
    want += rule_prompts(slot);
    EXPECT_EQ(dialog(in, define_rules), want);
    EXPECT_EQ(mt.current_rule, 10);
    // The next dialogue starts again at the slot confirmed.
    EXPECT_EQ(dialog("005 002 012 009 009 009 009 y e\n", define_rules),
              warning + p_in + p_out + p_rules + complete + rule_prompts(10) + error_block(10));
    // Slot 010 now holds 9s and a link while slot 011 is still all zeros, and with 12 rules slot
    // 010 is in use; hence the error block expected above.
    EXPECT_EQ(mt.rules[10].input, 9);
    EXPECT_EQ(mt.rules[10].and_link, 1);
}

TEST_F(RuleBase, PastTheLastSlotTheDialogueEndsAndTheNextStartsAtTheFirst) {
    struct Case { int from; const char* answer; };
    // From 999 any step onward leaves the table, so c and x both end the dialogue. From 4 only a
    // typed number can do that, 1000 being the first one past the last slot.
    for (Case c : {Case{999, "c"}, Case{999, "x"}, Case{4, "1000"}, Case{4, "123456789"}}) {
        SCOPED_TRACE(c.answer);
        // Rebuilds the folder and the program state by hand, as the fixture does so only once per
        // test and not per case.
        TearDown();
        SetUp();
        mt.current_rule = static_cast<int16_t>(c.from);
        // Rules 005 and 006 with a broken link are reported by the check at the end.
        mt.rules[5] = {0, 0, 2, 1, 1};
        std::string in = "001 001 010 000 000 001 001 n " + std::string(c.answer) + "\n";
        EXPECT_EQ(dialog(in, define_rules),
                  warning + p_in + p_out + p_rules + complete + rule_prompts(c.from) + max_reached + error_block(5));
        // Only the range is tested, not the value left there. The next dialogue must turn it into
        // slot 0; its count of 001 also puts rule 005 out of use, so no error block follows.
        EXPECT_GT(mt.current_rule, 999);
        EXPECT_EQ(dialog("001 001 001 000 000 000 000 n e\n", define_rules),
                  warning + p_in + p_out + p_rules + complete + rule_prompts(0));
    }
}

TEST_F(RuleBase, CheckComparesEveryLinkedRuleInUseWithTheNextSlot) {
    // Fields run input, input class, output, output class, link. Slots 3 and 4 share output 2 but
    // differ in class, 1 against 3.
    mt.rules[3] = {0, 0, 2, 1, 1};
    mt.rules[4] = {0, 0, 2, 3, 0};
    struct Case { int n_rules; std::string out; };
    // With 4 rules, slot 3 is the last in use and is still compared with slot 4. With 3 it is out
    // of use and nothing is reported.
    for (const Case& c : {Case{5, error_block(3)}, Case{4, error_block(3)}, Case{3, ""}, Case{0, ""}}) {
        mt.n_rules = static_cast<int16_t>(c.n_rules);
        EXPECT_EQ(dialog("", check_and_links), c.out) << c.n_rules;
    }
    // The last rule in use is compared with the unused slot after it, and the
    // output counts as much as its class.
    mt.rules[4] = {0, 0, 2, 1, 1};
    mt.rules[5] = {0, 0, 3, 1, 0};
    mt.rules[998] = {0, 0, 0, 1, 1};
    mt.n_rules = 5;
    EXPECT_EQ(dialog("", check_and_links), error_block(4));
    // Slot 998 becomes the last rule in use; its class 1 differs from the 0 in slot 999. Slot 3
    // stays silent, as slot 4 now has the same consequence.
    mt.n_rules = 999;
    EXPECT_EQ(dialog("", check_and_links), error_block(4) + error_block(998));
}

// Reads mt when called, so the rules must be set beforehand. first may be at most 990, or the loop
// would pass the last slot.
std::string page(int first) {
    std::string s;
    char t[128];
    for (int k = first; k != first + 10; ++k) {
        const Rule& r = mt.rules[k];
        s += "|---|------------------------------------------------------------------------|\n";
        std::snprintf(t, sizeof t, "| %d |rule %03d : if input %03d is in class %03d then output %03d is in class %03d |\n",
                      r.and_link, k, r.input, r.input_class, r.output, r.output_class);
        s += t;
    }
    s += "|---|------------------------------------------------------------------------|\n";
    std::snprintf(t, sizeof t, "|         n_inputs=%03d           n_outputs=%03d           n_rules=%03d         |\n",
                  mt.n_in, mt.n_out, mt.n_rules);
    s += t;
    return s + "|----------------------------------------------------------------------------|\n";
}

TEST_F(RuleBase, DisplayPagesTenSlotsWithItsCommands) {
    mt.n_in = 2;
    mt.n_out = 1;
    mt.n_rules = 12;
    mt.rules[0] = {1, 3, 0, 1, 1};
    mt.rules[11] = {4, 5, 6, 7, 0};
    // Slot 995 lies far beyond the 12 rules in use; the display pages through all slots regardless
    // of the count.
    mt.rules[995] = {9, 9, 9, 9, 1};
    const std::string cmd = "   Command:     Next      Prev      Home     End     Quit\n";
    // On the first page p only repeats the command line, as do x anywhere and n on the last page.
    // N shows 10, e jumps to 990, P goes back to 980, and h and Home both return to 0. Either
    // letter case works.
    std::string out = dialog("p N x e n P h Home Q\n", display_rules);
    EXPECT_EQ(out, page(0) + cmd + cmd + page(10) + cmd + cmd + page(990) + cmd + cmd + page(980) + cmd + page(0) +
                       cmd + page(0) + cmd);
    // Spelled out in full, because page() builds its text from the same fields and could share a
    // mistake with the display.
    EXPECT_NE(page(990).find("| 1 |rule 995 : if input 009 is in class 009 then output 009 is in class 009 |"),
              std::string::npos);
    EXPECT_NE(page(0).find("|         n_inputs=002           n_outputs=001           n_rules=012         |"),
              std::string::npos);
}

}  // namespace
