// The rules player source generator: its dialogue, its three files and the
// parts of the emitted text that depend on the rule base and the names.
#include <gtest/gtest.h>

#include <string>

#include "fuzzykernel/moltrave.h"
#include "fuzzykernel/player_source.h"
#include "fuzzykernel/test_support.h"

namespace {

// The tests compare a dialogue's whole output with these prompts joined together, so they must
// match the generator's text character for character.
const std::string confirm = "   CONFIRM C_CODE GENERATION[(Y)N]:";
const std::string p_name = "   FILENAME(WITHOUT EXTENSION):";
const std::string p_form = "   (F)FUNCTION OR (P)PROGRAM:";

class PlayerSource : public MoltraveFolder {
protected:
    // Captures the source in a temporary file without the dialogue or the three named files. The
    // rewind is needed because the stream stands at its end after writing, and c is an int so that
    // EOF differs from every character.
    std::string source(const char* name, PlayerForm form) {
        std::FILE* f = std::tmpfile();
        write_player_source(f, name, form);
        std::rewind(f);
        std::string s;
        for (int c; (c = std::getc(f)) != EOF;) s += static_cast<char>(c);
        std::fclose(f);
        return s;
    }
    // Lets expected text be written with plain \n although the generator's output has \r\n.
    static std::string crlf(const std::string& text) {
        std::string s;
        for (char c : text) s += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return s;
    }
};

// An empty folder after each refusal shows that the return comes before a name is asked for or a
// file is created.
TEST_F(PlayerSource, AnswerNoWritesNothing) {
    for (const char* no : {"n", "N", "no"}) {
        EXPECT_EQ(dialog(std::string(no) + "\n", generate_player_source), confirm);
        EXPECT_TRUE(std::filesystem::is_empty("."));
    }
}

TEST_F(PlayerSource, FunctionFormFilesAndNames) {
    write_file("player.in", "old input");
    write_file("player.out", "old output");
    // The first x confirms and "player" is the name. "1" and the second x are no valid form, so
    // the form question appears three times before "function" is taken.
    EXPECT_EQ(dialog("x player 1 x function\n", generate_player_source), confirm + p_name + p_form + p_form + p_form);
    EXPECT_EQ(read_file("player.in"), "");
    EXPECT_EQ(read_file("player.out"), "");
    std::string text = read_file("player.c");
    EXPECT_NE(text.find("\r\n    player()\r\n       {\r\n"), std::string::npos);
    EXPECT_NE(text.find("        if(!(fpin=fopen(\"player.in\",\"r\")))\r\n"), std::string::npos);
    EXPECT_NE(text.find("printf(\"   ERROR OPENING <player.in>\\n\");\r\n"), std::string::npos);
    EXPECT_NE(text.find("        if(!(fpout=fopen(\"player.out\",\"w\")))\r\n"), std::string::npos);
    EXPECT_NE(text.find("printf(\"   ERROR CREATING <player.out>\\n\");\r\n"), std::string::npos);
    EXPECT_EQ(text.find("main()"), std::string::npos);
}

TEST_F(PlayerSource, ProgramFormAndTheAcceptedAnswers) {
    for (const char* yes : {"Y", "yes", "x"}) {
        // Removing the file makes each round prove that its own answer produced it.
        std::filesystem::remove("p.c");
        EXPECT_EQ(dialog(std::string(yes) + " p Program\n", generate_player_source), confirm + p_name + p_form);
        EXPECT_NE(read_file("p.c").find("#include <stdio.h>\r\nint rules[0][5]={};\r\n\r\n\r\n   main()\r\n"),
                  std::string::npos);
    }
}

TEST_F(PlayerSource, BannerRuleTableAndCounts) {
    mt.n_in = 2;
    mt.n_out = 1;
    mt.n_rules = 2;
    mt.rules[0] = {0, 3, 0, 1, 1};
    mt.rules[1] = {1, 0, 0, 1, 0};
    // With n_rules at 2, slots 0 and 1 are written and this filled slot must stay out of the
    // table.
    mt.rules[2] = {5, 5, 5, 5, 5};  // not in use
    std::string text = source("b", PlayerForm::program);
    const std::string head = crlf("\n\n\n"
                                        "   /*------------------------------------------*/\n"
                                        "   /*FUZZY_RULES_PLAYER_PROGRAM GENERATED WITH:*/\n"
                                        "   /*<MOLTRAVE>                                */\n"
                                        "   /*------------------------------------------*/\n\n\n"
                                        "#include <stdio.h>\n"
                                        "int rules[2][5]={0,3,0,1,1,\n1,0,0,1,0,\n};\n\n\n"
                                        "   main()\n       {\n");
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_NE(text.find(crlf("        int n_in=2;\n        int n_out=1;\n        int n_rules=2;\n")), std::string::npos);
    EXPECT_EQ(text.find("5,5,5"), std::string::npos);
    // The body ends as quoted, and no line steps back a fixed number of bytes.
    const std::string end = crlf("        fclose(fpout);\n        return;\n      }\n");
    // Without this check a shorter text would make the unsigned subtraction below wrap, and substr
    // would throw.
    ASSERT_GT(text.size(), end.size());
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
    // A "$" line takes three bytes with \r\n but two with \n, so a fixed step of -3 would fit only
    // one of them; the emitted code uses ftell instead.
    EXPECT_EQ(text.find("-3"), std::string::npos);
}

TEST_F(PlayerSource, NamesAreEscapedInLiteralsAndCutToNinetyFiveCharacters) {
    // The name is a%s"b\c, which holds a percent sign, a quote and a backslash. The fopen text
    // escapes the last two, the message text also doubles the percent sign, and the function head
    // keeps the name as it is.
    std::string text = source("a%s\"b\\c", PlayerForm::function);
    EXPECT_NE(text.find("fopen(\"a%s\\\"b\\\\c.in\",\"r\")"), std::string::npos);
    EXPECT_NE(text.find("printf(\"   ERROR OPENING <a%%s\\\"b\\\\c.in>\\n\");"), std::string::npos);
    EXPECT_NE(text.find("fopen(\"a%s\\\"b\\\\c.out\",\"w\")"), std::string::npos);
    EXPECT_NE(text.find("printf(\"   ERROR CREATING <a%%s\\\"b\\\\c.out>\\n\");"), std::string::npos);
    EXPECT_NE(text.find("    a%s\"b\\c()\r\n"), std::string::npos);

    std::string long_name(120, 'n');
    dialog("y " + long_name + " p\n", generate_player_source);
    std::string cut(95, 'n');
    EXPECT_TRUE(exists(cut + ".c"));
    EXPECT_TRUE(exists(cut + ".in"));
    EXPECT_TRUE(exists(cut + ".out"));
}

TEST_F(PlayerSource, FilesThatCannotBeCreated) {
    // The folder no/such does not exist, so the source itself fails and the message comes once,
    // with no attempt at the other two files.
    EXPECT_EQ(dialog("y no/such/p f\n", generate_player_source), confirm + p_name + p_form + "   ERROR CREATING FILE\n");
    // The input file cannot be created: the source stays, empty.
    std::filesystem::create_directory("q.in");
    // A directory cannot be opened for writing, so q.in fails second: q.c already exists and q.out
    // is never reached.
    EXPECT_EQ(dialog("y q f\n", generate_player_source), confirm + p_name + p_form + "   ERROR CREATING FILE\n");
    EXPECT_EQ(read_file("q.c"), "");
    EXPECT_FALSE(exists("q.out"));
    std::filesystem::create_directory("r.out");
    // This time the third file fails, after r.c and r.in were both created empty.
    EXPECT_EQ(dialog("y r f\n", generate_player_source), confirm + p_name + p_form + "   ERROR CREATING FILE\n");
    EXPECT_EQ(read_file("r.c"), "");
    EXPECT_EQ(read_file("r.in"), "");
}

TEST_F(PlayerSource, ASourceOnAFullDiskIsNotCreated) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char* full;     // the file that lies on the full disk
        const char* message;  // after the prompts
    } cases[] = {
        {".c", "   ERROR CREATING FILE\n"},
        // The empty files hold nothing that could be lost.
        {".in", ""},
        {".out", ""},
    };
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        mt.n_rules = 999;  // a long source, well past any buffer
        std::filesystem::create_symlink("/dev/full", std::string("full") + c.full);
        EXPECT_EQ(dialog("y full p\n", generate_player_source), confirm + p_name + p_form + c.message) << c.full;
    }
}

}  // namespace
