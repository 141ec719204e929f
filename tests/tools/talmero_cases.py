# Writes the transcript cases of TALMERO (tests/talmero/) from the rules of its
# dialogue and an independent model of its four series in double arithmetic.
import math
import os
import shutil

CASES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "talmero")

N_PROMPT = "NUMERO GENERAZIONI[001-999]:"
P_PROMPT = "PERIODO[001-999]:"
MENU = "(p)=PERIODICA\n(a)=APERIODICA\n(1)=COMPONENTE 1\n(2)=COMPONENTE 2\n(e)=EXIT\nSCELTA:"
PAUSE = "press any character and return\n"
EOL = "\n"  # what the program prints when standard input ends

TURN = 6.28
SERIES = {  # menu letter: file, v(k)
    "p": ("period.lrn", lambda k, p: (math.sin(TURN * k / p) + math.sin(TURN * k / (p * 2.5)) + 2) / 4),
    "a": ("aperiod.lrn", lambda k, p: (math.sin(math.sqrt(TURN * k) / p) + math.sin(TURN * k / p) + 2) / 4),
    "1": ("compon1", lambda k, p: (math.sin(TURN * k / p) + 1) / 2),
    "2": ("compon2", lambda k, p: (math.sin(math.sqrt(TURN * k) / p) + 1) / 2),
}


def series_file(letter, n, period):
    value = SERIES[letter][1]
    return "".join("%f\r\n" % value(k, period) for k in range(n))


def write(case, expected, typed, status=0, written=None, folders=()):
    d = os.path.join(CASES, case)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    open(os.path.join(d, "input"), "w").write(typed)
    open(os.path.join(d, "expected"), "w").write(expected)
    if status:
        open(os.path.join(d, "status"), "w").write("%d\n" % status)
    for name, text in (written or {}).items():
        os.makedirs(os.path.join(d, "written"), exist_ok=True)
        open(os.path.join(d, "written", name), "wb").write(text.encode())
    for folder in folders:  # a fixture folder where a series file would go
        os.makedirs(os.path.join(d, folder))
        open(os.path.join(d, folder, "keep"), "w").write("a folder, not a file\n")


START = N_PROMPT + P_PROMPT

# The Part's table for period 4, k = 0 to 5, and the model agreeing with it.
TABLE = {
    "p": "0.500000 0.896882 0.738113 0.487839 0.646408 0.750396",
    "a": "0.500000 0.896578 0.694035 0.471091 0.736685 0.996398",
    "1": "0.500000 1.000000 0.500796 0.000001 0.498407 0.999996",
    "2": "0.500000 0.793156 0.887275 0.942181 0.974963 0.992801",
}
for letter, values in TABLE.items():
    assert series_file(letter, 6, 4) == "".join(v + "\r\n" for v in values.split()), letter
write("period_four_table", START + (MENU + PAUSE) * 4 + MENU, "006\n004\np\nok\na\nok\n1\nok\n2\nok\nE\n", 0,
      {SERIES[l][0]: "".join(v + "\r\n" for v in TABLE[l].split()) for l in TABLE})

write("all_series_period_seven", START + (MENU + PAUSE) * 4 + MENU, "020\n007\nP\nok\nA\nok\n1\nok\n2\nok\ne\n", 0,
      {SERIES[l][0]: series_file(l, 20, 7) for l in SERIES})
write("thousand_values", START + MENU + PAUSE + MENU, "1000\n100\n2\nok\ne\n", 0,
      {"compon2": series_file("2", 1000, 100)})
write("no_values", START + MENU + PAUSE + MENU, "000\n004\na\nok\ne\n", 0, {"aperiod.lrn": ""})
write("prompt_refusals", N_PROMPT * 6 + P_PROMPT * 4 + MENU + PAUSE + MENU,
      "12\n12x\nabc\n99999\n0000000050\n0050\n000\n12\n1x4\n004\n1\nok\ne\n", 0,
      {"compon1": series_file("1", 50, 4)})
write("menu_words_matching_nothing", START + MENU * 4, "003\n004\nx\nz\n3\n E\n", 0)
write("quit_at_once", START + MENU, "006\n004\ne\n", 0)
write("typed_ahead", START + MENU + PAUSE + MENU, "005 004 p ok e\n", 0, {"period.lrn": series_file("p", 5, 4)})
write("pause_waits_past_blank_lines", START + MENU + PAUSE + MENU, "004\n004\n1\n\n\n   \nok\ne\n", 0,
      {"compon1": series_file("1", 4, 4)})
write("series_file_cannot_be_created", START + MENU + MENU + PAUSE + MENU, "004\n004\n1\np\nok\ne\n", 0,
      {"period.lrn": series_file("p", 4, 4)}, folders=["compon1"])
write("eof_at_start", N_PROMPT + EOL, "", 1)
write("eof_at_period", N_PROMPT * 2 + P_PROMPT + EOL, "12\n010\n", 1)
write("eof_at_menu", START + MENU + EOL, "010\n010\n", 1)
write("eof_at_pause", START + MENU + PAUSE + EOL, "008\n003\na\n", 1, {"aperiod.lrn": series_file("a", 8, 3)})
