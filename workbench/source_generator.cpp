/*
 * Writes the net held in wb as C source: a .c file with sizes, flags, class tables and functions,
 * and a .h file with the three weight tables. generate_net_source asks for the name and the form,
 * write_net_source_files opens the files and reports failures, and write_net_source and
 * write_net_header print the contents. The .c includes the .h by name and loops over its tables
 * with the sizes it holds itself, so wb must not change between the two. The emitted code is
 * old-style C, with implicit int and untyped parameter lists, and passes its data through globals.
 */
#include "workbench/source_generator.h"

#include <algorithm>
#include <string>

#include "dialogs/entry.h"
#include "netcore/c_literal.h"
#include "netcore/class_strength.h"
#include "netcore/weights_file.h"
#include "platform/console.h"
#include "platform/file_prompt.h"
#include "platform/textfile.h"
#include "workbench/class_sides.h"
#include "workbench/workbench.h"

using platform::text_printf;

namespace {

// One group of class tables (output or input): counts, lower and upper limits,
// first column and the shared-column flag. The counts are those the
// workbench's conversions use (0..10, so the emitted loops stay inside the ten
// rows), and columns the workbench has no room for are written as columns
// without classes.
void write_class_tables(std::FILE* out, const char* side, const ClassTables& t, int16_t variables) {
    // All tables of the group share this width. The emitted functions start at column n_extended
    // and either stay there, when extend is set, or move one column for each variable, so every
    // column they reach must exist.
    const int width = class_table_width(t.n_extended, t.extend, variables);
    text_printf(out, "int class_number_%s[%d]={", side, width);
    for (int c = 0; c != width; ++c) text_printf(out, "%d,", usable_class_count(t, c));
    text_printf(out, "};\n");
    const char* names[2] = {"min", "max"};
    const float (*limits[2])[class_columns] = {t.class_min, t.class_max};
    for (int m = 0; m != 2; ++m) {
        text_printf(out, "float class_%s_%s[10][%d]={", names[m], side, width);
        // The numbers form one flat list without inner braces, which C fills row by row, so each
        // row must write exactly width values. The row count 10 is literal text in the declaration
        // and has to agree with max_classes. The comma after the last value is legal in an
        // initializer.
        for (int j = 0; j != max_classes; ++j) {
            for (int c = 0; c != width; ++c)
                text_printf(out, "%f,", c < class_columns ? static_cast<double>(limits[m][j][c]) : 0.0);
            text_printf(out, "\n");
        }
        text_printf(out, "};\n");
    }
    text_printf(out, "int n_extended_%s=%d;\n", side, t.n_extended);
    text_printf(out, "int extend_%s=%d;\n", side, t.extend);
}

// Pads a described line so that its comment begins at the 48th character, as
// in the quoted lines around it, with at least one blank before it.
void write_commented(std::FILE* out, const std::string& code, const char* comment) {
    // The w1 line of exec is 46 characters long, so it gets one blank and its comment starts at
    // the 48th. The w2 line has 48 characters, already past the column, and gets the single blank
    // that puts its comment at the 50th.
    std::string line = code;
    line.append(line.size() < 47 ? 47 - line.size() : 1, ' ');
    text_printf(out, "%s%s\n", line.c_str(), comment);
}

void write_frame(std::FILE* out, const char* name, SourceForm form) {
    const Workbench& s = wb;
    text_printf(out, "\n\n    /*THIS PROGRAM IN C LANGUAGE IS A EBP  */\n");
    text_printf(out, "    /*NEURAL NET CREATED WITH KORVALE1     */\n");
    text_printf(out, "    /*(NEURAL NETS C CODE GENERATOR)       */\n");
    text_printf(out, "\n\n");
    text_printf(out, "#include <stdio.h>\n");
    text_printf(out, "#include <math.h>\n");
    text_printf(out, "#include <%s.h>\n", name);
    text_printf(out, "#define maxline 100\n\n");
    text_printf(out, "int nx=%d;\n", s.nx);
    text_printf(out, "int ny=%d;\n", s.ny);
    text_printf(out, "int nh1=%d;\n", s.nh1);
    text_printf(out, "int nh2=%d;\n", s.nh2);
    text_printf(out, "float func_res;\n");
    text_printf(out, "int normaliz_flag=%d;\n", s.normaliz_flag);
    text_printf(out, "int denormaliz_flag=%d;\n", s.denormaliz_flag);
    text_printf(out, "int square=%d;\n", s.square);
    text_printf(out, "float offset=%f;\n", static_cast<double>(s.offset));
    text_printf(out, "float normak=%f;\n", static_cast<double>(s.normak));
    text_printf(out, "int defuzzy_in_flag=%d;\n", s.defuzzy_in_flag);
    text_printf(out, "int fuzzy_out_flag=%d;\n", s.fuzzy_out_flag);
    // The tables are written under the same flags that later decide whether the fuzzy functions
    // get a body, so no emitted body refers to a table that is absent.
    if (s.fuzzy_out_flag) write_class_tables(out, "o", output_class_tables(), s.ny);
    if (s.defuzzy_in_flag) write_class_tables(out, "i", input_class_tables(), s.nx);
    text_printf(out, "float t=%f;\n", static_cast<double>(s.t));
    // One slot more than the largest layer in the sending vectors: a layer of
    // 100 units keeps its bias value at index 100.
    text_printf(out, "float x[101];\n");
    text_printf(out, "float h1[101];\n");
    text_printf(out, "float h2[101];\n");
    text_printf(out, "float y[100];\n\n\n\n");
    // The program form runs the net only when input() reports success; main then returns 1, and 0
    // when the input file could not be opened.
    if (form == SourceForm::function)
        text_printf(out, "%s()\n  {\n   input();\n   exec();\n   output();\n  }\n\n\n", name);
    else
        text_printf(out,
                    "main()\n  {\n  if(input())\n   {\n   exec();\n   output();\n   return 1;\n   }\n"
                    "  return 0;\n  }\n\n\n");
}

// Emits the same pass as forward_pass, one layer after the other. Each zeroing loop leaves k at
// the layer's size, which is why the next line can set the bias with h1[k] or h2[k]. j counts the
// units and must go back to 0 between layers, k counts the weights and must go back for each unit.
// The lists end with nullptr so that write_lines knows where to stop.
void write_exec(std::FILE* out) {
    static const char* const head[] = {
        "exec()\n",
        " {\n",
        "  int k=0;\n",
        "  int j=0;\n",
        "  float a;\n",
        "  while(k!=nh1) h1[k++]=0;                     /*hidden1 initalization = 0*/\n",
        "  h1[k]=1;                                     /*bias*/\n",
        "  k=0;\n",
        "  while(k!=nh2) h2[k++]=0;                     /*hidden2 initialization = 0*/\n",
        "  h2[k]=1;                                     /*bias*/\n",
        "  k=0;\n",
        "  while(k!=ny) y[k++]=0;                       /*output initialization = 0*/\n",
        "  x[nx]=1;                                     /*input bias initialization*/\n",
        "  k=0;\n",
        "  while(j!=nh1)                                /*h1 calculation*/\n",
        "      {\n",
        "       k=0;\n",
        "       a=0;                                    /*any h1=0 initialization*/\n",
        nullptr};
    write_lines(out, head);
    write_commented(out, "       while(k!=nx+1) {a=a+w1[j][k]*x[k];k++;}", "/*h1 activation calculation*/");
    static const char* const layer2[] = {
        "       f(a);\n",
        "       h1[j++]=func_res;                       /*output calculation*/\n",
        "      }\n",
        "  j=0;\n",
        "  while(j!=nh2)                                /*h2 calculation*/\n",
        "      {\n",
        "       k=0;\n",
        "       a=0;                                    /*any h1=0 initialization*/\n",
        nullptr};
    write_lines(out, layer2);
    write_commented(out, "       while(k!=nh1+1) {a=a+w2[j][k]*h1[k];k++;}", "/*h2 activation calculation*/");
    static const char* const layer3[] = {
        "       f(a);\n",
        "       h2[j++]=func_res;                       /*output calculation*/\n",
        "      }\n",
        "  j=0;\n",
        "  while(j!=ny)                                 /*y calculation*/\n",
        "     {\n",
        "      k=0;\n",
        "      a=0;                                     /*any y=0 initialization*/\n",
        nullptr};
    write_lines(out, layer3);
    write_commented(out, "      while(k!=nh2+1) {a=a+w3[j][k]*h2[k];k++;}", "/*y activation calculation*/");
    static const char* const tail[] = {
        "      f(a);\n",
        "      y[j++]=func_res;                         /*output calculation*/\n",
        "     }\n",
        "  return;\n",
        " } \n\n\n\n",
        nullptr};
    write_lines(out, tail);
}

void write_f(std::FILE* out) {
    static const char* const lines[] = {
        "f(a)\n",
        "float a;\n",
        "  {\n",
        "   float b;\n",
        "   b=1/(1+exp(-a/t));\n",
        "   func_res=b;\n",
        "   return;\n",
        "  }\n\n\n\n",
        nullptr};
    write_lines(out, lines);
}

// The reading loop leaves k at nx, so x[k]=1 sets the bias; when fuzzy input skips the loop,
// exec() still sets x[nx] itself. Percent signs are doubled throughout these lists, and an added
// line has to follow that. The name passes through c_literal_text because it lands between quotes
// in the generated code.
void write_input(std::FILE* out, const char* name) {
    text_printf(out, "input()\n");
    text_printf(out, "  {\n");
    text_printf(out, "   char *file=\"%s.in\";\n", c_literal_text(name).c_str());
    static const char* const lines[] = {
        "   FILE *fpin;\n",
        "   int k=0;\n",
        "   if(!(fpin=fopen(file,\"r\")))\n",
        "        {\n",
        "         printf(\"ERROR OPENING INPUT FILE\\n\");\n",
        "         return 0;\n",
        "        }\n",
        "   if(!defuzzy_in_flag)while(k!=nx) fscanf(fpin,\"%%f\",&x[k++]);\n",
        "   x[k]=1;\n",
        "   if((normaliz_flag)&&(!defuzzy_in_flag)) input_data_normalizer();\n",
        "   if((defuzzy_in_flag)&&(!normaliz_flag)) defuzzification_in(fpin);\n",
        "   fclose(fpin);\n",
        "   return  1;\n",
        "  }\n\n\n\n",
        nullptr};
    write_lines(out, lines);
}

// Denormalization changes y in place, so it has to come before the loop that prints y. With fuzzy
// output the classes are written by fuzzification_out instead, and the plain loop is skipped.
void write_output(std::FILE* out, const char* name) {
    text_printf(out, "output()\n");
    text_printf(out, "  {\n");
    text_printf(out, "   char *file=\"%s.out\";\n", c_literal_text(name).c_str());
    static const char* const lines[] = {
        "   FILE *fpout;\n",
        "   int k=0;\n",
        "   if(!(fpout=fopen(file,\"w\")))\n",
        "        {\n",
        "         printf(\"ERROR OPENING OUTPUT FILE\\n\");\n",
        "         return ;\n",
        "        }\n",
        "   if((fuzzy_out_flag)&&(!denormaliz_flag)) fuzzification_out(fpout);\n",
        "   if((denormaliz_flag)&&(!fuzzy_out_flag)) output_data_denormalizer();\n",
        "   if(!fuzzy_out_flag)while(k!=ny) fprintf(fpout,\"%%f\\n\",y[k++]);\n",
        "   fclose(fpout);\n",
        "   return ;\n",
        "  }\n\n\n\n",
        nullptr};
    write_lines(out, lines);
}

// A normak of 0 (the normalisation dialog's divisor for a one-point data
// range) divides by 1, as the workbench does.
void write_normalizer(std::FILE* out, bool body) {
    // Without a body the function is still written, because input() contains a call to it whatever
    // the flag says. The same holds for the denormalizer and the two fuzzy functions.
    text_printf(out, "input_data_normalizer()\n");
    text_printf(out, "/*normalization to values v 0<v<1*/\n");
    text_printf(out, "  {\n");
    if (body) {
        // Shifts and scales first and squares last; k must go back to 0 between the two loops. The
        // divisor is a local copy, so the replacement of 0 by 1 does not reach the global normak.
        static const char* const lines[] = {
            "   int k=0;\n",
            "   float n=normak;\n",
            "   if(n==0) n=1;\n",
            "   while(k!=nx) {x[k]=(x[k]+offset)/n;k++;}\n",
            "   k=0;\n",
            "   if(square)while(k!=nx) {x[k]=x[k]*x[k];k++;}\n",
            nullptr};
        write_lines(out, lines);
    }
    text_printf(out, "   return;\n");
    text_printf(out, "  }\n\n\n\n");
}

void write_denormalizer(std::FILE* out, bool body) {
    text_printf(out, "output_data_denormalizer()\n");
    text_printf(out, "  {\n");
    if (body) {
        // Undoes the normalizer in reverse order: root, scale, shift. With offset 2, normak 4 and
        // square on, an input of 0 becomes 0.5 and then 0.25; an output of 0.25 goes back to 0.5,
        // then 2, then 0.
        static const char* const lines[] = {
            "   int k=0;\n",
            "   float n=normak;\n",
            "   if(n==0) n=1;\n",
            "   if(square)while(k!=ny) {y[k]=sqrt(y[k]);k++;}\n",
            "   k=0;\n",
            "   while(k!=ny) {y[k]=y[k]*n-offset;k++;}\n",
            nullptr};
        write_lines(out, lines);
    }
    text_printf(out, "   return;\n");
    text_printf(out, "  }\n\n\n\n");
}

// The step back to the "$" line goes to the position remembered before that
// line, so the "&" replaces exactly what was written whatever a line end takes.
// A class of equal limits holds only its own value, which is its mid-point;
// a value on a limit can put z a rounding past 1, where acos has no value.
void write_fuzzification_out(std::FILE* out, bool body) {
    // For each output, writes every class whose limits contain the value as a class number, a
    // strength and a separator. "$" announces another class for the same output, and "&" ends the
    // output.
    text_printf(out, "fuzzification_out(fpout)\n");
    text_printf(out, "FILE *fpout;\n");
    text_printf(out, "{\n");
    if (body) {
        // The strength is 1 at the middle of a class and falls to 0 at its limits: with limits 0
        // and 4, a value of 1 gives 2*(2-1)/4 = 0.5, and sin(acos(0.5)) is about 0.866. written is
        // cleared for each output, since otherwise one that lies in no class would seek back and
        // overwrite the mark of the one before. "&" and "$" lines have equal length, so after the
        // replacement the file position is at the end again.
        static const char* const lines[] = {
            " int k=0;\n",
            " int j=0;\n",
            " int kh=n_extended_o;\n",
            " int written;\n",
            " long dollar;\n",
            " float believe;\n",
            " while(k!=ny)\n",
            "  {\n",
            "   j=0;\n",
            "   written=0;\n",
            "   while(j!=class_number_o[kh])\n",
            "       {\n",
            "        if((y[k]>=class_min_o[j][kh])&&(y[k]<=class_max_o[j][kh]))\n",
            "          {\n",
            "           if(class_max_o[j][kh]!=class_min_o[j][kh])\n",
            "             {\n",
            "              believe=2*((class_max_o[j][kh]+class_min_o[j][kh])/2-y[k])/"
            "(class_max_o[j][kh]-class_min_o[j][kh]);\n",
            "              if(believe>1) believe=1;\n",
            "              if(believe<-1) believe=-1;\n",
            "              believe=sin(acos(believe));\n",
            "             }\n",
            "           else believe=1;\n",
            "           fprintf(fpout,\"%%d\\n%%f\\n\",j,believe);\n",
            "           dollar=ftell(fpout);\n",
            "           fprintf(fpout,\"$\\n\");\n",
            "           written=1;\n",
            "          }\n",
            "        j++;\n",
            "       }\n",
            "   if(written)\n",
            "          {\n",
            "           fseek(fpout,dollar,0);\n",
            "           fprintf(fpout,\"&\\n\");\n",
            "          }\n",
            "   k++;\n",
            "   if(!extend_o)kh++;\n",
            "  }\n",
            nullptr};
        write_lines(out, lines);
    }
    text_printf(out, " return;\n");
    text_printf(out, "}\n\n\n");
}

// Every read is tested: a file that ends (or stops at a word that is no number)
// ends the reading, and the inputs not reached keep their values. A class
// number outside the ten rows of the tables, or a strength outside 0..1 (which
// no writer gives and which could make the blend's weights sum to 0), carries
// no membership. The
// separator word is read whole, only its first 99 characters kept.
void write_defuzzification_in(std::FILE* out, bool body) {
    // Reads what fuzzification_out writes: class number, strength, separator. Each input becomes
    // the middle of its class, and several classes joined by "$" are blended by strength.
    text_printf(out, "defuzzification_in(fpin)\n");
    text_printf(out, "FILE *fpin;\n");
    text_printf(out, "{\n");
    if (body) {
        // x_tmp and believe_tmp carry the earlier classes of one input and are cleared once its
        // separator is not "$". A middle of 2 at strength 0.5 is kept with weight (0 + 0.5)/2 =
        // 0.25; a second class with middle 4 at 0.5 then gives (4*0.5 + 2*0.25)/0.75, about 3.33.
        // The limit of 99 in the read leaves room for the terminating zero in str, whose size
        // maxline is 100. The variable named class means the output can be compiled only as C, not
        // as C++.
        static const char* const lines[] = {
            " int k=0;\n",
            " int kh=n_extended_i;\n",
            " int class;\n",
            " float believe;\n",
            " float believe_tmp=0;\n",
            " float x_tmp=0;\n",
            " int conflict=0;\n",
            " char str[maxline];\n",
            " while(k!=nx)\n",
            "     {\n",
            "      jkh:\n",
            "      if(fscanf(fpin,\"%%d\",&class)!=1) return;\n",
            "      if(fscanf(fpin,\"%%f\",&believe)!=1) return;\n",
            "      if((class<0)||(class>9)||!((believe>0)&&(believe<=1))) believe=0;\n",
            "      if(believe)\n",
            "      {\n",
            "      x[k]=(class_max_i[class][kh]+class_min_i[class][kh])/2;\n",
            "      if(conflict)\n",
            "            {\n",
            "             x[k]=(x[k]*believe+x_tmp*believe_tmp)/(believe+believe_tmp);\n",
            "            }\n",
            "      }\n",
            "      if(fscanf(fpin,\"%%99s%%*[^ \\t\\r\\n]\",str)!=1) return;\n",
            "      if(!strncmp(str,\"$\",1)) \n",
            "            {\n",
            "             if(believe) conflict=1;\n",
            "             if(believe) x_tmp=x[k];\n",
            "             if(believe) believe_tmp=(believe_tmp+believe)/2;\n",
            "             goto jkh;\n",
            "            }\n",
            "      x_tmp=0;\n",
            "      believe_tmp=0;\n",
            "      conflict=0;\n",
            "      k++;\n",
            "      if(!extend_i)kh++;\n",
            "     }\n",
            nullptr};
        write_lines(out, lines);
    }
    text_printf(out, " return;\n");
    text_printf(out, "}\n");
}

}  // namespace

// With n_extended 2 and three variables, the separate columns 2 to 4 need a width of 5. With
// extend set, only the column n_extended is used, so 5 and three variables give 6, just enough for
// index 5.
int class_table_width(int n_extended, int extend, int variables) {
    int width = extend ? std::max(variables, n_extended + 1) : n_extended + variables;
    // An empty array is no valid C; a net without variables still gets one column.
    return std::max(width, 1);
}

// The frame must come first because the functions use its globals. All the functions are written
// for every net; the flags only decide whether the last four have a body.
void write_net_source(std::FILE* out, const char* name, SourceForm form) {
    write_frame(out, name, form);
    write_exec(out);
    write_f(out);
    write_input(out, name);
    write_output(out, name);
    write_normalizer(out, wb.normaliz_flag != 0);
    write_denormalizer(out, wb.denormaliz_flag != 0);
    write_fuzzification_out(out, wb.fuzzy_out_flag != 0);
    write_defuzzification_in(out, wb.defuzzy_in_flag != 0);
}

namespace {

// The dimensions are those of the net in use, not the capacity of wb, and the extra column holds
// the bias weights. The six decimals of %f round the weights, so 0.1234567 is written as 0.123457.
// far is a keyword of 16-bit PC compilers, not part of standard C.
void write_weight_table(std::FILE* out, const char* name, const float (&w)[max_units][max_units + 1],
                        int rows, int sending) {
    text_printf(out, "float far %s[%d][%d]={", name, rows, sending + 1);
    for (int i = 0; i != rows; ++i) {
        for (int c = 0; c <= sending; ++c) text_printf(out, "%f,", static_cast<double>(w[i][c]));
        text_printf(out, "\n");
    }
    text_printf(out, "};\n");
}

}  // namespace

// The names w1, w2 and w3 and their index order, receiving unit first, are what the emitted exec()
// uses, so both have to change together.
void write_net_header(std::FILE* out) {
    text_printf(out, "/*LEARNING_HEADER_FILE*/\n\n");
    write_weight_table(out, "w1", wb.w1, wb.nh1, wb.nx);
    write_weight_table(out, "w2", wb.w2, wb.nh2, wb.nh1);
    write_weight_table(out, "w3", wb.w3, wb.ny, wb.nh2);
}

// Opens all four files before writing to any of them, so a name that cannot be created is reported
// before any source is printed. Returns true only if every file was also written and closed
// without error. extensions, messages and files share one index.
bool write_net_source_files(const char* name, SourceForm form) {
    static const char* const extensions[4] = {".c", ".h", ".in", ".out"};
    static const char* const messages[4] = {
        "   ERROR CREATING NET FILE\n", "   ERROR CREATING HEADER FILE\n",
        "   ERROR CREATING INPUT FILE\n", "   ERROR CREATING OUTPUT FILE\n"};
    // Tested before the files are opened, so a refusal leaves the files of an earlier run
    // untouched.
    if (!weights_finite(wb)) {
        // Weights that training turned into NaN make a header no compiler takes.
        platform::console().print("%s", messages[1]);
        return false;
    }
    std::FILE* files[4] = {};
    for (int i = 0; i != 4; ++i) {
        std::string file_name = std::string(name) + extensions[i];
        files[i] = platform::open_for_writing(file_name.c_str());
        if (!files[i]) {
            platform::console().print("%s", messages[i]);
            // Closes only the files opened before the failing one; they are not removed.
            for (int k = 0; k != i; ++k) std::fclose(files[k]);
            return false;
        }
    }
    // Only the .c and .h files receive text. The .in file stays empty for the user's input values,
    // and the .out file is rewritten by the generated output().
    write_net_source(files[0], name, form);
    write_net_header(files[1]);
    // Every file is closed; the first that could not be written whole is reported.
    bool written = true;
    for (int i = 0; i != 4; ++i) {
        // The error state must be read before fclose, after which the stream may no longer be
        // used. In the next line fclose stands left of &&, so the file is closed even when a write
        // had already failed.
        bool ok = !std::ferror(files[i]);
        ok = std::fclose(files[i]) == 0 && ok;
        if (!ok && written) {
            platform::console().print("%s", messages[i]);
            written = false;
        }
    }
    return written;
}

// Only an answer that begins with n or N cancels; other words go on, as the [Y] in the prompt
// suggests.
void generate_net_source() {
    auto& con = platform::console();
    char answer[generator_answer_size];
    con.print("   DO YOU WANT GENERATE C CODE SOURCE FILE?[Y]");
    read_word(answer, sizeof answer);
    if (first_letter_is(answer, "nN")) return;
    // A longer name is cut to the buffer, as every word is: the four file
    // names then always fit.
    char name[net_name_size];
    platform::ask_word("   NEURAL NET NAME(WITHOUT EXTENSION):", name, sizeof name);
    SourceForm form;
    // Repeats until a word begins with p or f in either case, so form has a value whenever the
    // loop is left.
    for (;;) {
        con.print("   PROGRAM(P) OR FUNCTION(F) ?");
        read_word(answer, sizeof answer);
        if (first_letter_is(answer, "pP")) {
            form = SourceForm::program;
            break;
        }
        if (first_letter_is(answer, "fF")) {
            form = SourceForm::function;
            break;
        }
    }
    // The result can be ignored here, because each failure has already printed its message.
    write_net_source_files(name, form);
}
