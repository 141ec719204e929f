/*
 * Writes a standalone C program or function that carries the current rule base and repeats the
 * kernel test on its own files. The dialogue picks a name and a form, then the source is put
 * together in order: rule table, declarations, file opening, reading, firing and output. The
 * counts and rules come from mt at that moment, so later changes to the rules need a new
 * generation. The fixed parts are format text, with percent signs doubled to come out single in
 * the player.
 */
#include "fuzzykernel/player_source.h"

#include <string>

#include "dialogs/entry.h"
#include "fuzzykernel/moltrave.h"
#include "netcore/c_literal.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"

using platform::text_printf;

namespace {

// The values go out as one flat list, which C deals into the rows five at a time, so row j of the
// player's table is slot j here. The comma after the last value is allowed in an initializer.
void write_rule_table(std::FILE* out) {
    text_printf(out, "int rules[%d][5]={", mt.n_rules);
    for (int j = 0; j < mt.n_rules && j < rule_slots; ++j) {
        const Rule& r = mt.rules[j];
        // Rules outside the strength tables are written too: leaving one out would move the later
        // rows and lose a flag that links its neighbours.
        text_printf(out, "%d,%d,%d,%d,%d,\n", r.input, r.input_class, r.output, r.output_class, r.and_link);
    }
    text_printf(out, "};\n\n\n");
}

// The emitted opening of one file, `failure` its message when fopen fails.
void write_open_file(std::FILE* out, const char* stream, const std::string& name, const char* mode,
                     const char* failure) {
    // The name lands in two kinds of literal. For fopen, quotes and backslashes are escaped but a
    // percent sign stays single; in the message below it is doubled as well, since that literal is
    // the player's printf format. A file p%d.in is thus opened as p%d.in and reported through
    // p%%d.in.
    text_printf(out, "        if(!(%s=fopen(\"%s\",\"%s\")))\n", stream, c_literal_text(name.c_str()).c_str(), mode);
    text_printf(out, "                 {\n");
    text_printf(out, "                  printf(\"   ERROR %s <%s>\\n\");\n", failure,
                c_literal_text(name.c_str(), true).c_str());
    text_printf(out, "                  return;\n");
    text_printf(out, "                 }\n");
}

// The input is opened first, so a player that lacks it returns before it creates or empties its
// output file.
void write_open_files(std::FILE* out, const std::string& in_name, const std::string& out_name) {
    text_printf(out, "/***************open files*****************/\n");
    write_open_file(out, "fpin", in_name, "r", "OPENING");
    write_open_file(out, "fpout", out_name, "w", "CREATING");
}

// The reading stops where the file ends or a record's class or strength
// cannot be read, as the kernel test's does; a class outside the table's ten
// stores nothing; the separator word keeps its first 99 characters and the
// rest is passed over.
const char* const read_lines[] = {
    "/************read input data**************/\n",
    "        while(k!=n_in)\n",
    "               {\n",
    "                newclass:\n",
    "                if(fscanf(fpin,\"%%d\",&xclass)!=1) break;\n",
    "                if(fscanf(fpin,\"%%f\",&xstrenght)!=1) break;\n",
    "                if((xclass>=0)&&(xclass<=9))\n",
    "                strenght_i[k][xclass]=xstrenght;\n",
    "                if(fscanf(fpin,\"%%99s%%*[^ \\t\\r\\n]\",xstring)!=1) break;\n",
    "                if(!strncmp(xstring,\"$\",1))\n",
    "                      {\n",
    "                       j++;\n",
    "                       goto newclass;\n",
    "                      }\n",
    "                else\n",
    "                     {\n",
    "                      j=0;\n",
    "                      k++;\n",
    "                     }\n",
    "               }\n",
    "         fclose(fpin);\n",
    nullptr};

// A rule whose input or classes lie outside the tables fires nothing; its
// flag still links its neighbours.
const char* const fire_lines[] = {
    "/*************fires rules************/\n",
    "        k=0;\n",
    "        while(k!=n_out)      /*for any output...*/\n",
    "         {\n",
    "          j=0;\n",
    "          while(j!=n_rules)  /*analize any rules*/\n",
    "             {\n",
    "               if((rules[j][0]>=0)&&(rules[j][0]<100)&&(rules[j][1]>=0)&&(rules[j][1]<10)"
    "&&(rules[j][3]>=0)&&(rules[j][3]<10))\n",
    "               if(rules[j][2]==k)   /*if rule match this output...*/\n",
    "                {\n",
    "                 /*if the hypothesis of the rule is true and the rule is not and_linked up/down...*/\n",
    "                 if((strenght_i[rules[j][0]][rules[j][1]])&&(!rules[j][4])&&((j==0)||(!rules[j-1][4])))\n",
    "                  {\n",
    "                   if(strenght_o[k][rules[j][3]]<strenght_i[rules[j][0]][rules[j][1]]) /*if stronger than previous*/\n",
    "                    {\n",
    "                     strenght_o[k][rules[j][3]]=strenght_i[rules[j][0]][rules[j][1]];/*substitute strenght*/\n",
    "                    }\n",
    "                  }\n",
    "                  /*if the rule is and_linked up or down...*/\n",
    "                  if((rules[j][4])||((j>0)&&(rules[j-1][4])))\n",
    "                  {\n",
    "                   if((strenght_o[k][rules[j][3]]>strenght_i[rules[j][0]][rules[j][1]])||(strenght_o[k][rules[j][3]]==0))\n",
    "                   /*if previous stronger than it or never matched this consequence*/\n",
    "                    {\n",
    "                     strenght_o[k][rules[j][3]]=strenght_i[rules[j][0]][rules[j][1]];/*substitute strenght*/\n",
    "                    }\n",
    "                  }\n",
    "                }\n",
    "              j++;\n",
    "             }\n",
    "          k++;\n",
    "         }\n",
    nullptr};

// The "&" goes over the "$" line whose position was taken before it was
// written, whatever the line ends of the system.
const char* const output_lines[] = {
    "/************output*****************/\n",
    "        k=0;\n",
    "        while(k!=n_out)  /*for any output*/\n",
    "              {\n",
    "               j=0;\n",
    "               written=0;\n",
    "               while(j!=10)   /*for any possible class*/\n",
    "                 {\n",
    "                 if (strenght_o[k][j])\n",
    "                   {\n",
    "                    fprintf(fpout,\"%%d\\n%%f\\n\",j,strenght_o[k][j]);\n",
    "                    dollar=ftell(fpout);\n",
    "                    fprintf(fpout,\"$\\n\");\n",
    "                    written=1;\n",
    "                   }\n",
    "                 j++;\n",
    "                 }\n",
    "               if(written)\n",
    "                 {\n",
    "               fseek(fpout,dollar,0);\n",
    "               fprintf(fpout,\"&\\n\");\n",
    "                 }\n",
    "               k++;\n",
    "              }\n",
    "        fclose(fpout);\n",
    "        return;\n",
    "      }\n",
    nullptr};

}  // namespace

// The mt counts and rules must be final before this call. The caller owns the stream and closes
// it.
void write_player_source(std::FILE* out, const char* name, PlayerForm form) {
    std::string in_name = std::string(name) + ".in";
    std::string out_name = std::string(name) + ".out";
    text_printf(out, "\n\n\n");
    text_printf(out, "   /*------------------------------------------*/\n");
    text_printf(out, "   /*FUZZY_RULES_PLAYER_PROGRAM GENERATED WITH:*/\n");
    // The empty string padded to 32 fills the box: with the ten characters of the tag it makes 42,
    // the width of the title line above.
    text_printf(out, "   /*<MOLTRAVE>%32s*/\n", "");
    text_printf(out, "   /*------------------------------------------*/\n\n\n");
    text_printf(out, "#include <stdio.h>\n");
    write_rule_table(out);
    // In the function form the name is written as it stands, so it must also be a valid C
    // identifier for the source to compile.
    if (form == PlayerForm::function)
        text_printf(out, "    %s()\n", name);
    else
        text_printf(out, "   main()\n");
    text_printf(out, "       {\n");
    // The reading section uses k without setting it, so it has to start at 0 here; the later
    // sections reset it themselves.
    text_printf(out, "        int k=0;\n");
    text_printf(out, "        int j=0;\n");
    text_printf(out, "        int xclass;\n");
    text_printf(out, "        float xstrenght;\n");
    text_printf(out, "        char xstring[100];\n");
    text_printf(out, "        FILE *fpin;\n");
    text_printf(out, "        FILE *fpout;\n");
    text_printf(out, "        long dollar=0;\n");
    text_printf(out, "        int written;\n");
    // The tables are initialized locals, so each call of the function form starts from zero
    // strengths. Zero also stands for a class without a record.
    text_printf(out, "        float strenght_i[100][10]={0};\n");
    text_printf(out, "        float strenght_o[100][10]={0};\n");
    text_printf(out, "        int n_in=%d;\n", mt.n_in);
    text_printf(out, "        int n_out=%d;\n", mt.n_out);
    text_printf(out, "        int n_rules=%d;\n", mt.n_rules);
    write_open_files(out, in_name, out_name);
    // A $ stays on the same variable and any other separator moves to the next. With two inputs, 3
    // 0.5 $ 4 0.25 & 0 1.0 & sets classes 3 and 4 of input 0, then class 0 of input 1, and stops.
    write_lines(out, read_lines);
    // Plain rules keep the larger strength, linked ones the smaller, with 0 taken as not yet
    // matched. Linked strengths 0.6 then 0.4 leave 0.4. Slot order matters: a plain 0.8 before
    // that group still ends at 0.4, but after it gives 0.8.
    write_lines(out, fire_lines);
    // Both separator lines have the same length, so after the overwrite the stream is again at the
    // end of the file and the next output's records follow on.
    write_lines(out, output_lines);
}

// Reports its own failures on the console and returns true only once the source has been closed
// without error. A failure part way leaves the files already created in place.
bool write_player_files(const char* name, PlayerForm form) {
    auto& con = platform::console();
    std::string source = std::string(name) + ".c";
    std::string input = std::string(name) + ".in";
    std::string output = std::string(name) + ".out";
    std::FILE* src = platform::open_for_writing(source.c_str());
    if (!src) {
        con.print("   ERROR CREATING FILE\n");
        return false;
    }
    // The success path still closes explicitly further down, because buffered text may fail to
    // reach the disk only at that point.
    platform::FileCloser close_src(src);
    // The player's own files, left empty: nothing in them to lose.
    for (const std::string& empty : {input, output}) {
        std::FILE* f = platform::open_for_writing(empty.c_str());
        if (!f) {
            con.print("   ERROR CREATING FILE\n");
            return false;
        }
        std::fclose(f);
    }
    write_player_source(src, name, form);
    // A source cut short by a full disk is no player.
    if (!close_src.close()) {
        con.print("   ERROR CREATING FILE\n");
        return false;
    }
    return true;
}

void generate_player_source() {
    auto& con = platform::console();
    if (ask_letter("   CONFIRM C_CODE GENERATION[(Y)N]:", "nN")) return;
    char name[moltrave_buffer_size];
    // The limit is player_name_size, not the size of the array, so that constant must never exceed
    // moltrave_buffer_size.
    platform::ask_word("   FILENAME(WITHOUT EXTENSION):", name, player_name_size);
    PlayerForm form;
    // Repeats until the answer starts with F or P, so form always has a value when the loop ends.
    for (;;) {
        con.print("   (F)FUNCTION OR (P)PROGRAM:");
        read_word(mt.entry_buffer, sizeof mt.entry_buffer);
        if (first_letter_is(mt.entry_buffer, "Ff")) {
            form = PlayerForm::function;
            break;
        }
        if (first_letter_is(mt.entry_buffer, "Pp")) {
            form = PlayerForm::program;
            break;
        }
    }
    // The result can be dropped here because the error message has already been printed.
    write_player_files(name, form);
}
