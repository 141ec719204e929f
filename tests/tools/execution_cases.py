# Writes the transcript cases of execution, fuzzy classes and normalisation,
# composed from the specified texts.
import os
import screens as kv
from case_files import write_case
from models import f32
from screens import title, menu, QUIT, CASES
ROOT = CASES + "/"
T = title()
def write(case, text, inp, status=0, fixtures=None, written=None):
    write_case(ROOT + case, text, inp, status, fixtures, written)
def dos(s): return s.replace("\n", "\r\n")

DEF = "   INPUTS NUMBER:" + "   OUTPUT NUMBER:" + "   HIDDEN1 NEURONS NUMBER:" + "   HIDDEN2 NEURONS NUMBER:"
HEADER = "        0      1      2      3      4      5      6      7      8      9\n"
RULE = "    |------|------|------|------|------|------|------|------|------|------|"
def out_cells(vals):
    vals = list(vals) + [0.0] * (100 - len(vals))
    s = HEADER + RULE + "OUT\n"
    for k in range(100):
        if k % 10 == 0: s += " %.02d |%.04f|" % (k, vals[k])
        elif k % 10 == 9: s += "%.04f|\n" % vals[k]
        else: s += "%.04f|" % vals[k]
    return s
def rows(vals):
    vals = list(vals) + [0.0] * (100 - len(vals))
    return "".join(" %.02d |" % k + "".join("%.04f|" % v for v in vals[k:k+10]) + "\n" for k in range(0, 100, 10))
def in_cells(vals):
    return RULE + "IN\n" + rows(vals) + RULE + "\n"
def srows(table):  # table: dict var -> dict class -> strength
    s = ""
    for v in range(10):
        s += " %02d |" % v + "".join("%.04f|" % table.get(v, {}).get(c, 0.0) for c in range(10)) + "\n"
    return s
def fout(table): return HEADER + RULE + "fOUT\n" + srows(table)
def fin(table): return RULE + "fIN\n" + srows(table) + RULE + "\n"
CHANGES = "    INPUT CHANGES?[Y/(N)]:"
CELL = "    INPUT NUMBER[00,99]:"
def old(v): return "    OLD VALUE=%f NEW VALUE=" % v
EXEC = "   EXECUTING\n"

# ---- menu k, plain files, zero weights: every unit gives 0.5 ----
M0 = menu()
M1 = menu(nx=2, ny=1, nh1=1, nh2=1)
write("execute_plain",
      T + M0 + DEF + M1 + EXEC + out_cells([0.5]) + in_cells([0.25, 0.5, 0.75]) + CHANGES + M1 + QUIT,
      "\na\n2\n1\n1\n1\nk\nn\nr\ny\n",
      fixtures={"net.in": "0.25 0.5\n0.75\n"},
      written={"net.out": dos("0.500000\n0.000000\n"), "net.in": "0.25 0.5\n0.75\n"})

write("execute_without_net_in", T + M0 + "ERROR OPENING FILE NET.IN\n" + M0 + QUIT, "\nk\nr\ny\n")

# no net defined: net.out holds the closing line only
write("execute_undefined_net",
      T + M0 + EXEC + out_cells([]) + in_cells([0.5]) + CHANGES + M0 + QUIT,
      "\nk\nno\nr\ny\n", fixtures={"net.in": "0.5\n"}, written={"net.out": dos("0.000000\n")})

# ---- the value editor: refused cell numbers and values, then a rewrite ----
vals = [0.25, 0.5, 0.75, 1.0]
new = [0.25, 0.5, 0.3, 1.0]
M3 = menu(nx=4, ny=3, nh1=1, nh2=1)
edit_out = (EXEC + out_cells([0.5, 0.5, 0.5]) + in_cells(vals) + CHANGES + CELL * 4 +
            old(0.75) * 6 + out_cells([0.5, 0.5, 0.5]) + in_cells(new) + CHANGES +
            CELL + old(0.0) + out_cells([0.5, 0.5, 0.5]) + in_cells(new + [0.0] * 51 + [0.0001]) + CHANGES)
write("value_editor_edits",
      T + M0 + DEF + M3 + edit_out + M3 + QUIT,
      "\na\n4\n3\n1\n1\nk\ny\n5\n5x\n123\n02\n-0.5\nabc\n1.5\n0\n0.0000999\n0.3\n"
      "Yes\n055\n0.0001\nn\nr\ny\n",
      fixtures={"net.in": "0.25\n0.5\n0.75\n1\n"},
      written={"net.in": dos("".join("%.04f\n" % v for v in (new + [0.0] * 51 + [0.0001] + [0.0] * 44)))})

# ---- menu c ----
BOX = ("\n\n\n   |-----------------------------|\n   | 1) CHANGE PARAMETERS        |\n"
       "   | 2) DISPLAY PARAMETERS       |\n   | 3) STORE PARAMETERS         |\n"
       "   | 4) LOAD PARAMETERS          |\n   | 6) EXIT                     |\n"
       "   |-----------------------------|\n   choose:")
DRULE = "|-------------------------------|-------------------------------|\n"
def display(fin=0, i=0, ei=0, ni=0, fo=0, o=0, eo=0, no=0, ci=0, co=0, lim_i=None, lim_o=None):
    lim_i = lim_i or {}; lim_o = lim_o or {}
    s = "   INPUT NUMBER(0-99):   OUTPUT NUMBER(0-99):" + DRULE
    s += "| DEFUZZY_IN=%d  IN=%02d  EXT=%d-%02d | FUZZY_OUT=%d  OUT=%02d  EXT=%d-%02d |\n" % (fin, i, ei, ni, fo, o, eo, no)
    s += DRULE + "| CLASSES_NUMB=%02d               | CLASSES_NUMB=%02d               |\n" % (ci, co)
    for j in range(10):
        a, b = lim_i.get(j, (0, 0)); c, d = lim_o.get(j, (0, 0))
        s += "| %f < CLASS_%d < %f | %f < CLASS_%d < %f |\n" % (a, j, b, c, j, d)
    return s + "|-----press return to continue--|-------------------------------|"
write("bubble_display_defaults", T + M0 + BOX + display() + BOX + M0 + QUIT, "\nc\n2\n0\n0\n\n6\nr\ny\n")
write("bubble_menu_exits", T + M0 + BOX + M0 + BOX + M0 + BOX + "   CONFIRM[Y,N]?" + M0 + BOX + M0 + QUIT,
      "\nc\n5\nc\nx\nc\n1\nn\nc\n6\nr\ny\n")

def side(io, ext_no, column, classes):
    IO = io.upper()
    s = "   PARAMETERS CHANGE?[Y/N]"
    s += "   PARAMETERS OF %s_N EXTENDEND TO ALL %sS[(Y)/N]:" % (IO, IO)
    s += "   %s NUMBER TO DEFINE(0-99):   NUMBER OF CLASSES_%s:" % (IO, IO)
    for j in range(len(classes)):
        s += "   %s_CLASS_%d MIN_VAL:   %s_CLASS_%d MAX_VAL:" % (IO, j, IO, j)
    return s
IN_CL = [(0, 0.6), (0.4, 1)]
OUT_CL = [(0, 0.4), (0.3, 0.7), (0.5, 1)]
M11 = menu(nx=1, ny=1, nh1=1, nh2=1)
change = ("   CONFIRM[Y,N]?   DEFUZZY_INPUT[Y,N]:" + side("input", True, 0, IN_CL) + "   FUZZY_OUTPUT[Y,N]:"
          + side("output", True, 0, OUT_CL))
def table_file():
    v = [0, 1, 0, 0, 0, 0] + [0] * 20
    v[0] = 1; v[1] = 1
    lines = ["%d\n" % x for x in v]
    lines[6] = "3\n"   # class_number_o[0]
    lines[16] = "2\n"  # class_number_i[0]
    def limits(cl, which):
        out = []
        for j in range(10):
            for c in range(10):
                out.append("%f\n" % (cl[j][which] if (c == 0 and j < len(cl)) else 0.0))
        return out
    lines += limits(OUT_CL, 0) + limits(OUT_CL, 1) + limits(IN_CL, 0) + limits(IN_CL, 1)
    assert len(lines) == 426
    return dos("".join(lines))
fo = {0: {1: 1.0, 2: 0.0}}
fi1 = {0: {1: 0.8}}
fi2 = {0: {1: 0.8, 3: 0.25}}
strength_edit = ("    INPUT NUMBER[00,09]:    CLASS NUMBER[00,09]:    OLD STRENGHT=%f NEW STRENGHT=" % 0.0)
text = (T + M0 + DEF + M11 + BOX + change + BOX + "   FILEOUT:" + BOX +
        display(fin=1, fo=1, ci=2, co=3, lim_i=dict(enumerate(IN_CL)), lim_o=dict(enumerate(OUT_CL))) + BOX + M11 +
        EXEC + fout(fo) + fin(fi1) + CHANGES + strength_edit + fout(fo) + fin(fi2) + CHANGES + M11 +
        BOX + "   CONFIRM[Y,N]?   DEFUZZY_INPUT[Y,N]:   FUZZY_OUTPUT[Y,N]:   PARAMETERS CHANGE?[Y/N]" + BOX + M11 +
        EXEC + fout(fo) + in_cells([1, 0.8]) + CHANGES + M11 + QUIT)
write("fuzzy_execute_and_edit", text,
      "\na 1 1 1 1\nc\n1 y y y n 00 2 0 0.6 0.4 1\ny y n 0 3 0 0.4 0.3 0.7 0.5 1\n3 fz.tab\n2 0 0\n\n6\n"
      "k\ny 00 03 0.25\nn\nc 1 y n y n 6\nk\nn\nr\ny\n",
      fixtures={"net.in": "1\n0.8\n&\n"},
      written={"fz.tab": table_file(), "net.out": dos("1\n1.000000\n$\n2\n0.000000\n&\n"),
               "net.in": dos("1\n0.8000\n$\n3\n0.2500\n&\n")})

# ---- data preprocessing 1 ----
SUB = ("   |-------------------------------------|\n   | 1) DATA NORMALIZATION               |\n"
       "   | 2) DATA DISTRIBUTION TEST           |\n   |-------------------------------------|\n   choose:")
NQ = ("   DO YOU WANT INPUT NORMALIZATION?(Y/N)   DO YOU WANT OUTPUT DENORMALIZATION?(Y/N)"
      "   MINIMUM VALUE:   MAXIMUM VALUE:   QUADRATIC NORMALIZATION[y]? ")
FQ = "   LEARNING FILE NORMALIZATION(Y/N)"
NAMES = "   INPUT FILENAME:   OUTPUT FILENAME:"
ANOTHER = "   DO YOU WANT NORMALIZE ANOTHER FILE(Y/N)"
import math
def norm(v, off, nk, sq):
    r = f32((v + off) / nk)
    return f32(r * r) if sq else r
data = [-2, 0, 2, 1.5, -1]
MN = menu(nx=1, ny=1, nh1=1, nh2=1, nf=1, df=1)
y = f32(f32(math.sqrt(0.5)) * 4 - 2)
write("normalize_files_and_execute",
      T + M0 + DEF + M11 + SUB + NQ + FQ + NAMES + ANOTHER + NAMES + ANOTHER + MN + EXEC + MN +
      BOX + "   FILEIN:" + BOX + menu(nx=1, ny=1, nh1=1, nh2=1, nf=1, df=0) + QUIT,
      "\na 1 1 1 1\nb\n1\ny y -2 2 y y\nexamples.lrn norm.lrn\ny\nlast.lrn last.out\nn\nk\nc 4 fz.tab 6\nr\ny\n",
      fixtures={"examples.lrn": "-2 0\n2\n1.5\n-1\n", "last.lrn": "2", "net.in": "0\n",
                "fz.tab": "1\n0\n"},
      written={"norm.lrn": dos("".join("%f\n" % norm(v, 2, 4, 1) for v in data)),
               "last.out": dos("%f\n" % norm(2, 2, 4, 1)),
               "net.out": dos("%f\n0.000000\n" % y)})

# ---- end of input inside the new dialogs ----
write("eof_in_bubble_menu", T + M0 + BOX + "   CONFIRM[Y,N]?   DEFUZZY_INPUT[Y,N]:\n", "\nc\n1 y\n", status=1)
write("eof_in_value_editor", T + M0 + EXEC + out_cells([]) + in_cells([0.5]) + CHANGES + CELL + CELL + "\n",
      "\nk\ny\n5\n", status=1, fixtures={"net.in": "0.5\n"})
write("eof_in_normalization", T + M0 + SUB + NQ + FQ + NAMES + "\n", "\nb 1 y n -1 1 n y a\n", status=1)
