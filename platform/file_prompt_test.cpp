/*
 * Answers the prompts with typed text in a scratch folder and checks the word read, the exact
 * output and the files opened.
 */
#include "platform/file_prompt.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_folder.h"

namespace {

using FilePrompt = platform::ScratchFolderBase;

TEST_F(FilePrompt, AWordIsReadAfterItsPromptAndCutToTheBuffer) {
    type("abcdefgh next\n");
    // Room for four characters and the NUL, so "abcdefgh" comes back as "abcd".
    char word[5];
    platform::ask_word("NAME:", word, sizeof word);
    EXPECT_EQ(output(), "NAME:");
    EXPECT_EQ(std::string(word), "abcd");
}

struct FileCase {
    const char* typed;
    platform::FileUse use;
    bool opens;
    const char* printed;
};

TEST_F(FilePrompt, AFileOpensAtOnceOrItsFailureIsPrinted) {
    const FileCase cases[] = {
        {"there\n", platform::FileUse::read, true, "IN:"},
        {"missing\n", platform::FileUse::read, false, "IN:NOT FOUND\n"},
        {"new\n", platform::FileUse::write, true, "IN:"},
        {"no/such/folder/f\n", platform::FileUse::write, false, "IN:NOT FOUND\n"},
    };
    for (const FileCase& c : cases) {
        // Restarts the fixture by hand for each case, since the output is compared whole and must
        // hold one prompt only.
        TearDown();
        SetUp();
        write_file("there", "x");
        type(c.typed);
        char name[40];
        std::FILE* f = platform::ask_file("IN:", name, sizeof name, c.use, "NOT FOUND\n");
        EXPECT_EQ(f != nullptr, c.opens) << c.typed;
        if (f) std::fclose(f);
        EXPECT_EQ(output(), c.printed) << c.typed;
        if (c.use == platform::FileUse::write && c.opens) {
            // The name is fixed because the one write case that opens types "new".
            EXPECT_TRUE(exists("new"));
        }
    }
}

}  // namespace
