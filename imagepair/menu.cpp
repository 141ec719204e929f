/*
 * Runs the dialogue as one endless loop: the box is printed, one word is read, and its first
 * letter picks the action. The letters for learning, recall, viewing, loading and storing first
 * pass through sizes_ready, which looks at the shared state pm; letter e is how a session gets
 * past that check. The actions do their own asking and reporting, so the loop examines no result
 * and simply prints the box again.
 */
#include "imagepair/menu.h"

#include <cstdio>

#include "imagepair/hamming.h"
#include "imagepair/image_file.h"
#include "imagepair/matrix_file.h"
#include "imagepair/memory.h"
#include "imagepair/pelmaro.h"
#include "imagepair/weight_map.h"
#include "platform/console.h"
#include "platform/editor.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"

void print_menu() {
    auto& con = platform::console();
    con.print("|-------------------------------------|\n");
    con.print("|             PELMARO                 |\n");
    con.print("|-------------------------------------|\n");
    con.print("|  a)  APPRENDIMENTO                  |\n");
    con.print("|  b)  ESECUZIONE                     |\n");
    con.print("|  c)  VISUALIZZAZIONE IMMAGINE IN    |\n");
    con.print("|  d)  VISUALIZZAZIONE IMMAGINE OUT   |\n");
    con.print("|  e)  SET DIMENSIONE IMMAGINI        |\n");
    con.print("|  f)  LOAD PESI DA FILE              |\n");
    con.print("|  g)  STORE PESI SU FILE             |\n");
    con.print("|  h)  EDITOR IMMAGINI                |\n");
    con.print("|  i)  EDITOR MATRICE PESI            |\n");
    con.print("|  l)  MAPPARE I PESI SU FILE         |\n");
    con.print("|  m)  CALCOLO DISTANZA HAMMING       |\n");
    con.print("|  n)  TERMINAZIONE PROGRAMMA         |\n");
    con.print("|-------------------------------------|\n");
    con.print("comando:");
}

void return_pause() {
    platform::console().print("PREMERE RETURN PER CONTINUARE\n");
    platform::console().key(false);
}

void ipm_edit_image_file() {
    char name[word_size];
    platform::ask_word("NOME DEL FILE:", name, sizeof name);
    platform::open_in_editor(name);  // a new image file may be written there
}

void ipm_edit_weights_file() {
    char name[word_size];
    // Opening for reading only proves that the file exists. The handle is closed again before the
    // editor is given the name, so this program does not hold the file while it is being edited.
    std::FILE* f = platform::ask_file("NOME DEL FILE:", name, sizeof name, platform::FileUse::read, "FILE NON TROVATO\n");
    if (!f) return;
    std::fclose(f);
    platform::open_in_editor(name);
}

namespace {

// The letters that work only once the image sizes are set say so instead.
bool sizes_ready() {
    // Until a setting is accepted the unit counts in pm are 0, so the guarded actions would have
    // no pixels or weights to work on.
    if (pm.sizes_set == 1) return true;
    platform::console().print("SETTARE DIMENSIONE IMMAGINI\n");
    return false;
}

}  // namespace

int pelmaro_session() {
    char choice[word_size];
    for (;;) {
        print_menu();
        ipm_read_word(choice);
        // Only the first character counts, and its case matters: "abc" learns a pair just like
        // "a", while "A" or an empty word falls to default and brings the box back.
        switch (choice[0]) {
        case 'a':
            if (sizes_ready()) ipm_learn_pair();
            break;
        case 'b':
            if (sizes_ready()) {
                ipm_recall();  // the OUT image is shown even when no IN file was read
                ipm_show_image_out();
                return_pause();
            }
            break;
        case 'c':
            if (sizes_ready()) {
                ipm_show_image_in();
                return_pause();
            }
            break;
        case 'd':
            if (sizes_ready()) {
                ipm_show_image_out();
                return_pause();
            }
            break;
        case 'e': ipm_set_image_sizes(); break;
        case 'f':
            if (sizes_ready()) ipm_load_weights();
            break;
        case 'g':
            if (sizes_ready()) ipm_save_weights();
            break;
        case 'h': ipm_edit_image_file(); break;
        case 'i': ipm_edit_weights_file(); break;
        // No size check here: with no units set, the map file is still written, holding just its
        // heading and frame.
        case 'l': ipm_write_weight_map(); break;
        case 'm': ipm_hamming_distance(); break;
        case 'n': return 0;
        default: break;
        }
    }
}
