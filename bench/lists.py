"""What the room list, the guest list and the lists of a new stay's pages
(the stays expected today, the rooms free for the stay's nights) cost, a
page and a page turn, with few and with many records: bytes and calls read
and written (/proc/PID/io, the typed keys' bytes taken out of the bytes
read) and instructions (callgrind). The room list's pages show only free
rooms, only taken ones or both; every room after its two first pages has a
guest, and those guests come first in client.txt, so a page's own guests
are the file's last. The stays' lists are over the stays of
operations.stays_hotel: at most twenty expected today, the rest before."""

import shutil

from callgrind import KeyProfile
from hotel_files import new_directory, new_hotel, numbered
from operations import CLIENTS, ROOMS, TO_CLIENTS, TO_ROOMS, stays_hotel
from pty_session import PtySession
from table import print_table, ratio

# A page shows ten rooms: a turn needs a second full page.
PAGE_FEW, TURN_FEW, SHOWN = 10, 20, 20
PATTERNS = {
    "free rooms": lambda room: False,
    "taken rooms": lambda room: True,
    "free and taken rooms": lambda room: room % 2 == 1,
}
FIGURES = ("bytes read", "read calls", "write calls", "bytes written", "instructions")
TURNS = ([b"+", b"\r"], "Page 2 sur"), ([b"-", b"\r"], "Page 1 sur")


def room_list_hotel(rooms, taken):
    shown = numbered(min(rooms, SHOWN))
    return new_hotel(numbered(rooms), [*range(SHOWN + 1, rooms + 1), *(r for r in shown if taken(r))])


def guest_list_hotel(guests):
    return new_hotel(numbered(guests), numbered(guests))


def stay_list_hotel(stays):
    return stays_hotel(new_directory(), stays)


# Each list: the keys from the title page to the menu, the answers from the
# menu to the page before the list, the key that opens it and the text it
# shows.
LISTS = {
    "room list": (TO_ROOMS, [], [b"1"], "Nombre de Chambres"),
    "guest list": (TO_CLIENTS, [], [b"2"], "Nombre de Clients"),
    "expected stays": (TO_CLIENTS, [], [b"1"], "Nombre de Séjours attendus"),
    "free rooms": (TO_CLIENTS, [([b"1"], "Nombre de Séjours attendus"), ([b"J\r"], "nombre de nuits"),
                                ([b"3\r"], "nombre de personnes")], [b"1\r"], "Nombre de Chambres libres"),
}

# From the list back to its menu: a number no room has, its notice, a key;
# a new stay's pages give up.
BACK_TO_MENU = {
    "room list": [([b"zz", b"\r"], "Aucune Chambre ne porte ce num"), ([b" "], ROOMS)],
    "guest list": [([b"zz", b"\r"], "Cette Chambre n'a pas de Client"), ([b" "], CLIENTS)],
    "expected stays": [([b"*\r"], CLIENTS)],
    "free rooms": [([b"*\r"], CLIENTS)],
}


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
    list keeps), the same page opened again from the menu, and turns."""
    to_menu, to_list, key, shown = LISTS[name]
    found = {}
    with PtySession([hotel], term, directory) as session:
        session.settle()
        for keys, text in to_menu + to_list:
            session.press(keys, text)
        found["page"] = _calls(session, key, shown)
        if turns:
            found["turn"] = _mean([_calls(session, keys, text) for keys, text in _turns(turns)])
        for keys, text in BACK_TO_MENU[name] + to_list:
            session.press(keys, text)
        found["page again"] = _calls(session, key, shown)
    with KeyProfile(hotel, term, directory) as profile:
        for keys, text in to_menu + to_list:
            profile.press(keys, text)
        found["page"]["instructions"] = profile.press(key, shown)
        if turns:
            found["turn"]["instructions"] = sum(profile.press(keys, text) for keys, text in _turns(turns)) / turns
        for keys, text in BACK_TO_MENU[name] + to_list:
            profile.press(keys, text)
        found["page again"]["instructions"] = profile.press(key, shown)
    return found


def measure(hotel, term, large, turns):
    """{(list, what it shows, page or turn): {figure: (few, large)}}."""
    hotels = {f"room list, {pattern}": lambda n, taken=taken: room_list_hotel(n, taken)
              for pattern, taken in PATTERNS.items()}
    hotels["guest list"] = guest_list_hotel
    hotels["expected stays"] = stay_list_hotel
    hotels["free rooms"] = stay_list_hotel
    figures = {}
    for label, lay_out in hotels.items():
        name = label.split(",")[0]
        few_pages = measure_list(hotel, term, name, lay_out(PAGE_FEW), 0)
        few_turn = measure_list(hotel, term, name, lay_out(TURN_FEW), turns)["turn"]
        many = measure_list(hotel, term, name, lay_out(large), turns)
        for kind, few in (("page", few_pages["page"]), ("page again", few_pages["page again"]), ("turn", few_turn)):
            figures[label, kind] = {figure: (few[figure], many[kind][figure]) for figure in FIGURES}
    return figures


def problems(figures):
    """A page or a turn sends a frame and runs code."""
    return [f"{label}, {kind}: {figure} {values}" for (label, kind), f in figures.items()
            for figure, values in f.items() if min(values) < 0 or figure in ("write calls", "instructions")
            and min(values) <= 0]


def report(figures, term, large, turns):
    print(f"The lists on {term}: a page as the menu's key first opens it ({PAGE_FEW} records and {large:,}; the "
          "room list builds its indexes then), the same page opened again from the menu, a page "
          f"turn ({TURN_FEW} records, the fewest with a second full page, and {large:,}; the mean of {turns}, "
          "+ and - in turn). The room list's first pages show free rooms, taken rooms or both; every room after "
          "them has a guest, listed before theirs in client.txt. Bytes read are the files', read calls take in "
          "the keys', writes are the terminal's.\n")
    rows = []
    for (label, kind), f in figures.items():
        for figure, (few, many) in f.items():
            rows.append([f"{label}, {kind}: {figure}", f"{few:,.0f}", f"{many:,.0f}", ratio(many, few)])
    print_table(["figure", f"{PAGE_FEW} (turn: {TURN_FEW})", f"{large:,}", "ratio"], rows)
