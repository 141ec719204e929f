# Writes PELMARO's transcript cases (tests/pelmaro/<case>/), composing every
# screen from the specified texts and working the memory out with a small
# model of its rules.
import os, shutil
CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pelmaro")

BOX = ("|-------------------------------------|\n"
       "|             PELMARO                 |\n"
       "|-------------------------------------|\n"
       "|  a)  APPRENDIMENTO                  |\n"
       "|  b)  ESECUZIONE                     |\n"
       "|  c)  VISUALIZZAZIONE IMMAGINE IN    |\n"
       "|  d)  VISUALIZZAZIONE IMMAGINE OUT   |\n"
       "|  e)  SET DIMENSIONE IMMAGINI        |\n"
       "|  f)  LOAD PESI DA FILE              |\n"
       "|  g)  STORE PESI SU FILE             |\n"
       "|  h)  EDITOR IMMAGINI                |\n"
       "|  i)  EDITOR MATRICE PESI            |\n"
       "|  l)  MAPPARE I PESI SU FILE         |\n"
       "|  m)  CALCOLO DISTANZA HAMMING       |\n"
       "|  n)  TERMINAZIONE PROGRAMMA         |\n"
       "|-------------------------------------|\n")
M = BOX + "comando:"
SET = "SETTARE DIMENSIONE IMMAGINI\n"
SIZES = ["NUMERO PIXELS VERTICALI  DELL'IMMAGINE OUT:", "NUMERO PIXELS ORIZZONTALI DELL'IMMAGINE OUT:",
         "NUMERO PIXELS VERTICALI  DELL'IMMAGINE IN:", "NUMERO PIXELS ORIZZONTALI DELL'IMMAGINE IN:"]
S = "".join(SIZES)
REFUSED = "NUMERO MAX PIXELS VERT.: 10\nNUMERO MAX PIXELS ORIZZ.: 10\n"
PAUSE = "PREMERE RETURN PER CONTINUARE\n"
IN, OUT = "NOME FILE IN:", "NOME FILE OUT:"
NOT_FOUND = "FILE NON TROVATO\n"
EOL = "\n"  # printed when standard input ends

def dos(s): return s.replace("\n", "\r\n")

# --- a model of the memory ---
PIX = {"*": 1, ".": -1}
def image(rows):  # pixels of row words already of full length
    return [PIX.get(ch, 0) for r in rows for ch in r]
def show(img, horiz):
    ch = {1: "*", -1: "."}
    return "".join("".join(ch.get(p, "?") for p in img[r:r + horiz]) + "\n" for r in range(0, len(img), horiz))
def learn(m, a, b):
    for i in range(len(a)):
        for j in range(len(b)):
            m[i][j] += a[i] * b[j]
def sign(s): return 1 if s > 0 else -1
def recall(m, x, nout):
    while True:
        y = [sign(sum(m[i][j] * x[i] for i in range(len(x)))) for j in range(nout)]
        nx = [sign(sum(m[i][j] * y[j] for j in range(nout))) for i in range(len(x))]
        done = nx == x
        x = nx
        if done: return x, y
def matrix_file(m, nin, nout):
    return dos("%d\n%d\n" % (nin, nout) + "".join("".join(" %d " % m[i][j] for i in range(nin)) + "\n"
                                                  for j in range(nout)))
POS = b"\x30\x0F\xB2\xBA\xDB\xC5\xDC\xF0\x02\xE9\xFE"
NEG = b"\xF6\xB1\x16\xB0\x04\x24\x3A\xF8\xFA\xF9\x20"
RULER = b"|" + b"-" * 100 + b"> neurons(x)\r\n"
CLOSE = b"|\r\nV neurons(y)\r\n"
def symbol(w): return POS[min(w, 10):min(w, 10) + 1] if w >= 0 else NEG[min(-w, 10) - 1:min(-w, 10)]
def global_map(m, nin, nout):
    head = (b"GLOBAL-WEIGHT-MAP\r\n\r\n|---------------------------|\r\n|01234567890 | -(1234567890)|\r\n"
            b"|---------------------------|\r\n|" + POS + b" |   " + NEG + b"|\r\n|---------------------------|\r\n\r\n")
    return head + RULER + b"".join(b"|" + b"".join(symbol(m[i][j]) for i in range(nin)) + b"\r\n"
                                   for j in range(nout)) + CLOSE
def threshold_map(m, nin, nout, t, rel):
    test = {"<": lambda w: w < t, ">": lambda w: w > t}.get(rel, lambda w: w == t)
    return (("TRESHOLD-WEIGHT-MAP\r\nSoglia : %s  %d\r\n" % (rel, t)).encode() + RULER +
            b"".join(b"|" + b"".join(b"#" if test(m[i][j]) else b" " for i in range(nin)) + b"\r\n"
                     for j in range(nout)) + CLOSE)
def zeros(): return [[0] * 100 for _ in range(100)]

def write(case, text, inp, status=0, fixtures=None, written=None):
    d = os.path.join(CASES, case)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    open(d + "/expected", "w", newline="").write(text)
    open(d + "/input", "w", newline="").write(inp)
    if status:
        open(d + "/status", "w").write("%d\n" % status)
    for name, data in (fixtures or {}).items():
        open(d + "/" + name, "wb").write(data if isinstance(data, bytes) else data.encode())
    if written:
        os.makedirs(d + "/written")
        for name, data in written.items():
            open(d + "/written/" + name, "wb").write(data if isinstance(data, bytes) else data.encode())

# Before the sizes are set the guarded letters refuse; the others work at once;
# only a word's first character counts, and capitals or other letters redraw the box.
write("letters_before_sizes",
      M + (SET + M) * 7 + M * 7 + "FILE 1:FILE 2:FILE x NON TROVATO\n" + M,
      "a\nb\nc\nd\nf\ng\napple\nA\nE\nj\nk\no\nN\n?\nm x y\nnow\n")

# A size answer that is no number stays unread: it answers the next prompts and
# then the menu, where its d shows the OUT image of 3 rows by 0 columns.
write("size_answer_not_a_number", M + S + M + "\n\n\n" + PAUSE + M, "e\n3 dump\n\nn\n")

# A refused setting keeps the last accepted one (first the start, then 2 x 2).
write("sizes_refused_keep_the_last",
      M + S + REFUSED + M + SET + M + S + M + "??\n??\n" + PAUSE + M + S + REFUSED + M + "??\n??\n" + PAUSE +
      M + S + REFUSED + M + "??\n??\n" + PAUSE + M,
      "e 11 1 1 1\nc\ne\n2\n2\n2\n2\nc\n\ne 1 1 1 -1\nc\n\ne 99999 1 1 1\nd\n\nn\n")

# Learning one pair, recall from a noisy probe, the displays, the matrix file and the global map.
a_rows, b_rows = ["*.*", ".*."], ["*."]
a, b = image(a_rows), image(b_rows)
noisy = image(["..*", ".*."])
m = zeros()
learn(m, a, b)
settled, answer = recall(m, list(noisy), 2)
write("learn_recall_show",
      M + S + M + IN + OUT + M + show(a, 3) + PAUSE + M + IN + show(answer, 2) + PAUSE + M + show(settled, 3) +
      PAUSE + M + "NOME FILE OUTPUT:" + M + "NOME FILE OUTPUT:TRESHOLD ?[n]s:" + M,
      "e 1 2 2 3\na\nin1 out1\nc\n\nb\nnoisy\n\nc\n\ng\nmemory.wts\nl\nglobal.map\nn\nn\n",
      fixtures={"in1": dos("2\n3\n*.*\n.*.\n"), "out1": "1 2 *.", "noisy": "2 3\n..*\n.*.\n"},
      written={"memory.wts": matrix_file(m, 6, 2), "global.map": global_map(m, 6, 2)})

# Recall without an IN file still shows the OUT image and pauses.
write("recall_without_in_file", M + S + M + IN + NOT_FOUND + "?\n?\n" + PAUSE + M,
      "e 2 1 1 1\nb missing\n\nn\n")

# A hand-edited matrix with weights beyond the symbols and the 16-bit range,
# loaded, mapped both ways and saved back clamped.
edited = zeros()
values = [[25, -25, 0], [10, -10, 3], [-1, 1, 100000], [-100000, 7, -7]]  # by OUT unit
for j in range(4):
    for i in range(3):
        edited[i][j] = max(-32768, min(32767, values[j][i]))
write("edited_matrix_maps",
      M + S + M + "NOME FILE INPUT:" + M + "NOME FILE OUTPUT:TRESHOLD ?[n]s:" + M +
      "NOME FILE OUTPUT:TRESHOLD ?[n]s:TRESHOLD (-100/+100):RELAZIONE (<,>,=):" + M +
      "NOME FILE OUTPUT:TRESHOLD ?[n]s:TRESHOLD (-100/+100):RELAZIONE (<,>,=):" + M + "NOME FILE OUTPUT:" + M,
      "e 2 2 1 3\nf edited.wts\nl global.map N\nl above.map Si 5 >\nl equal.map s x\ng back.wts\nn\n",
      fixtures={"edited.wts": "3\n4\n" + "\n".join(" ".join(str(v) for v in row) for row in values) + "\n"},
      written={"global.map": global_map(edited, 3, 4), "above.map": threshold_map(edited, 3, 4, 5, ">"),
               "equal.map": threshold_map(edited, 3, 4, 0, "x"), "back.wts": matrix_file(edited, 3, 4)})

# Files of other unit counts change nothing: the save after them writes zeros.
write("load_other_counts",
      M + S + M + "NOME FILE INPUT:IL NUMERO DELLE UNITA` IN E`: 65538\nIL NUMERO DELLE UNITA` OUT E`: 1\n" + M +
      "NOME FILE INPUT:" + NOT_FOUND + M + "NOME FILE OUTPUT:" + M,
      "e 1 1 1 2\nf wide.wts\nf missing.wts\ng zero.wts\nn\n",
      fixtures={"wide.wts": "65538\n1\n 5  5 \n"}, written={"zero.wts": matrix_file(zeros(), 2, 1)})

# A second accepted setting forgets the images and the stored pair.
write("second_setting_forgets",
      M + S + M + IN + OUT + M + S + M + "??\n" + PAUSE + M + "?\n" + PAUSE + M + "NOME FILE OUTPUT:" + M,
      "e 1 1 1 2\na\nin out\ne 1 1 1 2\nc\n\nd\n\ng zero.wts\nn\n",
      fixtures={"in": "1 2 **", "out": "1 1 *"}, written={"zero.wts": matrix_file(zeros(), 2, 1)})

# The Hamming distance needs no sizes.
H = "FILE 1:FILE 2:"
write("hamming_distance",
      M + H + "LA DISTANAZA DI HAMMING E`: 0.300000\n" + M + H + "LA DISTANAZA DI HAMMING E`: 1.000000\n" + M + H +
      "LE IMMAGINI HANNO DIMENSIONI DIFFERENTI\n" + M + H + "FILE nothing NON TROVATO\n" + M,
      "m\nfive.a\nfive.b\nm on off\nm five.a on\nm five.a nothing\nn\n",
      fixtures={"five.a": dos("2\n5\n*.*.*\n.....\n"), "five.b": dos("2\n5\n..*.*\n*..*.\n"),
                "on": "2 2 ** **", "off": "2 2 .. .."})

# Without a terminal the edit commands start nothing; i first needs the file.
write("edit_without_terminal",
      M + "NOME DEL FILE:" + M + "NOME DEL FILE:" + NOT_FOUND + M + "NOME DEL FILE:" + M,
      "h new.img\ni missing.wts\ni there.wts\nn\n", fixtures={"there.wts": "0\n0\n"})

# The end of input anywhere ends the program with a line end and status 1.
write("eof_at_menu", M + EOL, "", 1)
write("eof_in_sizes", M + SIZES[0] + SIZES[1] + EOL, "e\n2\n", 1)
write("eof_in_pause", M + S + M + "?\n" + PAUSE + EOL, "e 1 1 1 1\nd\n", 1)
write("eof_in_map_questions", M + "NOME FILE OUTPUT:TRESHOLD ?[n]s:TRESHOLD (-100/+100):" + EOL, "l m.map s\n", 1)
