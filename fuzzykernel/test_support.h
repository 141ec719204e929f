// The unit tests' scratch-folder fixture, starting each test from MOLTRAVE's
// program-start state.
#pragma once

#include "fuzzykernel/moltrave.h"
#include "tests/support/scratch_folder.h"

class MoltraveFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override { reset_moltrave(); }
};
