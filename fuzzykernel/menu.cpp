/*
 * Runs the console menu: a pass prints the choices, reads one word and goes by its first character
 * to the matching action. The actions share the state in mt, so rules defined or loaded under one
 * choice are the ones that a later choice displays, fires, generates from or stores. The answer
 * buffer is shared as well, so an answer lasts only until the next question. The loop ends only
 * through a confirmed exit.
 */
#include "fuzzykernel/menu.h"

#include "dialogs/entry.h"
#include "dialogs/pager.h"
#include "fuzzykernel/kernel.h"
#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/player_source.h"
#include "fuzzykernel/rule_base.h"
#include "fuzzykernel/rules_file.h"
#include "platform/console.h"
#include "platform/editor.h"
#include "platform/file_prompt.h"

namespace {

void print_menu() {
    auto& con = platform::console();
    const char* rule = "              |-----------------------------------------------|\n";
    con.print("\n\n\n\n%s", rule);
    con.print("              |    FUZZY RULES KERNEL C CODE GENERATOR        |\n");
    con.print("%s", rule);
    con.print("              |              1) DEFINE RULES                  |\n");
    con.print("              |              2) DISPLAY RULES                 |\n");
    con.print("              |              3) KERNEL TEST                   |\n");
    con.print("              |              4) C CODE GENERATION             |\n");
    con.print("              |              5) STORE RULES IN FILE           |\n");
    con.print("              |              6) LOAD RULES FROM FILE          |\n");
    con.print("              |              7) HELP                          |\n");
    con.print("              |              8) MORE                          |\n");
    con.print("              |              9) EDIT                          |\n");
    con.print("              |              0) EXIT                          |\n");
    con.print("%s", rule);
    con.print("               choose:");
}

// Needs a y or Y to leave, so a slip of the key goes back to the menu with the rules still in
// memory.
bool confirm_exit() {
    auto& con = platform::console();
    con.print("   WARNING: ALL DATA WILL BE LOST!\n");
    con.print("   (SAVE DATA WITH OPTION 5)\n");
    con.print("   CONFIRM EXIT?[Y/N]");
    read_word(mt.entry_buffer, sizeof mt.entry_buffer);
    return first_letter_is(mt.entry_buffer, "yY");
}

}  // namespace

void show_kernel_help() { page_text_file("moltrave.hlp"); }

void edit_file() {
    char name[moltrave_buffer_size];
    platform::ask_word("   FILENAME:", name, sizeof name);
    platform::open_in_editor(name);
}

int moltrave_session() {
    for (;;) {
        print_menu();
        // Only the first character counts: 12 chooses 1, and a character without a case just
        // prints the menu again.
        read_word(mt.entry_buffer, sizeof mt.entry_buffer);
        // The choice is taken before the action reads into the same buffer.
        switch (mt.entry_buffer[0]) {
        case '1': define_rules(); break;
        case '2': display_rules(); break;
        case '3':
            // The test comes first because the tables show the fuzzy.out it writes. It returns no
            // status, so the tables follow even when a file could not be opened.
            kernel_test();
            show_fuzzy_tables();
            break;
        case '4': generate_player_source(); break;
        case '5': store_rules(); break;
        case '6': load_rules(); break;
        case '7': show_kernel_help(); break;
        case '8': more_file_dialog(moltrave_buffer_size); break;
        case '9': edit_file(); break;
        case '0':
            if (confirm_exit()) return 0;
            break;
        default: break;
        }
    }
}
