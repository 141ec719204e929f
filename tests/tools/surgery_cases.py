# Writes the transcript cases of the lobotomy and surgery menu (j), the weight
# map (o) and the data distribution test (b, choice 2).
from screens import *
import os
T = title()
P_SIZES = "   INPUTS NUMBER:   OUTPUT NUMBER:   HIDDEN1 NEURONS NUMBER:   HIDDEN2 NEURONS NUMBER:"
def dos(s):
    return s.replace("\n", "\r\n").encode()
def fixture(case, name, data, folder=""):
    d = os.path.join(CASES, case, folder)
    os.makedirs(d, exist_ok=True)
    open(os.path.join(d, name), "wb").write(data)

LBOX = ("   |--------------------|\n   |  1) LOBOTOM        |\n   |  2) RESUME BRAIN   |\n"
        "   |  3) SYNAPT_SURGERY |\n   |  4) QUIT           |\n   |--------------------|\n   choose:")
COUNT = "   NUMBER OF H1/H2 SYNAPTIC LINKS[1-2000]:"
LIMIT = "   LOBOTOM REGION CANNOT BE BIGGER THAN 20%(BRAIN)!\n"
net = dict(nx=2, ny=1, nh1=10, nh2=10)
write("lobotomy_and_resume",
      T + menu() + P_SIZES + menu(**net) + LBOX + COUNT + LIMIT + COUNT + COUNT + COUNT + LBOX
      + menu(lob=1, ooo=5, **net) + LBOX + LBOX + menu(lob=0, ooo=5, **net) + QUIT,
      "\na 2 1 10 10\nj\n1\n21\n0\nx\n5\n4\nj\n2\n4\nr\ny\n", 0)
write("lobotomy_without_net", T + menu() + LBOX + LIMIT + LBOX + menu() + QUIT, "\nj\n1\n4\nr\ny\n", 0)

# Surgery puts 0.5 on the bias weight of hidden unit 0, the map marks it alone.
net = dict(nx=2, ny=1, nh1=2, nh2=1)
SURGERY = ("   WARNING:SAVE WEIGHTS ON FILE BEFORE!\n   NUMBER OF SYNAPTIC LAYER(1-2-3):"
           "   NUMBER OF NEURON X(00-99):   NUMBER OF NEURON Y(00-99):   SYNAPTIC VALUE  OLD=0.000000  NEW=")
MAP = "   OUTPUT FILENAME:" + "   TRESHOLD(-100.00/+100.00)" * 2 + "   RELATION (<,>,=):"
write("surgery_and_weight_map",
      T + menu() + P_SIZES + menu(**net) + LBOX + SURGERY + LBOX + menu(**net) + MAP + menu(**net) + QUIT,
      "\na 2 1 2 1\nj\n3\n1\n00\n02\n0.5\n4\no\nmap.txt\n+1\n0\n>\nr\ny\n", 0)
D100 = "-" * 100
fixture("surgery_and_weight_map", "map.txt", dos(
    "TRESHOLD-WEIGHT-MAP\ntreshold  >  0.000000\n|" + D100 + "> neurons(x(h1))\n|  #\n|   \n|" + D100
    + "> neurons(h1(h2))\n|   \n|" + D100 + "> neurons(h2(y))\n|  \n|\nV\nneurons(h1/h2/y)"), "written")

# Two inputs over 0..1 (the report is exactly one page, so a second, empty one follows): (0, 1) in VL/VH, (0.2, 0) in L/VL, (1, 0.5) in VH/M, (0.5, 0.3) in M/L.
SUB = ("   |-------------------------------------|\n   | 1) DATA NORMALIZATION               |\n"
       "   | 2) DATA DISTRIBUTION TEST           |\n   |-------------------------------------|\n   choose:")
TABLE = ("\n" * 6 + "                   INPUT 01\n"
         "                |----|----|----|----|----|\n"
         "                | VL | L  | M  | H  | VH |\n"
         "            |---|----|----|----|----|----|\n"
         "            |VL | 00 | 00 | 00 | 00 | 01 |\n"
         "         I  |---|----|----|----|----|----|\n"
         "         N  |L  | 01 | 00 | 00 | 00 | 00 |\n"
         "         P  |---|----|----|----|----|----|\n"
         "         U  |M  | 00 | 01 | 00 | 00 | 00 |\n"
         "         T  |---|----|----|----|----|----|\n"
         "            |H  | 00 | 00 | 00 | 00 | 00 |\n"
         "        00  |---|----|----|----|----|----|\n"
         "            |VH | 00 | 00 | 01 | 00 | 00 |\n"
         "            |---|----|----|----|----|----|\n")
net = dict(nx=2, ny=1, nh1=1, nh2=1)
write("distribution_test",
      T + menu() + P_SIZES + menu(**net) + SUB + "   TRAINING FILENAME:   ERROR OPENING FILE\n"
      + "   TRAINING FILENAME:" + "   NUMERO ESEMPI:   MAX NUMBER OF EXAMPLES = 3333\n" + "   NUMERO ESEMPI:"
      + page(TABLE.splitlines(True)) + page([]) + menu(**net) + QUIT,
      "\na 2 1 1 1\nb\n2\nnothing\ndata\n3334\n4\nn\nn\nr\ny\n", 0)
fixture("distribution_test", "data", b"0.0 1.0 0.5\n0.2 0.0 0.5\n1.0 0.5 0.5\n0.5 0.3 0.5\n")
fixture("distribution_test", "distrib", dos(TABLE), "written")
