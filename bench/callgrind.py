"""Instructions counted by valgrind's callgrind while the program, on a
pseudo-terminal of its own, is fed keys one at a time."""

import os
import pathlib
import re
import shutil
import tempfile

from pty_session import PtySession


def total(path):
    text = pathlib.Path(path).read_text(errors="replace")
    match = re.search(r"^(?:totals|summary):\s+(\d+)", text, re.M)
    return int(match.group(1)) if match else 0


def run(hotel, term, directory, keys, extra=()):
    """Feeds `keys` and ends the program; the directory that holds its
    profile (`out`, or `out.N` with valgrind's dump options)."""
    work = tempfile.mkdtemp(prefix="hotel-callgrind-")
    argv = ["valgrind", "--tool=callgrind", "-q", f"--callgrind-out-file={work}/out", *extra, hotel]
    with open(os.path.join(work, "log"), "w") as log:
        session = PtySession(argv, term, directory, stderr=log)
        session.settle(all_output=False)
        for key in keys:
            session.send(key)
            session.settle(all_output=False)
        session.close(timeout=300)
    return work


def instructions(hotel, term, directory, keys):
    work = run(hotel, term, directory, keys)
    found = total(os.path.join(work, "out"))
    shutil.rmtree(work, ignore_errors=True)
    return found
