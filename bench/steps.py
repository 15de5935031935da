"""What each step of the register costs, with few records and with many,
the first record and the last where the place matters: its flushes and the
bytes it writes (strace, from the operation's menu key until the menu again,
every screen answered), and the time of the step itself (untraced, from its
last key until the program waits again), beside one copy of its file written
and flushed in the same round."""

import os
import pathlib
import shutil
import statistics
import subprocess
import time

from failure import BenchFailure
from file_trace import FileTrace
from hotel_files import new_directory
from operations import OPERATIONS
from pty_session import PtySession
from table import print_table

JOURNAL = "hotel.journal"


def _contents(directory, names):
    found = {}
    for name in names:
        path = pathlib.Path(directory, name)
        found[name] = path.read_bytes() if path.exists() else None
    return found


def _check_changes(operation, n, before, after, directory):
    for name, change in operation.changes(n).items():
        old, new = before[name], after[name]
        if new == old or new is None:
            raise BenchFailure(f"{operation.name}, {n:,} records: {name} not changed")
        if change is not None and len(new) - len(old or b"") != change:
            raise BenchFailure(f"{operation.name}, {n:,} records: {name} changed by {len(new) - len(old or b'')} "
                               f"bytes, not {change}")
    if pathlib.Path(directory, JOURNAL).exists():
        raise BenchFailure(f"{operation.name}, {n:,} records: the journal is left")


def _copy_time(directory, names):
    """One copy of each file made and flushed by `cp f g && sync -d g`, the
    two commands the goal is set against."""
    started = time.perf_counter()
    for name in names:
        source = pathlib.Path(directory, name)
        copy = source.with_name(name + ".bench-copy")
        subprocess.run(["cp", str(source), str(copy)], check=True)
        subprocess.run(["sync", "-d", str(copy)], check=True)
    elapsed = time.perf_counter() - started
    for name in names:
        pathlib.Path(directory, name + ".bench-copy").unlink()
    return elapsed


def _one_step(hotel, term, operation, n, traced):
    """One step in a hotel of its own: the trace's figures, or the step's
    time and the copy's."""
    directory = os.path.realpath(new_directory())
    try:
        operation.lay_out(directory, n)
        trace = FileTrace(directory) if traced else None
        copy = _copy_time(directory, operation.copied) if operation.copied and not traced else None
        before = _contents(directory, operation.changes(n))
        argv = trace.argv(hotel) if trace else [hotel]
        with PtySession(argv, term, directory, under_tracer=traced) as session:
            session.settle()
            for keys, shown in operation.to_menu:
                session.press(keys, shown)
            if trace:
                trace.start()
            for keys, shown in operation.answers(n):
                session.press(keys, shown, all_output=False)
            started = time.perf_counter()
            session.send(operation.last)
            # Its bytes written to files are not the terminal's: the wait
            # is for the block alone.
            session.settle(spin=True, all_output=False)
            elapsed = time.perf_counter() - started
            session.expect(operation.after)
        _check_changes(operation, n, before, _contents(directory, operation.changes(n)), directory)
        if trace:
            return trace.figures()
        return {"ms": elapsed * 1000, "copy ms": None if copy is None else copy * 1000}
    finally:
        shutil.rmtree(directory, ignore_errors=True)


def measure(hotel, term, sizes, rounds):
    """{(operation name, size): {figure: ...}}: the calls of one traced
    step (the same each time), the medians of `rounds` timed ones."""
    figures = {}
    for operation in OPERATIONS:
        for n in sizes:
            times = [_one_step(hotel, term, operation, n, False) for _ in range(rounds)]
            figures[operation.name, n] = {
                **_one_step(hotel, term, operation, n, True),
                **{key: None if times[0][key] is None else statistics.median(t[key] for t in times)
                   for key in times[0]}}
    return figures


def problems(figures):
    """Figures that cannot be right, whatever the engine: a step flushes at
    least once and writes something."""
    found = []
    for (name, n), f in figures.items():
        if not isinstance(f["fsyncs"], int) or f["fsyncs"] < 1 or f["directory_fsyncs"] > f["fsyncs"]:
            found.append(f"{name}, {n:,} records: {f['fsyncs']} fsyncs ({f['directory_fsyncs']} of the directory)")
        if f["bytes_written"] <= 0:
            found.append(f"{name}, {n:,} records: {f['bytes_written']} bytes written")
    return found


def report(figures, sizes, term, rounds):
    print(f"Each step on {term}. fsyncs (of them the directory's) and bytes written: one step traced from "
          f"the operation's menu key to the menu again; ms: medians of {rounds} untraced round(s), from its last "
          "key to the next wait; "
          "copy: the step's file copied and flushed in the same round (chambre.txt for the rooms, client.txt "
          "for the guests, sejour.txt for the stays, both for a first run).\n")
    for n in sizes:
        print(f"With {n:,} records (rooms in chambre.txt for the rooms' steps, guests in client.txt for the "
              "guests'; a guest in every room but the one edited or removed; stays in sejour.txt for the stays', "
              "in 30 rooms, 20 of them expected today, the others before)\n")
        rows = []
        for operation in OPERATIONS:
            f = figures[operation.name, n]
            copy = f["copy ms"]
            rows.append([operation.name, f"{f['fsyncs']} ({f['directory_fsyncs']})",
                         f"{f['bytes_written']:,}", f"{f['ms']:.2f}",
                         "n/a" if copy is None else f"{copy:.2f}", "n/a" if not copy else f"{f['ms'] / copy:.2f}"])
        print_table(["step", "fsyncs (dir)", "bytes written", "step ms", "copy+fsync ms", "step / copy"], rows)
