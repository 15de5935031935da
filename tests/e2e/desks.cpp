#include "desks.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "client_screens.h"
#include "arrival_screens.h"
#include "hotel_register.h"
#include "pane_process.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "step_driver.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

constexpr std::int64_t kStartCapacity = 20;

enum class Shown { done, refused, interrupted };

// Records of one file as the desks were shown them, each named by a text
// that no other record ever has (a room's type, a guest's surname): those
// an operation shown as done made (a registration, an arrival, an edit's
// new record), those a refused one would have made, and those an
// operation under way when its desk was killed may have made; then the
// names of records that an operation shown as done edited or removed, and
// of those an interrupted one may have.
struct Kept {
  std::vector<std::string> done;
  std::vector<std::string> refused;
  std::vector<std::string> maybe;
  std::set<std::string> gone;
  std::multiset<std::string> maybeGone;
};

// What the desks were shown, to be found in the files at the end.
struct Ledger {
  std::mutex mutex;
  void book(const std::function<void()>& entry) {
    const std::lock_guard<std::mutex> guard(mutex);
    entry();
  }
  // An operation about to type its last keys: from then on the record it
  // makes (if any) may be in the files, and the one it takes away (named,
  // if any) may be gone, even before its desk sees how it ended.
  void underWay(Kept& kept, const std::string& made, const std::string& taken) {
    const std::lock_guard<std::mutex> guard(mutex);
    if (!made.empty()) kept.maybe.push_back(made);
    if (!taken.empty()) kept.maybeGone.insert(taken);
  }
  // How it ended as its desk saw it; a kill leaves both as they may be.
  void ended(Kept& kept, const std::string& made, const std::string& taken, Shown shown) {
    if (shown == Shown::interrupted) return;
    const std::lock_guard<std::mutex> guard(mutex);
    if (!made.empty()) {
      kept.maybe.erase(std::find(kept.maybe.begin(), kept.maybe.end(), made));
      (shown == Shown::done ? kept.done : kept.refused).push_back(made);
    }
    if (!taken.empty()) {
      kept.maybeGone.erase(kept.maybeGone.find(taken));
      if (shown == Shown::done) kept.gone.insert(taken);
    }
  }

  // The record of that name that a desk made, or may have made; any other
  // is a fault.
  std::string made(const Kept& kept, const std::string& name, std::string (*nameOf)(const std::string&)) {
    const std::lock_guard<std::mutex> guard(mutex);
    for (const std::vector<std::string>* records : {&kept.done, &kept.maybe}) {
      for (const std::string& record : *records) {
        if (nameOf(record) == name) return record;
      }
    }
    throw std::runtime_error("a record that no desk made: " + name);
  }

  Kept rooms;
  // Stays with their number left out: the step that writes one numbers it.
  Kept stays;
  // Each desk's capacity changes shown as done, in order, and those a kill
  // interrupted.
  std::vector<std::vector<std::int64_t>> doneCapacities;
  std::vector<std::int64_t> maybeCapacities;
};


struct Desk {
  TmuxSession& session;
  int number;
  std::mt19937 random;
  int made = 0;         // operations started, for unique answers
  bool killedSometimes;  // its program is killed now and then during an operation
};

bool isCapacityPage(const Screen& screen) {
  static const ExpectedScreen page = capacityPage("0");
  return screen.row(rowOfLine(12)) == page.rows[static_cast<std::size_t>(rowOfLine(12) - 1)] &&
         screen.row(rowOfLine(9)).find("Il vous reste ") != std::string::npos;
}

// Waits for one of `screens` or a step failure's notice; which one came.
std::string waitForOneOf(TmuxSession& session, const std::vector<std::pair<std::string, std::function<bool(const Screen&)>>>& screens) {
  std::string which;
  session.waitFor(
      [&](const Screen& screen) {
        if (stepFailureReason(screen)) {
          which = "failure";
          return true;
        }
        for (const auto& [name, holds] : screens) {
          if (holds(screen)) {
            which = name;
            return true;
          }
        }
        return false;
      },
      "the end of an operation");
  return which;
}

bool atRoomsMenu(const Screen& screen) { return shows(screen, roomsMenu()); }

void startAtRoomsMenuAgain(TmuxSession& session) {
  session.startProgram();
  waitForTitle(session);
  session.sendLiteral(" 2");
  waitForScreen(session, roomsMenu());
}

// The last keys of an operation; on a desk killed now and then, the kill
// may come a moment after them instead of the screen that ends it.
bool finishOrKill(Desk& desk, const std::string& keys) {
  desk.session.sendLiteral(keys);
  if (!desk.killedSometimes || desk.random() % 4 != 0) return false;
  std::this_thread::sleep_for(std::chrono::microseconds(desk.random() % 8'000));
  ::kill(panePid(desk.session), SIGKILL);
  desk.session.waitForExit();
  startAtRoomsMenuAgain(desk.session);
  return true;
}

Shown dismissed(Desk& desk, Shown shown) {
  dismissNotice(desk.session);
  return shown;
}

Shown registration(Desk& desk, Ledger& ledger) {
  const std::string type = "d" + std::to_string(desk.number) + "-" + std::to_string(desk.made);
  const std::string number = std::to_string(desk.random() % 99999 + 1);
  const std::string record = roomRecord(type, number, "2", "80");
  desk.session.sendLiteral("2");
  const auto noRoom = [](const Screen& s) { return shows(s, noRoomLeftNotice()); };
  if (waitForOneOf(desk.session, {{"prompt", [](const Screen& s) { return shows(s, roomPrompt(1)); }},
                                  {"no room", noRoom}}) != "prompt") {
    return dismissed(desk, Shown::refused);
  }
  ledger.underWay(ledger.rooms, record, {});
  if (finishOrKill(desk, type + " " + number + " 2 80\r")) return Shown::interrupted;
  const bool done = waitForOneOf(desk.session, {{"menu", atRoomsMenu}, {"no room", noRoom}}) == "menu";
  ledger.ended(ledger.rooms, record, {}, done ? Shown::done : Shown::refused);
  return done ? Shown::done : dismissed(desk, Shown::refused);
}

// A new capacity about the number of rooms registered: some raise it, some
// lower it, some are refused.
Shown capacityChange(Desk& desk, Ledger& ledger) {
  const std::int64_t registered =
      static_cast<std::int64_t>(desk.session.readFile("chambre.txt").value_or("").size() / kRecordSize);
  const std::int64_t requested = registered + static_cast<std::int64_t>(desk.random() % 12) - 3;
  desk.session.sendLiteral("4");
  desk.session.waitFor(isCapacityPage, "the capacity page");
  if (finishOrKill(desk, std::to_string(requested) + "\r")) {
    ledger.book([&] { ledger.maybeCapacities.push_back(requested); });
    return Shown::interrupted;
  }
  const std::string which = waitForOneOf(
      desk.session, {{"menu", atRoomsMenu}, {"refused", [](const Screen& s) { return shows(s, notEnoughRoomsNotice()); }}});
  if (which == "menu") {
    ledger.book([&] { ledger.doneCapacities[static_cast<std::size_t>(desk.number)].push_back(requested); });
    return Shown::done;
  }
  return dismissed(desk, Shown::refused);
}

// A predicate of a screen that shows this text.
std::function<bool(const Screen&)> showing(std::string_view text) {
  return [text = std::string(text)](const Screen& screen) { return screen.contains(text); };
}

std::function<bool(const Screen&)> showingNotice(ExpectedScreen (*notice)()) {
  return [notice](const Screen& screen) { return shows(screen, notice()); };
}

// The value after `label` on page line `line`, up to the frame.
std::string valueAfter(const Screen& screen, int line, std::string_view label) {
  const std::string& row = screen.row(rowOfLine(line));
  const std::size_t at = row.find(label);
  if (at == std::string::npos) return {};
  std::string value = row.substr(at + label.size(), row.rfind("*@") - at - label.size());
  value.erase(0, value.find_first_not_of(' '));
  value.erase(value.find_last_not_of(' ') + 1);
  return value;
}

// A record with one field changed: a text at `offset`, zero-filled to `width`.
std::string withField(std::string record, std::size_t offset, std::size_t width, const std::string& text) {
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  return record.replace(offset, width, field);
}

// What a desk sees of the files to choose its answers (another desk may
// change them before the answers are typed): the room numbers, and those
// with no guest.
struct Seen {
  std::vector<std::string> numbers;
  std::vector<std::string> free;
  std::vector<std::string> stays;
};

Seen seen(Desk& desk) {
  Seen s;
  std::set<std::string> taken;
  const std::vector<std::string> stays =
      recordsOf(desk.session.readFile("sejour.txt").value_or(""), kStayRecordSize);
  // A room with a stay is kept by its stays: only the others are free.
  for (const std::string& stay : stays) taken.insert(fieldText(stay, 63, 5));
  for (const std::string& room : recordsOf(desk.session.readFile("chambre.txt").value_or(""), kRecordSize)) {
    s.numbers.push_back(roomNumberOf(room));
    if (!taken.contains(s.numbers.back())) s.free.push_back(s.numbers.back());
  }
  for (const std::string& stay : stays) s.stays.push_back(fieldText(stay, 0, 8));
  return s;
}

std::string anyOf(Desk& desk, const std::vector<std::string>& all) {
  return all.empty() ? std::to_string(desk.random() % 99999 + 1) : all[desk.random() % all.size()];
}

std::string nameOf(const Desk& desk, char kind) {
  return kind + std::to_string(desk.number) + "-" + std::to_string(desk.made);
}

// How an operation picks its room or guest: a menu key, then a list, or a
// notice that there is nothing to pick; the room's number, then the page
// that shows what was picked, or a notice that the number has none (or
// that what it has cannot be done); a notice is dismissed with `dismiss`,
// which goes back to the rooms menu.
struct Choice {
  const char* key;
  std::function<bool(const Screen&)> list;
  ExpectedScreen (*none)();
  std::function<bool(const Screen&)> shown;
  int nameLine;
  std::string_view nameLabel;
  std::function<bool(const Screen&)> missing;
  void (*dismiss)(Desk&);
};

// The name of the room or guest that the page shows for that number (a
// room's type, a guest's surname), nothing when it came to a notice.
std::optional<std::string> choose(Desk& desk, const Choice& choice, const std::string& number) {
  desk.session.sendLiteral(choice.key);
  if (waitForOneOf(desk.session, {{"list", choice.list}, {"none", showingNotice(choice.none)}}) != "list") {
    choice.dismiss(desk);
    return std::nullopt;
  }
  desk.session.sendLiteral(number + "\r");
  std::string name;
  const std::string which = waitForOneOf(
      desk.session, {{"shown", [&](const Screen& screen) {
                        name = valueAfter(screen, choice.nameLine, choice.nameLabel);
                        return choice.shown(screen) && !name.empty();
                      }},
                     {"missing", choice.missing}});
  if (which != "shown") {
    choice.dismiss(desk);
    return std::nullopt;
  }
  return name;
}

// A number another desk's step took away before it was typed is no room's
// number: the list searches the types for it, and is given up.
std::optional<std::string> chooseRoom(Desk& desk, const char* key, std::string_view question,
                                      std::function<bool(const Screen&)> roomShown, int nameLine,
                                      std::string_view nameLabel,
                                      std::function<bool(const Screen&)> missing = showingNotice(noSuchRoom)) {
  const auto searched = showing("Recherche « ");
  return choose(desk,
                {key, showing(question), noRoomRegistered, std::move(roomShown), nameLine, nameLabel,
                 [missing = std::move(missing), searched](const Screen& s) { return missing(s) || searched(s); },
                 [](Desk& d) {
                   if (!d.session.capture().contains("Recherche « ")) return dismissNotice(d.session);
                   d.session.sendLiteral("*\r");
                   waitForScreen(d.session, roomsMenu());
                 }},
                anyOf(desk, seen(desk).numbers));
}

bool atRoomsMenuOrRefused(Desk& desk) {
  const std::string which = waitForOneOf(
      desk.session, {{"menu", atRoomsMenu},
                     {"refused", [](const Screen& s) {
                        return shows(s, changedMeanwhile()) || shows(s, numberTaken()) ||
                               shows(s, stayKeepsNumber()) || shows(s, stayKeepsRoom());
                      }}});
  if (which == "menu") return true;
  dismissNotice(desk.session);
  return false;
}

// A new type and price, and now and then a new number, for a room another
// desk may be changing.
Shown roomEdit(Desk& desk, Ledger& ledger) {
  const std::optional<std::string> type =
      chooseRoom(desk, "1", kEditQuestion.text, showing("Veuillez saisir le type de la chambre"), 11, "Valeur actuelle :");
  if (!type) return Shown::refused;
  const std::string before = ledger.made(ledger.rooms, *type, roomTypeOf);
  const std::string newType = nameOf(desk, 'e');
  const std::string number = desk.random() % 2 ? std::to_string(desk.random() % 99999 + 1) : "=";
  const std::string price = std::to_string(desk.random() % 900 + 100);
  std::string after = withField(withField(before, 0, 20, newType), 27, 5, price);
  if (number != "=") after = withField(after, 20, 5, number);
  // A room with a stay refuses a new number on its page: the edit
  // is given up there.
  desk.session.sendLiteral(newType + "\r" + number + "\r");
  if (waitForOneOf(desk.session, {{"capacity", showing("Veuillez saisir la capacité de la chambre")},
                                  {"refused", showing("son numéro ne peut pas changer")}}) != "capacity") {
    desk.session.sendLiteral("*\r");
    waitForScreen(desk.session, roomsMenu());
    return Shown::refused;
  }
  // The type is new, so the summary always comes; its O writes.
  desk.session.sendLiteral("=\r" + price + "\r");
  desk.session.waitFor(showing("Modification de la Chambre n°"), "the room edit's summary");
  ledger.underWay(ledger.rooms, after, *type);
  if (finishOrKill(desk, "O")) return Shown::interrupted;
  const Shown shown = atRoomsMenuOrRefused(desk) ? Shown::done : Shown::refused;
  ledger.ended(ledger.rooms, after, *type, shown);
  return shown;
}

Shown roomRemoval(Desk& desk, Ledger& ledger) {
  const std::optional<std::string> type =
      chooseRoom(desk, "3", kRemoveQuestion.text, showing("Veuillez confirmer la suppression"), 9, "Type :",
                 [](const Screen& s) { return shows(s, noSuchRoom()) || shows(s, stayKeepsRoom()); });
  if (!type) return Shown::refused;
  ledger.underWay(ledger.rooms, {}, *type);
  if (finishOrKill(desk, "o")) return Shown::interrupted;
  const Shown shown = atRoomsMenuOrRefused(desk) ? Shown::done : Shown::refused;
  ledger.ended(ledger.rooms, {}, *type, shown);
  return shown;
}

// The client operations go from the rooms menu to the clients menu and
// back; a notice there leads back to the clients menu.
void toClients(Desk& desk) {
  desk.session.sendLiteral("q1");
  waitForScreen(desk.session, clientsMenu());
}

Shown backToRooms(Desk& desk, Shown shown) {
  desk.session.sendLiteral("q2");
  waitForScreen(desk.session, roomsMenu());
  return shown;
}

Shown dismissedToRooms(Desk& desk, Shown shown) {
  desk.session.sendLiteral(" ");
  waitForScreen(desk.session, clientsMenu());
  return backToRooms(desk, shown);
}

// The end of a client operation: the clients menu, or a notice that
// another desk changed the room, the guest or the stay meanwhile.
bool atClientsMenuOrRefused(Desk& desk) {
  const std::string which = waitForOneOf(
      desk.session, {{"menu", [](const Screen& s) { return shows(s, clientsMenu()); }},
                     {"refused", [](const Screen& s) {
                        return shows(s, roomTakenMeanwhileNotice()) || shows(s, stayChangedMeanwhileNotice()) ||
                               s.contains("modifié ou supprimé par un autre poste") ||
                               s.contains("modifiée ou supprimée par un autre poste");
                      }}});
  if (which == "menu") return true;
  desk.session.sendLiteral(" ");
  waitForScreen(desk.session, clientsMenu());
  return false;
}

// A stay's 93 bytes, its number left out (built by hand, as the rooms are).
std::string stayRecord(const std::string& surname, const std::string& room, const std::string& arrival,
                       const std::string& nights, const std::string& rate, const std::string& state) {
  std::string record;
  for (const auto& [text, width] : std::initializer_list<std::pair<std::string, std::size_t>>{
           {"", 8}, {surname, 20}, {"Jean Marc", 20}, {"0102030405", 15}, {room, 5}, {arrival, 10}, {nights, 3},
           {"1", 2}, {rate, 9}, {state, 1}}) {
    record += withField(std::string(width, '\0'), 0, width, text);
  }
  return record;
}

std::string withoutNumber(std::string stay) { return withField(std::move(stay), 0, 8, ""); }
std::string staySurnameOf(const std::string& stay) { return fieldText(stay, 8, 20); }

// The rate a stay's summary says, in cents: "3 nuits x 1 234,50 €".
std::optional<std::string> rateShown(const Screen& screen) {
  static const std::regex rate(R"(x ([0-9 ]+),([0-9]{2}) €)");
  std::smatch found;
  const std::string& row = screen.row(rowOfLine(13));
  if (!std::regex_search(row, found, rate)) return std::nullopt;
  std::string euros = found[1];
  euros.erase(std::remove(euros.begin(), euros.end(), ' '), euros.end());
  return std::to_string(std::stoll(euros) * 100 + std::stoll(found[2]));
}

// Gives up on a page of a client operation, back to the rooms menu.
Shown givenUp(Desk& desk) {
  desk.session.sendLiteral("*\r");
  waitForScreen(desk.session, clientsMenu());
  return backToRooms(desk, Shown::refused);
}

// A booking or a walk-in, in a room that may well be another desk's for
// some of those nights.
Shown arrival(Desk& desk, Ledger& ledger) {
  const std::string room = anyOf(desk, seen(desk).numbers);
  // One in four a walk-in: a guest in the house leaves with a note.
  const int first = desk.random() % 4 == 0 ? 0 : static_cast<int>(desk.random() % 20);
  const std::string nights = std::to_string(desk.random() % 3 + 1);
  const std::string surname = nameOf(desk, 'g');
  toClients(desk);
  desk.session.sendLiteral("1");
  desk.session.waitFor(showing("Nombre de Séjours attendus"), "the stays expected");
  desk.session.sendLiteral(dayText(first) + "\r");
  if (waitForOneOf(desk.session, {{"nights", showing("Veuillez saisir le nombre de nuits")}}) != "nights") {
    return dismissedToRooms(desk, Shown::refused);
  }
  desk.session.sendLiteral(nights + "\r1\r");
  if (waitForOneOf(desk.session, {{"rooms", showing("Nombre de Chambres libres")},
                                  {"none", showing("Aucune Chambre n'est libre et assez grande")}}) != "rooms") {
    return dismissedToRooms(desk, Shown::refused);
  }
  // A room not listed (taken, priced in no euros) is refused on its page;
  // one gone is no room's number, so searched for.
  desk.session.sendLiteral(room + "\r");
  if (waitForOneOf(desk.session, {{"surname", showing("Veuillez saisir le nom du Client")},
                                  {"refused", [](const Screen& s) {
                                     return s.contains("Cette Chambre n'") || s.contains("Recherche « ");
                                   }}}) != "surname") {
    return givenUp(desk);
  }
  desk.session.sendLiteral(surname + "\rJean Marc\r0102030405\r");
  std::optional<std::string> rate;
  desk.session.waitFor(
      [&](const Screen& s) {
        rate = rateShown(s);
        return s.contains("Tapez O pour enregistrer ce Séjour") && rate;
      },
      "the summary");
  const std::string stay = stayRecord(surname, room, dayText(first), nights, *rate, first == 0 ? "P" : "R");
  ledger.underWay(ledger.stays, stay, {});
  if (finishOrKill(desk, "o")) return Shown::interrupted;
  const std::string which = waitForOneOf(
      desk.session, {{"numbered", showing("Le Séjour est enregistré sous le numéro")},
                     {"refused", [](const Screen& s) {
                        return shows(s, roomTakenMeanwhileNotice()) ||
                               s.contains("modifiée ou supprimée par un autre poste");
                      }}});
  desk.session.sendLiteral(" ");
  waitForScreen(desk.session, clientsMenu());
  const Shown shown = which == "numbered" ? Shown::done : Shown::refused;
  ledger.ended(ledger.stays, stay, {}, shown);
  return backToRooms(desk, shown);
}

// The stay of that number on the list of stays that the clients menu's key
// opens: the page that shows it, or "none" (no stay at all), "missing" (a
// number another desk's step took away) or "search" (a number no stay had
// when it was typed: the list searched for it); those three are left for
// the rooms menu by the caller.
std::string chooseStay(Desk& desk, const char* key, const std::string& number,
                       const std::vector<std::pair<std::string, std::function<bool(const Screen&)>>>& pages) {
  toClients(desk);
  desk.session.sendLiteral(key);
  if (waitForOneOf(desk.session, {{"list", showing("Nombre de Séjours")},
                                  {"none", showing("Aucun Séjour n'est enregistré")}}) != "list") {
    return "none";
  }
  desk.session.sendLiteral(number + "\r");
  auto shown = pages;
  shown.push_back({"missing", showing("Aucun Séjour ne porte ce numéro")});
  shown.push_back({"search", showing("Recherche « ")});
  return waitForOneOf(desk.session, shown);
}

// The surname on a note's "Client :" line: every desk's guests are called
// Jean Marc.
std::string noteSurname(const Screen& screen) {
  static const std::regex client(R"(Client : (.*) Jean Marc)");
  for (int row = 1; row <= 25; ++row) {
    std::smatch found;
    if (std::regex_search(screen.row(row), found, client)) return found[1];
  }
  return {};
}

// The numbered note that a departure shows once done, dismissed.
bool noteShownThenDismissed(Desk& desk) {
  const std::string which = waitForOneOf(
      desk.session, {{"note", showing("Note enregistrée dans notes/")},
                     {"menu", [](const Screen& s) { return shows(s, clientsMenu()); }},
                     {"refused", [](const Screen& s) {
                        return shows(s, roomTakenMeanwhileNotice()) || shows(s, stayChangedMeanwhileNotice());
                      }}});
  if (which == "menu") return true;
  desk.session.sendLiteral(" ");
  waitForScreen(desk.session, clientsMenu());
  return which == "note";
}

// The end of a stay another desk may be changing: a departure on the
// planned day with its note for a guest in the house, a cancellation for a
// booking.
Shown departure(Desk& desk, Ledger& ledger) {
  const std::string which =
      chooseStay(desk, "4", anyOf(desk, seen(desk).stays),
                 {{"date", showing("Veuillez saisir la date de départ du Client")},
                  {"cancellation", showing("Tapez O pour confirmer l'annulation")}});
  if (which == "search") return givenUp(desk);
  if (which != "date" && which != "cancellation") return dismissedToRooms(desk, Shown::refused);
  std::string surname;
  if (which == "date") {
    desk.session.sendLiteral("=\r");
    if (waitForOneOf(desk.session, {{"note", [&](const Screen& s) {
                                       surname = noteSurname(s);
                                       return s.contains("Tapez O pour confirmer le départ") && !surname.empty();
                                     }},
                                    {"refused", [](const Screen& s) {
                                       return s.contains("Le départ ne peut") || s.contains("La Chambre est prise le") ||
                                              s.contains("n'ont pas pu être lus");
                                     }}}) != "note") {
      return givenUp(desk);
    }
  } else {
    surname = valueAfter(desk.session.capture(), 6, "Nom :");
  }
  ledger.underWay(ledger.stays, {}, surname);
  if (finishOrKill(desk, "O")) return Shown::interrupted;
  const bool done = which == "date" ? noteShownThenDismissed(desk) : atClientsMenuOrRefused(desk);
  const Shown shown = done ? Shown::done : Shown::refused;
  ledger.ended(ledger.stays, {}, surname, shown);
  return backToRooms(desk, shown);
}

// A new surname for a stay another desk may be changing; its dates and
// room kept.
Shown profileEdit(Desk& desk, Ledger& ledger) {
  const std::string number = anyOf(desk, seen(desk).stays);
  toClients(desk);
  desk.session.sendLiteral("3");
  if (waitForOneOf(desk.session, {{"list", showing("Nombre de Séjours")},
                                  {"none", showing("Aucun Séjour n'est enregistré")}}) != "list") {
    return dismissedToRooms(desk, Shown::refused);
  }
  desk.session.sendLiteral(number + "\r");
  const std::string chosen = waitForOneOf(desk.session, {{"arrival", showing("Veuillez saisir la date d'arrivée")},
                                                         {"missing", showing("Aucun Séjour ne porte ce numéro")},
                                                         {"search", showing("Recherche « ")}});
  if (chosen == "search") return givenUp(desk);
  if (chosen != "arrival") return dismissedToRooms(desk, Shown::refused);
  // A room or dates another desk took meanwhile ask for another room.
  desk.session.sendLiteral("=\r=\r=\r=\r");
  std::string surname;
  const std::string which = waitForOneOf(
      desk.session, {{"surname", [&](const Screen& screen) {
                        surname = valueAfter(screen, 11, "Valeur actuelle :");
                        return screen.contains("Veuillez saisir le nom du Client") && !surname.empty();
                      }},
                     {"rooms", showing("Cette Chambre n'est pas libre")},
                     {"none", showing("Aucune Chambre n'est libre et assez grande")}});
  if (which == "rooms") return givenUp(desk);
  if (which != "surname") return dismissedToRooms(desk, Shown::refused);
  const std::string before = ledger.made(ledger.stays, surname, staySurnameOf);
  const std::string after = withField(before, 8, 20, nameOf(desk, 'h'));
  desk.session.sendLiteral(nameOf(desk, 'h') + "\r=\r=\r");
  desk.session.waitFor(showing("Tapez O pour enregistrer ces changements"), "the edit's summary");
  ledger.underWay(ledger.stays, after, surname);
  if (finishOrKill(desk, "O")) return Shown::interrupted;
  const Shown shown = atClientsMenuOrRefused(desk) ? Shown::done : Shown::refused;
  ledger.ended(ledger.stays, after, surname, shown);
  return backToRooms(desk, shown);
}

// The operations the desks pick from, each from the rooms menu back to it.
struct DeskOperation {
  const char* name;
  int weight;
  Shown (*run)(Desk&, Ledger&);
};

constexpr DeskOperation kOperations[] = {
    {"registration", 3, registration}, {"capacity change", 2, capacityChange}, {"room edit", 1, roomEdit},
    {"room removal", 1, roomRemoval},  {"arrival", 2, arrival},               {"departure", 1, departure},
    {"profile edit", 1, profileEdit},
};

void work(Desk& desk, Ledger& ledger, int operations) {
  int total = 0;
  for (const DeskOperation& operation : kOperations) total += operation.weight;
  startAtRoomsMenuAgain(desk.session);
  for (; desk.made < operations; ++desk.made) {
    int pick = static_cast<int>(desk.random() % static_cast<std::uint32_t>(total));
    const DeskOperation* chosen = kOperations;
    while (pick >= chosen->weight) pick -= (chosen++)->weight;
    chosen->run(desk, ledger);
  }
}

// The records of one file against what the desks were shown: each one
// shown as made there once unless one shown as done took it away, none
// that was refused, and nothing but what a desk made or may have made.
void expectKeptIn(const std::string& bytes, std::size_t size, const Kept& kept,
                  std::string (*nameOf)(const std::string&)) {
  const std::vector<std::string> found = recordsOf(bytes, size);
  const auto count = [&](const std::string& record) { return std::count(found.begin(), found.end(), record); };
  for (const std::string& record : kept.done) {
    const std::string name = nameOf(record);
    if (kept.gone.contains(name)) {
      EXPECT_EQ(count(record), 0) << name;
    } else if (kept.maybeGone.contains(name)) {
      EXPECT_LE(count(record), 1) << name;
    } else {
      EXPECT_EQ(count(record), 1) << name;
    }
  }
  for (const std::string& record : kept.refused) EXPECT_EQ(count(record), 0) << nameOf(record);
  for (const std::string& record : kept.maybe) EXPECT_LE(count(record), 1) << nameOf(record);
  for (const std::string& record : found) {
    const auto made = [&](const std::vector<std::string>& records) {
      return std::find(records.begin(), records.end(), record) != records.end();
    };
    EXPECT_TRUE(made(kept.done) || made(kept.maybe)) << "a record no desk made: " << nameOf(record);
    EXPECT_FALSE(kept.gone.contains(nameOf(record))) << nameOf(record);
  }
}

// The day number of a JJ/MM/AAAA date.
int dayOf(const std::string& date) {
  const std::chrono::year_month_day day{std::chrono::year{std::stoi(date.substr(6, 4))},
                                        std::chrono::month{static_cast<unsigned>(std::stoi(date.substr(3, 2)))},
                                        std::chrono::day{static_cast<unsigned>(std::stoi(date.substr(0, 2)))}};
  return std::chrono::sys_days{day}.time_since_epoch().count();
}

// What is wrong with the stays, empty when nothing: two stays of one room
// on one night, a number given twice, a counter behind the numbers.
std::string stayFaults(const std::string& stays, const std::string& counter) {
  std::string faults;
  std::set<std::string> numbers;
  std::map<std::string, std::vector<std::pair<int, int>>> nights;
  long long largest = 0;
  for (const std::string& stay : recordsOf(stays, kStayRecordSize)) {
    const std::string number = fieldText(stay, 0, 8);
    if (!numbers.insert(number).second) faults += "stay number " + number + " given twice; ";
    largest = std::max(largest, std::stoll(number));
    const int first = dayOf(fieldText(stay, 68, 10));
    const int end = first + std::stoi(fieldText(stay, 78, 3));
    for (const auto& [otherFirst, otherEnd] : nights[fieldText(stay, 63, 5)]) {
      if (first < otherEnd && otherFirst < end) faults += "room " + fieldText(stay, 63, 5) + " held twice a night; ";
    }
    nights[fieldText(stay, 63, 5)].emplace_back(first, end);
  }
  if (!stays.empty() && (counter.empty() || std::stoll(counter) < largest)) faults += "sejour.num behind; ";
  return faults;
}

// What the desks were shown against the files, read by a start that has
// finished what a kill left: the register whole (no room with two guests,
// no guest in a room not registered), the rooms and the guests as the
// desks were shown them, and the capacity the last one a desk was shown.
void expectLedgerInFiles(const HotelFiles& files, const Ledger& ledger) {
  EXPECT_EQ(registerFaults(files), "");
  const auto bytes = [&](const char* name) { return files.data.count(name) ? files.data.at(name) : std::string(); };
  expectKeptIn(bytes("chambre.txt"), kRecordSize, ledger.rooms, roomTypeOf);
  std::string stays;
  for (const std::string& stay : recordsOf(bytes("sejour.txt"), kStayRecordSize)) stays += withoutNumber(stay);
  expectKeptIn(stays, kStayRecordSize, ledger.stays, staySurnameOf);
  EXPECT_EQ(stayFaults(bytes("sejour.txt"), bytes("sejour.num")), "");

  std::vector<std::int64_t> lastOnes = ledger.maybeCapacities;
  for (const std::vector<std::int64_t>& desk : ledger.doneCapacities) {
    if (!desk.empty()) lastOnes.push_back(desk.back());
  }
  if (lastOnes.empty()) lastOnes.push_back(kStartCapacity);
  const std::int64_t capacity = std::stoll(files.data.count("init.ini") ? files.data.at("init.ini") : "0");
  EXPECT_NE(std::find(lastOnes.begin(), lastOnes.end(), capacity), lastOnes.end()) << files.described();
}

// One desk's guests leaving today, one after the other; on a desk killed
// now and then, a guest whose departure a kill cut off is tried again, and
// may be gone already. With `halfway`, the second half waits until that
// long after the program's start. The numbered notes it was shown, by
// number.
std::vector<std::string> depart(Desk& desk, const std::vector<std::string>& stays,
                                std::optional<std::chrono::seconds> halfway) {
  std::vector<std::string> shown;
  desk.session.startProgram();
  const auto started = std::chrono::steady_clock::now();
  waitForTitle(desk.session);
  desk.session.sendLiteral(" 1");
  waitForScreen(desk.session, clientsMenu());
  for (std::size_t i = 0; i < stays.size(); ++i) {
    if (halfway && i == stays.size() / 2) std::this_thread::sleep_until(started + *halfway);
    desk.session.sendLiteral("4");
    // The last guests may have left by the other desks.
    if (waitForOneOf(desk.session, {{"list", showing("Nombre de Séjours")},
                                    {"none", showing("Aucun Séjour n'est enregistré")}}) != "list") {
      desk.session.sendLiteral(" ");
      waitForScreen(desk.session, clientsMenu());
      continue;
    }
    desk.session.sendLiteral(stays[i] + "\r");
    if (waitForOneOf(desk.session, {{"date", showing("Veuillez saisir la date de départ du Client")},
                                    {"search", showing("Recherche « ")}}) != "date") {
      desk.session.sendLiteral("*\r");
      waitForScreen(desk.session, clientsMenu());
      continue;
    }
    desk.session.sendLiteral("J\r");
    desk.session.waitFor(showing("Tapez O pour confirmer le départ"), "the note");
    desk.session.sendLiteral("O");
    if (desk.killedSometimes && desk.random() % 3 == 0) {
      std::this_thread::sleep_for(std::chrono::microseconds(desk.random() % 8'000));
      ::kill(panePid(desk.session), SIGKILL);
      desk.session.waitForExit();
      desk.session.startProgram();
      waitForTitle(desk.session);
      desk.session.sendLiteral(" 1");
      waitForScreen(desk.session, clientsMenu());
      --i;
      continue;
    }
    std::string number;
    bool behind = false;
    static const std::regex saved(R"(notes/([0-9]{4}-[0-9]{6})\.txt)");
    desk.session.waitFor(
        [&](const Screen& screen) {
          // Just after midnight, a desk whose clock is a moment behind
          // another's closes nothing until its own day turns too.
          behind = showing("le dernier Séjour a été clos le")(screen);
          std::smatch found;
          const std::string& row = screen.row(rowOfLine(20));
          if (!behind && !std::regex_search(row, found, saved)) return false;
          if (!behind) number = found[1];
          return true;
        },
        "the numbered note");
    if (behind) {
      desk.session.sendLiteral(" ");
      waitForScreen(desk.session, clientsMenu());
      --i;
      continue;
    }
    shown.push_back(number);
    desk.session.sendLiteral(" ");
    waitForScreen(desk.session, clientsMenu());
  }
  return shown;
}

// Desks in terminals of their own on one directory that starts with
// `start`, each through `work` in a thread of its own (the first one's
// program killed now and then when `oneKilled`); then the files as a
// start past the title page sees them.
HotelFiles atOnce(std::uint32_t seed, int desks, bool oneKilled, const HotelFiles& start,
                  const std::function<void(Desk&)>& work, const char* clock = kTestClock) {
  std::vector<std::unique_ptr<TmuxSession>> sessions;
  sessions.push_back(std::make_unique<TmuxSession>());
  for (int i = 1; i < desks; ++i) {
    sessions.push_back(std::make_unique<TmuxSession>(TmuxSession::SameDirectory{*sessions.front()}));
  }
  for (const auto& session : sessions) session->setClock(clock);
  writeHotelFiles(sessions.front()->directory(), start);
  std::vector<std::thread> threads;
  for (int i = 0; i < desks; ++i) {
    threads.emplace_back([&, i] {
      Desk desk{*sessions[static_cast<std::size_t>(i)], i, std::mt19937(seed + static_cast<std::uint32_t>(i)), 0,
                oneKilled && i == 0};
      try {
        work(desk);
      } catch (const std::exception& error) {
        ADD_FAILURE() << "desk " << i << ": " << error.what();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();

  TmuxSession& last = *sessions.front();
  last.startProgram();
  waitForTitle(last);
  last.sendLiteral(" ");
  waitForScreen(last, mainMenu());
  return readHotelFiles(last.directory());
}

}  // namespace

HotelFiles runDeparturesAtOnce(int desks, int guestsEach, bool oneKilledSometimes, const char* clock,
                               std::chrono::sys_days day, std::optional<std::chrono::seconds> halfway) {
  const std::uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  // A guest in each room since yesterday for three nights, numbered 1 on.
  std::string rooms;
  std::string stays;
  std::map<std::string, std::string> stayBytes;
  const int guests = desks * guestsEach;
  for (int n = 1; n <= guests; ++n) {
    const std::string number = std::to_string(n);
    rooms += roomRecord("r" + number, number, "2", "80");
    std::string stay = stayRecord("g" + number, number, dateOf(day - std::chrono::days{1}), "3", "8000", "P");
    stay.replace(0, number.size(), number);
    stays += stay;
    stayBytes[number] = stay;
  }
  std::mutex mutex;
  std::vector<std::string> shown;
  const HotelFiles files = atOnce(
      seed, desks, oneKilledSometimes,
      hotelFiles({{"init.ini", std::to_string(guests)}, {"init.txt", "0"}, {"chambre.txt", rooms},
                  {"sejour.txt", stays}, {"sejour.num", std::to_string(guests)}}),
      [&](Desk& desk) {
        std::vector<std::string> mine;
        for (int k = 1; k <= guestsEach; ++k) mine.push_back(std::to_string(desk.number * guestsEach + k));
        const std::vector<std::string> numbers = depart(desk, mine, halfway);
        const std::lock_guard<std::mutex> guard(mutex);
        shown.insert(shown.end(), numbers.begin(), numbers.end());
      },
      clock);
  // Every guest gone, each once, with the stay as it was; each note shown
  // is the one the history numbers for it, and numbered in turn.
  EXPECT_EQ(registerFaults(files), "");
  EXPECT_EQ(files.data.count("sejour.txt") ? files.data.at("sejour.txt") : "", "");
  const std::string history = files.data.count("historique.txt") ? files.data.at("historique.txt") : "";
  const std::vector<std::string> closed = recordsOf(history, kHistoryRecordSize);
  EXPECT_EQ(closed.size(), static_cast<std::size_t>(guests)) << files.described();
  std::set<std::string> left;
  // The departures on the desks' day or, past midnight, the next; in the
  // order of their days.
  const std::string today = dateOf(day);
  const std::string tomorrow = dateOf(day + std::chrono::days{1});
  bool turned = false;
  for (const std::string& record : closed) {
    const std::string number = fieldText(record, 0, 8);
    EXPECT_TRUE(left.insert(number).second) << "stay " << number << " closed twice";
    EXPECT_EQ(record.substr(0, kStayRecordSize), stayBytes[number]) << number;
    const std::string departure = record.substr(kStayRecordSize, 10);
    EXPECT_TRUE(departure == (turned ? tomorrow : today) || departure == tomorrow) << departure;
    turned = departure == tomorrow;
    const std::string note = files.notes.count(noteNumberOf(record) + ".txt")
                                 ? files.notes.at(noteNumberOf(record) + ".txt")
                                 : std::string();
    EXPECT_NE(note.find("Note n° " + noteNumberOf(record) + " du "), std::string::npos) << noteNumberOf(record);
    EXPECT_NE(note.find("Client : g" + number + " Jean Marc"), std::string::npos) << noteNumberOf(record);
  }
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(std::adjacent_find(shown.begin(), shown.end()), shown.end()) << "a note number shown twice";
  for (const std::string& number : shown) EXPECT_TRUE(files.notes.contains(number + ".txt")) << number;
  if (!oneKilledSometimes) {
    EXPECT_EQ(shown.size(), static_cast<std::size_t>(guests));
  }
  return files;
}

void runDesksAtOnce(const Desks& c) {
  const std::uint32_t seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  Ledger ledger;
  ledger.doneCapacities.resize(static_cast<std::size_t>(c.desks));
  const HotelFiles files = atOnce(seed, c.desks, c.oneKilledSometimes,
                                  hotelFiles({{"init.ini", std::to_string(kStartCapacity)},
                                              {"init.txt", std::to_string(kStartCapacity)},
                                              {"chambre.txt", ""},
                                              {"client.txt", ""}}),
                                  [&](Desk& desk) { work(desk, ledger, c.operationsEach); });
  expectLedgerInFiles(files, ledger);
}

}  // namespace hotel::e2e
