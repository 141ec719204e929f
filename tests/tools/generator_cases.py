# Writes the transcript cases of menu p, composed from the specified texts.
import os
from screens import title, menu, QUIT, CASES
ROOT = CASES + "/"
T, M = title(), menu()
Q1 = "   DO YOU WANT GENERATE C CODE SOURCE FILE?[Y]"
Q2 = "   NEURAL NET NAME(WITHOUT EXTENSION):"
Q3 = "   PROGRAM(P) OR FUNCTION(F) ?"

def write(case, text, inp, status=None, fixtures={}, written={}):
    d = ROOT + case
    os.makedirs(d + ("/written" if written else ""), exist_ok=True)
    open(d + "/expected", "w", newline="").write(text)
    open(d + "/input", "w", newline="").write(inp)
    if status is not None:
        open(d + "/status", "w").write("%d\n" % status)
    for name, data in fixtures.items():
        open(d + "/" + name, "wb").write(data)
    for name, data in written.items():
        open(d + "/written/" + name, "wb").write(data)

def crlf(s):
    return s.replace("\n", "\r\n").encode()

def header(rows):  # rows: (name, n_rows, n_cols) of all-zero weights
    s = "/*LEARNING_HEADER_FILE*/\n\n"
    for name, r, c in rows:
        s += "float far %s[%d][%d]={" % (name, r, c)
        s += "".join("0.000000," * c + "\n" for _ in range(r))
        s += "};\n"
    return crlf(s)

EMPTY_HEADER = header([("w1", 0, 1), ("w2", 0, 1), ("w3", 0, 1)])

write("generator_answer_no", T + M + Q1 + M + Q1 + M + QUIT, "\np\nNo\np\nn\nr\ny\n", 0)
write("generator_form_question_repeats", T + M + Q1 + Q2 + Q3 * 4 + M + QUIT,
      "\np\nx\nnet\nx\n1\nyes\nFunction\nr\ny\n", 0,
      written={"net.h": EMPTY_HEADER, "net.in": b"", "net.out": b""})
write("generator_empties_existing_files", T + M + Q1 + Q2 + Q3 + M + QUIT, "\np\nY\nnet\nP\nr\ny\n", 0,
      fixtures={"net.in": b"0.5\r\n0.25\r\n", "net.out": b"0.731059\r\n0.000000\r\n", "net.h": b"old\r\n"},
      written={"net.h": EMPTY_HEADER, "net.in": b"", "net.out": b""})
SIZES = "   INPUTS NUMBER:" + "   OUTPUT NUMBER:" + "   HIDDEN1 NEURONS NUMBER:" + "   HIDDEN2 NEURONS NUMBER:"
write("generator_name_with_extension",
      T + M + SIZES + menu(nx=2, ny=1, nh1=3, nh2=3) + Q1 + Q2 + Q3 + menu(nx=2, ny=1, nh1=3, nh2=3) + QUIT,
      "\na\n2\n1\n3\n3\np\ny\nxor.net\nprogram\nr\ny\n", 0,
      written={"xor.net.h": header([("w1", 3, 3), ("w2", 3, 4), ("w3", 1, 4)]), "xor.net.in": b"",
               "xor.net.out": b""})
write("generator_answers_typed_ahead", T + M + Q1 + Q2 + Q3 + M + QUIT, "\np y net f\nr\ny\n", 0,
      written={"net.h": EMPTY_HEADER, "net.in": b"", "net.out": b""})
write("generator_folder_missing", T + M + Q1 + Q2 + Q3 + "   ERROR CREATING NET FILE\n" + M + QUIT,
      "\np\ny\nnofolder/net\np\nr\ny\n", 0)
write("generator_input_ends_at_name", T + M + Q1 + Q2 + "\n", "\np\ny\n", 1)
write("generator_input_ends_at_form", T + M + Q1 + Q2 + Q3 * 2 + "\n", "\np\ny\nnet\nq\n", 1)
