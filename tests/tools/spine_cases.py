# Writes the transcript cases of the main menu, typed entry, end of input and the pager.
from screens import *
import os
T = title()
M = menu()
EOL = "\n"  # what the program prints when standard input ends

write("startup_defaults_quit", T + M + QUIT, "\nr\nyes\n", 0)
write("quit_answers", T + (M + QUIT) * 4, "\nr\nn\nr\nno\nr\nx\nr\nY\n", 0)
write("letters_running_nothing", T + M * 7 + QUIT, "\nA\ni\n7\nQ\nX\n?\nr\ny\n", 0)

P_IN, P_OUT, P_H1, P_H2 = ("   INPUTS NUMBER:", "   OUTPUT NUMBER:", "   HIDDEN1 NEURONS NUMBER:",
                           "   HIDDEN2 NEURONS NUMBER:")
write("define_net_refusals",
      T + M + P_IN * 7 + P_OUT + P_H1 + P_H2 + menu(nx=100, ny=7, nh1=7, nh2=12) + QUIT,
      '\na\n0\n101\n-5\n5.0\n1e2\nabc\n100\n7\n007\n12"\nr\ny\n', 0)
write("typed_ahead_answers", T + M + P_IN + P_OUT + P_H1 + P_H2 + menu(nx=3, ny=1, nh1=4, nh2=4) + QUIT,
      "\na 3 1 4 4\nr y\n", 0)
write("eof_at_startup", T + EOL, "", 1)
write("eof_at_menu", T + M + EOL, "\n", 1)
write("eof_at_size_prompt", T + M + P_IN + P_OUT + EOL, "\na\n5\n", 1)
write("eof_after_refusals", T + M + P_IN * 3 + EOL, "\na\nabc\n0\n", 1)
write("eof_at_quit", T + M + QUIT + EOL, "\nr\n", 1)

SUB = ("   |-------------------------------------|\n   | 1) DATA NORMALIZATION               |\n"
       "   | 2) DATA DISTRIBUTION TEST           |\n   |-------------------------------------|\n   choose:")
write("preprocessing_other_choice", T + M + SUB + M + QUIT, "\nb\n3\nr\ny\n", 0)

# --- pager ---
FN = "   FILENAME:"
def fixture(case, name, data):
    open(os.path.join(CASES, case, name), "wb").write(data)

lines25 = ["line %02d of the file\n" % i for i in range(1, 26)]
write("pager_25_lines", T + M + FN + page(lines25[:20]) + page(lines25[20:]) + M + QUIT, "\nq\ntext25\nn\nnext\nr\ny\n", 0)
fixture("pager_25_lines", "text25", "".join(lines25).encode())

lines60 = ["row %d\n" % i for i in range(1, 61)]
p1, p2, p3 = page(lines60[:20]), page(lines60[20:40]), page(lines60[40:])
write("pager_toggle_home", T + M + FN + p1 + p2 + p3 + p2 + p3 + p2 + p1 + p2 + p1 + p2 + M + QUIT,
      "\nq\nrows60\nx\n1\nToggle\nt\ntoggle\nh\nT\nHome\nt\nQuit\nr\ny\n", 0)
fixture("pager_toggle_home", "rows60", "".join(lines60).encode())
# Home on page 3 shows page 1, and Toggle then shows page 3 again.
write("pager_home_then_toggle", T + M + FN + p1 + p2 + p3 + p1 + p3 + M + QUIT,
      "\nq\nrows60\nn\nn\nhome\nt\nq\nr\ny\n", 0)
fixture("pager_home_then_toggle", "rows60", "".join(lines60).encode())

lines20 = ["exactly %d\n" % i for i in range(1, 21)]
write("pager_exact_20_lines", T + M + FN + page(lines20) + page([]) + M + QUIT, "\nq\ntwenty\nn\nn\nr\ny\n", 0)
fixture("pager_exact_20_lines", "twenty", "".join(lines20).encode())

write("pager_empty_file", T + M + FN + page([]) + M + QUIT, "\nq\nempty\nnext\nr\ny\n", 0)
fixture("pager_empty_file", "empty", b"")

long150 = "".join(chr(ord('a') + i % 26) for i in range(150))
l99 = "9" * 99
# CR LF counts as one line end: a 99-character line fills one read, its line end the next.
pieces = ["first\n", long150[:99], long150[99:] + "\n", l99, "\n", "last without end"]
write("pager_long_lines_crlf", T + M + FN + page(pieces) + M + QUIT, "\nq\nlong.txt\nq\nr\ny\n", 0)
fixture("pager_long_lines_crlf", "long.txt", ("first\r\n" + long150 + "\r\n" + l99 + "\r\nlast without end").encode())

# Toggle or Home on the page where the end was met shows a page again.
write("pager_toggle_at_end", T + M + FN + page(lines25[:20]) + page(lines25[20:]) + page(lines25[:20])
      + page(lines25[:20]) + page(lines25[20:]) + M + QUIT, "\nq\ntext25\nn\nt\nh\nn\nn\nr\ny\n", 0)
fixture("pager_toggle_at_end", "text25", "".join(lines25).encode())

write("pager_missing_file", T + M + FN + "   ERROR OPENING FILE\n" + M + QUIT, "\nq\nno_such_file\nr\ny\n", 0)
write("eof_in_pager", T + M + FN + page(lines25[:20]) + EOL, "\nq\ntext25\n", 1)
fixture("eof_in_pager", "text25", "".join(lines25).encode())

HELP = (RULE +
"   |     This is a generator of neural networks in c source code           |\n"
"   |     that you can insert in your programs as function or you           |\n"
"   |     can use as an indipendent program.                                |\n"
"   |     You can train the network to make prevision of any complex        |\n"
"   |     phenomen or to recognize complex images as hand writing or        |\n"
"   |     to give response based on historical data to complex problems.    |\n"
"   |     Neural networks are simulations of human brain and are the        |\n"
"   |     the most high technology of artificial intelligence actually      |\n")
HELP_END = RULE + "                press return to continue\n"
CLOSING = "   |     %-66s|\n" % "available."
hlp = "KORVALE HELP\r\na) define the net\r\nr) quit\r\n"
write("help_screen_and_file", T + M + HELP + CLOSING + HELP_END
      + page(["KORVALE HELP\n", "a) define the net\n", "r) quit\n"]) + M + QUIT, "\nx\n\nq\nr\ny\n", 0)
fixture("help_screen_and_file", "korvale.hlp", hlp.encode())
write("help_missing_file", T + M + HELP + CLOSING + HELP_END + "   ERROR OPENING FILE\n" + M + QUIT,
      "\nx\n\nr\ny\n", 0)
# A folder is no file: the pager reports it as it would a missing file.
write("pager_folder_name", T + M + FN + "   ERROR OPENING FILE\n" + M + QUIT, "\nq\n.\nr\ny\n", 0)
