#!/usr/bin/env python3
"""Writes BPTRAIN's transcript cases (tests/bptrain/<case>/): input, expected,
fixtures and the files the program must write. The screens are composed from
the trainer's message texts; the trained and executed numbers come from a
small model of its net below, written from the rules: every stored value
rounded to 32 bits, every expression in double precision, every sum in
ascending column order, and the portable generator for the random weights."""
import math
import os
import shutil

from models import Generator, f32

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bptrain")


# --- The net ---------------------------------------------------------------------

class Net:
    """Sizes and the used part of w1, w2, w3: row = receiving unit, the last
    column the bias weight."""

    def __init__(self, nx, ny, nh1, nh2):
        self.nx, self.ny, self.nh1, self.nh2 = nx, ny, nh1, nh2
        self.w1 = [[0.0] * (nx + 1) for _ in range(nh1)]
        self.w2 = [[0.0] * (nh1 + 1) for _ in range(nh2)]
        self.w3 = [[0.0] * (nh2 + 1) for _ in range(ny)]
        self.x = [0.0] * nx

    def randomize(self, gen):
        for m in (self.w3, self.w2, self.w1):
            for row in m:
                for c in range(len(row)):
                    a = float(gen.draw())
                    b = float(gen.draw())
                    row[c] = f32(b / a) if a > b else (-1.0 if b == 0 else f32(-a / b))

    def layer(self, w, inputs):
        out = []
        for row in w:
            s = 0.0
            for wj, aj in zip(row, inputs + [1.0]):
                s = f32(s + wj * aj)
            out.append(f32(1.0 / (math.exp(-s) + 1.0)))
        return out

    def forward(self):
        self.h1 = self.layer(self.w1, self.x)
        self.h2 = self.layer(self.w2, self.h1)
        self.y = self.layer(self.w3, self.h2)
        return self.y

    def back(self, target, eps):
        """One plain step; returns the example error."""
        err = 0.0
        h2 = self.h2 + [1.0]
        h1 = self.h1 + [1.0]
        x = self.x + [1.0]
        sum2 = [0.0] * len(h2)
        for o, row in enumerate(self.w3):
            y = self.y[o]
            err = max(err, abs(f32(target[o] - y)))
            d = f32((target[o] - y) * y * (1.0 - y))
            for j in range(len(row)):
                sum2[j] = f32(sum2[j] + row[j] * d)
                row[j] = f32(row[j] + h2[j] * (eps * d))
        sum1 = [0.0] * len(h1)
        for k, row in enumerate(self.w2):
            d = f32(sum2[k] * h2[k] * (1.0 - h2[k]))
            for j in range(len(row)):
                sum1[j] = f32(sum1[j] + row[j] * d)
                row[j] = f32(row[j] + h1[j] * (eps * d))
        for k, row in enumerate(self.w1):
            d = f32(sum1[k] * h1[k] * (1.0 - h1[k]))
            for j in range(len(row)):
                row[j] = f32(row[j] + x[j] * (eps * d))
        return err

    def epoch(self, values, count, eps):
        """One epoch over `count` examples of the value list; its error."""
        worst = 0.0
        width = self.nx + self.ny
        for e in range(count):
            ex = values[e * width:(e + 1) * width]
            self.x = list(ex[:self.nx])
            self.forward()
            worst = max(worst, self.back(ex[self.nx:], eps))
        return worst

    def weights_text(self, temperature=None):
        text = "".join("%d\r\n" % v for v in (self.nx, self.ny, self.nh1, self.nh2))
        if temperature is not None:
            text += "%f\r\n" % temperature
        for m in (self.w3, self.w2, self.w1):
            for row in m:
                text += "".join(" %f " % v for v in row) + "\r\n"
        return text.encode()

    def load(self, numbers):
        """The trainer's reader on a list of numbers after the sizes."""
        it = iter(numbers)
        last = 0.0
        for m in (self.w3, self.w2, self.w1):
            for row in m:
                for c in range(len(row)):
                    last = f32(next(it, last))
                    row[c] = last


def examples_read(numbers, needed):
    """The examples reader: missing values repeat the last one read (0 when none)."""
    out = [f32(v) for v in numbers[:needed]]
    last = out[-1] if out else 0.0
    return out + [last] * (needed - len(out))


# --- Screens ---------------------------------------------------------------------

RULE = "   |---------------------------------|-------------------------------------|\n"
DEFAULTS = dict(nx=0, ny=0, nh1=0, nh2=0, target_error=0.0, epoch_error=0.0, epsilon=0.0, epochs_per_step=0,
                examples_number=0, examples_file_name="", autosave_on=0, autosave_every=0, save_file_name="")


def box(s):
    return (RULE + "   |          FUNCTIONS              |               STATUS                |\n" + RULE +
            "   | A) DEFINE INPUT/OUTPUT/HIDDEN   | IN=%03d    |-------------------|     |\n" % s['nx'] +
            "   | B) LEARNING                     | OUT=%03d   |  TARGET=%01f  |     |\n" % (s['ny'], s['target_error']) +
            "   | C) EXECUTION                    | H1=%03d    |  ERROR= %01f  |     |\n" % (s['nh1'], s['epoch_error']) +
            "   | D) SAVE WEIGHT ON FILE          | H2=%03d    |-------------------|     |\n" % s['nh2'] +
            "   | E) AUTOMATIC WEIGHT SAVE ON FILE| EPSILON=%f                    |\n" % s['epsilon'] +
            "   | F) LOAD WEIGHT FROM FILE        | STEP=%08d                       |\n" % s['epochs_per_step'] +
            "   | G) EDITOR                       | EXAMPLES=%04d                       |\n" % s['examples_number'] +
            "   | H) QUIT FROM PROGRAM            | EXAMPLES FILE: %12s         |\n" % s['examples_file_name'] +
            "   |                                 | AUTOMATIC SAVE=%d EVERY %06d EPOCH |\n"
            % (s['autosave_on'], s['autosave_every']) +
            "   |                                 | SAVE FILE: %12s             |\n" % s['save_file_name'] + RULE)


DEFINE = "   INPUTS NUMBER:   OUTPUT NUMBER:   HIDDEN1 NEURONS NUMBER:   HIDDEN2 NEURONS NUMBER:"
UNDEFINED = "   YOU MUST DEFINE IN/OUT/HIDDEN\n"
COUNT = "   EXAMPLES NUMBER:"
TARGET = "   MAX AMMITTED ERROR[0.001>0.99]:"
CONSTANT = "   LEARNING CONSTANT:[0.001>0.99]:"
STEP = "   NUMBER OF EPOCHS FOR STEP="
FILE = "   EXAMPLES FILENAME:"
NO_FILE = "   ERROR OPENING FILE\n"
RANDOM = "   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:"
MORE = "   CONTINUE[Y/N]:"
SAVED = "   SAVE LEARNED\n"
BAD_DATA = "   ERROR DETECTED IN INPUT DATA\n"
AUTO_Q = "   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:"
AUTO_EVERY = "   NUMBER OF EPOCHS FOR ANY SAVE ?"
AUTO_OFF = "   AUTOMATIC SAVE DISACTIVED\n"
OUT_NAME = "   OUTPUT FILENAME:"
IN_NAME = "   INPUT FILENAME:"
NO_CREATION = "   ERROR FILE CREATION\n"
NO_NET_IN = "ERROR OPENING FILE NET.IN\n"
EXECUTING = "   EXECUTING\n"


def epoch_line(n, e):
    return "   EPOCH: %d   ERROR: %.8f\n" % (n, e)


def size_report(x, y, h1, h2):
    return ("    ERROR:\n    NUMBER OF UNITS X : %d\n    NUMBER OF UNITS Y : %d\n"
            "    NUMBER OF UNITS H1: %d\n    NUMBER OF UNITS H2: %d\n" % (x, y, h1, h2))


def auto_on(every):
    return AUTO_Q + AUTO_EVERY + "   AUTOMATIC WEIGHT SAVE OF %d EPOCHS ACTIVED\n" % every + OUT_NAME


class Session:
    """One run: the lines typed, the output expected, the state the box shows."""

    def __init__(self):
        self.state = dict(DEFAULTS)
        self.input = []
        self.out = ""
        self.status = None

    def menu(self, answer, text="", **changes):
        self.out += box(self.state) + "   chose:" + text
        self.input.append(answer)
        self.state.update(changes)

    def answers(self, *words):
        self.input.extend(words)

    def define(self, nx, ny, nh1, nh2):
        self.menu("a", DEFINE, nx=nx, ny=ny, nh1=nh1, nh2=nh2)
        self.answers(str(nx), str(ny), str(nh1), str(nh2))

    def quit(self, word="h"):
        self.menu(word)

    def write(self, name, fixtures=None, written=None):
        d = os.path.join(HERE, name)
        shutil.rmtree(d, ignore_errors=True)
        os.makedirs(d)
        with open(os.path.join(d, "input"), "w") as f:
            f.write("\n".join(self.input) + ("\n" if self.input else ""))
        with open(os.path.join(d, "expected"), "w", newline="") as f:
            f.write(self.out)
        if self.status is not None:
            with open(os.path.join(d, "status"), "w") as f:
                f.write("%d\n" % self.status)
        for fname, data in (fixtures or {}).items():
            with open(os.path.join(d, fname), "wb") as f:
                f.write(data)
        if written:
            os.makedirs(os.path.join(d, "written"))
            for fname, data in written.items():
                with open(os.path.join(d, "written", fname), "wb") as f:
                    f.write(data)


# --- Cases -----------------------------------------------------------------------

def case_startup_and_quit():
    # Everything at zero, no title; h ends at once with status 0.
    s = Session()
    s.quit()
    s.write("startup_defaults_quit")
    s = Session()
    s.quit("hello")
    s.write("quit_on_any_word_beginning_with_h")


def case_letters():
    # Upper-case letters and unknown words redraw the box; "exit" is menu e.
    s = Session()
    s.menu("A")
    s.menu("x")
    s.menu("H")
    s.menu("exit", AUTO_Q + AUTO_OFF)
    s.answers("ok")
    s.menu("e", auto_on(25), autosave_on=1, autosave_every=25, save_file_name="auto.wts")
    s.answers("Yes", "25", "auto.wts")
    s.menu("e", AUTO_Q + AUTO_OFF, autosave_on=0)
    s.answers("no")
    s.quit()
    s.write("letters_and_automatic_save_dialog")


def case_end_of_input():
    s = Session()
    s.out = box(s.state) + "   chose:\n"
    s.status = 1
    s.write("eof_at_menu")
    s = Session()
    s.menu("b", UNDEFINED)
    s.define(2, 1, 1, 1)
    s.menu("b", COUNT + TARGET + "\n")
    s.answers("3")
    s.state.update(examples_number=3)
    s.status = 1
    s.write("eof_in_learning_dialog")


def case_define_refusals():
    s = Session()
    s.menu("a", "   INPUTS NUMBER:" * 5 + "   OUTPUT NUMBER:" * 2 + "   HIDDEN1 NEURONS NUMBER:" +
           "   HIDDEN2 NEURONS NUMBER:", nx=40, ny=1, nh1=40, nh2=17)
    s.answers("0", "41", "abc", "4.5", "40", "-1", "1", "40", "17")
    s.quit()
    s.write("define_net_refusals")


def case_learning_undefined():
    # No pause: the box comes straight back.
    s = Session()
    s.menu("b", UNDEFINED)
    s.quit()
    s.write("learning_undefined_net")


def case_learning_refusals():
    s = Session()
    s.define(1, 1, 1, 1)
    s.menu("b", COUNT * 3 + TARGET * 4 + CONSTANT * 3 + STEP * 3 + FILE + NO_FILE + FILE + RANDOM + epoch_line(1, 0.0),
           examples_number=0, target_error=f32(0.001), epsilon=f32(0.98), epochs_per_step=7,
           examples_file_name="empty.lrn", epoch_error=0.0)
    s.answers("1.5", "-2", "0", "0.99", "0.0009", "+0.5", "0.001", "0.99", "0.0009", "0.98", "x", "7.5", "7",
              "missing.lrn", "empty.lrn", "no")
    s.quit()
    s.write("learning_refusals_and_no_examples", fixtures={"empty.lrn": b""})


def case_learning_over_capacity():
    # 410 x 80 values would wrap a 16-bit product; 5000 / 80 = 62 fit.
    s = Session()
    s.define(40, 40, 40, 40)
    most = "   MAX NUMBER OF EXAMPLES = 62\n"
    s.menu("b", COUNT + most + COUNT + most + COUNT + TARGET + CONSTANT + STEP + FILE + RANDOM + epoch_line(1, 0.0),
           examples_number=0, target_error=f32(0.5), epsilon=f32(0.5), epochs_per_step=2,
           examples_file_name="empty.lrn")
    s.answers("410", "63", "0", "0.5", "0.5", "2", "empty.lrn", "n")
    s.quit()
    s.write("learning_over_capacity", fixtures={"empty.lrn": b""})


def case_training():
    # A 2-1-2-2 net from random weights (the first draws of the run), three
    # examples from a file one value short, saved every second epoch; the
    # continue question after epochs 3 and 6.
    s = Session()
    s.define(2, 1, 2, 2)
    s.menu("e", auto_on(2), autosave_on=1, autosave_every=2, save_file_name="auto.wts")
    s.answers("y", "2", "auto.wts")
    net = Net(2, 1, 2, 2)
    net.randomize(Generator())
    numbers = [0, 0, 0.1, 1, 0, 0.9, 0, 1]
    values = examples_read(numbers, 9)
    eps = f32(0.7)
    text = COUNT + TARGET + CONSTANT + STEP + FILE + RANDOM
    err = 0.0
    for n in range(1, 7):
        err = net.epoch(values, 3, eps)
        if n % 2 == 0:
            text += SAVED
        text += epoch_line(n, err)
        if n % 3 == 0:
            text += MORE
    s.menu("b", text, examples_number=3, target_error=f32(0.001), epsilon=eps, epochs_per_step=3,
           examples_file_name="xor.lrn", epoch_error=err)
    s.answers("3", "0.001", "0.7", "3", "xor.lrn", "Y", "yes", "n")
    s.menu("d", OUT_NAME)
    s.answers("final.wts")
    s.quit()
    fixture = " ".join("%g" % v for v in numbers).encode()
    s.write("training_random_weights_and_automatic_save", fixtures={"xor.lrn": fixture},
            written={"auto.wts": net.weights_text(), "final.wts": net.weights_text()})


def case_training_from_zero():
    # From all-zero weights with a learning constant of 0.5, stopped below the
    # target; a second training starts from the weights the first one left.
    s = Session()
    s.define(1, 2, 3, 1)
    net = Net(1, 2, 3, 1)
    values = examples_read([1, 0.2, 0.8, 0, 0.7, 0.3], 6)
    eps = f32(0.5)
    text = COUNT + TARGET + CONSTANT + STEP + FILE + RANDOM
    for n in range(1, 4):
        err = net.epoch(values, 2, eps)
        text += epoch_line(n, err)
    s.menu("b", text + MORE, examples_number=2, target_error=f32(0.2), epsilon=eps, epochs_per_step=3,
           examples_file_name="two.lrn", epoch_error=err)
    s.answers("2", "0.2", "0.5", "3", "two.lrn", "n", "N")
    # The second: epochs until the error is below a target of 0.28 (no pause).
    text = COUNT + TARGET + CONSTANT + STEP + FILE + RANDOM
    n = 0
    while True:
        n += 1
        err = net.epoch(values, 2, eps)
        text += epoch_line(n, err)
        if err < f32(0.28):
            break
    assert n > 1
    s.menu("b", text, target_error=f32(0.28), epochs_per_step=0, epoch_error=err)
    s.answers("2", "0.28", "0.5", "0", "two.lrn", "n")
    s.menu("d", OUT_NAME)
    s.answers("trained.wts")
    s.quit()
    s.write("training_from_zero_weights", fixtures={"two.lrn": b"1\r\n0.2\r\n0.8\r\n0\r\n0.7\r\n0.3\r\n"},
            written={"trained.wts": net.weights_text()})


def case_training_bad_data():
    # Targets outside 0..1: an epoch error above 1 ends the training.
    s = Session()
    s.define(1, 1, 1, 1)
    s.menu("b", COUNT + TARGET + CONSTANT + STEP + FILE + RANDOM + epoch_line(1, 1.5) + BAD_DATA,
           examples_number=1, target_error=f32(0.1), epsilon=f32(0.001), epochs_per_step=5,
           examples_file_name="bad.lrn", epoch_error=1.5)
    s.answers("1", "0.1", "0.001", "5", "bad.lrn", "n")
    s.quit()
    s.write("training_error_in_input_data", fixtures={"bad.lrn": b"0.5 2\n"})


def case_execution():
    s = Session()
    s.menu("c", NO_NET_IN)
    s.quit()
    s.write("execute_without_net_in")

    # Before any definition: no inputs, no outputs, an empty net.out.
    s = Session()
    s.menu("c", EXECUTING)
    s.quit()
    s.write("execute_undefined_net", fixtures={"net.in": b"0.5\n"}, written={"net.out": b""})

    def execute_loaded(name, net, weights, net_in, inputs):
        """The net loaded from `weights` (menu f), then executed on `net_in`,
        which gives the model the inputs `inputs`."""
        net.x = [f32(v) for v in inputs]
        y = net.forward()
        s = Session()
        s.define(net.nx, net.ny, net.nh1, net.nh2)
        s.menu("f", IN_NAME)
        s.answers("net.wts")
        s.menu("c", EXECUTING)
        s.quit()
        s.write(name, fixtures={"net.wts": weights, "net.in": net_in},
                written={"net.out": "".join("%f\r\n" % v for v in y).encode()})

    # net.out cannot be created (a folder of that name stands there).
    s = Session()
    s.define(1, 1, 1, 1)
    s.menu("c", EXECUTING + "   ERROR OPENING FILE NET.OUT\n")
    s.quit()
    s.write("execute_net_out_not_created", fixtures={"net.in": b"1\n"})
    os.makedirs(os.path.join(HERE, "execute_net_out_not_created", "net.out"))
    with open(os.path.join(HERE, "execute_net_out_not_created", "net.out", "kept"), "wb") as f:
        f.write(b"a folder is no file\n")

    # All inputs in net.in; net.out has one line per output.
    net = Net(2, 3, 2, 2)
    net.randomize(Generator())
    weights = net.weights_text()
    net.load([float(v) for v in weights.split()[4:]])  # as the file gives them, six decimals
    execute_loaded("execute_loaded_net", net, weights, b"0.25\r\n-0.75\r\n9\r\n", [0.25, -0.75])

    # net.in shorter than the inputs: the inputs it does not reach keep 0.
    net = Net(3, 1, 1, 1)
    net.w1 = [[0.5, -1.0, 2.0, 0.25]]
    net.w2 = [[1.5, -0.5]]
    net.w3 = [[-2.0, 0.75]]
    execute_loaded("execute_short_net_in", net, net.weights_text(), b"0.5 stop 3 4\n", [0.5, 0.0, 0.0])


def case_weights_files():
    s = Session()
    s.define(2, 1, 2, 2)
    zero = Net(2, 1, 2, 2)
    s.menu("d", OUT_NAME)
    s.answers("zero.wts")
    s.menu("d", OUT_NAME + NO_CREATION)
    s.answers("no_folder/x.wts")
    s.menu("f", IN_NAME + NO_FILE)
    s.answers("missing.wts")
    s.menu("f", IN_NAME + size_report(3, 1, 2, 2))
    s.answers("other.wts")
    # A workbench file of the same sizes: its temperature becomes w3[0][0]
    # and every weight lands one place further on.
    korvale = Net(2, 1, 2, 2)
    korvale.w3 = [[0.5, -0.25, 1.0]]
    korvale.w2 = [[0.125, 0.0, -1.0], [2.0, -0.5, 0.75]]
    korvale.w1 = [[1.0, 2.0, 3.0], [-4.0, 0.001, 10.5]]
    korvale_file = korvale.weights_text(temperature=0.5)
    shifted = Net(2, 1, 2, 2)
    shifted.load([float(v) for v in korvale_file.split()[4:]])
    s.menu("f", IN_NAME)
    s.answers("korvale.wts")
    s.menu("d", OUT_NAME)
    s.answers("shifted.wts")
    s.quit()
    s.write("weights_files",
            fixtures={"other.wts": b"3\r\n1\r\n2\r\n2\r\n 1 2 3 \r\n", "korvale.wts": korvale_file},
            written={"zero.wts": zero.weights_text(), "shifted.wts": shifted.weights_text()})


def case_edit_without_terminal():
    # Standard input is no terminal here, so the edit command starts nothing;
    # a name longer than 99 characters is cut, the rest of it used up.
    s = Session()
    s.menu("g", "   FILENAME:")
    s.answers("notes.txt")
    s.menu("g", "   FILENAME:")
    s.answers("n" * 150)
    s.quit()
    s.write("edit_without_terminal")


def case_typed_ahead():
    s = Session()
    s.out = box(s.state) + "   chose:" + DEFINE
    s.state.update(nx=1, ny=1, nh1=2, nh2=3)
    s.out += box(s.state) + "   chose:"
    s.input = ["a 1 1 2 3 hop"]
    s.write("typed_ahead_answers")


for make in [case_startup_and_quit, case_letters, case_end_of_input, case_define_refusals, case_learning_undefined,
             case_learning_refusals, case_learning_over_capacity, case_training, case_training_from_zero,
             case_training_bad_data, case_execution, case_weights_files, case_edit_without_terminal,
             case_typed_ahead]:
    make()
