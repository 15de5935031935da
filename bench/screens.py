"""What each screen costs a terminal: over a fixed tour of the menus, the
bytes and write calls per screen change beside the least that could do it,
instructions, memory over many menu round trips, and the start-up beside
dialog's."""

import shutil
import statistics
import tempfile
import time

import capabilities
from callgrind import KeyProfile
from hotel_files import new_hotel
from lower_bound import LowerBound
from operations import MAIN
from pty_session import PtySession
from table import print_table
from terminal_model import TerminalModel

CAPACITY = 20
# Main, clients, main, rooms, wrong-key notice, rooms, capacity prompt with
# the same capacity typed (nothing changes), rooms, main.
TOUR = [b"1", b"q", b"2", b"x", b" ", b"4"] + [bytes([d]) for d in str(CAPACITY).encode()] + [b"\r", b"q"]
ROUND_TRIP = [b"1", b"q"]


def empty_hotel():
    return new_hotel([], capacity=CAPACITY)


# -- bytes and writes ---------------------------------------------------------
def measure_output(hotel, term, directory, tours):
    bound = LowerBound(capabilities.load(term))
    model = TerminalModel()
    with PtySession([hotel], term, directory) as session:
        blank = model.snapshot()
        out, first_writes = session.settle()
        model.feed(out)
        first = {"bytes": len(out), "bound": bound.cost(blank, model.snapshot()), "writes": first_writes}
        session.send(b" ")
        model.feed(session.settle()[0])
        changes = sent = least = writes = max_writes = 0
        for _ in range(tours):
            for key in TOUR:
                before = model.snapshot()
                session.send(key)
                out, calls = session.settle()
                model.feed(out)
                changes += 1
                sent += len(out)
                least += bound.cost(before, model.snapshot())
                writes += calls
                max_writes = max(max_writes, calls)
        session.expect(MAIN)
    return {"first": first, "bytes": sent / changes, "bound": least / changes, "writes": writes / changes,
            "max_writes": max_writes, "corner": model.corner_written}


# -- instructions -------------------------------------------------------------
def measure_instructions(hotel, term, directory, tours):
    """Start-up to the first wait for a key (the title page sent), and per
    screen change over the tours after a first one that warms up."""
    with KeyProfile(hotel, term, directory) as profile:
        profile.press([b" "] + TOUR, MAIN)
        toured = profile.press(TOUR * tours, MAIN)
        return {"start_up": profile.start_up, "per_change": toured / (tours * len(TOUR))}


# -- memory -------------------------------------------------------------------
def measure_memory(hotel, term, directory, checkpoints):
    found = []
    with PtySession([hotel], term, directory, screen=False) as session:
        session.settle()
        done = 0
        session.press([b" "])
        for target in checkpoints:
            session.press(ROUND_TRIP * (target - done))
            done = target
            found.append(session.memory_kib())
    return found


# -- start-up -----------------------------------------------------------------
def hotel_start_up(hotel, term, directory):
    with PtySession([hotel], term, directory) as session:
        session.settle(spin=True)
        return time.perf_counter() - session.started


def dialog_start_up(term):
    with PtySession(["dialog", "--infobox", "Gestion des Chambres", "25", "80"], term,
                    tempfile.gettempdir()) as session:
        while session.process.poll() is None:
            session.read_available()
        return time.perf_counter() - session.started


def measure_start_up(hotel, term, directory, runs):
    ours, theirs = [], []
    for _ in range(runs):
        ours.append(hotel_start_up(hotel, term, directory))
        theirs.append(dialog_start_up(term))
    return statistics.median(ours), statistics.median(theirs)


# -- report -------------------------------------------------------------------
def measure(hotel, terms, tours, checkpoints, runs):
    rows = {}
    for term in terms:
        directory = empty_hotel()
        try:
            rows[term] = {"out": measure_output(hotel, term, directory, tours),
                          "ins": measure_instructions(hotel, term, directory, tours),
                          "mem": measure_memory(hotel, term, directory, checkpoints),
                          "start": measure_start_up(hotel, term, directory, runs)}
        finally:
            shutil.rmtree(directory, ignore_errors=True)
    return rows


def problems(rows):
    found = []
    for term, r in rows.items():
        counted = [r["out"]["bytes"], r["out"]["bound"], r["out"]["first"]["writes"], r["ins"]["start_up"],
                   r["ins"]["per_change"], *r["mem"]]
        if min(counted) <= 0:
            found.append(f"screens on {term}: a figure is not above zero: {counted}")
    return found


def report(rows, tours, checkpoints, runs):
    print(f"The screens: {tours} tour(s) of {len(TOUR)} screen changes, 80x25, LANG=C.UTF-8\n")
    lines = [
        ("bytes per screen change", lambda r: f"{r['out']['bytes']:.1f}"),
        ("lower bound per screen change", lambda r: f"{r['out']['bound']:.1f}"),
        ("bytes / lower bound", lambda r: f"{r['out']['bytes'] / r['out']['bound']:.2f}"),
        ("first frame: bytes / lower bound", lambda r: f"{r['out']['first']['bytes']} / {r['out']['first']['bound']}"),
        ("write calls per screen change (most)", lambda r: f"{r['out']['writes']:.2f} ({r['out']['max_writes']})"),
        ("write calls for the first frame", lambda r: f"{r['out']['first']['writes']}"),
        ("cell (25,80) written", lambda r: "yes" if r["out"]["corner"] else "no"),
        ("instructions per screen change", lambda r: f"{r['ins']['per_change']:,.0f}"),
        ("instructions, start-up + first frame", lambda r: f"{r['ins']['start_up']:,}"),
        (f"RSS KiB after {checkpoints[0]:,} round trips", lambda r: f"{r['mem'][0]:,}"),
        (f"RSS KiB after {checkpoints[1]:,} round trips", lambda r: f"{r['mem'][1]:,}"),
        (f"start-up to first frame, ms (median of {runs})", lambda r: f"{r['start'][0] * 1000:.2f}"),
        ("dialog --infobox 25x80, ms (median)", lambda r: f"{r['start'][1] * 1000:.2f}"),
        ("start-up / dialog", lambda r: f"{r['start'][0] / r['start'][1]:.2f}"),
    ]
    print_table(["figure", *rows], [[label, *(cell(r) for r in rows.values())] for label, cell in lines])
