/*
 * Runs the console dialogue around the shared state wb: korvale_session prints the title, waits
 * for a key and repeats main_menu_cycle until the quit is confirmed. A cycle draws the status box,
 * reads one word and hands control to the dialog chosen by its first character. The box is drawn
 * from wb again in every cycle, so what a dialog left there shows once it returns. Some dialogs
 * receive wb as an argument, others are called without one.
 */
#include "workbench/menu.h"

#include "dialogs/entry.h"
#include "dialogs/learning_dialog.h"
#include "dialogs/net_size.h"
#include "dialogs/pager.h"
#include "netcore/network.h"
#include "netcore/weights_file.h"
#include "platform/console.h"
#include "workbench/bubble_fuzzy.h"
#include "workbench/distribution.h"
#include "workbench/execution.h"
#include "workbench/generalization.h"
#include "workbench/genetic.h"
#include "workbench/hill_crossing.h"
#include "workbench/lobotomy.h"
#include "workbench/normalization.h"
#include "workbench/source_generator.h"
#include "workbench/training.h"
#include "workbench/weight_map.h"
#include "workbench/weights_menus.h"
#include "workbench/workbench.h"

namespace {

// Each rule is 76 characters wide without its line end: three blanks, a bar, 71 dashes and a bar.
// split_rule divides the same 71 places into 33, a bar and 37, so a changed row of the box must
// keep its bars at these columns.
const char* const box_rule =
    "   |-----------------------------------------------------------------------|\n";
const char* const split_rule =
    "   |---------------------------------|-------------------------------------|\n";

// The result means "quit", so main_menu_cycle negates it to get its "go on" value. Only the
// letters y and Y are passed as accepting, which makes n the default shown in brackets.
bool confirm_quit() {
    auto& con = platform::console();
    con.print("   ALL DATA OF TRAINING WILL BE LOST!\n");
    con.print("   SAVE WEIGHTS ON FILE IF YOUR TRAINING WAS GOOD!\n");
    return ask_letter("   QUIT ?[y/(n)]", "yY");
}

}  // namespace

// Only prints: the text asks for RETURN, but the waiting is done by korvale_session, which reads
// the key after this call.
void print_title() {
    auto& con = platform::console();
    con.print("\n\n\n\n\n\n\n\n\n\n");
    con.print("%s", box_rule);
    con.print("   |                             KORVALE                                   |\n");
    con.print("   |    ERROR_BACK_PROPAGATION NEURAL NETS C SOURCE CODE GENERATOR         |\n");
    con.print("%s", box_rule);
    con.print("\n                         PRESS RETURN TO CONTINUE\n\n\n");
}

// The numeric widths in these formats are minimum widths, so a large value is printed whole and
// pushes the closing bar to the right. TARGET and ERROR print six decimals, which takes 8
// characters for 0.000000 and 9 for 12.500000. File names have a precision as well as a width and
// cannot widen their row.
void print_status_box() {
    auto& con = platform::console();
    const Workbench& s = wb;
    con.print("%s", box_rule);
    // Padding an empty string to 45 gives the blanks: 30 characters before them, 45 blanks and the
    // bar make 76.
    con.print("   | x) help           KORVALE%45s|\n", "");
    con.print("%s", split_rule);
    con.print("   |          FUNCTIONS              |               STATUS                |\n");
    con.print("%s", split_rule);
    con.print("   | a) DEF INPUT/OUTPUT/HIDDEN      | IN=%03d    |-------------------|     |\n", s.nx);
    con.print("   | b) DATA PREPROCESSING           | OUT=%03d   |  TARGET=%01f  |     |\n", s.ny,
              s.target_error);
    con.print("   | c) BUBBLE FUZZY IN/OUT          | H1=%03d    |  ERROR= %01f  |     |\n", s.nh1,
              s.epoch_error);
    con.print("   | d) EBP ACCELERATOR              | H2=%03d    |-------------------|     |\n", s.nh2);
    con.print("   | e) EBP LEARNING                 | IN_NORMALIZ=%d     OUT_DENORMALIZ=%d  |\n",
              s.normaliz_flag, s.denormaliz_flag);
    con.print("   | f) EBP_HILL_CROSSING            | TURBO_EBP1=%d  TURBO_EBP2=%d          |\n",
              s.turbo_ebp1, s.turbo_ebp2);
    con.print("   | g) GENETIC LEARNING             | EPSILON=%f  MOMENTUM=%f |\n", s.epsilon, s.momentum);
    con.print("   | h) GENERALIZE_POWER TEST        | G_P_T=%d  ENTRY=%03d%%  ERROR=%03d%%     |\n", s.gpt_on,
              s.gpt_entry_percent, s.gpt_diff_percent);
    con.print("   | j) LOBOTOMY/MICROSURGERY        | LOBOTOMY=%d  OUT_OF_ORDER_NEURONS=%03d|\n", s.lobotomy_on,
              s.out_of_order_links);
    con.print("   | k) EXECUTE (TEST)               | STEP=%08d                       |\n", s.epochs_per_step);
    con.print("   | l) WEIGHTS SAVE ON FILE         | EXAMPLES=%04d     VALID_SET=%04d    |\n", s.examples_number,
              s.valid_set_number);
    // The name field is cut and padded to what its label leaves of the 37 right-hand columns: 15 +
    // 22 here, 16 + 21 for the validation set and 11 + 26 for the save file. A longer label needs
    // a shorter field.
    con.print("   | m) AUTOMATIC WEIGHTS SAVE       | EXAMPLES FILE:%-22.22s|\n", s.examples_file_name);
    con.print("   | n) LOAD WEIGHTS FROM FILE       | VALID_SET FILE:%-21.21s|\n", s.valid_set_file_name);
    con.print("   | o) MAPPING WEIGHTS              | DYNAMIC TEMP=%d   TEMP=%.6f      |\n", s.dynamic_temp_on, s.t);
    con.print("   | p) C FLASH CODE GENERATOR       | THERMOSHOK=%d  STAT_EPOCHS=%06d    |\n", s.thermoshock_on,
              s.stat_epochs);
    con.print("   | q) MORE                         | AUTOMATIC SAVE=%d EVERY %06d EPOCHS|\n", s.autosave_on,
              s.autosave_every);
    con.print("   | r) QUIT FROM KORVALE            | SAVE FILE:%-26.26s|\n", s.save_file_name);
    con.print("%s", split_rule);
}

void show_help() {
    auto& con = platform::console();
    con.print("%s", box_rule);
    con.print("   |     This is a generator of neural networks in c source code           |\n");
    con.print("   |     that you can insert in your programs as function or you           |\n");
    con.print("   |     can use as an indipendent program.                                |\n");
    con.print("   |     You can train the network to make prevision of any complex        |\n");
    con.print("   |     phenomen or to recognize complex images as hand writing or        |\n");
    con.print("   |     to give response based on historical data to complex problems.    |\n");
    con.print("   |     Neural networks are simulations of human brain and are the        |\n");
    con.print("   |     the most high technology of artificial intelligence actually      |\n");
    con.print("   |     %-66s|\n", "available.");
    con.print("%s", box_rule);
    key_pause("                press return to continue\n");
    page_text_file("korvale.hlp");
}

// Takes one choice and returns to the main menu; a word that starts with neither 1 nor 2 changes
// nothing.
void data_preprocessing_menu() {
    auto& con = platform::console();
    con.print("   |-------------------------------------|\n");
    con.print("   | 1) DATA NORMALIZATION               |\n");
    con.print("   | 2) DATA DISTRIBUTION TEST           |\n");
    con.print("   |-------------------------------------|\n");
    con.print("   choose:");
    char answer[answer_size];
    read_word(answer, sizeof answer);
    switch (answer[0]) {
    case '1': normalization_dialog(); break;
    case '2': data_distribution_test(); break;
    default: break;
    }
}

// The whole word is consumed but only its first character counts, so "abc" chooses a and the b and
// c are not taken as further choices. Words typed after it stay in the input and answer the chosen
// dialog's questions. Letters are compared as typed: a capital A matches no case and the box is
// simply drawn again.
bool main_menu_cycle() {
    print_status_box();
    platform::console().print("   choose:");
    char answer[answer_size];
    read_word(answer, sizeof answer);
    switch (answer[0]) {
    case 'a': define_net(wb); break;
    case 'b': data_preprocessing_menu(); break;
    case 'c': bubble_fuzzy_menu(); break;
    case 'd': accelerator_dialog(wb); break;
    case 'e': learning_dialog(wb); break;
    case 'f': hill_crossing_dialog(wb); break;
    case 'g': genetic_learning_dialog(wb); break;
    case 'h': generalization_test_dialog(wb); break;
    case 'k': execute_net(); break;
    case 'j': lobotomy_menu(wb); break;
    case 'l': wb_save_weights(wb, 0, ""); break;
    case 'm': wb_autosave_dialog(wb); break;
    case 'n': wb_load_weights(wb); break;
    case 'o': write_weight_map(); break;
    case 'p': generate_net_source(); break;
    case 'q': more_file_dialog(); break;
    // The one case that can end the session; a refused quit returns true, and the next cycle draws
    // the box again.
    case 'r': return !confirm_quit();
    case 'x': show_help(); break;
    default: break;
    }
    return true;
}

int korvale_session() {
    print_title();
    platform::console().key();
    while (main_menu_cycle()) {
    }
    return 0;
}
