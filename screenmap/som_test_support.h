// The unit tests' scratch-folder fixture, starting each test from SOMAP's
// program-start state with a display that is never drawn.
#pragma once

#include "platform/text_display.h"
#include "screenmap/som.h"
#include "tests/support/scratch_folder.h"

class SomFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override {
        reset_som();
        platform::reset_text_display(false);
    }
    static const platform::TextScreen& screen() { return platform::text_display().screen(); }
};
