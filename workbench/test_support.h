// The unit tests' scratch-folder fixture, starting each test from KORVALE's
// program-start state.
#pragma once

#include "tests/support/scratch_folder.h"
#include "workbench/workbench.h"

class ScratchFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override { reset_workbench(); }
};
