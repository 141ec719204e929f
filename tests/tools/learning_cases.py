#!/usr/bin/env python3
"""Writes the transcript cases of learning, options, generalisation test and
weights files: input, expected and fixtures. The expected output is composed
from the system's message texts; the few trained numbers come from a
small independent model of the float arithmetic below (every stored value
rounded to 32 bits, every expression in double precision)."""
import math
import os

import screens
from models import f32
from screens import QUIT, title

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "korvale")


TITLE = title()

DEFAULTS = dict(nx=0, ny=0, nh1=0, nh2=0, target_error=0.0, epoch_error=0.0, normaliz_flag=0,
                denormaliz_flag=0, turbo_ebp1=0, turbo_ebp2=0, epsilon=f32(0.5), momentum=f32(0.5),
                gpt_on=0, gpt_entry_percent=0, gpt_diff_percent=0, lobotomy_on=0, out_of_order_links=0,
                epochs_per_step=0, examples_number=0, valid_set_number=0, examples_file_name="",
                valid_set_file_name="", dynamic_temp_on=0, t=1.0, thermoshock_on=0, stat_epochs=0,
                autosave_on=0, autosave_every=0, save_file_name="")


# The status box of the settings `s`, named as the program names them.
def box(s):
    return screens.box(nx=s['nx'], ny=s['ny'], nh1=s['nh1'], nh2=s['nh2'], target=s['target_error'],
                       err=s['epoch_error'], nf=s['normaliz_flag'], df=s['denormaliz_flag'], t1=s['turbo_ebp1'],
                       t2=s['turbo_ebp2'], eps=s['epsilon'], mom=s['momentum'], gpt=s['gpt_on'],
                       entry=s['gpt_entry_percent'], diff=s['gpt_diff_percent'], lob=s['lobotomy_on'],
                       ooo=s['out_of_order_links'], step=s['epochs_per_step'], ex=s['examples_number'],
                       vs=s['valid_set_number'], exf=s['examples_file_name'], vsf=s['valid_set_file_name'],
                       dyn=s['dynamic_temp_on'], t=s['t'], ts=s['thermoshock_on'], stat=s['stat_epochs'],
                       auto=s['autosave_on'], every=s['autosave_every'], save=s['save_file_name'])


class Session:
    """One run: the lines typed, the output expected, the state shown."""

    def __init__(self):
        self.state = dict(DEFAULTS)
        self.input = ["(key)"]
        self.out = TITLE

    def menu(self, answer, text="", **changes):
        """A menu cycle: the box, the choice, what the action prints, the
        settings it changes (shown by the next box)."""
        self.out += box(self.state) + "   choose:" + text
        self.input.append(answer)
        self.state.update(changes)

    def answers(self, *words):
        self.input.extend(words)

    def quit(self):
        self.menu("r", QUIT)
        self.input.append("y")

    def write(self, name, fixtures=None, written=None):
        d = os.path.join(HERE, name)
        os.makedirs(d, exist_ok=True)
        with open(os.path.join(d, "input"), "w") as f:
            f.write("\n".join(self.input) + "\n")
        with open(os.path.join(d, "expected"), "w", newline="") as f:
            f.write(self.out)
        for fname, text in (fixtures or {}).items():
            with open(os.path.join(d, fname), "wb") as f:
                f.write(text)
        if written:
            os.makedirs(os.path.join(d, "written"), exist_ok=True)
            for fname, text in written.items():
                with open(os.path.join(d, "written", fname), "wb") as f:
                    f.write(text)


# --- A model of the net of one unit per layer, zero weights at start -------------

def sigmoid(a):
    return f32(1.0 / (math.exp(-f32(a)) + 1.0))


def epoch_1111(w, examples, eps):
    """One epoch over (input, target) pairs; w = [w1, w2, w3], each [weight,
    bias]. Returns the epoch error."""
    worst = 0.0
    for x, t in examples:
        h1 = sigmoid(f32(f32(0.0 + w[0][0] * x) + w[0][1] * 1.0))
        h2 = sigmoid(f32(f32(0.0 + w[1][0] * h1) + w[1][1] * 1.0))
        y = sigmoid(f32(f32(0.0 + w[2][0] * h2) + w[2][1] * 1.0))
        err = abs(f32(t - y))
        worst = max(worst, err)
        d3 = f32((t - y) * y * (1.0 - y))
        s2 = f32(0.0 + w[2][0] * d3)
        w[2] = [f32(w[2][0] + h2 * (eps * d3)), f32(w[2][1] + 1.0 * (eps * d3))]
        d2 = f32(s2 * h2 * (1.0 - h2))
        s1 = f32(0.0 + w[1][0] * d2)
        w[1] = [f32(w[1][0] + h1 * (eps * d2)), f32(w[1][1] + 1.0 * (eps * d2))]
        d1 = f32(s1 * h1 * (1.0 - h1))
        w[0] = [f32(w[0][0] + x * (eps * d1)), f32(w[0][1] + 1.0 * (eps * d1))]
    return worst


def epoch_1111_options(w, dw, examples, eps, momentum, target, temp):
    """The same epoch with momentum (dw holds the last changes) and the dynamic
    temperature; returns the epoch error and the last temperature."""
    worst = 0.0

    def act(a):
        return f32(1.0 / (math.exp(-f32(a) / f32(temp)) + 1.0))

    def move(layer, a, d):
        g = eps * d
        for j, aj in enumerate((a, 1.0)):
            change = aj * g
            prev = dw[layer][j]
            w[layer][j] = f32((w[layer][j] + change) + prev * momentum)
            dw[layer][j] = f32(prev * momentum + change)

    for x, t in examples:
        temp = f32(math.exp(worst - target) * 0.5)
        h1 = act(f32(f32(0.0 + w[0][0] * x) + w[0][1] * 1.0))
        h2 = act(f32(f32(0.0 + w[1][0] * h1) + w[1][1] * 1.0))
        y = act(f32(f32(0.0 + w[2][0] * h2) + w[2][1] * 1.0))
        worst = max(worst, abs(f32(t - y)))
        d3 = f32((t - y) * y * (1.0 - y))
        s2 = f32(0.0 + w[2][0] * d3)
        move(2, h2, d3)
        d2 = f32(s2 * h2 * (1.0 - h2))
        s1 = f32(0.0 + w[1][0] * d2)
        move(1, h1, d2)
        d1 = f32(s1 * h1 * (1.0 - h1))
        move(0, x, d1)
    return worst, temp


def weights_text(sizes, t, w3, w2, w1):
    text = "".join("%d\r\n" % v for v in sizes) + "%f\r\n" % t
    for m in (w3, w2, w1):
        for row in m:
            text += "".join(" %f " % v for v in row) + "\r\n"
    return text.encode()


def epoch_line(n, e):
    return "   EPOCH: %d   ERROR: %.8f\n" % (n, e)


DEFINE_1111 = "   INPUTS NUMBER:   OUTPUT NUMBER:   HIDDEN1 NEURONS NUMBER:   HIDDEN2 NEURONS NUMBER:"


def define(s, nx, ny, nh1, nh2):
    s.menu("a", DEFINE_1111, nx=nx, ny=ny, nh1=nh1, nh2=nh2)
    s.answers(str(nx), str(ny), str(nh1), str(nh2))


def case_learning_undefined_net():
    s = Session()
    s.menu("e", "   YOU MUST DEFINE IN/OUT/HIDDEN\n   press return to continue\n")
    s.answers("(key)")
    s.quit()
    s.write("learning_undefined_net")


def case_learning_zero_examples():
    # The status box shows every learning setting; a missing file is asked again.
    s = Session()
    define(s, 1, 1, 1, 1)
    s.menu("e", "   EXAMPLES NUMBER:   MAX ADMITTED ERROR[0.0001>0.99]:   MAX ADMITTED ERROR[0.0001>0.99]:"
           "   LEARNING CONSTANT:[0.001>0.99]:   NUMBER OF EPOCHS FOR STEP="
           "   EXAMPLES FILENAME:   ERROR OPENING FILE\n   EXAMPLES FILENAME:"
           "   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:" + epoch_line(1, 0),
           target_error=f32(0.25), epsilon=f32(0.125), epochs_per_step=12, examples_number=0,
           examples_file_name="empty.lrn", epoch_error=0.0)
    s.answers("0", "0.99", "0.25", "0.125", "12", "missing.lrn", "empty.lrn", "no")
    s.quit()
    s.write("learning_zero_examples", fixtures={"empty.lrn": b""})


def case_learning_short_training():
    # Two epochs of a 1-1-1-1 net from zero weights, stopped at the pause; the
    # automatic save writes the weights after every epoch.
    s = Session()
    define(s, 1, 1, 1, 1)
    s.menu("m", "   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:   NUMBER OF EPOCHS FOR ANY SAVE ?"
           "   AUTOMATIC WEIGHT SAVE OF 1 EPOCHS ACTIVED\n   OUTPUT FILENAME:",
           autosave_on=1, autosave_every=1, save_file_name="auto.wts")
    s.answers("yes", "1", "auto.wts")
    w = [[0.0, 0.0], [0.0, 0.0], [0.0, 0.0]]
    examples = [(1.0, 1.0), (0.0, f32(0.25))]
    eps = f32(0.5)
    e1 = epoch_1111(w, examples, eps)
    e2 = epoch_1111(w, examples, eps)
    s.menu("e", "   EXAMPLES NUMBER:   MAX ADMITTED ERROR[0.0001>0.99]:   LEARNING CONSTANT:[0.001>0.99]:"
           "   NUMBER OF EPOCHS FOR STEP=   EXAMPLES FILENAME:   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:" +
           "   SAVE LEARNED\n" + epoch_line(1, e1) + "   SAVE LEARNED\n" + epoch_line(2, e2) +
           "   CONTINUE[Y/N]:",
           examples_number=2, target_error=f32(0.01), epsilon=eps, epochs_per_step=2,
           examples_file_name="two.lrn", epoch_error=e2)
    s.answers("2", "0.01", "0.5", "2", "two.lrn", "n", "no")
    s.quit()
    saved = weights_text([1, 1, 1, 1], 1.0, [w[2]], [w[1]], [w[0]])
    s.write("learning_short_training", fixtures={"two.lrn": b"1\r\n1\r\n0\r\n0.25\r\n"},
            written={"auto.wts": saved})


def case_learning_with_options():
    # Accelerator 1, momentum and the dynamic temperature chosen through the
    # menus, then three epochs: the box shows the moved epsilon and the last t.
    s = Session()
    define(s, 1, 1, 1, 1)
    s.menu("d", "   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):   ACCELERATOR 1 ACTIVED\n"
           "   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):   ACCELERATOR 2 ACTIVED\n   MOMENTUM:(0.1-0.9)",
           turbo_ebp1=1, turbo_ebp2=1, momentum=f32(0.5))
    s.answers("Y", "y", "0.5")
    s.menu("f", "   DO YOU WANT TERMOSHOCK?[y/n]   DO YOU WANT DINAMIC TEMPERATURE?[y/n]"
           "   DINAMIC TEMPERATURE ACTIVED\n", dynamic_temp_on=1)
    s.answers("n", "y")
    w = [[0.0, 0.0], [0.0, 0.0], [0.0, 0.0]]
    dw = [[0.0, 0.0], [0.0, 0.0], [0.0, 0.0]]
    examples = [(1.0, f32(0.9)), (0.5, f32(0.2))]
    target = f32(0.01)
    eps = f32(0.5)
    prev = 0.0
    lines = ""
    temp = 1.0
    for n in (1, 2, 3):
        err, temp = epoch_1111_options(w, dw, examples, eps, f32(0.5), target, temp)
        if err > prev:
            eps = f32(eps - 0.1)
        if err < prev:
            eps = f32(eps + 0.1)
        if eps < 0.01:
            eps = f32(0.01)
        if eps > 0.9:
            eps = f32(0.9)
        prev = err
        lines += epoch_line(n, err)
    s.menu("e", "   EXAMPLES NUMBER:   MAX ADMITTED ERROR[0.0001>0.99]:   LEARNING CONSTANT:[0.001>0.99]:"
           "   NUMBER OF EPOCHS FOR STEP=   EXAMPLES FILENAME:   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:" +
           lines + "   CONTINUE[Y/N]:",
           examples_number=2, target_error=target, epsilon=eps, epochs_per_step=3,
           examples_file_name="two.lrn", epoch_error=prev, t=temp)
    s.answers("2", "0.01", "0.5", "3", "two.lrn", "n", "N")
    s.quit()
    s.write("learning_with_options", fixtures={"two.lrn": b"1 0.9\n0.5 0.2\n"})


def case_option_dialogs():
    s = Session()
    s.menu("f", "   DO YOU WANT TERMOSHOCK?[y/n]   DO YOU WANT DINAMIC TEMPERATURE?[y/n]"
           "   DO YOU WANT DINAMIC TEMPERATURE?[y/n]   DINAMIC TEMPERATURE ACTIVED\n", dynamic_temp_on=1)
    s.answers("no", "maybe", "y")
    s.menu("f", "   DO YOU WANT TERMOSHOCK?[y/n]   DO YOU WANT TERMOSHOCK?[y/n]   MAX STATIC EPOCH NUMBER:",
           thermoshock_on=1, stat_epochs=3)
    s.answers("ok", "Yes", "3")
    s.menu("f", "   DO YOU WANT TERMOSHOCK?[y/n]   DO YOU WANT DINAMIC TEMPERATURE?[y/n]",
           thermoshock_on=0, dynamic_temp_on=0, t=1.0)
    s.answers("n", "N")
    s.menu("d", "   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):"
           "   ACCELERATOR 1 ACTIVED\n   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):"
           "   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):   ACCELERATOR 2 ACTIVED\n"
           "   MOMENTUM:(0.1-0.9)   MOMENTUM:(0.1-0.9)   MOMENTUM:(0.1-0.9)",
           turbo_ebp1=1, turbo_ebp2=1, momentum=f32(0.3))
    s.answers("yes", "Y", "no", "y", "0.95", "0.05", "0.3")
    s.menu("d", "   DO YOU WANT EPSILON f(ERROR)DECREASING?(Y/N):   ACCELERATOR 1 NOT ACTIVED\n"
           "   DO YOU WANT MOMENTUM IN DELTA RULE?(Y/N):   ACCELERATOR 2 NOT ACTIVED\n",
           turbo_ebp1=0, turbo_ebp2=0)
    s.answers("N", "n")
    s.quit()
    s.write("option_dialogs")


def case_generalization_dialog():
    s = Session()
    define(s, 2, 1, 1, 1)
    q = "   DO YOU WANT GENERALIZE_POWER TEST[Y/N]:"
    s.menu("h", q + "   VALIDATION_SET FILENAME:    FILE NOT FOUND\n", valid_set_file_name="missing.lrn")
    s.answers("y", "missing.lrn")
    entry = "   ENTRY_POINT_VALUE[10-100](target+10%-100%): "
    diff = "   DIFF. TRAINING-VALIDATION(10-100(%)): "
    s.menu("h", q + "   VALIDATION_SET FILENAME: " +
           "   EXAMPLES NUMBER?    MAX NUMBER OF EXAMPLES = 3333\n   EXAMPLES NUMBER? " +
           entry * 3 + diff * 2,
           valid_set_file_name="valid_set_of_a_long_name.lrn", valid_set_number=3333, gpt_on=1,
           gpt_entry_percent=10, gpt_diff_percent=100)
    s.answers("Y", "valid_set_of_a_long_name.lrn", "3334", "3333", "9", "101", "10", "0", "100")
    s.menu("h", q, gpt_on=0)
    s.answers("nope")
    s.quit()
    s.write("generalization_dialog", fixtures={"valid_set_of_a_long_name.lrn": b"0.1 0.2 0.3\r\n"})


def case_weights_files():
    s = Session()
    define(s, 2, 1, 3, 2)
    zero = weights_text([2, 1, 3, 2], 1.0, [[0.0] * 3], [[0.0] * 4] * 2, [[0.0] * 3] * 3)
    s.menu("l", "   OUTPUT FILENAME:")
    s.answers("zero.wts")
    s.menu("l", "   OUTPUT FILENAME:   ERROR FILE CREATION\n")
    s.answers("no_folder/x.wts")
    s.menu("n", "   INPUT FILENAME:   ERROR OPENING FILE\n")
    s.answers("missing.wts")
    s.menu("n", "   INPUT FILENAME:"
           "    ERROR:\n    NUMBER OF UNITS X : 3\n    NUMBER OF UNITS Y : 1\n"
           "    NUMBER OF UNITS H1: 3\n    NUMBER OF UNITS H2: 2\n    press return to continue\n")
    s.answers("other.wts", "(key)")
    s.menu("n", "   INPUT FILENAME:", t=f32(0.5), dynamic_temp_on=1)
    s.answers("half.wts")
    s.menu("l", "   OUTPUT FILENAME:")
    s.answers("again.wts")
    s.menu("m", "   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:   NUMBER OF EPOCHS FOR ANY SAVE ?"
           "   AUTOMATIC WEIGHT SAVE OF 0 EPOCHS ACTIVED\n   OUTPUT FILENAME:",
           autosave_on=1, autosave_every=0, save_file_name="a_very_long_save_file_name_indeed.wts")
    s.answers("Yes", "0", "a_very_long_save_file_name_indeed.wts")
    s.menu("m", "   DO YOU WANT AUTOMATIC WEIGHT SAVE?[Y/N]:   AUTOMATIC SAVE DISACTIVED\n", autosave_on=0)
    s.answers("ok")
    s.quit()
    half = weights_text([2, 1, 3, 2], 0.5, [[0.123456, -0.5, 1.0]],
                        [[0.25, 0.0, -1.0, 2.0], [-0.125, 0.5, 3.0, -4.0]],
                        [[1.0, 2.0, 3.0], [-0.75, 0.375, 0.0], [10.5, -20.25, 0.001]])
    s.write("weights_files",
            fixtures={"other.wts": b"3\r\n1\r\n3\r\n2\r\n1.000000\r\n", "half.wts": half},
            written={"zero.wts": zero, "again.wts": half})


if __name__ == "__main__":
    for make in [case_learning_undefined_net, case_learning_zero_examples, case_learning_short_training,
                 case_learning_with_options, case_option_dialogs, case_generalization_dialog, case_weights_files]:
        make()
