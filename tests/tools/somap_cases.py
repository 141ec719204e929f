#!/usr/bin/env python3
# Writes SOMAP's transcript cases (tests/somap/<case>/). The expected standard
# output comes from a model of the dialogue written here: the four prompts, the
# "%d" reads, the reader's rule for which patterns count, one pass line per
# component of every pattern of every pass, the bell, the closing word.
import os
import re
import shutil

HERE = os.path.dirname(os.path.abspath(__file__))
CASES = os.path.join(HERE, "..", "somap")

P_FILE = "FILE ADDESTRAMENTO(ES:PROFILO):"
P_PASSES = "ITERAZIONI/STEP(ES:9):"
P_SIZE = "DIMENSIONE PATTERN[1-20](ES:5):"
P_STRETCH = "PATTERN STRETCHING?[(n)/y]"
NO_FILE = "errore apertura file\n"
SCANNING = "SCANNING RANGES\n"
BELL = "\a"


def pass_line(p):
    return "                     ITERAZIONE %d                       " % p


NUMBER = re.compile(r"[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d*)?")


def patterns_in(data, size):
    """How many patterns one reading takes: a number's scan that runs into the
    end of the file, or something that is no number, ends the reading, and the
    pattern being read then does not count."""
    text = data.decode("latin-1")
    pos, count = 0, 0
    while True:
        for _ in range(size):
            while pos < len(text) and text[pos] in " \t\r\n\v\f":
                pos += 1
            m = NUMBER.match(text, pos)
            if pos == len(text) or not m:
                return count
            pos = m.end()
        if pos == len(text):   # the last digit was followed by the end
            return count
        count += 1


class Input:
    """The typed words, with the "%d" read that leaves the rest of a word."""
    def __init__(self, text):
        self.words = text.split()

    def word(self):
        if not self.words:
            raise EOFError
        return self.words.pop(0)

    def number(self):
        if not self.words:
            raise EOFError
        m = re.match(r"[+-]?\d+", self.words[0])
        if not m:
            return None
        rest = self.words[0][m.end():]
        if rest:
            self.words[0] = rest
        else:
            self.words.pop(0)
        return int(m.group())


def model(typed, files):
    """Expected standard output and exit status of a run."""
    inp = Input(typed)
    out = []

    def ask(prompt, low, high):
        while True:
            out.append(prompt)
            v = inp.number()
            if v is None:
                inp.word()
                continue
            if low <= v <= high:
                return v

    try:
        out.append(P_FILE)
        name = inp.word()[:99]
        passes = ask(P_PASSES, 0, 32767)
        size = ask(P_SIZE, 1, 20)
        out.append(P_STRETCH)
        stretch = inp.word()[:1] in ("y", "Y")
        data = files.get(name)
        if not isinstance(data, bytes):
            out.append(NO_FILE)
            return "".join(out), 1
        if not stretch:
            out.append(SCANNING)
        n = patterns_in(data, size)
        for p in range(passes):
            out.append(pass_line(p) * (n * size))
        out.append(BELL)
        inp.word()
        return "".join(out), 0
    except EOFError:
        out.append("\n")
        return "".join(out), 1


def write(case, typed, files=None):
    files = files or {}
    d = os.path.join(CASES, case)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    for name, data in files.items():
        if isinstance(data, bytes):
            open(os.path.join(d, name), "wb").write(data)
        else:  # a folder, with one file so that it is kept
            os.makedirs(os.path.join(d, name))
            open(os.path.join(d, name, "inside"), "wb").write(b"1 2 3\n")
    expected, status = model(typed, files)
    open(os.path.join(d, "input"), "w").write(typed)
    open(os.path.join(d, "expected"), "w", newline="").write(expected)
    if status:
        open(os.path.join(d, "status"), "w").write("%d\n" % status)


shapes = b"0.1 0.2 0.3 0.4 0.5\n0.9 0.8 0.7 0.6 0.5\n0.3 0.3 0.3 0.3 0.3\n0.1 0.5 0.9 0.5 0.1\n"
twelve = b"".join(b"%f\n" % (i / 10) for i in range(1, 13))

write("stretch_training", "prof\n3\n5\ny\nx\n", {"prof": shapes})
write("normalise_scans_ranges", "prof\n2\n5\nn\nx\n", {"prof": shapes})
write("answers_typed_ahead", "prof 9 5 y x\n", {"prof": shapes})
write("stretch_answer_word", "prof\n1\n5\nYes\nx\n", {"prof": shapes})
write("other_answer_normalises", "prof\n1\n5\n?y\nx\n", {"prof": shapes})
write("missing_file", "nothing\n3\n5\ny\n", {})
write("folder_is_no_file", "data\n3\n5\ny\n", {"data": None})
write("size_asked_until_1_to_20", "prof\n1\n0\n21\n-3\nabc\n+5\nn\nx\n", {"prof": shapes})
write("passes_asked_until_0_to_32767", "prof\n-1\nx\n40000\n99999999999999999999\n2\n5\ny\nx\n", {"prof": shapes})
write("number_leaves_rest_of_word", "prof\n2x5\n5\ny\nx\n", {"prof": shapes})
write("zero_passes", "prof\n0\n5\ny\nx\n", {"prof": shapes})
write("twelve_values_two_patterns", "series\n2\n5\nn\nx\n", {"series": twelve})
write("last_pattern_without_line_end", "prof\n2\n3\ny\nx\n", {"prof": b"0.1 0.2 0.3\n0.4 0.5 0.6"})
write("last_pattern_with_blank_after", "prof\n2\n3\ny\nx\n", {"prof": b"0.1 0.2 0.3\n0.4 0.5 0.6 "})
write("word_in_profile_ends_reading", "prof\n2\n3\nn\nx\n", {"prof": b"0.1 0.2 0.3\n0.4 abc 0.6\n0.7 0.8 0.9\n"})
write("crlf_series_file", "compon1\n2\n4\nn\nok\n",
      {"compon1": b"".join(b"%f\r\n" % (0.25 * i - 1) for i in range(10))})
write("huge_and_zero_values", "prof\n3\n3\nn\nx\n",
      {"prof": b"1e39 -1e39 0\n1e30 5 0\n-1e30 1e-40 0\n3.4e38 -3.4e38 0\n"})
write("huge_values_stretched", "prof\n3\n3\ny\nx\n", {"prof": b"1e39 -1e39 0\n1e30 5 1\n-1e30 1e-40 0\n"})
write("twenty_components", "prof\n2\n20\ny\nx\n",
      {"prof": b" ".join(b"%d" % (i % 7) for i in range(45)) + b"\n"})
write("empty_file", "prof\n4\n5\nn\nx\n", {"prof": b""})
write("eof_at_file_prompt", "", {})
write("eof_at_size_prompt", "prof\n3\n", {"prof": shapes})
write("eof_after_refusals", "prof\nabc\n-4\n", {"prof": shapes})
write("eof_at_closing_word", "prof\n1\n5\ny\n", {"prof": shapes})
write("closing_word_longer_than_3", "prof\n1\n5\ny\nlongword\n", {"prof": shapes})
write("long_file_name", "a" * 150 + "\n1\n5\ny\n", {})
