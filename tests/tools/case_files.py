# Writes one transcript case folder: input, expected, status, fixtures and the
# expected copies of written files.
import os
import shutil


def write_case(d, text, inp, status=0, fixtures=None, written=None, fresh=False):
    if fresh and os.path.isdir(d):
        shutil.rmtree(d)
    os.makedirs(d, exist_ok=True)
    open(d + "/expected", "w", newline="").write(text)
    open(d + "/input", "w", newline="").write(inp)
    if status:
        open(d + "/status", "w").write("%d\n" % status)
    for name, data in (fixtures or {}).items():
        open(d + "/" + name, "wb").write(data.encode())
    if written:
        os.makedirs(d + "/written", exist_ok=True)
        for name, data in written.items():
            open(d + "/written/" + name, "wb").write(data.encode())
