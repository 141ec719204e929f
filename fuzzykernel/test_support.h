// The unit tests' scratch-folder fixture, starting each test from MOLTRAVE's
// program-start state.
#pragma once

#include "moltrave.h"
#include "scratch_folder.h"

class MoltraveFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override { reset_moltrave(); }
};
