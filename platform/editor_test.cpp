/*
 * Checks how the editor's command line is chosen and how a program is looked up, without starting
 * an editor. The argument cases supply their own settings and their own set of installed programs,
 * so the environment cannot change them; the lookup test uses the real PATH and file system.
 */
#include "platform/editor.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Args = std::vector<std::string>;

struct EditorCase {
    const char* what;
    const char* name;
    const char* visual;   // nullptr: not set
    const char* editor;
    std::set<std::string> installed;
    Args want;
};

TEST(Editor, ArgumentList) {
    // Must outlive the table below, which keeps only a pointer to its characters.
    const std::string long_name(99, 'n');
    const std::set<std::string> both = {"editor", "vi"};
    const EditorCase cases[] = {
        {"plain name, neither set", "notes.txt", nullptr, nullptr, both, {"editor", "notes.txt"}},
        {"option-like name", "-x", nullptr, nullptr, both, {"editor", "./-x"}},
        {"command-like name", "+cmd", nullptr, nullptr, both, {"editor", "./+cmd"}},
        {"a 99-character name", long_name.c_str(), nullptr, nullptr, both, {"editor", long_name}},
        {"blanks and quotes stay in the one argument", "a;b'$(x)", nullptr, nullptr, both,
         {"editor", "a;b'$(x)"}},
        {"VISUAL with arguments", "f", "  emacs -nw\t--no-splash ", "nano", {"emacs", "nano", "vi"},
         {"emacs", "-nw", "--no-splash", "f"}},
        {"VISUAL before EDITOR", "f", "vim", "nano", {"vim", "nano"}, {"vim", "f"}},
        {"VISUAL empty: EDITOR", "f", "", "nano -w", {"nano"}, {"nano", "-w", "f"}},
        {"VISUAL blanks only: EDITOR", "f", "  ", "nano", {"nano"}, {"nano", "f"}},
        {"VISUAL not found: EDITOR", "f", "missing", "nano", {"nano"}, {"nano", "f"}},
        {"neither found: editor", "f", "missing", "gone", both, {"editor", "f"}},
        {"no editor alternative: vi", "f", nullptr, nullptr, {"vi"}, {"vi", "f"}},
        {"nothing at all", "f", "missing", nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        // Asked about the first word of a setting only: "nano -w" is looked up as "nano", and a
        // setting of blanks has no word and is passed over.
        auto found = [&](const std::string& p) { return c.installed.count(p) > 0; };
        EXPECT_EQ(platform::editor_arguments(c.name, c.visual, c.editor, found), c.want) << c.what;
    }
}

TEST(Editor, ProgramLookupOnPath) {
    EXPECT_TRUE(platform::program_on_path("sh"));
    // A name with a slash is tested as a path and PATH is not searched.
    EXPECT_TRUE(platform::program_on_path("/bin/sh"));
    EXPECT_FALSE(platform::program_on_path("no-such-editor-anywhere"));
    EXPECT_FALSE(platform::program_on_path("/no/such/editor"));
    // Needs its own refusal: joined to a PATH entry, an empty name would give the folder itself,
    // which normally passes the execute check.
    EXPECT_FALSE(platform::program_on_path(""));
}

}  // namespace
