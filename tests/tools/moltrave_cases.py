# Writes MOLTRAVE's transcript cases (tests/moltrave/<case>/), composing every
# screen from the program's texts and working out the rules by hand below.
import os

from case_files import write_case

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "moltrave")
EOL = "\n"  # what the program prints when standard input ends

RULE = "              |-----------------------------------------------|\n"
BOX = ("\n\n\n\n" + RULE + "              |    FUZZY RULES KERNEL C CODE GENERATOR        |\n" + RULE +
       "".join("              |              %-33s|\n" % c for c in [
           "1) DEFINE RULES", "2) DISPLAY RULES", "3) KERNEL TEST", "4) C CODE GENERATION",
           "5) STORE RULES IN FILE", "6) LOAD RULES FROM FILE", "7) HELP", "8) MORE", "9) EDIT", "0) EXIT"]) +
       RULE + "               choose:")
EXIT = "   WARNING: ALL DATA WILL BE LOST!\n   (SAVE DATA WITH OPTION 5)\n   CONFIRM EXIT?[Y/N]"

WARNING = ("   WARNING: ONE GROUP OF AND_LINKED_RULES CAN BE USED\n"
           "            FOR ANY CONSEQUENCE FOR CORRECT RESULTS,AND\n"
           "            IT MUST BE INSERTED BEFORE ANY RULE MATCHING\n"
           "            THE SAME CONSEQUENCE(<AND> BEFORE <OR>).\n\n")
P_IN, P_OUT, P_RULES = ("   NUMBER OF INPUTS[001-100]:", "   NUMBER OF OUTPUTS[001-100]:",
                        "   NUMBER OF RULES[001-999]:")
COMPLETE = "   NOW YOU MUST COMPLETE THE RULES WITH THE NUMBER\n   OF INPUT - CLASS - OUTPUT - CLASS\n"
P_CLASS = "   *         IS IN CLASS:"
P_OUTPUT = "   *         THEN OUTPUT:"
P_LINK = "   *         AND_LINK TO NEXT RULE[Y(N)]:"
LINE = "   *----------------------------------------------------*\n"
MAX = "   MAX NUMBER OF RULES REACHED\n"


def p_rule(slot):
    return "   *RULE%03d: IF INPUT:" % slot


def p_continue(slot):
    return "   *C=CONTINUE E=CONFIRM N[000-%03d]=JUMP BACK :" % slot


def rule_prompts(slot, consequence=True):
    return p_rule(slot) + P_CLASS + (P_OUTPUT + P_CLASS if consequence else "") + P_LINK + LINE + p_continue(slot)


def and_error(k):
    return ("   ######################################\n   #### AND_LINK_ERROR IN RULE %03d ! ####\n"
            "   ######################################\n" % k)


class RuleBase:
    def __init__(self):
        self.n_in = self.n_out = self.n_rules = 0
        self.rules = [[0, 0, 0, 0, 0] for _ in range(1000)]

    def page(self, first):
        s = ""
        for k in range(first, first + 10):
            r = self.rules[k]
            s += "|---|------------------------------------------------------------------------|\n"
            s += ("| %d |rule %03d : if input %03d is in class %03d then output %03d is in class %03d |\n"
                  % (r[4], k, r[0], r[1], r[2], r[3]))
        s += "|---|------------------------------------------------------------------------|\n"
        s += ("|         n_inputs=%03d           n_outputs=%03d           n_rules=%03d         |\n"
              % (self.n_in, self.n_out, self.n_rules))
        return s + "|----------------------------------------------------------------------------|\n"

    def file(self):
        values = [self.n_in, self.n_out, self.n_rules] + [v for r in self.rules for v in r]
        return "".join("%d\r\n" % v for v in values)


COMMAND = "   Command:     Next      Prev      Home     End     Quit\n"

# The class-strength table editor.
HEADER = "        0      1      2      3      4      5      6      7      8      9\n"
TRULE = "    |------|------|------|------|------|------|------|------|------|------|"


def table_rows(table):
    return "".join(" %02d |" % v + "".join("%.04f|" % s for s in table[v]) + "\n" for v in range(10))


def tables(out_table, in_table):
    return (HEADER + TRULE + "fOUT\n" + table_rows(out_table) + TRULE + "fIN\n" + table_rows(in_table) +
            TRULE + "\n")


def zero_table():
    return [[0.0] * 10 for _ in range(10)]


CHANGES = "    INPUT CHANGES?[Y/(N)]:"
P_VAR = "    INPUT NUMBER[00,09]:"
P_TCLASS = "    CLASS NUMBER[00,09]:"


def p_strength(old):
    return "    OLD STRENGHT=%f NEW STRENGHT=" % old


def write(case, text, inp, status=0, fixtures=None, written=None):
    write_case(os.path.join(CASES, case), text, inp, status, fixtures, written, fresh=True)


def crlf(words):
    return "".join(w + "\r\n" for w in words.split())


# --- the menu ---
# Only 'y' or 'Y' first ends the program; every other answer brings the box back.
write("exit_answers", BOX + (EXIT + BOX) * 4 + EXIT, "0\nn\n0\nN\n0\nno\n0\nx\n0\nyes\n")
write("exit_answer_y1", BOX + EXIT + BOX + EXIT, "0\nn\n0\ny1\n")
write("exit_answer_upper", BOX + EXIT, "0\nY\n")
# Only the first character chooses: '05' asks for the exit; 'a' and '-1' run
# nothing; an empty line is no answer.
write("menu_words", BOX * 3 + EXIT, "a\n-1\n\n05\ny\n")
write("eof_at_menu", BOX + EOL, "", status=1)
write("eof_at_exit", BOX + EXIT + EOL, "0\n", status=1)
# The edit command starts nothing without a terminal, twice with the same prompt.
write("edit_without_terminal", BOX + "   FILENAME:" + BOX + "   FILENAME:" + BOX + EXIT, "9\na.txt\n9\nb.txt\n0\ny\n")
write("help_missing", BOX + "   ERROR OPENING FILE\n" + BOX + EXIT, "7\n0\ny\n")
PRULE = "-" * 80 + "\n"
PCMD = "                 Next         Toggle        Home          Quit \n"
help_lines = ["MOLTRAVE help, line %d\n" % i for i in range(1, 24)]
write("help_pages", BOX + PRULE + "".join("    " + l for l in help_lines[:20]) + PRULE + PCMD +
      PRULE + "".join("    " + l for l in help_lines[20:]) + PRULE + PCMD + BOX + EXIT,
      "7\nn\nn\n0\ny\n", fixtures={"moltrave.hlp": "".join(l.replace("\n", "\r\n") for l in help_lines)})
write("more_file", BOX + "   FILENAME:" + PRULE + "    one\n    two\n" + PRULE + PCMD + BOX + EXIT,
      "8\nnotes.txt\nq\n0\ny\n", fixtures={"notes.txt": "one\ntwo\n"})

# --- the rule dialogue ---
# Counts refused and accepted; rule 000 linked with consequence 002/001; rule
# 001 gets it copied; a jump back to 000 and on; rule 002 linked to 003, whose
# consequence is copied and so agrees, but 003 links to 004 of another
# consequence: the check reports 003.
rb = RuleBase()
rb.n_in, rb.n_out, rb.n_rules = 3, 3, 5
inp = "1\n7\n07\n101\n003\n1000\n003\n1000\n005\n"
out = BOX + WARNING + P_IN * 4 + P_OUT * 2 + P_RULES * 2 + COMPLETE
inp += "000\n001\n002\n001\ny\nc\n"
out += rule_prompts(0)
rb.rules[0] = [0, 1, 2, 1, 1]
inp += "12x\n001\n003\nn\n000\n"
out += p_rule(1) + p_rule(1) + P_CLASS + P_LINK + LINE + p_continue(1)
rb.rules[1] = [1, 3, 2, 1, 0]
# Back at 000: entered again unlinked; 'x' goes on to 001, which is asked its consequence now.
inp += "002\n002\n000\n000\nno\nx\n"
out += rule_prompts(0)
rb.rules[0] = [2, 2, 0, 0, 0]
inp += "001\n003\n002\n001\nn\n002\n"
out += rule_prompts(1)
rb.rules[1] = [1, 3, 2, 1, 0]
# Rule 002 unlinked; 003 linked with 002's consequence asked; 004 gets it
# copied; back at 003 the consequence changes, so the check reports 003.
inp += "000\n005\n001\n004\nn\nC\n"
out += rule_prompts(2)
rb.rules[2] = [0, 5, 1, 4, 0]
inp += "002\n006\n001\n004\ny\n5\n"
out += rule_prompts(3)
inp += "001\n001\nn\n003\n"
out += rule_prompts(4, False)
rb.rules[4] = [1, 1, 1, 4, 0]
inp += "002\n006\n002\n002\ny\nE\n"
out += rule_prompts(3)
rb.rules[3] = [2, 6, 2, 2, 1]
out += and_error(3)
out += BOX
# The next dialogue asks the counts again and starts at the slot confirmed;
# going past 999 by a jump ends it.
inp += "1\n003\n003\n005\n002\n006\n002\n002\ny\n1000\n"
out += WARNING + P_IN + P_OUT + P_RULES + COMPLETE + rule_prompts(3) + MAX + and_error(3) + BOX
inp += "2\nq\n0\ny\n"
out += rb.page(0) + COMMAND + BOX + EXIT
write("rule_dialogue", out, inp)

# A dialogue that ended past the last slot starts again at slot 000. The
# answers '0' and '2' at slot 999 only end the dialogue: neither the exit nor
# the display follows. '10', '1x' and '1' all choose the dialogue.
D = WARNING + P_IN + P_OUT + P_RULES + COMPLETE
inp = ("10\n001\n001\n001\n000\n000\n000\n000\nn\n999\n" + "000\n000\n000\n000\nn\n0\n" +
       "1x\n001\n001\n001\n000\n000\n000\n000\nn\n999\n" + "000\n000\n000\n000\nn\n2\n" +
       "1\n001\n001\n001\n000\n000\n000\n000\nn\ne\n0\ny\n")
out = (BOX + D + rule_prompts(0) + rule_prompts(999) + MAX + BOX +
       D + rule_prompts(0) + rule_prompts(999) + MAX + BOX +
       D + rule_prompts(0) + BOX + EXIT)
write("rule_dialogue_past_last_slot", out, inp)

# --- the display ---
rb3 = RuleBase()
out = BOX + rb3.page(0) + COMMAND + COMMAND + rb3.page(10) + COMMAND + COMMAND + rb3.page(990) + COMMAND + COMMAND
out += rb3.page(980) + COMMAND + rb3.page(0) + COMMAND + BOX + EXIT
write("display_pages", out, "2\np\nn\nzz\nE\nNext\nprev\nHome\nQuit\n0\ny\n")

# --- store and load ---
rb4 = RuleBase()
rb4.n_in, rb4.n_out, rb4.n_rules = 2, 1, 2
rb4.rules[0] = [0, 3, 0, 1, 1]
rb4.rules[1] = [1, 0, 0, 1, 0]
inp = "1\n002\n001\n002\n000\n003\n000\n001\ny\nc\n001\n000\nn\ne\n5\nrules.rul\n"
out = BOX + WARNING + P_IN + P_OUT + P_RULES + COMPLETE + rule_prompts(0) + rule_prompts(1, False) + BOX
out += "   FILEOUT:" + BOX
# A short file sets the three counts only.
inp += "6\nshort.rul\n2\nq\n"
rb4.n_in, rb4.n_out, rb4.n_rules = 9, 8, 7
out += "   FILEIN:" + BOX + rb4.page(0) + COMMAND + BOX
# A file whose fourth word is no number sets the counts and no slot; then the
# stored file brings everything back.
inp += "6\nforeign.rul\n2\nq\n6\nrules.rul\n2\nq\n6\nmissing.rul\n5\nno/such/dir.rul\n0\ny\n"
rb4.n_in, rb4.n_out, rb4.n_rules = 4, 5, 6
out += "   FILEIN:" + BOX + rb4.page(0) + COMMAND + BOX
rb4.n_in, rb4.n_out, rb4.n_rules = 2, 1, 2
out += "   FILEIN:" + BOX + rb4.page(0) + COMMAND + BOX
out += "   FILEIN:   ERROR OPENING FILE\n" + BOX + "   FILEOUT:   ERROR CREATING FILE\n" + BOX + EXIT
write("store_and_load", out, inp, fixtures={"short.rul": "9\r\n8\r\n7\r\n", "foreign.rul": "4 5 6 x 1 1 1 1\n"},
      written={"rules.rul": rb4.file()})
rb5 = RuleBase()
write("store_start_state", BOX + "   FILEOUT:" + BOX + EXIT, "5\nempty.rul\n0\ny\n", written={"empty.rul": rb5.file()})

# --- the kernel test and the table editor ---
write("kernel_test_without_fuzzy_in", BOX + "   ERROR OPENING <FUZZY.IN>\n    ERROR OPENING FILE\n" + BOX + EXIT,
      "3\n0\ny\n")
# Rules: input 0 class 3 -> output 0 class 1 (AND-linked to) input 1 class 0 ->
# output 0 class 1; input 0 class 4 -> output 2 class 7; output 1 has no rule.
rb6 = RuleBase()
rb6.n_in, rb6.n_out, rb6.n_rules = 2, 3, 3
rb6.rules[0] = [0, 3, 0, 1, 1]
rb6.rules[1] = [1, 0, 0, 1, 0]
rb6.rules[2] = [0, 4, 2, 7, 0]
fuzzy_in = crlf("3 0.5 $ 4 0.25 & 0 1.0 &")
# Output 0 class 1: min(0.5, 1.0) = 0.5; output 2 class 7: 0.25; output 1
# leaves no run, so the editor shows output 2's run in row 01.
fuzzy_out = crlf("1 0.500000 & 7 0.250000 &")
out_t = zero_table()
out_t[0][1] = 0.5
out_t[1][7] = 0.25
in_t = zero_table()
in_t[0][3], in_t[0][4], in_t[1][0] = 0.5, 0.25, 1.0
inp = "6\nkernel.rul\n3\ny\n01\n12\n03\n0\n1.5\n0.75\nn\n"
out = "   FILEIN:" + BOX
out += tables(out_t, in_t) + CHANGES + P_VAR + P_TCLASS + P_TCLASS + p_strength(0) * 3
in_t[1][3] = 0.75
out += tables(out_t, in_t) + CHANGES + BOX
# The kernel test runs again on the edited fuzzy.in: output 0 class 1 is now
# min(0.5, 1.0) still, and nothing else changes; 'x' at the class rewrites
# fuzzy.in unchanged.
inp += "3\ny\n00\nx\nn\n0\ny\n"
out += tables(out_t, in_t) + CHANGES + P_VAR + P_TCLASS + tables(out_t, in_t) + CHANGES + BOX + EXIT
edited_in = crlf("3 0.5000 $ 4 0.2500 & 0 1.0000 $ 3 0.7500 &")
write("kernel_test_and_tables", BOX + out, inp,
      fixtures={"kernel.rul": rb6.file(), "fuzzy.in": fuzzy_in},
      written={"fuzzy.out": fuzzy_out, "fuzzy.in": edited_in})

# --- the player source generator ---
write("generator_answer_no", BOX + "   CONFIRM C_CODE GENERATION[(Y)N]:" + BOX + EXIT, "4\nN\n0\ny\n")
write("generator_files", BOX + "   CONFIRM C_CODE GENERATION[(Y)N]:   FILENAME(WITHOUT EXTENSION):" +
      "   (F)FUNCTION OR (P)PROGRAM:" * 3 + BOX + EXIT, "4\nyes\nplayer\nx\n1\nProgram\n0\ny\n",
      fixtures={"player.in": "old\n", "player.out": "old\n"}, written={"player.in": "", "player.out": ""})

# --- end of input inside the dialogues ---
write("eof_in_rule_dialogue", BOX + WARNING + P_IN + P_OUT + EOL, "1\n002\n", status=1)
write("eof_in_display", BOX + RuleBase().page(0) + COMMAND + EOL, "2\n", status=1)
write("eof_at_player_form", BOX + "   CONFIRM C_CODE GENERATION[(Y)N]:   FILENAME(WITHOUT EXTENSION):" +
      "   (F)FUNCTION OR (P)PROGRAM:" + EOL, "4\ny\nname\n", status=1)
