"""What one change to the register costs: instructions, file calls, fsyncs
and bytes written for a registration and for a capacity change, and the time
one takes with and without a second copy of the program idle in the same
directory. Counted with valgrind's callgrind and strace; only the times are
timed."""

import os
import pathlib
import re
import shutil
import statistics
import subprocess
import tempfile
import time

import callgrind
from pty_session import PtySession

CAPACITY = 100_000
RECORDS = 10
TO_ROOMS = [b" ", b"2"]
# Each operation's keys from the rooms menu back to it: a registration with
# its four answers on one line; a capacity change raising by one and then
# lowering back, so that every one of them writes.
OPERATIONS = {
    "registration": lambda i: [b"2", f"t{i} {100 + i} 2 80\r".encode()],
    "capacity change": lambda i: [b"4", f"{CAPACITY + (i + 1) % 2}\r".encode()],
}
# Calls that reach a file of the hotel's directory, by kind.
FILE_CALLS = {
    "open": {"open", "openat", "creat"},
    "write": {"write", "pwrite64", "writev", "pwritev", "pwritev2"},
    "fsync": {"fsync", "fdatasync"},
    "rename": {"rename", "renameat", "renameat2"},
    "unlink": {"unlink", "unlinkat"},
    "lock": {"fcntl"},
}
_LINE = re.compile(r"^(?:\d+ +)?(\w+)\((.*)\) += (-?\d+)")


def hotel_directory():
    path = tempfile.mkdtemp(prefix="hotel-bench-step-")
    for name in ("init.ini", "init.txt"):
        pathlib.Path(path, name).write_text(str(CAPACITY))
    record = b"suite".ljust(20, b"\0") + b"101\0\0" + b"2\0" + b"80\0\0\0" + bytes(15)
    pathlib.Path(path, "chambre.txt").write_bytes(record * RECORDS)
    return path


def operation_keys(name, count):
    return [key for i in range(count) for key in OPERATIONS[name](i)]


def instructions(hotel, term, name, count):
    directory = hotel_directory()
    base = callgrind.instructions(hotel, term, directory, TO_ROOMS)
    directory = hotel_directory()
    with_ops = callgrind.instructions(hotel, term, directory, TO_ROOMS + operation_keys(name, count))
    return (with_ops - base) / count


def _traced(pid):
    with open(f"/proc/{pid}/status") as f:
        return any(line.startswith("TracerPid:") and line.split()[1] != "0" for line in f)


def _file_calls(log, directory):
    """Calls on the directory's files, by kind, and the bytes they wrote."""
    counts = dict.fromkeys(FILE_CALLS, 0)
    written = 0
    for line in pathlib.Path(log).read_text(errors="replace").splitlines():
        match = _LINE.match(line)
        if not match:
            continue
        call, args, result = match.groups()
        # A path given without a directory descriptor is the working
        # directory's when relative.
        if directory not in args and not (args.startswith('"') and not args.startswith('"/')):
            continue
        if call == "fcntl" and "SETLK" not in args:
            continue
        for kind, calls in FILE_CALLS.items():
            if call in calls:
                counts[kind] += 1
        if call in FILE_CALLS["write"] and int(result) > 0:
            written += int(result)
    return counts, written


def run_operations(hotel, term, name, count, idle_copy, traced):
    """Runs `count` operations from the rooms menu, with a second copy of
    the program waiting at its main menu in the same directory or not. Traced
    (strace attached once the rooms menu is shown): the file calls per
    operation by kind and the bytes written. Untraced: the median time from
    the last key of an operation to the rooms menu again."""
    directory = os.path.realpath(hotel_directory())
    idle = None
    if idle_copy:
        idle = PtySession([hotel], term, directory)
        idle.settle()
        idle.send(b" ")
        idle.settle()
    session = PtySession([hotel], term, directory)
    session.settle()
    for key in TO_ROOMS:
        session.send(key)
        session.settle(all_output=False)
    log = directory + ".strace"
    if traced:
        tracer = subprocess.Popen(["strace", "-qq", "-y", "-o", log, "-e", "trace=%file,%desc", "-p",
                                   str(session.pid)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        deadline = time.monotonic() + 10
        while not _traced(session.pid) and time.monotonic() < deadline:
            time.sleep(0.01)
    times = []
    for i in range(count):
        *first, last = OPERATIONS[name](i)
        for key in first:
            session.send(key)
            session.settle(all_output=False)
        started = time.perf_counter()
        session.send(last)
        session.settle(all_output=False)
        times.append(time.perf_counter() - started)
    if traced:
        tracer.terminate()
        tracer.wait()
    session.close()
    if idle:
        idle.close()
    shutil.rmtree(directory, ignore_errors=True)
    if not traced:
        return statistics.median(times)
    counts, written = _file_calls(log, directory)
    os.unlink(log)
    return {kind: value / count for kind, value in counts.items()}, written / count


def measure(hotel, term, count, have_valgrind, have_strace):
    rows = {}
    for name in OPERATIONS:
        rows[name] = {
            "instructions": instructions(hotel, term, name, count) if have_valgrind else None,
            "calls": run_operations(hotel, term, name, count, False, True) if have_strace else None,
            "calls beside": run_operations(hotel, term, name, count, True, True) if have_strace else None,
            "time": run_operations(hotel, term, name, count, False, False),
            "time beside": run_operations(hotel, term, name, count, True, False),
        }
    return rows


def report(rows):
    names = list(rows)
    na = "n/a"

    def line(label, cell):
        print(f"| {label:<44} |" + "".join(f" {cell(rows[n]):>16} |" for n in names))

    print(f"| {'one step of the register':<44} |" + "".join(f" {n:>16} |" for n in names))
    print(f"|{'-' * 46}|" + "".join(f"{'-' * 17}:|" for _ in names))
    line("instructions, with the operation's screens", lambda r: f"{r['instructions']:,.0f}"
         if r["instructions"] is not None else na)
    for kind in FILE_CALLS:
        line(f"{kind} calls on the hotel's files", lambda r, k=kind: f"{r['calls'][0][k]:.1f}" if r["calls"] else na)
    line("bytes written to the hotel's files", lambda r: f"{r['calls'][1]:.1f}" if r["calls"] else na)
    line("file calls, a second copy idle beside", lambda r: f"{sum(r['calls beside'][0].values()):.1f}"
         if r["calls beside"] else na)
    line("ms from the last answer to the menu (median)", lambda r: f"{r['time'] * 1000:.2f}")
    line("the same, a second copy idle beside", lambda r: f"{r['time beside'] * 1000:.2f}")
