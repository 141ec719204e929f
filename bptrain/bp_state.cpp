/*
 * Holds the one trainer object, restores its initial values and bundles its automatic-save fields.
 */
#include "bptrain/bp_state.h"

Trainer bp;

void reset_trainer() {
    static const Trainer defaults;
    bp = defaults;
}

AutosaveSettings bp_autosave_settings() {
    return AutosaveSettings{bp.autosave_on, bp.autosave_every, bp.save_file_name, sizeof bp.save_file_name};
}
