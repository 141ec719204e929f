/*
 * Binds the weights dialogs and the automatic save to a Workbench, adding the file form, its
 * settings and the key pause.
 */
#include "workbench/weights_menus.h"

namespace {

// The result refers into w, so w must outlive it.
AutosaveSettings autosave_settings(Workbench& w) {
    return AutosaveSettings{w.autosave_on, w.autosave_every, w.save_file_name, sizeof w.save_file_name};
}

}  // namespace

void wb_save_weights(Workbench& w, int16_t flag, const char* name) {
    save_weights(w, korvale_weights_form, flag, name);
}

void wb_load_weights(Workbench& w) {
    if (!load_weights(w, korvale_weights_form)) key_pause("    press return to continue\n");
}

void wb_autosave_dialog(Workbench& w) { automatic_save_dialog(autosave_settings(w)); }

// Flag 1 saves under the given name without asking.
void wb_autosave_tick(Workbench& w, int16_t& counter) {
    automatic_save_tick(autosave_settings(w), counter, [&w](const char* name) { wb_save_weights(w, 1, name); });
}
