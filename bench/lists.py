"""What the room list, the planning, the list of stays and the list of closed
stays cost, a page and a page turn, a search (the room list by type, the
lists of stays by name) and a page turn of its result, and a kept note shown
again, with few and with many records: bytes and calls read and written
(/proc/PID/io, the typed keys' bytes taken out of the bytes read) and
instructions (callgrind). The room list's and the planning's pages show only
free rooms, only taken ones or both; every room after their two first pages
has a stay in the house, and those stays come first in sejour.txt, so a
page's own stays are the file's last."""

import os
import shutil

from callgrind import KeyProfile
from hotel_files import (day, history_record, lay_out, lay_out_history, new_directory, new_hotel, note_number, numbered,
                         stay_record)
from operations import CLIENTS, ROOMS, TO_CLIENTS, TO_ROOMS, stays_hotel
from pty_session import PtySession
from table import print_table, ratio

# The edit's room list shows nine rooms a page, as the planning does: a turn
# needs a second full page.
PAGE_FEW, TURN_FEW, SHOWN = 10, 20, 20
PATTERNS = {
    "free rooms": lambda room: False,
    "taken rooms": lambda room: True,
    "free and taken rooms": lambda room: room % 2 == 1,
}
FIGURES = ("bytes read", "read calls", "write calls", "bytes written", "instructions")
TURNS = ([b"+", b"\r"], "Page 2 sur"), ([b"-", b"\r"], "Page 1 sur")


def rooms_hotel(rooms, taken):
    shown = numbered(min(rooms, SHOWN))
    return new_hotel(numbered(rooms), stay_rooms=[*range(SHOWN + 1, rooms + 1), *(r for r in shown if taken(r))])


def expected_stays_hotel(stays):
    return stays_hotel(new_directory(), stays)


def stay_list_hotel(stays):
    return new_hotel(numbered(stays), stay_rooms=numbered(stays))


def closed_stays_hotel(closed):
    """Closed stays and no stay left: the notes' menu key lists them."""
    return lay_out_history(lay_out(new_directory(), numbered(1)), closed)


CLOSED = "Nombre de Séjours terminés"
KEPT_NOTE = "Tapez sur une touche pour revenir au menu"

# Each list: the keys from the title page to the page that opens it (a
# menu, or the edit's room list for the planning), the keys that open it
# and the text it shows.
ROOM_LIST = "chambre à modifier"
LISTS = {
    "room list": (TO_ROOMS, [], [b"1"], "Nombre de Chambres"),
    "planning": (TO_ROOMS + [([b"1"], ROOM_LIST)], [], [b"P", b"\r"], "Planning des Chambres"),
    "stay list": (TO_CLIENTS, [], [b"2"], "Nombre de Séjours"),
    "expected stays": (TO_CLIENTS, [], [b"1"], "Nombre de Séjours attendus"),
    "free rooms": (TO_CLIENTS, [([b"1"], "Nombre de Séjours attendus"), ([b"J\r"], "nombre de nuits"),
                                ([b"3\r"], "nombre de personnes")], [b"1\r"], "Nombre de Chambres libres"),
    "closed stays": (TO_CLIENTS, [], [b"2"], CLOSED),
    "kept note": (TO_CLIENTS, [([b"2"], CLOSED)], [note_number(1).encode(), b"\r"], KEPT_NOTE),
}

# A kept note has no page to turn.
WITHOUT_TURNS = {"kept note"}

# From the list back to the page that opens it: each is given up.
BACK_TO_MENU = {
    "room list": [([b"*", b"\r"], ROOMS)],
    "planning": [([b"*", b"\r"], ROOM_LIST)],
    "stay list": [([b"*", b"\r"], CLIENTS)],
    "expected stays": [([b"*\r"], CLIENTS)],
    "free rooms": [([b"*\r"], CLIENTS)],
    "closed stays": [([b"*\r"], CLIENTS)],
    "kept note": [([b" "], CLIENTS)],
}


# The lists that search, and what is searched: a room type every room has,
# and a surname that stays 1, 10 to 19, 100 to 199... have, so that a page
# of the result is read in several runs.
SEARCHES = {"room list": b"doub", "stay list": b"Client1", "closed stays": b"Client1"}
SEARCHED = "Recherche « "


def another_desks_booking(directory):
    """A stay appended to sejour.txt as another desk's step would, in a room
    that no page shows: the next page finds a file of another identity."""
    path = os.path.join(directory, "sejour.txt")
    if os.path.exists(path):
        with open(path, "ab") as file:
            file.write(stay_record(999_999, 0, day(-1), "P", 3))
        return
    # With no stay, another desk's departure.
    path = os.path.join(directory, "historique.txt")
    if os.path.exists(path):
        with open(path, "ab") as file:
            file.write(history_record(999_999))


def _calls(session, keys, shown):
    before = session.io()
    session.press(keys, shown)
    after = session.io()
    return {"bytes read": after["rchar"] - before["rchar"] - sum(map(len, keys)),
            "read calls": after["syscr"] - before["syscr"], "write calls": after["syscw"] - before["syscw"],
            "bytes written": after["wchar"] - before["wchar"]}


def _turns(count):
    return [TURNS[i % 2] for i in range(count)]


def _mean(figures):
    return {key: sum(f[key] for f in figures) / len(figures) for key in figures[0]}


def measure_list(hotel, term, name, directory, turns):
    """The page the menu's key opens and, with `turns`, a page turn (the
    mean of that many, to the second page and back)."""
    try:
        return _measure_list(hotel, term, name, directory, turns)
    finally:
        shutil.rmtree(directory, ignore_errors=True)


def _measure_list(hotel, term, name, directory, turns):
    """The page the menu's key opens first (it builds the indexes the room
    list and the planning keep), the same page opened again from the menu,
    the page after another desk's change, and turns."""
    to_menu, to_list, key, shown = LISTS[name]
    found = {}
    with PtySession([hotel], term, directory) as session:
        session.settle()
        for keys, text in to_menu + to_list:
            session.press(keys, text)
        found["page"] = _calls(session, key, shown)
        if turns:
            found["turn"] = _mean([_calls(session, keys, text) for keys, text in _turns(turns)])
        if name in SEARCHES:
            found["search"] = _calls(session, [SEARCHES[name], b"\r"], SEARCHED)
            if turns:
                found["search turn"] = _mean([_calls(session, keys, text) for keys, text in _turns(turns)])
        for keys, text in BACK_TO_MENU[name] + to_list:
            session.press(keys, text)
        found["page again"] = _calls(session, key, shown)
        for keys, text in BACK_TO_MENU[name] + to_list:
            session.press(keys, text)
        another_desks_booking(directory)
        found["page after a change"] = _calls(session, key, shown)
    with KeyProfile(hotel, term, directory) as profile:
        for keys, text in to_menu + to_list:
            profile.press(keys, text)
        found["page"]["instructions"] = profile.press(key, shown)
        if turns:
            found["turn"]["instructions"] = sum(profile.press(keys, text) for keys, text in _turns(turns)) / turns
        if name in SEARCHES:
            found["search"]["instructions"] = profile.press([SEARCHES[name], b"\r"], SEARCHED)
            if turns:
                found["search turn"]["instructions"] = sum(profile.press(keys, text)
                                                           for keys, text in _turns(turns)) / turns
        for keys, text in BACK_TO_MENU[name] + to_list:
            profile.press(keys, text)
        found["page again"]["instructions"] = profile.press(key, shown)
        for keys, text in BACK_TO_MENU[name] + to_list:
            profile.press(keys, text)
        another_desks_booking(directory)
        found["page after a change"]["instructions"] = profile.press(key, shown)
    return found


def measure(hotel, term, large, turns):
    """{(list, what it shows, page or turn): {figure: (few, large)}}."""
    hotels = {f"{name}, {pattern}": lambda n, taken=taken: rooms_hotel(n, taken)
              for name in ("room list", "planning") for pattern, taken in PATTERNS.items()}
    hotels["stay list"] = stay_list_hotel
    hotels["expected stays"] = expected_stays_hotel
    hotels["free rooms"] = expected_stays_hotel
    hotels["closed stays"] = closed_stays_hotel
    hotels["kept note"] = closed_stays_hotel
    figures = {}
    for label, lay_out_list in hotels.items():
        name = label.split(",")[0]
        its_turns = 0 if name in WITHOUT_TURNS else turns
        few_pages = measure_list(hotel, term, name, lay_out_list(PAGE_FEW), 0)
        few_turns = measure_list(hotel, term, name, lay_out_list(TURN_FEW), its_turns)
        many = measure_list(hotel, term, name, lay_out_list(large), its_turns)
        for kind in ("page", "page again", "page after a change", "turn", "search", "search turn"):
            if kind not in many:
                continue
            few = few_turns[kind] if kind in ("turn", "search turn") else few_pages[kind]
            figures[label, kind] = {figure: (few[figure], many[kind][figure]) for figure in FIGURES}
    return figures


def problems(figures):
    """A page or a turn sends a frame and runs code."""
    return [f"{label}, {kind}: {figure} {values}" for (label, kind), f in figures.items()
            for figure, values in f.items() if min(values) < 0 or figure in ("write calls", "instructions")
            and min(values) <= 0]


def report(figures, term, large, turns):
    print(f"The lists on {term}: a page as the menu's key first opens it ({PAGE_FEW} records and {large:,}; the "
          "room list and the planning build their indexes then), the same page opened again from the menu, the "
          "page opened after another desk added a stay, a page "
          f"turn ({TURN_FEW} records, the fewest with a second full page, and {large:,}; the mean of {turns}, "
          "+ and - in turn). The room list's and the planning's first pages show free rooms, taken rooms or both; "
          "every room after them has a stay, listed before theirs in sejour.txt. A search is typed on the first page "
          "(the room list's matches every room, the stays' every tenth or so) and its result turned as the list "
          "is. Bytes read are the files', read "
          "calls take in the keys', writes are the terminal's.\n")
    rows = []
    for (label, kind), f in figures.items():
        for figure, (few, many) in f.items():
            rows.append([f"{label}, {kind}: {figure}", f"{few:,.0f}", f"{many:,.0f}", ratio(many, few)])
    print_table(["figure", f"{PAGE_FEW} (turn: {TURN_FEW})", f"{large:,}", "ratio"], rows)
