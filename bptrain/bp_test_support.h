// The trainer's unit-test fixture: the scratch folder, from BPTRAIN's
// program-start state.
#pragma once

#include "bptrain/bp_state.h"
#include "tests/support/scratch_folder.h"

class TrainerFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override { reset_trainer(); }

    // A defined net of the given sizes with its bias units, weights all 0.
    static void net(int nx, int ny, int nh1, int nh2) {
        bp.nx = static_cast<int16_t>(nx);
        bp.ny = static_cast<int16_t>(ny);
        bp.nh1 = static_cast<int16_t>(nh1);
        bp.nh2 = static_cast<int16_t>(nh2);
        bp.x[nx] = bp.h1[nh1] = bp.h2[nh2] = 1.0f;
    }
};
