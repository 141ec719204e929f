/*
 * Turns typed answers into option flags on the Workbench. The first dialog asks about dynamic
 * temperature only once thermoshock is declined; the second settles its two accelerators
 * independently.
 */
#include "workbench/hill_crossing.h"

#include "dialogs/entry.h"
#include "platform/console.h"
#include "workbench/workbench.h"

void hill_crossing_dialog(Workbench& w) {
    auto& con = platform::console();
    if (ask_yes_no_letter("   DO YOU WANT TERMOSHOCK?[y/n]", "yY", "nN")) {
        // dynamic_temp_on is not touched on this branch, so it may still be 1 from an earlier
        // visit.
        w.thermoshock_on = 1;
        ask_int_setting("   MAX STATIC EPOCH NUMBER:", w.stat_epochs);
    } else {
        w.thermoshock_on = 0;
        if (ask_yes_no_letter("   DO YOU WANT DINAMIC TEMPERATURE?[y/n]", "yY", "nN")) {
            w.dynamic_temp_on = 1;
        } else {
            w.dynamic_temp_on = 0;
            // Declining both resets t; switching dynamic temperature on keeps the t it finds.
            w.t = 1.0f;
        }
    }
    if (w.thermoshock_on == 1 && w.dynamic_temp_on == 0) con.print("   TERMOSHOCK ACTIVED\n");
    if (w.thermoshock_on == 0 && w.dynamic_temp_on == 1) con.print("   DINAMIC TEMPERATURE ACTIVED\n");
}

void accelerator_dialog(Workbench& w) {
    auto& con = platform::console();
    if (ask_yes_no_word("   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):")) {
        con.print("   ACCELERATOR 1 ACTIVED\n");
        w.turbo_ebp1 = 1;
    } else {
        con.print("   ACCELERATOR 1 NOT ACTIVED\n");
        w.turbo_ebp1 = 0;
    }
    if (!ask_yes_no_word("   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):")) {
        con.print("   ACCELERATOR 2 NOT ACTIVED\n");
        w.turbo_ebp2 = 0;
        return;
    }
    con.print("   ACCELERATOR 2 ACTIVED\n");
    ask_real_into("   MOMENTUM:(0.1-0.9)", real_forbidden_set, w.momentum, 0.1, 0.9);
    // Set after the momentum is stored, so input that ends during the question leaves the flag as
    // it was.
    w.turbo_ebp2 = 1;
}
