#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "arrival_screens.h"
#include "client_screens.h"
#include "file_call_trace.h"
#include "hotel_register.h"
#include "note_screens.h"
#include "param_names.h"
#include "room_screens.h"
#include "screen_checks.h"
#include "stay_screens.h"
#include "step_driver.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

using test::stayBytes;

// One operation from the title page on, and the files before and after it.
struct Operation {
  const char* name;
  HotelFiles before;
  HotelFiles after;
  std::vector<Step> steps;
  std::size_t firstStep;  // the step whose keys begin the operation
};

const std::string kRoom = roomRecord("suite", "101", "2", "80");
const std::string kOther = roomRecord("classique", "7", "1", "45");

std::string records(int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += i % 2 ? kOther : kRoom;
  return bytes;
}

// Three rooms of their own numbers, a guest in the first.
const std::string kTwelve = roomRecord("double", "12", "4", "120");
const std::string kRooms = kRoom + kOther + kTwelve;
const std::string kGuest = guestRecord("Martin", "Paul", "0102030405", "101", "01/02/2026", "3", "1");
// Martin's stay ended long ago: every room is free tonight.
const std::vector<Row> kRows = {{"101", "suite", "2", "80"}, {"7", "classique", "1", "45"}, {"12", "double", "4", "120"}};

constexpr std::string_view kEndQuestion = "Veuillez saisir le numéro du Séjour du Client qui part ou annule";
const std::string kInHouse = stayBytes({.stay = "1", .surname = "Martin", .firstName = "Paul", .room = "101",
                                        .arrival = dayText(-1), .nights = "1", .guests = "1"});
const StayRow kInHouseRow = {"1", "101", "Martin", "Paul", dayText(-1), dayText(0), "présent"};

HotelFiles withStay(const std::string& stays) {
  return hotelFiles(
      {{"init.ini", "5"}, {"init.txt", "2"}, {"chambre.txt", kRooms}, {"sejour.txt", stays}, {"sejour.num", "1"}});
}

// Martin in 101 since yesterday, for two nights; Bernard expected in 12.
const std::string kMartin = test::stayBytes({.stay = "1", .surname = "Martin", .firstName = "Paul", .room = "101",
                                             .arrival = dayText(-1), .nights = "2", .guests = "1", .rate = "8000"});
test::StayFields bernard(const char* state) {
  return {.stay = "2", .surname = "Bernard", .firstName = "Luc", .phone = "0102", .room = "12",
          .arrival = dayText(0), .nights = "1", .guests = "1", .rate = "12000", .state = state};
}

const StayRow kMartinRow = {"1", "101", "Martin", "Paul", dayText(-1), dayText(1), "présent"};
const StayRow kBernardRow = {"2", "12", "Bernard", "Luc", dayText(0), dayText(1), "réservé"};

const std::string kNumber = dayText(0).substr(6) + "-000001";

// Martin's note for his night at 80 euros.
std::vector<std::string> martinNote(const std::string& title) {
  return noteLines({.title = title, .stay = "1", .client = "Martin Paul", .room = "101 (suite)", .guests = 1,
                    .arrival = dayText(-1), .departure = dayText(0), .nights = 1, .rate = 8000});
}

// Martin gone: his stay in the history, his note kept and counted.
HotelFiles departed() {
  HotelFiles files = withStay("");
  files.data["historique.txt"] = closedRecord(kInHouse, dayText(0), kNumber, 8000, 'D');
  files.data["note.num"] = kNumber + " " + dayText(0);
  files.notes[kNumber + ".txt"] = noteFileText(martinNote(numberedNoteTitle(kNumber, dayText(0))));
  return files;
}

// The three rooms and these stays, numbered up to the counter.
HotelFiles stayHotel(const std::string& stays, const char* counter) {
  return hotelFiles(
      {{"init.ini", "5"}, {"init.txt", "2"}, {"chambre.txt", kRooms}, {"sejour.txt", stays}, {"sejour.num", counter}});
}

// These rooms, with Martin's stay in 101.
HotelFiles withRooms(const std::string& rooms, const std::string& stays, const char* unregistered = "2") {
  return hotelFiles(
      {{"init.ini", "5"}, {"init.txt", unregistered}, {"chambre.txt", rooms}, {"sejour.txt", stays}, {"sejour.num", "1"}});
}

HotelFiles cancelled() {
  HotelFiles files = stayHotel(kMartin, "2");
  files.data["historique.txt"] = closedRecord(test::stayBytes(bernard("R")), dayText(0), "", 0, 'A');
  return files;
}

std::vector<Operation> operations() {
  const std::vector<Step> firstRun = {{" ", setupPrompt()}, {"12\r", restartPage()}, {" ", std::nullopt}};
  const HotelFiles setUp =
      hotelFiles({{"init.ini", "12"}, {"init.txt", "12"}, {"chambre.txt", ""}, {"client.txt", ""}});
  return {
      {"Registration",
       hotelFiles({{"init.ini", "5"}, {"init.txt", "3"}, {"chambre.txt", records(2)}}),
       hotelFiles({{"init.ini", "5"}, {"init.txt", "2"}, {"chambre.txt", records(2) + kRoom}}),
       fromRoomsMenu({{"2", roomPrompt(1)}, {"suite 101 2 80\r", roomsMenu()}}), 2},
      {"CapacityRaised",
       hotelFiles({{"init.ini", "10"}, {"init.txt", "4"}, {"chambre.txt", records(6)}}),
       hotelFiles({{"init.ini", "15"}, {"init.txt", "9"}, {"chambre.txt", records(6)}}),
       fromRoomsMenu({{"4", capacityPage("4")}, {"15\r", roomsMenu()}}), 2},
      {"CapacityLowered",
       hotelFiles({{"init.ini", "10"}, {"init.txt", "4"}, {"chambre.txt", records(6)}}),
       hotelFiles({{"init.ini", "7"}, {"init.txt", "1"}, {"chambre.txt", records(6)}}),
       fromRoomsMenu({{"4", capacityPage("4")}, {"7\r", roomsMenu()}}), 2},
      {"FirstRun", hotelFiles({}), hotelFiles({{"init.ini", "12"}, {"init.txt", "12"}, {"chambre.txt", ""}, {"client.txt", ""}}),
       firstRun, 0},
      // init.txt lost: the setup runs again and keeps the records it empties.
      {"FirstRunOverRecords", hotelFiles({{"init.ini", "5"}, {"chambre.txt", records(3)}}),
       hotelFiles({{"init.ini", "12"}, {"init.txt", "12"}, {"chambre.txt", ""}, {"client.txt", ""}}, {records(3)}), firstRun, 0},
      // The guests go with the rooms, kept in a copy of their own.
      {"FirstRunOverGuests", hotelFiles({{"init.ini", "5"}, {"chambre.txt", kRooms}, {"client.txt", kGuest}}),
       hotelFiles(setUp.data, {kGuest, kRooms}), firstRun, 0},
      // A room with no guest renumbered, its capacity kept.
      {"RoomEdit", withStay(kInHouse), withRooms(kRoom + roomRecord("classique", "8", "1", "50") + kTwelve, kInHouse),
       fromRoomsMenu({{"1", roomList(kRows, 1, 1, 3, kEditQuestion)},
                      {"7\r", editPage(1, "classique")},
                      {"=\r8\r=\r50\r", roomSummary({"classique", "7", "1", "45"}, {"classique", "8", "1", "50"})},
                      {"O", roomsMenu()}}), 2},
      {"RoomRemoval", withStay(kInHouse), withRooms(kRoom + kOther, kInHouse, "3"),
       fromRoomsMenu({{"3", roomList(kRows, 1, 1, 3, kRemoveQuestion)},
                      {"12\r", confirmation({"12", "double", "4", "120"})}, {"o", roomsMenu()}}), 2},
      // A booking in ten days, numbered one more than the counter.
      {"Booking", stayHotel(kMartin, "1"),
       stayHotel(kMartin + test::stayBytes({.stay = "2", .surname = "Durand", .firstName = "Marie",
                                            .phone = "0607080910", .room = "12", .arrival = dayText(10),
                                            .nights = "3", .guests = "2", .rate = "12000", .state = "R"}),
                 "2"),
       // A failure of the step that tests the register before the new stay's
       // questions is seen on the nights' page, before the next keys.
       fromClientsMenu({{"1", expectedStays({})},
                        {dayText(10) + "\r", clientQuestion("Veuillez saisir le nombre de nuits (1 à 999)")},
                        {"3\r2\r12\rDurand\rMarie\r0607080910\r",
                         staySummary("Nouveau Séjour : réservation",
                                     {"Durand", "Marie", "0607080910", "12, double", "2", dayText(10), dayText(13),
                                      "3 nuits x 120,00 €", "360,00 €"},
                                     "Tapez O pour enregistrer ce Séjour, N pour revenir au menu")},
                        {"o", stayNumberPage("2")},
                        {" ", clientsMenu()}}),
       2},
      {"CheckIn", stayHotel(kMartin + test::stayBytes(bernard("R")), "2"),
       stayHotel(kMartin + test::stayBytes(bernard("P")), "2"),
       fromClientsMenu({{"1", expectedStays({{"2", "12", "Bernard", "Luc", dayText(0)}})},
                        {"2\r", staySummary("Arrivée du Séjour n° 2",
                                            {"Bernard", "Luc", "0102", "12, double", "1", dayText(0), dayText(1),
                                             "1 nuit x 120,00 €", "120,00 €"},
                                            "Tapez O pour confirmer l'arrivée du Client, N pour revenir au menu")},
                        {"O", clientsMenu()}}),
       2},
      // Martin stays a night more and moves to 12, at its price; the list
      // of stays takes its line typed ahead.
      {"ProfileEdit", stayHotel(kMartin, "1"),
       stayHotel(test::stayBytes({.stay = "1", .surname = "Martin", .firstName = "Paul", .room = "12",
                                  .arrival = dayText(-1), .nights = "3", .guests = "1", .rate = "12000"}),
                 "1"),
       fromClientsMenu({{"31\r", clientEditQuestion("Veuillez saisir la date d'arrivée (JJ/MM/AAAA)", dayText(-1),
                                                    true)},
                        {"=\r3\r=\r12\r=\r=\r=\r",
                         staySummary("Modification du Séjour n° 1",
                                     {"Martin", "Paul", "0102030405", "12, double", "1", dayText(-1), dayText(2),
                                      "3 nuits x 120,00 €", "360,00 €"},
                                     "Tapez O pour enregistrer ces changements, N pour revenir au menu")},
                        {"O", clientsMenu()}}),
       2},
      // A guest in the house since yesterday leaves as planned, with the
      // year's first note.
      {"Departure", withStay(kInHouse), departed(),
       fromClientsMenu({{"4", stayList({kInHouseRow}, kEndQuestion, 10)},
                        {"1\r", departureDateQuestion(dayText(0))},
                        {"J\r", notePage(martinNote(pendingNoteTitle(dayText(0))), kConfirmDeparture)},
                        {"O", notePage(martinNote(numberedNoteTitle(kNumber, dayText(0))),
                                       noteSavedClosing(kNumber))},
                        {" ", clientsMenu()}}),
       2},
      // Bernard's booking cancelled: in the history, with no note.
      {"Cancellation", stayHotel(kMartin + test::stayBytes(bernard("R")), "2"), cancelled(),
       fromClientsMenu({{"4", stayList({kMartinRow, kBernardRow}, kEndQuestion, 10)},
                        {"2\r", cancellationPage({"2", "Bernard", "Luc", "0102", "12 (double)", "1", dayText(0),
                                                    dayText(1), "", "", ""})},
                        {"O", clientsMenu()}}),
       2},
  };
}

// Guests' details are for the desks' group: client.txt, sejour.txt and
// their kept copies with guestFileMode(); the names of those that are not.
std::vector<std::string> guestFilesNotForTheGroup(const std::filesystem::path& directory) {
  std::vector<std::string> wrong;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    struct stat status {};
    const bool personal = name.rfind("client.txt", 0) == 0 || name.rfind("sejour.txt", 0) == 0 ||
                          name.rfind("historique.txt", 0) == 0;
    if (!personal || ::lstat(entry.path().c_str(), &status) != 0) continue;
    if ((status.st_mode & 07777) != guestFileMode()) wrong.push_back(name);
  }
  return wrong;
}

void reset(const TmuxSession& session, const HotelFiles& files) {
  for (const auto& entry : std::filesystem::directory_iterator(session.directory())) {
    std::filesystem::remove_all(entry.path());
  }
  writeHotelFiles(session.directory(), files);
}

// A start after the fault, past the title page: what the register is once
// the program shows its first menu or the setup prompt.
// The files as read, the note counter's time of issue left out: it says
// how long the traced program took to reach the step.
HotelFiles timeless(HotelFiles files) {
  const auto counter = files.data.find("note.num");
  if (counter != files.data.end()) counter->second = counter->second.substr(0, 22);
  return files;
}

HotelFiles filesAtNextStart(TmuxSession& session, bool& setUp) {
  session.startProgram();
  waitForTitle(session);
  session.sendLiteral(" ");
  const Screen screen = session.waitFor(
      [](const Screen& s) { return shows(s, mainMenu()) || shows(s, setupPrompt()); }, "a menu or the setup prompt");
  setUp = shows(screen, mainMenu());
  return timeless(readHotelFiles(session.directory()));
}

// The errno a failing call gives: no room for what writes, a protected
// directory (read-only) for what creates, renames or removes, a protected
// file for what only reads.
int errorOf(const FileCall& call) {
  static const std::vector<std::string> writing = {"write",     "pwrite64",  "writev",          "pwritev",
                                                   "pwritev2",  "fsync",     "fdatasync",       "sync_file_range",
                                                   "ftruncate", "fallocate", "copy_file_range", "sendfile"};
  if (std::find(writing.begin(), writing.end(), call.name) != writing.end()) return ENOSPC;
  const bool readOnly = call.line.find("O_RDONLY") != std::string::npos && call.line.find("O_CREAT") == std::string::npos;
  return readOnly ? EACCES : EROFS;
}

std::string reasonOf(int error) { return error == ENOSPC ? "disque plein" : "fichier ou dossier protégé"; }

const char* errorName(int error) { return error == ENOSPC ? "ENOSPC" : error == EACCES ? "EACCES" : "EROFS"; }

// The room, guest and stay lists read their pages outside any step: a failure
// there writes nothing and shows its notice, which keys typed ahead of the
// list (the room page of an arrival or a profile edit) would dismiss before
// it is seen. The unit tests fail each of the lists' calls instead.
bool isListRead(const FileCall& call) {
  return call.name == "openat" && call.line.find("O_RDONLY|O_NOCTTY") != std::string::npos &&
         (call.line.find("\"chambre.txt\"") != std::string::npos ||
          call.line.find("\"client.txt\"") != std::string::npos ||
          call.line.find("\"sejour.txt\"") != std::string::npos);
}

// How each call in turn is made to fail: the program killed before it, the
// call failing once, or that call and every later one of its kind failing
// (a disk that stays full, a directory that stays read-only).
enum class Way { killed, once, fromThenOn };

// The calls that change files, which fail from then on as a full disk or
// a read-only directory makes them; the calls that read stay whole, as
// the terminal and the lists read between two questions need them.
bool changesFiles(const FileCall& call) {
  static const std::vector<std::string> changing = {
      "pwrite64", "pwritev", "fsync",  "fdatasync", "ftruncate", "fallocate", "rename", "renameat",
      "renameat2", "link",   "linkat", "unlink",    "unlinkat",  "mkdir",     "mkdirat", "fchmod", "fchown"};
  return std::find(changing.begin(), changing.end(), call.name) != changing.end();
}

struct Case {
  std::string name;
  Operation operation;
  Way way;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class EachFileCall : public ::testing::TestWithParam<Case> {};

// The operation traced once, then run again for each of its file calls:
// killed just before it, or with that call failing. The next start, past
// the title page, sees the register as it was before the operation or as it
// is after it, whole and nothing else in the directory; a failure that the
// clerk was shown left it as it was before, with the reason of the call.
TEST_P(EachFileCall, LeavesTheRegisterAsBeforeOrAfterTheOperation) {
  const Operation& operation = GetParam().operation;
  const Way way = GetParam().way;
  const bool killed = way == Way::killed;
  TmuxSession session;
  const std::filesystem::path directory = std::filesystem::canonical(session.directory());
  const std::filesystem::path log = directory.parent_path() / "strace.log";

  reset(session, operation.before);
  session.startProgram(straceWrapper(log));
  waitForTitle(session);
  const Outcome traced = drive(session, operation.steps);
  ASSERT_EQ(traced.kind, Outcome::completed) << traced.reason;
  ASSERT_EQ(timeless(readHotelFiles(directory)), operation.after) << readHotelFiles(directory).described();
  EXPECT_EQ(guestFilesNotForTheGroup(directory), std::vector<std::string>{});
  std::size_t keysBefore = 0;
  for (std::size_t i = 0; i < operation.firstStep; ++i) keysBefore += operation.steps[i].keys.size();
  const std::vector<FileCall> calls = fileCalls(log, directory, keysBefore);
  ASSERT_FALSE(calls.empty());

  for (const FileCall& call : calls) {
    // A call that fails anyway (a look for a leftover that is not there)
    // cannot fail otherwise in a consistent directory; killed on, it can.
    if (!killed && (call.failed || isListRead(call))) continue;
    if (way == Way::fromThenOn && !changesFiles(call)) continue;
    SCOPED_TRACE(call.line);
    const int error = errorOf(call);
    reset(session, operation.before);
    const std::string when = ":when=" + std::to_string(call.occurrence) + (way == Way::fromThenOn ? "+" : "");
    session.startProgram(straceWrapper(
        log, call.name + (killed ? ":signal=SIGKILL" : ":error=" + std::string(errorName(error))) + when));
    waitForTitle(session);
    const Outcome outcome = drive(session, operation.steps);
    const std::optional<std::string> injected = injectedCall(log);
    ASSERT_TRUE(injected && sameCall(*injected, call.line)) << "injected at " << injected.value_or("no call");
    if (killed) {
      EXPECT_EQ(outcome.kind, Outcome::ended);
      EXPECT_EQ(outcome.status, 128 + 9);
    } else {
      EXPECT_NE(outcome.kind, Outcome::ended) << "status " << outcome.status;
      if (outcome.kind == Outcome::failureShown) {
        EXPECT_EQ(outcome.reason, reasonOf(error));
      }
    }

    bool setUp = false;
    const HotelFiles files = filesAtNextStart(session, setUp);
    if (setUp) {
      EXPECT_EQ(registerFaults(files), "");
    }
    EXPECT_EQ(files.strays, std::vector<std::string>{}) << files.described();
    EXPECT_EQ(guestFilesNotForTheGroup(directory), std::vector<std::string>{});
    if (outcome.kind == Outcome::failureShown) {
      EXPECT_EQ(files, operation.before) << "a failure was shown; " << files.described();
    } else if (outcome.kind == Outcome::decidedShown) {
      // Finished by the next start, the fault gone.
      EXPECT_EQ(files, operation.after) << "decided, as the clerk saw; " << files.described();
    } else if (outcome.kind == Outcome::completed) {
      EXPECT_EQ(files, operation.after) << "done as the clerk saw; " << files.described();
    } else {
      EXPECT_TRUE(files == operation.before || files == operation.after) << files.described();
    }
    if (::testing::Test::HasFailure()) break;
  }
}

std::vector<Case> cases() {
  std::vector<Case> all;
  for (const Operation& operation : operations()) {
    all.push_back({std::string(operation.name) + "KilledBeforeEachCall", operation, Way::killed});
    all.push_back({std::string(operation.name) + "WithEachCallFailing", operation, Way::once});
    all.push_back({std::string(operation.name) + "WithEachCallFailingFromThenOn", operation, Way::fromThenOn});
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Operations, EachFileCall, ::testing::ValuesIn(cases()), NamedParam());

}  // namespace
}  // namespace hotel::e2e
