/*
 * Moves the net in bp to and from disk: net.in fills the inputs, the forward pass computes,
 * net.out takes the outputs, and weights go through the shared save and load with this trainer's
 * own form.
 */
#include "bptrain/bp_files.h"

#include <cstdio>

#include "bptrain/bp_state.h"
#include "bptrain/bp_training.h"
#include "dialogs/net_in.h"
#include "dialogs/weights_dialogs.h"
#include "netcore/weights_file.h"
#include "platform/console.h"
#include "platform/number_stream.h"
#include "platform/textfile.h"

int16_t bp_read_net_in() {
    std::FILE* f = open_net_in();
    if (!f) return 0;
    platform::FileCloser closer(f);
    read_available_numbers(f, bp.x, bp.nx);
    return 1;
}

void bp_write_net_out() {
    const char* const failed = "   ERROR OPENING FILE NET.OUT\n";
    // Outputs that did not reach the file are no net.out either.
    bool written = platform::write_whole_file("net.out", [](std::FILE* f) {
        // With ny at 0 the loop writes nothing, and net.out comes out empty.
        for (int k = 0; k != bp.ny; ++k) platform::text_printf(f, "%f\n", static_cast<double>(bp.y[k]));
    });
    if (!written) platform::console().print("%s", failed);
}

void bp_save_weights(int16_t flag, const char* name) { save_weights(bp, bp_weights_form, flag, name); }

void bp_load_weights() { load_weights(bp, bp_weights_form); }

void bp_execute() {
    // Without net.in the run ends here, so an older net.out keeps its content.
    if (bp_read_net_in() != 1) return;
    platform::console().print("   EXECUTING\n");
    bp_forward_pass();
    bp_write_net_out();
}
