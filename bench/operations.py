"""Each step of the register as the bench makes it: the files before it,
the keys from the title page to its menu, its answers up to the last key,
that key (the step itself), and what it must have changed. Every wait is
for a known screen, so that a refusal or a notice is never measured as if
it were the step."""

from dataclasses import dataclass
from typing import Callable

from hotel_files import (GUEST_SIZE, HISTORY_SIZE, ROOM_SIZE, STAY_SIZE, day, lay_out, lay_out_history, lay_out_stays,
                         numbered, stay_record)

MAIN = "Quitter le Programme"
ROOMS = "Ajouter une Chambre"
CLIENTS = "Saisie d'un nouveau Client"
TO_ROOMS = [([b" "], MAIN), ([b"2"], ROOMS)]
TO_CLIENTS = [([b" "], MAIN), ([b"1"], CLIENTS)]
# Room numbers have five digits: the room left with no guest is 0.
FREE_ROOM = 0
# A hotel of stays: rooms 1 to 30, twenty guests expected today in rooms 1
# to 20 (the first ten stays and the last ten), every other stay of one
# night before today; from today on, rooms 21 to 30 are free.
STAY_ROOMS, EXPECTED, FREE_STAY_ROOM = 30, 20, 25


@dataclass(frozen=True)
class Operation:
    name: str
    # The files before the step, with that many records.
    lay_out: Callable[[str, int], None]
    # (keys, the text then shown): to the menu, then the answers.
    to_menu: list
    answers: Callable[[int], list]
    last: bytes
    after: str
    # Each file the step changes, and by how many bytes (None: any).
    changes: Callable[[int], dict]
    # The files a copy is timed of, beside the step.
    copied: tuple


def full_hotel(directory, n):
    """Rooms 1 to n, a guest in each, one room left to register."""
    lay_out(directory, numbered(n), numbered(n), capacity=n + 1)


def full_hotel_but(target):
    """The same, the target room free: a room with a guest is not removed."""
    return lambda directory, n: lay_out(directory, numbered(n), [r for r in numbered(n) if r != target(n)],
                                        capacity=n + 1)


def guests_and_a_free_room(directory, n):
    lay_out(directory, [*numbered(n), FREE_ROOM], numbered(n), capacity=n + 1)


def stays_and_a_free_room(directory, n):
    lay_out(directory, [*numbered(n), FREE_ROOM], capacity=n + 1, stay_rooms=numbered(n))


def stays_and_their_history(directory, n):
    """As many stays in the house and as many closed ones, each with its
    note."""
    stays_and_a_free_room(directory, n)
    lay_out_history(directory, n)


def bookings_and_their_history(directory, n):
    """As many bookings and as many closed stays."""
    lay_out(directory, numbered(n))
    lay_out_stays(directory, [stay_record(i, i, day(3), "R") for i in numbered(n)])
    lay_out_history(directory, n)


def stays_hotel(directory, n):
    """n stays, as STAY_ROOMS and EXPECTED say, in a hotel of its rooms."""
    lay_out(directory, numbered(STAY_ROOMS))
    expected = min(n, EXPECTED)
    stays, booked, before = [], 0, 0
    for index in range(n):
        if index < expected // 2 or index >= n - (expected - expected // 2):
            booked += 1
            stays.append(stay_record(index + 1, booked, day(0), "R"))
        else:
            stays.append(stay_record(index + 1, 1 + before % STAY_ROOMS, day(-1 - before // STAY_ROOMS), "P"))
            before += 1
    return lay_out_stays(directory, stays)


def records_kept(directory, n):
    """Rooms and guests, and no counters: a first run keeps copies."""
    lay_out(directory, numbered(n), numbered(n), counters=False)


def empty_directory(directory, n):
    pass


def first(n):
    return 1


def last(n):
    return n


def room_edit(position):
    return Operation(
        f"room edit, {position.__name__}", full_hotel_but(position), TO_ROOMS,
        lambda n: [([b"1"], "chambre à modifier"), ([f"{position(n)}\r".encode()], "type de la chambre"),
                   ([b"refaite\r=\r=\r95\r"], "Modification de la Chambre")],
        b"O", ROOMS, lambda n: {"chambre.txt": 0}, ("chambre.txt",))


def room_removal(position):
    return Operation(
        f"room removal, {position.__name__}", full_hotel_but(position), TO_ROOMS,
        lambda n: [([b"3"], "chambre à supprimer"), ([f"{position(n)}\r".encode()], "confirmer la suppression")],
        b"o", ROOMS, lambda n: {"chambre.txt": -ROOM_SIZE}, ("chambre.txt",))


def check_in(position):
    return Operation(
        f"check-in, {position.__name__}", stays_hotel, TO_CLIENTS,
        lambda n: [([b"1"], "Séjours attendus"), ([f"{position(n)}\r".encode()], "confirmer l'arrivée")],
        b"O", CLIENTS, lambda n: {"sejour.txt": 0}, ("sejour.txt",))


def profile_edit(position):
    return Operation(
        f"profile edit, {position.__name__}", stays_hotel, TO_CLIENTS,
        lambda n: [([b"3"], "Séjour à modifier"), ([f"{position(n)}\r".encode()], "date d'arrivée"),
                   ([b"=\r2\r=\r=\rMoreau\r=\r=\r"], "enregistrer ces changements")],
        b"O", CLIENTS, lambda n: {"sejour.txt": 0}, ("sejour.txt",))


def departure(position):
    """The stay numbered as its room leaves today, with its note, after as
    many closed stays."""
    return Operation(
        f"departure, {position.__name__}", stays_and_their_history, TO_CLIENTS,
        lambda n: [([b"4"], "Client qui part"), ([f"{position(n)}\r".encode()], "date de départ"),
                   ([b"J\r"], "confirmer le départ")],
        b"O", "Note enregistrée", lambda n: {"sejour.txt": -STAY_SIZE, "historique.txt": HISTORY_SIZE},
        ("sejour.txt", "historique.txt"))


def cancellation(position):
    """The booking numbered as its room is cancelled, after as many closed
    stays."""
    return Operation(
        f"cancellation, {position.__name__}", bookings_and_their_history, TO_CLIENTS,
        lambda n: [([b"4"], "Client qui part"), ([f"{position(n)}\r".encode()], "confirmer l'annulation")],
        b"O", CLIENTS, lambda n: {"sejour.txt": -STAY_SIZE, "historique.txt": HISTORY_SIZE},
        ("sejour.txt", "historique.txt"))


def first_run(name, files, changes, copied):
    return Operation(
        name, files, [],
        lambda n: [([b" "], "nombre de Chambres que contient"), ([b"100"], "nombre de Chambres que contient")],
        b"\r", "Veuillez redémarrer le logiciel", changes, copied)


OPERATIONS = [
    Operation("registration", full_hotel, TO_ROOMS,
              lambda n: [([b"2"], "type de la chambre"), ([b"neuve\r500\r2\r80"], "prix de la chambre")],
              b"\r", ROOMS, lambda n: {"chambre.txt": ROOM_SIZE, "init.txt": 0}, ("chambre.txt",)),
    Operation("capacity change", full_hotel, TO_ROOMS,
              lambda n: [([b"4"], "actualiser le nombre de chambres"),
                         ([str(n + 2).encode()], "actualiser le nombre de chambres")],
              b"\r", ROOMS, lambda n: {"init.ini": None}, ("chambre.txt",)),
    room_edit(first), room_edit(last), room_removal(first), room_removal(last),
    Operation("booking", stays_hotel, TO_CLIENTS,
              lambda n: [([b"1"], "Séjours attendus"),
                         ([f"{day(1)}\r3\r1\r{FREE_STAY_ROOM}\rDurand\rLouise\r0102030405\r".encode()],
                          "enregistrer ce Séjour")],
              b"o", "enregistré sous le numéro", lambda n: {"sejour.txt": STAY_SIZE, "sejour.num": None},
              ("sejour.txt",)),
    check_in(first), check_in(last), profile_edit(first), profile_edit(last), departure(first), departure(last),
    cancellation(last),
    first_run("first-run setup, records kept", records_kept,
              lambda n: {"init.ini": None, "chambre.txt": -n * ROOM_SIZE, "client.txt": -n * GUEST_SIZE},
              ("chambre.txt", "client.txt")),
    first_run("first-run setup, empty directory", empty_directory, lambda n: {"init.ini": None}, ()),
]
