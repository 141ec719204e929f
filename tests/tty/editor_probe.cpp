// A minimal program around the edit command, for the terminal test: it asks
// for a file name, opens it in the editor, then reads one more word and shows it.
#include "platform/console.h"
#include "platform/editor.h"
#include "platform/program.h"

static int probe_session() {
    auto& con = platform::console();
    char name[100], word[100];
    con.print("FILENAME:");
    con.word(name, sizeof name);
    platform::open_in_editor(name);
    con.print("AFTER:");
    con.word(word, sizeof word);
    con.print("GOT %s\n", word);
    return 0;
}

int main() { return platform::run_program(probe_session); }
