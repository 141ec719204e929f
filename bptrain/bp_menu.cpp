/*
 * Runs the trainer's text menu: it prints the box, reads one word, calls the dialogue picked by
 * its first letter, and repeats until h. The dialogues work on the shared state in bp, and their
 * effect becomes visible when the next cycle prints the box again.
 */
#include "bptrain/bp_menu.h"

#include "bptrain/bp_files.h"
#include "bptrain/bp_state.h"
#include "bptrain/bp_training.h"
#include "dialogs/entry.h"
#include "dialogs/net_size.h"
#include "dialogs/weights_dialogs.h"
#include "netcore/network.h"
#include "netcore/weights_file.h"
#include "platform/console.h"
#include "platform/editor.h"
#include "platform/file_prompt.h"

// Field widths are minimums: a file name over 12 characters or a number with more digits than its
// field is printed whole and pushes the right border out.
void bp_print_status_box() {
    auto& con = platform::console();
    const char* const rule = "   |---------------------------------|-------------------------------------|\n";
    con.print("%s", rule);
    con.print("   |          FUNCTIONS              |               STATUS                |\n");
    con.print("%s", rule);
    con.print("   | A) DEFINE INPUT/OUTPUT/HIDDEN   | IN=%03d    |-------------------|     |\n", bp.nx);
    // The width 1 in %01f is less than the eight characters of 0.000000, so it adds no padding.
    con.print("   | B) LEARNING                     | OUT=%03d   |  TARGET=%01f  |     |\n", bp.ny, bp.target_error);
    con.print("   | C) EXECUTION                    | H1=%03d    |  ERROR= %01f  |     |\n", bp.nh1, bp.epoch_error);
    con.print("   | D) SAVE WEIGHT ON FILE          | H2=%03d    |-------------------|     |\n", bp.nh2);
    con.print("   | E) AUTOMATIC WEIGHT SAVE ON FILE| EPSILON=%f                    |\n", bp.epsilon);
    con.print("   | F) LOAD WEIGHT FROM FILE        | STEP=%08d                       |\n", bp.epochs_per_step);
    con.print("   | G) EDITOR                       | EXAMPLES=%04d                       |\n", bp.examples_number);
    con.print("   | H) QUIT FROM PROGRAM            | EXAMPLES FILE: %12s         |\n", bp.examples_file_name);
    con.print("   |                                 | AUTOMATIC SAVE=%d EVERY %06d EPOCH |\n", bp.autosave_on,
              bp.autosave_every);
    con.print("   |                                 | SAVE FILE: %12s             |\n", bp.save_file_name);
    con.print("%s", rule);
}

void bp_edit_file() {
    char name[bp_name_size];
    platform::ask_word("   FILENAME:", name, sizeof name);
    // The name goes to the editor as one argument: no command line is built.
    platform::open_in_editor(name);
}

// Only the first character of the word counts: hello quits as h does, and exit opens the automatic
// save. An unknown letter does nothing and still returns true, which brings the box back.
bool bp_menu_cycle() {
    bp_print_status_box();
    platform::console().print("   chose:");
    char answer[bp_name_size];
    read_word(answer, sizeof answer);
    // Only the lower-case letters select; the box shows them as capitals.
    switch (answer[0]) {
    case 'a': define_net(bp); break;
    case 'b': bp_learning_dialog(); break;
    case 'c': bp_execute(); break;
    // Flag 0 makes the save ask for its file name, so the empty name is not used.
    case 'd': bp_save_weights(0, ""); break;
    case 'e': automatic_save_dialog(bp_autosave_settings()); break;
    case 'f': bp_load_weights(); break;
    case 'g': bp_edit_file(); break;
    case 'h': return false;
    default: break;
    }
    return true;
}

int bptrain_session() {
    // The condition does the work of each cycle, so the body stays empty.
    while (bp_menu_cycle()) {
    }
    return 0;
}
