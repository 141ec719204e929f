// The unit tests' scratch-folder fixture, starting each test from PELMARO's
// program-start state.
#pragma once

#include <cstdio>
#include <string>

#include "imagepair/image_file.h"
#include "imagepair/pelmaro.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/test_files.h"

class ScratchFolder : public platform::ScratchFolderBase {
protected:
    void reset_program() override { reset_pelmaro(); }

    // An accepted size setting, through its dialog.
    static void set_sizes(int vert_out, int horiz_out, int vert_in, int horiz_in) {
        dialog(std::to_string(vert_out) + " " + std::to_string(horiz_out) + " " + std::to_string(vert_in) + " " +
                   std::to_string(horiz_in) + "\n",
               ipm_set_image_sizes);
    }
};
