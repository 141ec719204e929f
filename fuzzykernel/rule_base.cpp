#include "fuzzykernel/rule_base.h"

#include <cstdint>

#include "dialogs/entry.h"
#include "fuzzykernel/moltrave.h"
#include "platform/console.h"

namespace {

constexpr int page_slots = 10;
// Pages start at multiples of ten, and the last one starts at 1000 - 10 = 990.
constexpr int last_page = rule_slots - page_slots;

// A three-digit-prefix answer: asked until one comes whose value is at most
// `hi`. Values beyond 16 bits count as 32767, so a rule number is stored as
// that and a count is refused.
int16_t ask_three_digit(const char* prompt, int slot, int hi) {
    auto& con = platform::console();
    for (;;) {
        // The slot fills the %03d of the rule prompt; prompts without a conversion ignore it.
        con.print(prompt, slot);
        read_word(mt.entry_buffer, sizeof mt.entry_buffer);
        auto v = digit_prefix_value(mt.entry_buffer, 3, true);
        if (v && *v <= hi) return *v;
    }
}

// The limit decides what is asked again: with 100, the answer 100 is taken and 101 is not.
int16_t ask_count(const char* prompt, int hi) { return ask_three_digit(prompt, 0, hi); }

// No value exceeds this limit, so numbers outside the tables are stored too; rule_in_tables sorts
// them out later.
int16_t ask_rule_number(const char* prompt, int slot) { return ask_three_digit(prompt, slot, INT16_MAX); }

// Rule entry for one slot: the hypothesis, the consequence (copied when the
// slot before is linked to this one) and the link.
void enter_rule(int slot) {
    // The rule is built aside and stored after the last answer, so the slot keeps its old contents
    // until then.
    Rule r{};
    r.input = ask_rule_number("   *RULE%03d: IF INPUT:", slot);
    r.input_class = ask_rule_number("   *         IS IN CLASS:", slot);
    // Slot 0 has no slot before it, so that test must come first. The consequence is copied once:
    // changing the earlier rule afterwards does not update this one, and check_and_links reports
    // the difference.
    if (slot != 0 && mt.rules[slot - 1].and_link != 0) {
        r.output = mt.rules[slot - 1].output;
        r.output_class = mt.rules[slot - 1].output_class;
    } else {
        r.output = ask_rule_number("   *         THEN OUTPUT:", slot);
        r.output_class = ask_rule_number("   *         IS IN CLASS:", slot);
    }
    r.and_link = ask_letter("   *         AND_LINK TO NEXT RULE[Y(N)]:", "yY") ? 1 : 0;
    mt.rules[slot] = r;
}

// Reads ten slots from first, whether in use or not, so first must not exceed last_page.
void print_page(int first) {
    auto& con = platform::console();
    const char* rule = "|---|------------------------------------------------------------------------|\n";
    for (int s = first; s != first + page_slots; ++s) {
        const Rule& r = mt.rules[s];
        con.print("%s", rule);
        con.print("| %d |rule %03d : if input %03d is in class %03d then output %03d is in class %03d |\n", r.and_link, s,
                  r.input, r.input_class, r.output, r.output_class);
    }
    con.print("%s", rule);
    con.print("|         n_inputs=%03d           n_outputs=%03d           n_rules=%03d         |\n", mt.n_in, mt.n_out,
              mt.n_rules);
    con.print("|----------------------------------------------------------------------------|\n");
}

}  // namespace

void define_rules() {
    auto& con = platform::console();
    con.print("   WARNING: ONE GROUP OF AND_LINKED_RULES CAN BE USED\n");
    con.print("            FOR ANY CONSEQUENCE FOR CORRECT RESULTS,AND\n");
    con.print("            IT MUST BE INSERTED BEFORE ANY RULE MATCHING\n");
    con.print("            THE SAME CONSEQUENCE(<AND> BEFORE <OR>).\n\n");
    mt.n_in = ask_count("   NUMBER OF INPUTS[001-100]:", max_variables);
    mt.n_out = ask_count("   NUMBER OF OUTPUTS[001-100]:", max_variables);
    mt.n_rules = ask_count("   NUMBER OF RULES[001-999]:", max_rule_number);
    con.print("   NOW YOU MUST COMPLETE THE RULES WITH THE NUMBER\n");
    con.print("   OF INPUT - CLASS - OUTPUT - CLASS\n");
    // A dialogue that went past the last slot starts again at the first.
    if (mt.current_rule < 0 || mt.current_rule > max_rule_number) mt.current_rule = 0;
    for (;;) {
        int slot = mt.current_rule;
        enter_rule(slot);
        con.print("   *----------------------------------------------------*\n");
        con.print("   *C=CONTINUE E=CONFIRM N[000-%03d]=JUMP BACK :", slot);
        read_word(mt.entry_buffer, sizeof mt.entry_buffer);
        // Confirming leaves current_rule at this slot, where the next call starts.
        if (first_letter_is(mt.entry_buffer, "eE")) {
            check_and_links();
            return;
        }
        // An answer with leading digits jumps, so 012 leads to slot 12; other answers, not just C,
        // move on by one.
        if (auto to = digit_prefix_value(mt.entry_buffer, 3, true))
            mt.current_rule = *to;
        else
            mt.current_rule = static_cast<int16_t>(slot + 1);
        // Slot 999 plus one gives 1000, which must stop here before enter_rule writes past the
        // table.
        if (mt.current_rule > max_rule_number) {
            con.print("   MAX NUMBER OF RULES REACHED\n");
            check_and_links();
            return;
        }
    }
}

void check_and_links() {
    auto& con = platform::console();
    // The last rule in use is compared with the slot after it, which exists
    // since at most 999 rules are in use.
    int used = mt.n_rules < 0 ? 0 : (mt.n_rules > max_rule_number ? max_rule_number : mt.n_rules);
    for (int k = 0; k != used; ++k) {
        // Only messages are printed and the rules stay as they are. If rule 4 is linked with
        // output 0 class 1 and rule 5 has output 0 class 2, rule 004 is reported.
        const Rule& r = mt.rules[k];
        const Rule& next = mt.rules[k + 1];
        if (r.and_link != 0 && (r.output != next.output || r.output_class != next.output_class)) {
            con.print("   ######################################\n");
            con.print("   #### AND_LINK_ERROR IN RULE %03d ! ####\n", k);
            con.print("   ######################################\n");
        }
    }
}

void display_rules() {
    auto& con = platform::console();
    int first = 0;
    bool redraw = true;
    for (;;) {
        if (redraw) print_page(first);
        // Set back for each command; a case clears it when the page stays the same, and then only
        // the command line is printed again.
        redraw = true;
        con.print("   Command:     Next      Prev      Home     End     Quit\n");
        read_word(mt.entry_buffer, sizeof mt.entry_buffer);
        switch (mt.entry_buffer[0]) {
        case 'N': case 'n':
            // Because first moves in tens between 0 and 990, testing for equality is enough to
            // keep it in range.
            if (first == last_page) redraw = false;
            else first += page_slots;
            break;
        case 'P': case 'p':
            if (first == 0) redraw = false;
            else first -= page_slots;
            break;
        case 'H': case 'h':
            first = 0;
            break;
        case 'E': case 'e':
            first = last_page;
            break;
        case 'Q': case 'q':
            return;
        default:
            redraw = false;
        }
    }
}
