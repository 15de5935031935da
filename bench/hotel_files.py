"""The hotel's data files as the bench lays them out: rooms by number in
chambre.txt, guests by room in client.txt, stays in sejour.txt with the
last number given in sejour.num, each record zero-filled field by field as
files/room_record.h, files/client_record.h and files/stay_record.h define
them, and the two counters."""

import datetime
import functools
import os
import pathlib
import tempfile

ROOM_SIZE = 47
GUEST_SIZE = 75
STAY_SIZE = 93
HISTORY_SIZE = 127


def _fields(*texts):
    return b"".join(text.encode()[:width].ljust(width, b"\0") for text, width in texts)


# Each record is made once: a large file is laid out many times a run.
@functools.cache
def room_record(number):
    """Type, number, capacity, price, then the two reserved fields."""
    return _fields(("double", 20), (str(number), 5), ("2", 2), ("80", 5), ("", 3), ("", 12))


@functools.cache
def guest_record(room):
    """Surname, first name, phone, the room's number, arrival, nights and
    the number of guests."""
    return _fields((f"Client{room}", 20), ("Jean", 20), ("0612345678", 15), (str(room), 5), ("01/03/2027", 10),
                   ("3", 3), ("2", 2))


# The day the program runs on in the bench, whatever the machine's date: it
# is started with its clock set there (HOTEL_TEST_CLOCK).
TODAY = datetime.date(2027, 3, 14)
CLOCK = "2027-03-14 10:00:00"


def day(from_today):
    """A date that many days from the bench's day, JJ/MM/AAAA."""
    return (TODAY + datetime.timedelta(days=from_today)).strftime("%d/%m/%Y")


def stay_record(number, room, arrival, state, nights=1):
    """Number, surname, first name, phone, room, arrival, nights, guests,
    the rate in cents and the state: for one guest."""
    return _fields((str(number), 8), (f"Client{number}", 20), ("Jean", 20), ("0612345678", 15), (str(room), 5),
                   (arrival, 10), (str(nights), 3), ("1", 2), ("8000", 9), (state, 1))


def note_number(order):
    """The order-th note of the bench's year."""
    return f"{TODAY.year}-{order:06d}"


@functools.cache
def history_record(order):
    """Stay `order`, one night in room 1 that ended yesterday with the
    order-th note of the year, at 80 euros."""
    return stay_record(order, 1, day(-2), "P") + _fields((day(-1), 10), (note_number(order), 11), ("8000", 12),
                                                         ("D", 1))


def lay_out_history(directory, closed):
    """That many closed stays in historique.txt, each with its note, the
    note counter at the last one, and the notes folder with the first one's
    file and the last one's: a departure then is any day's, and a kept note
    is there to be shown."""
    path = pathlib.Path(directory)
    _write_personal(path / "historique.txt", b"".join(history_record(n) for n in numbered(closed)))
    if closed:
        (path / "note.num").write_text(f"{note_number(closed)} {day(-1)} 18:00:00")
    notes = path / "notes"
    notes.mkdir(mode=0o770, exist_ok=True)
    for order in {1, closed} if closed else ():
        _write_personal(notes / f"{note_number(order)}.txt", f"Note n° {note_number(order)}\n".encode())
    _flush(path)
    return directory


def new_directory():
    return tempfile.mkdtemp(prefix="hotel-bench-")


def lay_out(directory, rooms, guest_rooms=(), capacity=None, counters=True, stay_rooms=None):
    """A room of each number of `rooms` and a guest in each room of
    `guest_rooms`, in those orders, and the counters of a hotel of
    `capacity` rooms (as many as are registered when none is given), or no
    counters: a first run. With `stay_rooms`, a stay in the house since last
    night in each of those rooms, in that order, in sejour.txt."""
    path = pathlib.Path(directory)
    (path / "chambre.txt").write_bytes(b"".join(room_record(n) for n in rooms))
    _write_personal(path / "client.txt", b"".join(guest_record(n) for n in guest_rooms))
    if stay_rooms is not None:
        # In the house since last night, for three nights: each holds tonight.
        _write_personal(path / "sejour.txt",
                        b"".join(stay_record(stay, room, day(-1), "P", 3) for stay, room in enumerate(stay_rooms, 1)))
        (path / "sejour.num").write_text(str(len(stay_rooms)))
    if counters:
        capacity = len(rooms) if capacity is None else capacity
        (path / "init.ini").write_text(str(capacity))
        (path / "init.txt").write_text(str(capacity - len(rooms)))
    _flush(path)
    return directory


def lay_out_stays(directory, stays):
    """The stays, records as stay_record makes them, in that order, and the
    stay counter at the last of their numbers."""
    path = pathlib.Path(directory)
    _write_personal(path / "sejour.txt", b"".join(stays))
    (path / "sejour.num").write_text(str(len(stays)))
    _flush(path)
    return directory


def _write_personal(path, data):
    """Personal data, as the program creates it: nothing for others."""
    descriptor = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o660)
    os.fchmod(descriptor, 0o660)
    with open(descriptor, "wb") as file:
        file.write(data)


def _flush(path):
    """A step that flushes a file must not pay for writing it here."""
    for name in path.iterdir():
        if name.is_dir():
            _flush(name)
            continue
        with open(name, "rb") as file:
            os.fsync(file.fileno())
    descriptor = os.open(path, os.O_RDONLY | os.O_DIRECTORY)
    os.fsync(descriptor)
    os.close(descriptor)


def numbered(count):
    return range(1, count + 1)


def new_hotel(rooms, guest_rooms=(), capacity=None, stay_rooms=None):
    return lay_out(new_directory(), rooms, guest_rooms, capacity, stay_rooms=stay_rooms)
