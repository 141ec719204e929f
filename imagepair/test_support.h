// The unit tests' scratch-folder fixture, starting each test from PELMARO's
// program-start state.
#pragma once

#include "pelmaro.h"
#include "scratch_folder.h"

class ScratchFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override { reset_pelmaro(); }
};
