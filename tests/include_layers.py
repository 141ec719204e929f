#!/usr/bin/env python3
"""The include graph of the tree runs one way: platform <- netcore <- dialogs
<- the programs, and a program includes no other program's file. Every
include of ours names its folder from the top of the tree, and no header
includes itself through others.

    include_layers.py TREE        checks the tree, prints every break
    include_layers.py --self-test checks that each rule catches its break
"""
import os
import re
import sys

SHARED = ["platform", "netcore", "dialogs"]
PROGRAMS = ["workbench", "fuzzykernel", "bptrain", "series", "imagepair", "screenmap"]
TEST_SUPPORT = "tests/support"
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def folder_of(path):
    """The folder a source belongs to: a library's, tests/support, or None (tests, bench: anything goes)."""
    parts = path.split("/")
    if parts[0] in SHARED or parts[0] in PROGRAMS:
        return parts[0]
    if path.startswith(TEST_SUPPORT + "/"):
        return TEST_SUPPORT
    return None


def is_test_file(path):
    name = os.path.basename(path)
    return name.endswith("_test.cpp") or name.endswith("test_support.h") or "/peer/" in path


def allowed(folder, path):
    """The folders that a source of `folder` may include from."""
    if folder in SHARED:
        ok = SHARED[: SHARED.index(folder) + 1]
    elif folder == TEST_SUPPORT:
        ok = ["platform", TEST_SUPPORT]
    else:
        ok = SHARED + [folder]
    if is_test_file(path):
        ok = ok + [TEST_SUPPORT]
    return ok


def target_folder(include):
    if include.startswith(TEST_SUPPORT + "/"):
        return TEST_SUPPORT
    return include.split("/")[0]


def check(files):
    """files: {path: text}. Returns the breaks found, one line each."""
    breaks = []
    edges = {}
    for path, text in sorted(files.items()):
        folder = folder_of(path)
        for number, line in enumerate(text.splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            include = m.group(1)
            where = f"{path}:{number}: \"{include}\""
            if include not in files:
                breaks.append(f"{where} names no file of the tree from its top")
                continue
            edges.setdefault(path, []).append(include)
            if folder is not None and target_folder(include) not in allowed(folder, path):
                breaks.append(f"{where} reaches from {folder}/ into {target_folder(include)}/")
    # A circle of includes: depth-first, each file once.
    state = {}

    def visit(path, trail):
        state[path] = "open"
        for nxt in edges.get(path, []):
            if state.get(nxt) == "open":
                breaks.append("circle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[path] = "done"

    for path in sorted(edges):
        if path not in state:
            visit(path, [path])
    return breaks


def tree_files(top):
    files = {}
    for folder, _, names in os.walk(top):
        rel = os.path.relpath(folder, top)
        if rel.startswith("build") or rel.startswith("."):
            continue
        for name in names:
            if name.endswith((".h", ".cpp", ".inc")):
                path = os.path.normpath(os.path.join(rel, name))
                with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                    files[path] = f.read()
    return files


def self_test():
    good = {
        "platform/console.h": "",
        "netcore/network.h": '#include "platform/console.h"\n',
        "dialogs/entry.h": '#include "netcore/network.h"\n',
        "workbench/menu.cpp": '#include "dialogs/entry.h"\n',
        "tests/support/scratch_folder.h": '#include "platform/console.h"\n',
        "workbench/menu_test.cpp": '#include "tests/support/scratch_folder.h"\n',
    }
    cases = [
        ("a shared header including a program's", {"netcore/x.h": '#include "workbench/menu.cpp"\n'}, "reaches from netcore/ into workbench/"),
        ("a layer including the one above it", {"netcore/y.h": '#include "dialogs/entry.h"\n'}, "reaches from netcore/ into dialogs/"),
        ("platform including ours", {"platform/z.h": '#include "netcore/network.h"\n'}, "reaches from platform/ into netcore/"),
        ("one program including another's", {"bptrain/a.cpp": '#include "workbench/menu.cpp"\n'}, "reaches from bptrain/ into workbench/"),
        ("production code using test support", {"dialogs/b.cpp": '#include "tests/support/scratch_folder.h"\n'}, "reaches from dialogs/ into tests/support/"),
        ("a bare include", {"workbench/c.cpp": '#include "entry.h"\n'}, "names no file of the tree"),
        ("a circle", {"dialogs/p.h": '#include "dialogs/q.h"\n', "dialogs/q.h": '#include "dialogs/p.h"\n'}, "circle: "),
    ]
    failed = 0
    if check(good):
        print("self-test: the good tree breaks:", check(good))
        failed += 1
    for name, extra, expected in cases:
        found = check({**good, **extra})
        if not any(expected in b for b in found):
            print(f"self-test: {name} passes unseen ({found})")
            failed += 1
    return failed


def main():
    if sys.argv[1:] == ["--self-test"]:
        return 1 if self_test() else 0
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    breaks = check(tree_files(sys.argv[1]))
    for b in breaks:
        print(b)
    return 1 if breaks else 0


if __name__ == "__main__":
    sys.exit(main())
