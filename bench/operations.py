"""Each step of the register as the bench makes it: the files before it,
the keys from the title page to its menu, its answers up to the last key,
that key (the step itself), and what it must have changed. Every wait is
for a known screen, so that a refusal or a notice is never measured as if
it were the step."""

from dataclasses import dataclass
from typing import Callable

from hotel_files import GUEST_SIZE, ROOM_SIZE, STAY_SIZE, lay_out, numbered

MAIN = "Quitter le Programme"
ROOMS = "Ajouter une Chambre"
CLIENTS = "Saisie d'un nouveau Client"
TO_ROOMS = [([b" "], MAIN), ([b"2"], ROOMS)]
TO_CLIENTS = [([b" "], MAIN), ([b"1"], CLIENTS)]
# Room numbers have five digits: the room left free for an arrival is 0.
FREE_ROOM = 0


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
                   ([b"refaite\r=\r=\r95"], "prix de la chambre")],
        b"\r", ROOMS, lambda n: {"chambre.txt": 0}, ("chambre.txt",))


def room_removal(position):
    return Operation(
        f"room removal, {position.__name__}", full_hotel_but(position), TO_ROOMS,
        lambda n: [([b"3"], "chambre à supprimer"), ([f"{position(n)}\r".encode()], "confirmer la suppression")],
        b"o", ROOMS, lambda n: {"chambre.txt": -ROOM_SIZE}, ("chambre.txt",))


def profile_edit(position):
    return Operation(
        f"profile edit, {position.__name__}", guests_and_a_free_room, TO_CLIENTS,
        lambda n: [([b"3"], "Client à modifier"), ([f"{position(n)}\r".encode()], "nom du Client"),
                   ([b"Moreau\r=\r=\r=\r=\r=\r4"], "nombre de nuits")],
        b"\r", CLIENTS, lambda n: {"client.txt": 0}, ("client.txt",))


def departure(position):
    """The stay numbered as its room leaves."""
    return Operation(
        f"departure, {position.__name__}", stays_and_a_free_room, TO_CLIENTS,
        lambda n: [([b"4"], "Client qui part"), ([f"{position(n)}\r".encode()], "confirmer le départ")],
        b"O", CLIENTS, lambda n: {"sejour.txt": -STAY_SIZE}, ("sejour.txt",))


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
    Operation("arrival", guests_and_a_free_room, TO_CLIENTS,
              lambda n: [([b"1"], "nom du Client"),
                         ([f"Durand\rLouise\r0102030405\r{FREE_ROOM}\r1\r01/02/2027\r3".encode()], "nombre de nuits")],
              b"\r", CLIENTS, lambda n: {"client.txt": GUEST_SIZE}, ("client.txt",)),
    profile_edit(first), profile_edit(last), departure(first), departure(last),
    first_run("first-run setup, records kept", records_kept,
              lambda n: {"init.ini": None, "chambre.txt": -n * ROOM_SIZE, "client.txt": -n * GUEST_SIZE},
              ("chambre.txt", "client.txt")),
    first_run("first-run setup, empty directory", empty_directory, lambda n: {"init.ini": None}, ()),
]
