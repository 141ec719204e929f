#!/usr/bin/env python3
"""The dialogue fuzzer: random dialogues for one built program, each run in a
scratch folder of its own among malformed files under the names the dialogues
ask for, standard input from the dialogue (never a terminal, so the edit
command starts nothing), with a time limit. It counts signals, sanitizer
reports, hangs and exit statuses other than the programs' own (0, 1 and 2)
and keeps every such case in a findings folder, ready to be replayed.

The dialogues are made from the program's own transcript cases
(tests/PROGRAM/*/input): their answers are the vocabulary, their inputs are
mutated, and their fixture files are the models of the malformed files.

Some names are sources that never end (/dev/zero, a FIFO fed for ever without
a line end) or FIFOs that nobody reads; some dialogues end in a line of
megabytes without a line end, and some never end (standard input from
/dev/zero or such a FIFO): those run a while and are then stopped. Memory is
watched throughout: a program that takes more than MEMORY_LIMIT is a finding.

  dialogues.py --program build-fuzz/bin/korvale --count 300 --seed 1
  dialogues.py --program build-fuzz/bin/somap --seconds 600 --jobs 3

A finding's folder holds the files as they were, the dialogue in .input, the
exit status in .status and standard error in .stderr; replay it there with
`PROGRAM < .input`, or in a fresh copy with a longer limit (a hang that was
still computing may be a long training the dialogue asked for):

  dialogues.py --program build-fuzz/bin/bptrain --timeout 600 --replay FINDING...
"""

import argparse
import collections
import os
import random
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import FIRST_COMPLETED, ThreadPoolExecutor, wait

HERE = os.path.dirname(os.path.abspath(__file__))

# The names every program of the family opens by itself, besides the typed ones.
FIXED_NAMES = {
    "korvale": ["net.in", "net.out", "korvale.hlp"],
    "moltrave": ["fuzzy.in", "fuzzy.out", "moltrave.hlp"],
    "bptrain": ["net.in", "net.out"],
    "talmero": [],
    "pelmaro": [],
    "somap": [],
}
CASE_FILES = {"input", "expected", "status", "expected_stderr", "written"}
PROGRAM_STATUSES = {0, 1, 2}
MEMORY_LIMIT = 512 << 20  # bytes of peak memory, sanitizers' own included
ENDLESS_SECONDS = 1.5     # how long a dialogue whose input never ends runs
ENDLESS_GROWTH = 64 << 20  # how much more memory it may take in its second half
SANITIZER_STATUSES = {86: "AddressSanitizer", 87: "UndefinedBehaviorSanitizer"}
SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                   b"UndefinedBehaviorSanitizer", b"SUMMARY: ")


class Material:
    """What the program's transcript cases give: words, inputs, file models."""

    def __init__(self, program):
        self.words = set()
        self.inputs = []
        self.files = {}  # name -> list of contents
        folder = os.path.join(os.path.dirname(HERE), program)
        if os.path.isdir(folder):
            for case in sorted(os.listdir(folder)):
                path = os.path.join(folder, case)
                if not os.path.isdir(path):
                    continue
                for name in sorted(os.listdir(path)):
                    full = os.path.join(path, name)
                    if name == "input":
                        with open(full, "rb") as f:
                            text = f.read()
                        self.inputs.append(text)
                        self.words.update(text.split())
                    elif name not in CASE_FILES and os.path.isfile(full):
                        with open(full, "rb") as f:
                            self.files.setdefault(name, []).append(f.read()[:20000])
        for name in FIXED_NAMES.get(program, []):
            self.files.setdefault(name, [])
        self.words = sorted(self.words) or [b"a", b"1", b"y", b"n"]
        self.names = sorted(set(self.files) | {"missing.file", "data", "out.wts", "NAME"})


def number(rng):
    """A number of any size and sign, in the forms a user might type."""
    kind = rng.randrange(12)
    if kind < 4:
        return str(rng.choice([0, 1, 2, 3, 5, 9, 10, 99, 100, -1, 00])).encode()
    if kind == 4:
        return str(rng.randrange(-40000, 40000)).encode()
    if kind == 5:
        return str(rng.choice([32767, 32768, -32768, -32769, 65535, 65536, 2 ** 31, 2 ** 63, -(2 ** 63) - 1,
                               10 ** 30])).encode()
    if kind == 6:
        return rng.choice([b"nan", b"-nan", b"inf", b"-inf", b"infinity", b"NAN", b"1e39", b"-1e39", b"1e-50",
                           b"3.4e38", b"1e"])
    if kind == 7:
        return rng.choice([b"0x10", b"0X7fff", b"0x1p3", b"-0x8000", b"0b101", b"017", b"1_000"])
    if kind == 8:
        return ("%.*f" % (rng.randrange(0, 9), rng.uniform(-2, 2))).encode()
    if kind == 9:
        return rng.choice([b"+", b"-", b".", b"-.", b"+-1", b"--1", b"1.2.3", b"5x", b"05", b"007", b"00"])
    if kind == 10:
        return b"9" * rng.randrange(10, 400)
    return ("%g" % rng.uniform(-1e6, 1e6)).encode()


def junk_word(rng):
    """A word no prompt expects. Random bytes hold no "/", so that no program
    writes outside its scratch folder under a name made of them."""
    kind = rng.randrange(6)
    if kind == 0:
        return bytes([rng.choice(b"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ")]) * rng.randrange(100, 5000)
    if kind == 1:
        return bytes(rng.randrange(1, 32) for _ in range(rng.randrange(1, 6)))  # control bytes
    if kind == 2:
        return bytes(rng.randrange(128, 256) for _ in range(rng.randrange(1, 8)))  # high bytes
    if kind == 3:
        return b"a\x00b" if rng.randrange(2) else b"\x00"
    if kind == 4:
        return rng.choice([b"\x1b[A", b"\x1bOP", b"\x1b", b"\x03", b"\x1a", b"\x04", b"\x7f", b"%s%n%d", b"/",
                           b"/dev/null", b"/dev/full", b"/dev/zero", b"no/such/dir/f"])
    return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 30))).replace(b"/", b"?")


def token(rng, material):
    r = rng.random()
    if r < 0.45:
        return rng.choice(material.words)
    if r < 0.6:
        return rng.choice(material.names).encode()
    if r < 0.85:
        return number(rng)
    return junk_word(rng)


def random_dialogue(rng, material):
    lines = []
    for _ in range(rng.randrange(1, 120)):
        r = rng.random()
        if r < 0.1:
            lines.append(b"")  # a key pause's line
        else:
            lines.append(b" ".join(token(rng, material) for _ in range(1 if r < 0.8 else rng.randrange(2, 6))))
    return b"\n".join(lines) + (b"\n" if rng.randrange(4) else b"")


def mutated_case(rng, material):
    lines = rng.choice(material.inputs).split(b"\n")
    for _ in range(rng.randrange(1, 6)):
        kind = rng.randrange(5)
        at = rng.randrange(len(lines) + 1)
        if kind == 0 and lines:
            lines[min(at, len(lines) - 1)] = token(rng, material)
        elif kind == 1:
            lines.insert(at, token(rng, material))
        elif kind == 2 and lines:
            del lines[min(at, len(lines) - 1)]
        elif kind == 3:
            lines = lines[:at]  # the input ends early
        else:
            lines[at:at] = rng.choice(material.inputs).split(b"\n")[:rng.randrange(1, 10)]
    return b"\n".join(lines)


def malformed(rng, models):
    """The contents of a file: a model from the cases, damaged, or garbage of some kind."""
    kind = rng.randrange(10)
    if models and kind < 5:
        data = bytearray(rng.choice(models))
        for _ in range(rng.randrange(0, 5)):
            op = rng.randrange(5)
            at = rng.randrange(len(data) + 1)
            if op == 0:
                del data[at:]  # ends early
            elif op == 1:
                data[at:at] = b" " + number(rng) + b" "
            elif op == 2:
                data[at:at] = junk_word(rng)
            elif op == 3 and data:
                data[min(at, len(data) - 1)] = rng.randrange(256)
            else:
                data = data.replace(b"\n", b"\r\n") if rng.randrange(2) else data.replace(b"\r\n", b"\n")
        return bytes(data)
    if kind == 5:
        return b""
    if kind == 6:
        return b"\n".join(number(rng) for _ in range(rng.randrange(1, 3000))) + b"\n"
    if kind == 7:
        return bytes(rng.randrange(256) for _ in range(rng.randrange(1, 4000)))
    if kind == 8:
        return b" ".join(token(rng, Material.empty) for _ in range(rng.randrange(1, 200)))
    return b"\n".join(rng.choice([b"*", b".", b"?"]) * rng.randrange(0, 40) for _ in range(rng.randrange(0, 30)))


Material.empty = type("Empty", (), {"words": [b"$", b"&", b"*", b"."], "names": ["x"]})()


def endless_bytes(rng):
    """A piece of a source without line ends, to be given again and again."""
    return rng.choice([b"\x00", b" ", b"x", b"7", b"*", b"$", b"1 ", b"-", b"\r"]) * 4096


def lay_out(rng, folder, material):
    """Writes the files of one run: most names hold something, some are odd kinds
    of file. Returns the helpers that serve the FIFOs made."""
    helpers = []
    for name in material.names:
        r = rng.random()
        if r < 0.25:
            continue  # missing
        path = os.path.join(folder, name)
        if r < 0.28:
            os.mkdir(path)
        elif r < 0.30:
            os.mkfifo(path)
            helpers.append(FifoReader(path))
        elif r < 0.31:
            os.mkfifo(path)  # no program at its other end
        elif r < 0.32:
            os.mkfifo(path)
            helpers.append(FifoFeeder(path, endless_bytes(rng)))
        elif r < 0.33:
            os.symlink("/dev/zero", path)
        elif r < 0.35:
            os.symlink("/dev/full", path)
        elif r < 0.36:
            os.symlink("/dev/null", path)
        else:
            with open(path, "wb") as f:
                f.write(malformed(rng, material.files.get(name, [])))
            if r < 0.38:
                os.chmod(path, 0)
    return helpers


class FifoReader:
    """Holds a FIFO open for reading and drains it while a run lasts. A program
    that opens it to write then goes on, as it would into a pipe to another
    program; one that opens it to read finds no writer and reads the end of
    the file."""

    def __init__(self, path):
        self.fd = os.open(path, os.O_RDONLY | os.O_NONBLOCK)
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.drain, daemon=True)
        self.thread.start()

    def drain(self):
        while not self.stop.is_set():
            try:
                if not os.read(self.fd, 65536):
                    time.sleep(0.01)
            except BlockingIOError:
                time.sleep(0.01)

    def close(self):
        self.stop.set()
        self.thread.join()
        os.close(self.fd)


class FifoFeeder:
    """Feeds a FIFO for as long as a run lasts, the same bytes again and again,
    whenever a program holds it open to read: a source that never ends."""

    def __init__(self, path, piece):
        self.path = path
        self.piece = piece
        self.stop = threading.Event()
        self.thread = threading.Thread(target=self.feed, daemon=True)
        self.thread.start()

    def feed(self):
        fd = None
        while not self.stop.is_set():
            try:
                if fd is None:
                    fd = os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)  # fails until a reader comes
                os.write(fd, self.piece)
            except BlockingIOError:
                time.sleep(0.001)
            except OSError:  # no reader yet, or the reader has gone
                if fd is not None:
                    os.close(fd)
                    fd = None
                time.sleep(0.005)
        if fd is not None:
            os.close(fd)

    def close(self):
        self.stop.set()
        self.thread.join()


class EndlessInput(FifoFeeder):
    """Standard input that never ends: the dialogue, then the piece for ever."""

    def __init__(self, path, dialogue, piece):
        self.dialogue = dialogue
        super().__init__(path, piece)

    def feed(self):
        fd = os.open(self.path, os.O_WRONLY)  # the program's end is open already
        os.set_blocking(fd, False)
        pending = self.dialogue
        while not self.stop.is_set():
            if not pending:
                pending = self.piece
            try:
                pending = pending[os.write(fd, pending):]
            except BlockingIOError:
                time.sleep(0.001)
            except OSError:  # the program has ended
                break
        os.close(fd)


def peak_memory(pid):
    """The peak resident memory of a running process in bytes, or 0."""
    try:
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) * 1024
    except (OSError, ValueError, IndexError):
        pass
    return 0


def environment(home):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    env.update({
        "HOME": home, "TERM": "dumb", "VISUAL": "/bin/false", "EDITOR": "/bin/false",
        "SDL_VIDEODRIVER": "dummy",
        "ASAN_OPTIONS": "detect_leaks=1:exitcode=86:abort_on_error=0",
        "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1:exitcode=87",
    })
    return env


def ending(rng, dialogue):
    """How a dialogue's input ends: mostly at its end; sometimes after a line of
    megabytes without a line end; sometimes never (the piece that follows for
    ever, or /dev/zero in place of the whole input). Returns (input, piece)."""
    r = rng.random()
    if r < 0.06:
        return dialogue + rng.choice([b" ", b"x", b"\x00", b"7"]) * rng.randrange(1 << 20, 8 << 20), None
    if r < 0.08:
        return dialogue, b"/dev/zero"
    if r < 0.11:
        return dialogue, endless_bytes(rng)
    return dialogue, None


def watch(proc, seconds):
    """Waits up to `seconds` for the process to end, watching its memory.
    Returns (its status, or None when it is still running; its peak memory;
    its peak memory when half the time had gone)."""
    peak = halfway = 0
    began = time.monotonic()
    while True:
        status = proc.poll()
        if status is not None:
            return status, peak, halfway
        peak = max(peak, peak_memory(proc.pid))
        gone = time.monotonic() - began
        if gone < seconds / 2:
            halfway = peak
        if gone >= seconds:
            return None, peak, halfway
        time.sleep(0.01)


# What a run of a program came to.
Run = collections.namedtuple("Run", [
    "status",   # its exit status (negative: the signal), None when it had to be stopped
    "blocked",  # when stopped: it was waiting, not computing
    "peak",     # its peak memory in bytes
    "grew",     # its input never ended and its memory kept growing
    "endless",  # its input never ended
    "took",     # seconds
])


def play(program, folder, timeout):
    """Runs the program in the folder on its .input, followed for ever by the
    piece in .endless when there is one (then for ENDLESS_SECONDS, after which
    it is stopped)."""
    with open(os.path.join(folder, ".input"), "rb") as f:
        dialogue = f.read()
    endless = None
    if os.path.exists(os.path.join(folder, ".endless")):
        with open(os.path.join(folder, ".endless"), "rb") as f:
            endless = f.read()
    feeder = None
    if endless == b"/dev/zero":
        stdin = os.open("/dev/zero", os.O_RDONLY)
    elif endless is not None:
        fifo = os.path.join(folder, ".stdin")
        os.mkfifo(fifo)
        stdin = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)  # so that the feeder's open finds it
        os.set_blocking(stdin, True)
        feeder = EndlessInput(fifo, dialogue, endless)
    else:
        stdin = os.open(os.path.join(folder, ".input"), os.O_RDONLY)
    began = time.monotonic()
    with open(os.path.join(folder, ".stderr"), "wb") as stderr:
        proc = subprocess.Popen([program], stdin=stdin, stdout=subprocess.DEVNULL, stderr=stderr,
                                cwd=folder, env=environment(folder), start_new_session=True)
    os.close(stdin)
    status, peak, halfway = watch(proc, ENDLESS_SECONDS if endless else timeout)
    blocked = False
    if status is None:
        blocked = waiting(proc.pid)
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
    if feeder:
        feeder.close()
    # Reading input that never ends, a program keeps the memory it had.
    grew = endless is not None and status is None and peak - halfway > ENDLESS_GROWTH
    return Run(status, blocked, peak, grew, endless is not None, time.monotonic() - began)


def judge(run, err):
    """The kind of finding a run is, or None, and the status to count it under."""
    status = run.status
    if status is None and not run.endless:
        return "hang", "blocked" if run.blocked else "computing"
    if status is not None and (status in SANITIZER_STATUSES or any(m in err for m in SANITIZER_MARKS)):
        return "sanitizer", status
    if status is not None and status < 0:
        return "signal", status
    if run.peak > MEMORY_LIMIT or run.grew:
        return "memory", "%d MB" % (run.peak >> 20)
    if status is None:
        return None, "stopped"  # its input never ended
    if status not in PROGRAM_STATUSES:
        return "status", status
    return None, status


def run_one(program, material, seed, timeout, findings):
    """One dialogue; returns (kind of finding or None, seed, status, seconds)."""
    rng = random.Random(seed)
    folder = tempfile.mkdtemp(prefix="dialogue_")
    try:
        dialogue = mutated_case(rng, material) if material.inputs and rng.randrange(2) else random_dialogue(rng, material)
        dialogue, endless = ending(rng, dialogue)
        helpers = lay_out(rng, folder, material)
        with open(os.path.join(folder, ".input"), "wb") as f:
            f.write(dialogue)
        if endless is not None:
            with open(os.path.join(folder, ".endless"), "wb") as f:
                f.write(endless)
        run = play(program, folder, timeout)
        for h in helpers:
            h.close()
        with open(os.path.join(folder, ".stderr"), "rb") as f:
            err = f.read()
        kind, status = judge(run, err)
        if kind and findings:
            keep = os.path.join(findings, "%s-%s-%d" % (os.path.basename(program), kind, seed))
            if kind == "hang":
                keep += "-" + status
            shutil.rmtree(keep, ignore_errors=True)
            with open(os.path.join(folder, ".status"), "w") as f:
                f.write("%s\n" % status)
            make_removable(folder)
            shutil.copytree(folder, keep, symlinks=True, ignore=ignore_fifos)
        return kind, seed, status, run.took
    finally:
        make_removable(folder)
        shutil.rmtree(folder, ignore_errors=True)


def waiting(pid):
    """Whether a process sleeps (blocked in a read or an open) rather than
    computing: a hang of the first kind waits for ever; one of the second may be
    a long computation the dialogue asked for, or a loop."""
    try:
        with open("/proc/%d/stat" % pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        return state in ("S", "D", "T", "t")
    except (OSError, IndexError):
        return False


def ignore_fifos(folder, names):
    return [n for n in names if stat.S_ISFIFO(os.lstat(os.path.join(folder, n)).st_mode)]


def make_removable(folder):
    for root, dirs, files in os.walk(folder):
        for n in dirs + files:
            p = os.path.join(root, n)
            if not os.path.islink(p):
                os.chmod(p, 0o700)


def replay(program, folders, timeout):
    failed = 0
    for case in folders:
        folder = tempfile.mkdtemp(prefix="replay_")
        try:
            shutil.copytree(case, folder, symlinks=True, dirs_exist_ok=True)
            run = play(program, folder, timeout)
            with open(os.path.join(folder, ".stderr"), "rb") as f:
                err = f.read()
            kind, shown = judge(run, err)
            failed += kind is not None
            print("%s: %s after %.1f s, %d MB at the most" % (case, kind or "status %s" % shown, run.took,
                                                              run.peak >> 20))
        finally:
            make_removable(folder)
            shutil.rmtree(folder, ignore_errors=True)
    return 1 if failed else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--program", required=True, help="the built program (its name picks the cases)")
    ap.add_argument("--count", type=int, help="how many dialogues")
    ap.add_argument("--seconds", type=float, help="or: dialogues for this long")
    ap.add_argument("--seed", type=int, default=1, help="dialogue i uses seed*1000003 + i")
    ap.add_argument("--jobs", type=int, default=1, help="dialogues run side by side")
    ap.add_argument("--timeout", type=float, default=60, help="seconds a dialogue may take before it is a hang")
    ap.add_argument("--findings", default=None, help="folder that keeps each finding's case")
    ap.add_argument("--replay", nargs="+", help="finding folders to run again (FIFOs are gone from them)")
    args = ap.parse_args()
    if args.replay:
        return replay(os.path.abspath(args.program), args.replay, args.timeout)
    if args.count is None and args.seconds is None:
        args.count = 300
    program = os.path.abspath(args.program)
    name = os.path.basename(program)
    material = Material(name)
    if args.findings:
        os.makedirs(args.findings, exist_ok=True)

    counts = {"signal": 0, "sanitizer": 0, "hang": 0, "memory": 0, "status": 0}
    statuses = {}
    slowest = (0.0, None)
    found = []
    done = 0
    start = time.monotonic()

    def seeds():
        i = 0
        while args.count is None or i < args.count:
            if args.seconds is not None and time.monotonic() - start >= args.seconds:
                return
            yield args.seed * 1000003 + i
            i += 1

    def collect(future):
        nonlocal done
        nonlocal slowest
        kind, seed, status, took = future.result()
        slowest = max(slowest, (took, seed))
        done += 1
        statuses[status] = statuses.get(status, 0) + 1
        if kind:
            counts[kind] += 1
            found.append((kind, seed))

    jobs = max(1, args.jobs)
    with ThreadPoolExecutor(max_workers=jobs) as pool:
        pending = set()
        for s in seeds():
            pending.add(pool.submit(run_one, program, material, s, args.timeout, args.findings))
            if len(pending) >= 2 * jobs:  # keeps the queue short, so --seconds is kept to
                finished, pending = wait(pending, return_when=FIRST_COMPLETED)
                for f in finished:
                    collect(f)
        for f in pending:
            collect(f)

    total = sum(counts.values())
    print("%s: %d dialogues in %.0f s: %d signals, %d sanitizer reports, %d hangs, %d over the memory limit, "
          "%d unexpected statuses" % (name, done, time.monotonic() - start, counts["signal"], counts["sanitizer"],
                                      counts["hang"], counts["memory"], counts["status"]))
    print("  exit statuses: " + ", ".join("%s: %d" % (k, v) for k, v in
                                          sorted(statuses.items(), key=lambda kv: (isinstance(kv[0], str), str(kv[0]))))
          + "; the slowest took %.1f s (seed %s)" % slowest)
    for kind, s in sorted(found, key=lambda x: x[1])[:20]:
        print("  %s: seed %d%s" % (kind, s, " (kept in %s)" % args.findings if args.findings else ""))
    return 1 if total else 0


if __name__ == "__main__":
    sys.exit(main())
