/*
 * Zeroes the first links between the hidden layers, restores them on request, and overwrites
 * single weights by hand. lobotomy settles the count and cut_links records each position and old
 * value in the Workbench's store. resume_brain writes back as many entries as that store holds,
 * provided lobotomy_on is set. The store holds the latest cut only.
 */
#include "workbench/lobotomy.h"

#include <cstdio>
#include <cstdlib>

#include "dialogs/entry.h"
#include "platform/console.h"
#include "workbench/workbench.h"

namespace {

const char* const limit_message = "   LOBOTOM REGION CANNOT BE BIGGER THAN 20%(BRAIN)!\n";

}  // namespace

void cut_links(Workbench& w, int n) {
    // k counts across rows, and both loops test it, so the walk can stop inside a row: 15 links
    // with nh1 at 10 take row 0 and columns 0 to 4 of row 1.
    int k = 0;
    for (int r = 0; r < w.nh2 && k < n; ++r)
        for (int c = 0; c < w.nh1 && k < n; ++c, ++k) {
            // The value must be saved before it is zeroed.
            w.lobotomy_store[k] = {static_cast<int16_t>(r), static_cast<int16_t>(c), w.w2[r][c]};
            w.w2[r][c] = 0.0f;
        }
    w.lobotomy_stored = static_cast<int16_t>(k);
}

void lobotomy(Workbench& w) {
    auto& con = platform::console();
    // Whole-number division: 7 by 3 units give 21 / 5 = 4.
    const int limit = static_cast<int16_t>(w.nh1 * w.nh2) / 5;
    if (limit == 0) {
        // No count could ever pass: the question would never return.
        con.print("%s", limit_message);
        return;
    }
    char word[short_answer_size];
    for (;;) {
        w.lobotomy_on = 1;
        con.print("   NUMBER OF H1/H2 SYNAPTIC LINKS[1-2000]:");
        read_word(word, sizeof word);
        if (!has_digit_prefix(word, 1)) continue;
        long long n = std::strtoll(word, nullptr, 10);  // saturates: never wraps into range
        // Refused counts are kept too. Without the clamp, 65537 would be stored as 1.
        w.out_of_order_links = static_cast<int16_t>(n > INT16_MAX ? INT16_MAX : n);
        if (limit < n) {
            con.print("%s", limit_message);
            continue;
        }
        if (n > max_cut_links || n < 1) continue;
        cut_links(w, static_cast<int>(n));
        return;
    }
}

void resume_brain(Workbench& w) {
    // The cleared flag keeps a second resume from overwriting weights changed since the first.
    if (w.lobotomy_on == 0) return;
    w.lobotomy_on = 0;
    // Each value goes back to the link it was cut from, also after the sizes changed.
    for (int k = 0; k < w.lobotomy_stored; ++k) {
        const CutLink& link = w.lobotomy_store[k];
        w.w2[link.row][link.col] = link.value;
    }
}

void synapse_surgery(Workbench& w) {
    auto& con = platform::console();
    con.print("   WARNING:SAVE WEIGHTS ON FILE BEFORE!\n");
    char word[short_answer_size];
    // Points at the rows of whichever matrix is chosen, so the code below serves all three; null
    // means no valid choice yet.
    float (*matrix)[max_units + 1] = nullptr;
    while (!matrix) {
        con.print("   NUMBER OF SYNAPTIC LAYER(1-2-3):");
        read_word(word, sizeof word);
        if (word[0] == '1') matrix = w.w1;
        else if (word[0] == '2') matrix = w.w2;
        else if (word[0] == '3') matrix = w.w3;
    }
    int x = ask_two_digit("   NUMBER OF NEURON X(00-99):", 99);
    int y = ask_two_digit("   NUMBER OF NEURON Y(00-99):", 99);
    char prompt[128];
    std::snprintf(prompt, sizeof prompt, "   SYNAPTIC VALUE  OLD=%f  NEW=", static_cast<double>(matrix[x][y]));
    // Finite only: an infinite weight would turn the net and its saved file into NaN.
    matrix[x][y] = ask_bound(prompt);
}

void lobotomy_menu(Workbench& w) {
    auto& con = platform::console();
    char word[short_answer_size];
    for (;;) {
        con.print("   |--------------------|\n");
        con.print("   |  1) LOBOTOM        |\n");
        con.print("   |  2) RESUME BRAIN   |\n");
        con.print("   |  3) SYNAPT_SURGERY |\n");
        con.print("   |  4) QUIT           |\n");
        con.print("   |--------------------|\n");
        con.print("   choose:");
        read_word(word, sizeof word);
        // Only the first character counts, so "12" also opens choice 1.
        switch (word[0]) {
        case '1': lobotomy(w); break;
        case '2': resume_brain(w); break;
        case '3': synapse_surgery(w); break;
        case '4': return;
        default: break;
        }
    }
}
