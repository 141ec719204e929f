#!/usr/bin/env python3
# The verification screen SOMAP should leave, worked out on its own: the
# generator, the start weights, the activations with every 32-bit rounding,
# the winner, one update per pattern when trained (rate 40 in pass 0, no
# neighbours with one pass), the shape classes and their colours; then compared
# with a terminal's `tmux capture-pane -p -e`: every cell's glyph and colour,
# and the black background of all of them.
#
#   somap_screen_model.py PROFILE PASSES SIZE STRETCH CAPTURE [COLUMNS ROWS]
# PASSES is 0 or 1. A terminal of COLUMNS x ROWS smaller than 80x25 shows the
# screen's bottom rows (its row 25 on the terminal's last row) and its left
# columns. Exit status 0 when every cell shown matches.
import re
import sys

from models import Generator, f32


def start_weights(size):
    rand = Generator()
    w = [[0] * 2000 for _ in range(size)]
    for n in range(2000):
        for c in range(size):
            while True:
                a, b = float(rand.draw()), float(rand.draw())
                if a == 0 and b == 0:
                    continue
                r = f32(b / a if a > b else a / b)
                if 0.4 < r < 0.6:
                    w[c][n] = int(r * 100.0)
                    break
    return w


def patterns(path, size):
    values = open(path).read().split()
    out = []
    for i in range(0, len(values) - size + 1, size):
        out.append([f32(float(v)) for v in values[i:i + size]])
    return out  # the profiles used here end with a line end: every whole pattern counts


def stretch(p):
    lo, hi = min(p), max(p)
    return [0.0 if lo == hi else f32((v - lo) / (hi - lo)) for v in p]


def activations(w, p):
    act = [0.0] * 2000
    for n in range(2000):
        a = 0.0
        for c in range(len(p)):
            x = f32(p[c] - w[c][n] / 100.0)
            d = f32(abs(x) + 0.01)
            a = f32(a + 1.0 / d)
        act[n] = a
    return act


def winner(act):
    s = 0
    for n in range(1, 2000):
        if act[n] > act[s]:
            s = n
    return s


def wrap(x):
    return ((x + 128) & 0xFF) - 128


def update(w, p, s, rate):
    t = s + 1500 if s < 500 else s + 1000 if s < 1000 else s - 1000 if s <= 1500 else s - 1500
    for c in range(len(p)):
        v = p[c]
        w[c][t] = wrap(w[c][t] - int((v - w[c][t] / 100.0) * (3.0 * rate)))
        w[c][s] = wrap(w[c][s] + int((v - w[c][s] / 100.0) * rate))


def colour_of(p):
    p0, p2, p4 = (p + [0.0] * 5)[0], (p + [0.0] * 5)[2], (p + [0.0] * 5)[4]
    if p0 > p2 > p4:
        return 4
    if p0 < p2 < p4:
        return 2
    if p2 > p0 and p2 > p4:
        return 14
    if p2 < p0 and p2 < p4:
        return 1
    if p2 == p0 and p2 == p4:
        return 3
    return None


def expected_screen(profile, passes, size, stretched):
    if not stretched:
        raise SystemExit("the model scales by stretching only")
    w = start_weights(size)
    pats = [stretch(p) for p in patterns(profile, size)]
    for _ in range(passes):  # one pass at most: rate 40, no neighbours
        for p in pats:
            update(w, p, winner(activations(w, p)), 40.0)
    cells = [["\u253c", 15] for _ in range(2000)]

    def text(col, row, s, colour=7):
        for i, ch in enumerate(s):
            cells[(row - 1) * 80 + col - 1 + i] = [ch, colour]

    text(20, 25, "                  VERIFICA                    ")
    for p in pats:
        colour = colour_of(p)
        if colour is not None:
            cells[winner(activations(w, p))] = ["\u25cb", colour]
    text(20, 25, "PREMERE UN CARATTERE+RETURN PER USCIRE")
    return cells


SGR = {30 + i: c for i, c in enumerate([0, 4, 2, 6, 1, 5, 3, 7])}
SGR.update({90 + i: c + 8 for i, c in enumerate([0, 4, 2, 6, 1, 5, 3, 7])})


def parse_capture(text, rows_shown):
    rows, colour, background = [], None, None  # the attributes run on from line to line
    for line in text.split("\n")[:rows_shown]:
        row, i = [], 0
        while i < len(line):
            m = re.match(r"\x1b\[([0-9;]*)m", line[i:])
            if m:
                for code in (m.group(1) or "0").split(";"):
                    code = int(code or 0)
                    if code == 0:
                        colour = background = None
                    elif code == 39:
                        colour = None
                    elif code == 49:
                        background = None
                    elif code in SGR:
                        colour = SGR[code]
                    elif code - 10 in SGR:
                        background = SGR[code - 10]
                i += m.end()
                continue
            row.append((line[i], colour, background))
            i += 1
        rows.append(row)
    return rows


def main():
    profile, passes, size, stretch_answer, capture = sys.argv[1:6]
    columns, rows_shown = (int(sys.argv[6]), int(sys.argv[7])) if len(sys.argv) > 7 else (80, 25)
    columns, rows_shown = min(columns, 80), min(rows_shown, 25)
    cut = 25 - rows_shown  # screen rows above the terminal's top
    cells = expected_screen(profile, int(passes), int(size), stretch_answer[:1] in "yY")
    rows = parse_capture(open(capture, encoding="utf-8").read(), rows_shown)
    bad = 0
    for n, (glyph, colour) in enumerate(cells):
        r, c = divmod(n, 80)
        r -= cut
        if r < 0 or c >= columns:
            continue
        got = rows[r][c] if r < len(rows) and c < len(rows[r]) else (" ", None, None)
        if got[0] != glyph or (glyph != " " and got[1] != colour) or got[2] != 0:
            if bad < 10:
                print("cell %d,%d: expected %r colour %s on black, shown %r colour %s on %s"
                      % (c + 1, r + 1, glyph, colour, got[0], got[1], got[2]))
            bad += 1
    circles = sum(1 for g, _ in cells if g == "\u25cb")
    print("%d cells differ; %d circles expected" % (bad, circles))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
