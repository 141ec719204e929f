// The unit tests' scratch-folder fixture, starting each test from PELMARO's
// program-start state, and a memory stream for the file workers.
#pragma once

#include <cstdio>
#include <string>

#include "image_file.h"
#include "pelmaro.h"
#include "scratch_folder.h"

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

// A stream holding `bytes`, read from its start; the caller closes it.
inline std::FILE* stream_of(const std::string& bytes) {
    std::FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    return f;
}

// What a stream holds, from its start.
inline std::string contents_of(std::FILE* f) {
    std::rewind(f);
    std::string s;
    for (int c; (c = std::getc(f)) != EOF;) s.push_back(static_cast<char>(c));
    return s;
}
