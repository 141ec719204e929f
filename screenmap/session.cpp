#include "screenmap/session.h"

#include <cstdio>

#include "platform/console.h"
#include "platform/text_display.h"
#include "platform/textfile.h"
#include "screenmap/profile.h"
#include "screenmap/som.h"
#include "screenmap/training.h"

namespace {

// A "%d" answer, asked again until it is a whole number from low to high; a
// word that holds no number is used up before the question repeats.
long ask_number(const char* prompt, long low, long high) {
    auto& con = platform::console();
    for (;;) {
        platform::text_display().stdout_print("%s", prompt);
        long v;
        if (!con.number(v)) {
            char skipped[2];
            con.word(skipped, sizeof skipped);
            continue;
        }
        if (v >= low && v <= high) return v;
    }
}

}  // namespace

int som_session() {
    auto& con = platform::console();
    auto& display = platform::text_display();

    char name[100];
    display.stdout_print("FILE ADDESTRAMENTO(ES:PROFILO):");
    con.word(name, sizeof name);
    auto pass_count = static_cast<std::int16_t>(ask_number("ITERAZIONI/STEP(ES:9):", 0, 32767));
    som.pattern_size = static_cast<std::int16_t>(ask_number("DIMENSIONE PATTERN[1-20](ES:5):", 1, som_max_components));
    char answer[10];
    display.stdout_print("PATTERN STRETCHING?[(n)/y]");
    con.word(answer, sizeof answer);
    som.stretch_on = answer[0] == 'y' || answer[0] == 'Y';

    // A folder is no profile; a FIFO opens without waiting for a writer.
    platform::FileCloser file(platform::open_for_reading(name));
    if (!file.f) {
        display.stdout_print("errore apertura file\n");
        return 1;
    }
    if (!som.stretch_on) {
        display.stdout_print("SCANNING RANGES\n");
        som_scan_ranges(file.f);
        std::rewind(file.f);
    }
    som_train(pass_count, file.f);
    som_verify(file.f);
    file.close();
    display.finish();
    return 0;
}
