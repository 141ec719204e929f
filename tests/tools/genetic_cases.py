#!/usr/bin/env python3
"""Writes the transcript cases of genetic learning (menu g). The generations
come from a small model of the rules below, on a net of one unit per layer:
the evaluation (no weight moves), the selection against the best error, the
mutation with the portable generator's draws in 16-bit arithmetic, and the
pause that gives the best weights back."""
import math

from learning_cases import (Session, define, epoch_1111, epoch_line, sigmoid, weights_text)
from models import Generator, f32

generator = Generator()


def rand():
    return generator.draw()


def s16(v):
    v &= 0xFFFF
    return v - 65536 if v >= 32768 else v


def mutation_sign():
    a = s16(rand() + 1)
    b = s16(rand() + 1)
    return 2 if int(a / b) > 1 else -2


def evaluate(w, examples):
    worst = 0.0
    for x, t in examples:
        h1 = sigmoid(f32(f32(0.0 + w[0][0] * x) + w[0][1] * 1.0))
        h2 = sigmoid(f32(f32(0.0 + w[1][0] * h1) + w[1][1] * 1.0))
        y = sigmoid(f32(f32(0.0 + w[2][0] * h2) + w[2][1] * 1.0))
        worst = max(worst, abs(f32(t - y)))
    return worst


def mutate(w, error, parameter):
    step = f32(math.pow(0.3, (1 - error) * 10) * parameter)
    for layer in w:
        for c in range(2):
            s1 = mutation_sign()
            s2 = mutation_sign()
            layer[c] = f32(layer[c] + f32((s1 - s2) * step))


def generations(w, examples, per_step, parameter):
    """The run until its first pause, answered n. Returns the lines printed and
    the best error; w ends as the best weights."""
    best, best_w = 1.0, None
    out = ""
    for generation in range(1, per_step + 1):
        e = evaluate(w, examples)
        if generation == per_step:
            w[:] = [list(r) for r in best_w]
            return out + "   CONTINUE[Y/N]:", best
        assert not (e < f32(0.01) or e > 1.0)  # no stop test ends these runs
        if e < best:
            out += "   GENERATION: %d   ERROR: %.8f\n" % (generation, e)
            best, best_w = e, [list(r) for r in w]
        elif e > best:
            w[:] = [list(r) for r in best_w]
        mutate(w, e, parameter)
    raise AssertionError("no pause")


G_PROMPTS = ("   DO YOU WANT GENETIC LEARN?[Y/N]   HYBRID EBP-GENETIC TRAINING?[Y/N]   EXAMPLES NUMBER:"
             "   MAX ADMITTED ERROR[0.0001>0.99]:   MUTATION PARAMETER[0.10-10.0]:"
             "   NUMBER OF GENERATION FOR STEP=   EXAMPLES FILENAME:   RANDOM POPULATION GENERATION?[Y/(N)]:")
EXAMPLES = [(1.0, 1.0), (0.0, f32(0.25))]
FIXTURE = {"two.lrn": b"1\r\n1\r\n0\r\n0.25\r\n"}


def case_genetic_after_training():
    # Two epochs of back-propagation leave an error below 0.5; the genetic run
    # then goes to its pause at generation 4, answered n, and the best weights
    # are saved.
    generator.state = 1
    s = Session()
    define(s, 1, 1, 1, 1)
    w = [[0.0, 0.0], [0.0, 0.0], [0.0, 0.0]]
    eps = f32(0.5)
    e1 = epoch_1111(w, EXAMPLES, eps)
    e2 = epoch_1111(w, EXAMPLES, eps)
    assert 0 < e2 < 0.5
    s.menu("e", "   EXAMPLES NUMBER:   MAX ADMITTED ERROR[0.0001>0.99]:   LEARNING CONSTANT:[0.001>0.99]:"
           "   NUMBER OF EPOCHS FOR STEP=   EXAMPLES FILENAME:   WEIGHT RANDOM INITIALIZATION?[Y/(N)]:" +
           epoch_line(1, e1) + epoch_line(2, e2) + "   CONTINUE[Y/N]:",
           examples_number=2, target_error=f32(0.01), epsilon=eps, epochs_per_step=2,
           examples_file_name="two.lrn", epoch_error=e2)
    s.answers("2", "0.01", "0.5", "2", "two.lrn", "n", "n")
    lines, best = generations(w, EXAMPLES, 4, 1.0)
    s.menu("g", G_PROMPTS + lines, epochs_per_step=4, epoch_error=best)
    s.answers("y", "n", "2", "0.01", "1", "4", "two.lrn", "n", "n")
    s.menu("l", "   OUTPUT FILENAME:")
    s.answers("best.wts")
    s.quit()
    s.write("genetic_after_training", fixtures=FIXTURE,
            written={"best.wts": weights_text([1, 1, 1, 1], 1.0, [w[2]], [w[1]], [w[0]])})


def case_genetic_hybrid():
    # Hybrid: back-propagation down to ten times the target, stopped at its
    # first pause (epoch 3), then the genetic run to its first pause.
    generator.state = 1
    s = Session()
    define(s, 1, 1, 1, 1)
    w = [[0.0, 0.0], [0.0, 0.0], [0.0, 0.0]]
    eps = f32(0.5)
    target = f32(0.01)
    bp = ""
    for epoch in range(1, 4):
        e = epoch_1111(w, EXAMPLES, eps)
        bp += epoch_line(epoch, e)
        assert not e < f32(target * 10)
    bp += "   CONTINUE[Y/N]:"
    assert 0 < e < 0.5
    lines, best = generations(w, EXAMPLES, 3, f32(2.5))
    s.menu("g", G_PROMPTS + bp + lines, examples_number=2, target_error=f32(f32(target * 10) / 10),
           epochs_per_step=3, examples_file_name="two.lrn", epoch_error=best)
    s.answers("y", "y", "2", "0.01", "2.5", "3", "two.lrn", "n", "n", "n")
    s.quit()
    s.write("genetic_hybrid", fixtures=FIXTURE)


def case_genetic_refused():
    # Undefined net; then no to the first question; then a net never trained.
    s = Session()
    s.menu("g", "   YOU MUST DEFINE IN/OUT/HIDDEN\n   press return to continue\n")
    s.answers("(key)")
    define(s, 1, 1, 1, 1)
    s.menu("g", "   DO YOU WANT GENETIC LEARN?[Y/N]")
    s.answers("no")
    s.menu("g", G_PROMPTS + "   GENETIC TRAINING CAN START FROM ERROR<0.5\n",
           examples_number=2, target_error=f32(0.01), epochs_per_step=4, examples_file_name="two.lrn")
    s.answers("Y", "n", "2", "0.01", "1", "4", "two.lrn", "n")
    s.quit()
    s.write("genetic_refused", fixtures=FIXTURE)


if __name__ == "__main__":
    for make in [case_genetic_after_training, case_genetic_hybrid, case_genetic_refused]:
        make()
