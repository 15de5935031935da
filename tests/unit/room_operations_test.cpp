#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "console/page.h"
#include "files/calendar.h"
#include "files/register_step.h"
#include "rooms/edit_room.h"
#include "rooms/remove_room.h"
#include "support/directory_snapshot.h"
#include "support/failing_file_layer.h"
#include "support/room_fixture.h"
#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"
#include "text/utf8.h"

namespace hotel::test {
namespace {

// Two rooms share number 12 (registration does not check), and the file
// ends in a piece of an old record cut short.
const std::string kFirst12 = roomBytes("suite", "12", "2", "80");
const std::string kSeven = roomBytes("double", "7", "1", "50");
const std::string kSecond12 = roomBytes("classique", "12", "3", "60");
const std::string kPiece = "cut";

// A console on which another desk changes the files just before the
// program waits for a given key.
class MeddlingConsole : public ScriptedConsole {
 public:
  int atWait = -1;
  std::function<void()> meddle;

 protected:
  char32_t readKey(const ScreenGrid& grid) override {
    if (waits() == atWait) meddle();
    return ScriptedConsole::readKey(grid);
  }
};

class RoomOperations : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    reset();
  }

  // The hotel as each case starts from.
  static void reset() {
    writeFile("init.ini", "10");
    writeFile("init.txt", "7");
    writeFile("chambre.txt", kFirst12 + kSeven + kSecond12 + kPiece);
  }

  // Runs the operation; the screens it showed, each once in a row.
  static std::vector<std::string> run(void (*operation)(Console&, const Moment&), ScriptedConsole& console) {
    try {
      operation(console, kTestMoment);
    } catch (const ScriptEnded&) {
      ADD_FAILURE() << "the operation waited for more keys";
    }
    std::vector<std::string> names = screenNames(console.screens());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }

  static std::vector<std::string> edit(const std::string& typed) {
    ScriptedConsole console;
    console.type(typed).press(U' ');
    return run(EditRoom::run, console);
  }

  static std::vector<std::string> remove(const std::string& typed, char32_t key) {
    ScriptedConsole console;
    console.type(typed).press(key).press(U' ');
    return run(RemoveRoom::run, console);
  }
};

// The answers, each on a line of its own so that each page waits.
std::string lines(std::string answers) {
  std::replace(answers.begin(), answers.end(), ' ', '\n');
  return answers + "\n";
}

// The same, then the summary's O.
std::string confirmed(const std::string& answers) { return lines(answers) + "O"; }

using Screens = std::vector<std::string>;
// An edit that changes nothing ends on its last page: there is nothing to
// confirm.
const Screens kKept = {"room-list", "type", "number", "capacity", "price"};
const Screens kEdited = {"room-list", "type", "number", "capacity", "price", "room-summary"};

TEST_F(RoomOperations, WithNoRoomRegisteredBothSayItAndWriteNothing) {
  for (const std::optional<std::string>& file : {std::optional<std::string>{}, std::optional<std::string>{""},
                                                 std::optional<std::string>{"an old piece"}}) {
    std::filesystem::remove("chambre.txt");
    if (file) writeFile("chambre.txt", *file);
    const std::string before = snapshot();
    for (auto* operation : {EditRoom::run, RemoveRoom::run}) {
      ScriptedConsole console;
      console.press(U' ');
      EXPECT_EQ(run(operation, console), Screens{"no-room-registered"});
      EXPECT_EQ(snapshot(), before);
    }
  }
}

// A number no room holds is a search of the types, which finds none, and
// the give-up then leaves with nothing written.
TEST_F(RoomOperations, ANumberNoRoomHoldsIsNoRoomsAnswer) {
  const std::string before = snapshot();
  // Compared with the stored number whole: "1" is not "12", and a longer
  // answer is cut to the field's five bytes as registration stores it.
  for (const std::string typed : {"99", "1", "120", "cut"}) {
    for (const bool removal : {false, true}) {
      ScriptedConsole console;
      console.type(typed + "\n*\n");
      EXPECT_EQ(run(removal ? RemoveRoom::run : EditRoom::run, console), (Screens{"room-list"})) << typed;
      EXPECT_NE(pageLine(console.screens().back(), 13).find("Recherche « " + typed + " » : 0 sur 3"), std::string::npos)
          << typed;
      EXPECT_EQ(snapshot(), before) << typed;
    }
  }
  writeFile("chambre.txt", roomBytes("suite", "12345", "2", "80"));
  EXPECT_EQ(edit(confirmed("123456 = = = 90")), kEdited);
  EXPECT_EQ(readFile("chambre.txt"), roomBytes("suite", "12345", "2", "90"));
}

TEST_F(RoomOperations, AnEditReplacesTheFirstRoomOfItsNumberInPlace) {
  const struct {
    std::string typed;
    std::string record;  // the first room afterwards
    const Screens& screens;
  } cases[] = {
      {lines("12 = = = ="), kFirst12, kKept},
      {confirmed("12 = 14 = 95"), roomBytes("suite", "14", "2", "95"), kEdited},
      // Cut to 20 bytes, never inside a character: "é" would need 21.
      {confirmed("12 très-grande-chambré = = ="), roomBytes("très-grande-chambr", "12", "2", "80"), kEdited},
      // A type is a whole line, its spaces kept.
      {"12\n  chambre  double \n=\n=\n=\nO", roomBytes("chambre  double", "12", "2", "80"), kEdited},
      {confirmed("12 = 123456 999 ="), roomBytes("suite", "12345", "99", "80"), kEdited},
  };
  for (const auto& c : cases) {
    reset();
    EXPECT_EQ(edit(c.typed), c.screens) << c.typed;
    EXPECT_EQ(readFile("chambre.txt"), c.record + kSeven + kSecond12 + kPiece) << c.typed;
    EXPECT_EQ(readFile("init.txt"), "7");
    EXPECT_EQ(readFile("init.ini"), "10");
  }
}

TEST_F(RoomOperations, KeptValuesAndTheFieldsNoQuestionAsksKeepTheirBytes) {
  // A hand edit: bytes after the type's zero, and reserved fields filled.
  std::string odd = roomBytes("suite", "5", "2", "80");
  odd[10] = 'x';
  std::fill(odd.begin() + 32, odd.end(), 'r');
  writeFile("chambre.txt", odd);
  EXPECT_EQ(edit(confirmed("5 = = 3 =")), kEdited);
  std::string expected = odd;
  expected[25] = '3';
  EXPECT_EQ(readFile("chambre.txt"), expected);
}

TEST_F(RoomOperations, RenumberingTheFirstOfTwoMakesTheSecondReachable) {
  EXPECT_EQ(edit(confirmed("12 = 13 = =")), kEdited);
  EXPECT_EQ(edit(confirmed("12 = = 1 =")), kEdited);
  EXPECT_EQ(readFile("chambre.txt"), roomBytes("suite", "13", "2", "80") + kSeven +
                                         roomBytes("classique", "12", "1", "60") + kPiece);
}

TEST_F(RoomOperations, ANumberAnotherRoomHoldsIsRefused) {
  const std::string before = snapshot();
  for (const std::string& typed : {confirmed("7 = 12 = ="), confirmed("12 = 7 = ="), confirmed("12 suite 7 3 90")}) {
    EXPECT_EQ(edit(typed),
              (Screens{"room-list", "type", "number", "capacity", "price", "room-summary", "number-taken"}))
        << typed;
    EXPECT_EQ(snapshot(), before) << typed;
  }
  // Its own number typed again is kept, though the other 12 holds it too.
  EXPECT_EQ(edit(confirmed("12 = 12 = 90")), kEdited);
  EXPECT_EQ(readFile("chambre.txt")->substr(0, 47), roomBytes("suite", "12", "2", "90"));
}

TEST_F(RoomOperations, EachEditPageShowsTheCurrentValueAndHowToKeepItOrGiveUp) {
  ScriptedConsole console;
  console.type(lines("12 = = = ="));
  run(EditRoom::run, console);
  const std::vector<ScreenGrid>& screens = console.screens();
  const struct {
    std::size_t wait;  // the first wait on the page
    const char* question;
    const char* value;
  } pages[] = {
      {3, "        Veuillez saisir le type de la chambre (ex: suite,classique...)", "suite"},
      {5, "              Veuillez saisir le numéro de la chambre (1 à 99999)", "12"},
      {7, "               Veuillez saisir la capacité de la chambre (1 à 99)", "2"},
      {9, "               Veuillez saisir le prix de la chambre (1 à 99999)", "80"},
  };
  for (const auto& page : pages) {
    const ScreenGrid& grid = screens.at(page.wait);
    EXPECT_TRUE(pageLine(grid, 9).starts_with(page.question)) << page.question;
    EXPECT_EQ(pageLine(grid, 11).substr(0, 38 + std::string(page.value).size()),
              std::string(20, ' ') + "Valeur actuelle : " + page.value);
    EXPECT_TRUE(pageLine(grid, 15).starts_with(std::string(17, ' ') + "Tapez = pour conserver la valeur actuelle"));
    EXPECT_TRUE(
        pageLine(grid, 17).starts_with(std::string(13, ' ') + "Tapez * pour revenir au menu sans rien enregistrer"));
    EXPECT_EQ(grid.row(), kRows - 1);
    EXPECT_EQ(grid.col(), 0);
  }
  EXPECT_TRUE(pageLine(screens.at(0), 15).starts_with("             Veuillez saisir le numéro de la chambre à modifier"));
  EXPECT_TRUE(
      pageLine(screens.at(0), 16).starts_with("      Tapez un type pour chercher, rien pour tout, P pour le planning"));
  EXPECT_TRUE(pageLine(screens.at(0), 17).starts_with("             Tapez * pour revenir au menu sans rien enregistrer"));
}

TEST_F(RoomOperations, ARemovalMovesTheRoomsAfterUpAndCountsTheRoomAsUnregistered) {
  for (const char32_t key : {U'o', U'O'}) {
    reset();
    EXPECT_EQ(remove("12\n", key), (Screens{"room-list", "confirm-removal"}));
    EXPECT_EQ(readFile("chambre.txt"), kSeven + kSecond12 + kPiece);
    EXPECT_EQ(readFile("init.txt"), "8");
    EXPECT_EQ(readFile("init.ini"), "10");
  }
  // The second 12 is the first now.
  EXPECT_EQ(remove("12\n", U'o'), (Screens{"room-list", "confirm-removal"}));
  EXPECT_EQ(readFile("chambre.txt"), kSeven + kPiece);
  EXPECT_EQ(readFile("init.txt"), "9");
}

TEST_F(RoomOperations, ARemovalThatCouldNotBeCountedIsRefused) {
  writeFile("init.txt", "2147483647");
  const std::string before = snapshot();
  ScriptedConsole console;
  console.type("12\n").press(U'o').press(U' ');
  run(RemoveRoom::run, console);
  EXPECT_NE(pageLine(console.screens().back(), 9).find("ne peut plus augmenter"), std::string::npos);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(RoomOperations, OnlyOAndNAnswerTheConfirmationAndNKeepsTheRoom) {
  const std::string before = snapshot();
  for (const char32_t key : {U'n', U'N'}) {
    ScriptedConsole console;
    console.type("7\n").press(U'x').press(keys::enter).press(U'1').press(keys::escape).press(key);
    EXPECT_EQ(run(RemoveRoom::run, console), (Screens{"room-list", "confirm-removal"}));
    EXPECT_EQ(console.waits(), 2 + 5) << "the list's two keys, then one wait a key";
    EXPECT_EQ(snapshot(), before);
  }
  ScriptedConsole console;
  console.type("7\n").press(U'n');
  run(RemoveRoom::run, console);
  const ScreenGrid& page = console.screens().back();
  const char* lines[] = {
      "",
      "",
      "",
      "",
      "             Veuillez confirmer la suppression de cette Chambre",
      "",
      "",
      "                        Numéro :    7",
      "                        Type :      double",
      "                        Capacité :  1",
      "                        Prix :      50",
      "",
      "",
      "",
      "               Tapez O pour la supprimer, N pour la conserver",
  };
  for (int line = 3; line <= 15; ++line) {
    std::string expected = lines[line - 1];
    EXPECT_EQ(pageLine(page, line).substr(0, expected.size()), expected) << line;
  }
  EXPECT_TRUE(pageLine(console.screens().front(), 15)
                  .starts_with("            Veuillez saisir le numéro de la chambre à supprimer"));
}

// Any stay of the room keeps it: booked or in the house, past, tonight or
// to come, and one whose dates a hand edit made unreadable. Told at once,
// before the answers that could not lift the refusal: the removal before
// its confirmation, the edit on its number page, where = and the same
// number pass; its other values may change.
TEST_F(RoomOperations, ARoomWithAStayKeepsItsNumberAndIsNotRemoved) {
  const std::string stays[] = {
      stayBytes({.room = "12", .arrival = "01/02/2020", .nights = "3"}),
      stayBytes({.room = "12", .arrival = dateText(kTestDay), .nights = "1"}),
      stayBytes({.room = "12", .arrival = "01/02/2099", .nights = "3", .state = "R"}),
      stayBytes({.room = "12", .arrival = "31/02/2026", .nights = "3", .state = "R"}),
  };
  for (const std::string& stay : stays) {
    reset();
    writeFile("sejour.txt", stay);
    const std::string before = snapshot();
    for (const char* typed : {"12 = 13 = = =", "12 = 13 12 = ="}) {
      ScriptedConsole console;
      console.type(lines(typed));
      EXPECT_EQ(run(EditRoom::run, console), kKept) << typed;
      EXPECT_EQ(redLines(console.screens()),
                std::vector<std::string>{"Cette Chambre est réservée ou occupée : son numéro ne peut pas changer"})
          << typed;
    }
    EXPECT_EQ(remove("12\n", U'o'), (Screens{"room-list", "stay-keeps-room"}));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(edit(confirmed("12 = = = 95")), kEdited);
    EXPECT_EQ(readFile("chambre.txt")->substr(0, 47), roomBytes("suite", "12", "2", "95"));
  }
  // With the stay in 7 instead, both 12s are free: the first takes a new
  // number, and the second, the first 12 now, goes.
  writeFile("sejour.txt", stayBytes({.room = "7", .arrival = "01/02/2099", .state = "R"}));
  EXPECT_EQ(edit(confirmed("12 = 13 = =")), kEdited);
  EXPECT_EQ(remove("12\n", U'o'), (Screens{"room-list", "confirm-removal"}));
  EXPECT_EQ(readFile("chambre.txt"), roomBytes("suite", "13", "2", "95") + kSeven + kPiece);
  EXPECT_EQ(remove("7\n", U'o'), (Screens{"room-list", "stay-keeps-room"}));
}

// A room's capacity never falls below the guests of one of its stays, or
// their next edit would be refused: the capacity page says so and asks
// again, and the step refuses it when another desk booked them meanwhile.
TEST_F(RoomOperations, ACapacityBelowTheGuestsOfOneOfItsStaysIsRefused) {
  reset();
  writeFile("sejour.txt", stayBytes({.room = "12", .arrival = "01/02/2099", .guests = "2", .state = "R"}) +
                              stayBytes({.stay = "2", .room = "12", .arrival = "01/03/2099", .guests = "x"}));
  ScriptedConsole console;
  console.type(confirmed("12 = = 1 2 95"));
  EXPECT_EQ(run(EditRoom::run, console), kEdited);
  EXPECT_EQ(redLines(console.screens()),
            std::vector<std::string>{"Un Séjour y compte 2 personnes : la capacité ne peut être moindre"});
  EXPECT_EQ(readFile("chambre.txt")->substr(0, 47), roomBytes("suite", "12", "2", "95"));

  reset();
  std::filesystem::remove("sejour.txt");
  const std::string before = snapshot();
  MeddlingConsole meddled;
  meddled.atWait = 8;
  meddled.meddle = [] { writeFile("sejour.txt", stayBytes({.room = "12", .arrival = "01/02/2099", .guests = "2"})); };
  meddled.type(confirmed("12 = = 1 =")).press(U' ');
  EXPECT_EQ(run(EditRoom::run, meddled).back(), "stays-need-room");
  std::filesystem::remove("sejour.txt");
  EXPECT_EQ(snapshot(), before);
}

// Another desk books the room while its pages are shown: the step finds
// the stay under its lock, refuses with the notice and writes nothing.
TEST_F(RoomOperations, AStayBookedMeanwhileIsFoundUnderTheLock) {
  const struct {
    const char* name;
    void (*operation)(Console&, const Moment&);
    std::string typed;
    int atWait;
    const char* notice;
  } cases[] = {
      {"removal, at its confirmation", RemoveRoom::run, "12\no", 3, "stay-keeps-room"},
      {"edit, at its price page", EditRoom::run, confirmed("12 = 13 = ="), 8, "stay-keeps-number"},
  };
  for (const auto& c : cases) {
    reset();
    std::filesystem::remove("sejour.txt");
    const std::string before = snapshot();
    MeddlingConsole console;
    console.atWait = c.atWait;
    console.meddle = [] { writeFile("sejour.txt", stayBytes({.room = "12", .arrival = "01/02/2099", .state = "R"})); };
    console.type(c.typed).press(U' ');
    EXPECT_EQ(run(c.operation, console).back(), c.notice) << c.name;
    std::filesystem::remove("sejour.txt");
    EXPECT_EQ(snapshot(), before) << c.name;
  }
}

// The edit's room list offers the planning and comes back to it.
TEST_F(RoomOperations, TheEditsRoomListOpensThePlanningAndTheRemovalsDoesNot) {
  ScriptedConsole console;
  console.type("P\n*\n" + lines("12 = = = ="));
  EXPECT_EQ(run(EditRoom::run, console),
            (Screens{"room-list", "planning", "room-list", "type", "number", "capacity", "price"}));
  // P alone is a search there, and P with a number a page on both.
  EXPECT_EQ(remove("P\n*\n", U'o'), (Screens{"room-list"}));
  EXPECT_EQ(remove("P2\n7\n", U'o'), (Screens{"room-list", "confirm-removal"}));
  EXPECT_EQ(edit("P2\n*\n"), (Screens{"room-list"}));
}

TEST_F(RoomOperations, AChangeByAnotherDeskMeanwhileIsRefusedAndLeftAsItWas) {
  const struct {
    const char* name;
    void (*operation)(Console&, const Moment&);
    std::string typed;
    int atWait;
    std::string otherDesk;  // chambre.txt as the other desk leaves it
  } cases[] = {
      {"edit, the room changed", EditRoom::run, confirmed("12 = = = 99"), 5,
       roomBytes("suite", "12", "2", "85") + kSeven + kSecond12 + kPiece},
      {"edit, the room removed", EditRoom::run, confirmed("12 = = = 99"), 5, kSeven + kSecond12 + kPiece},
      {"removal, the room changed", RemoveRoom::run, "7\no", 2,
       kFirst12 + roomBytes("double", "7", "2", "50") + kSecond12 + kPiece},
      {"removal, the room removed", RemoveRoom::run, "12\no", 3, kSeven + kSecond12},
  };
  for (const auto& c : cases) {
    reset();
    MeddlingConsole console;
    console.atWait = c.atWait;
    console.meddle = [&] { writeFile("chambre.txt", c.otherDesk); };
    console.type(c.typed).press(U' ');
    const Screens screens = run(c.operation, console);
    EXPECT_EQ(screens.back(), "changed-meanwhile") << c.name;
    EXPECT_EQ(readFile("chambre.txt"), c.otherDesk) << c.name;
    EXPECT_EQ(readFile("init.txt"), "7") << c.name;
  }
}

// Found again by its number: the room is edited where it is now.
TEST_F(RoomOperations, ARoomThatOnlyMovedMeanwhileIsStillEdited) {
  reset();
  MeddlingConsole console;
  console.atWait = 5;
  console.meddle = [&] { writeFile("chambre.txt", kSeven + kSecond12 + kPiece); };
  console.type(confirmed("7 = = = 99")).press(U' ');
  // No notice after the answers: the room list, then the questions.
  EXPECT_EQ(run(EditRoom::run, console), kEdited);
  EXPECT_EQ(readFile("chambre.txt"), roomBytes("double", "7", "1", "99") + kSecond12 + kPiece);
}

TEST_F(RoomOperations, AFailedWriteChangesNothingAndSaysWhy) {
  const std::string before = directorySnapshot();
  for (auto* operation : {EditRoom::run, RemoveRoom::run}) {
    const auto answer = [&](ScriptedConsole& console) {
      console.type(lines("12 = = = 99")).press(U'o').press(U' ');
      run(operation, console);
    };
    int firstWrite = 0;
    {
      FailingFileLayer counting;
      ScriptedConsole console;
      answer(console);
      const std::vector<std::string>& calls = counting.log();
      firstWrite = static_cast<int>(std::find(calls.begin(), calls.end(), "write") - calls.begin()) + 1;
      ASSERT_LE(firstWrite, static_cast<int>(calls.size()));
    }
    // The disk full at the step's first write, or from then on, so that
    // even its leftovers stay until the next start takes them away.
    for (const auto way : {FailingFileLayer::Way::once, FailingFileLayer::Way::fromThenOn}) {
      reset();
      {
        FailingFileLayer failing;
        failing.failAt(firstWrite, ENOSPC, way);
        ScriptedConsole console;
        answer(console);
        EXPECT_EQ(screenName(console.screens().back()), "not-written");
        EXPECT_NE(pageLine(console.screens().back(), 9).find("disque plein"), std::string::npos);
      }
      if (way == FailingFileLayer::Way::fromThenOn) recoverRegister();
      EXPECT_EQ(directorySnapshot(), before);
    }
  }
}

// The summary's page lines 1 to 20, the spaces at their ends taken away.
std::vector<std::string> summaryLines(const ScreenGrid& grid) {
  std::vector<std::string> found;
  for (int line = 1; line <= kPageLines; ++line) {
    std::string text = pageLine(grid, line);
    text.erase(text.find_last_not_of(' ') + 1);
    found.push_back(text);
  }
  return found;
}

// Each value as the room has it and as the edit writes it, a kept one on
// both sides, then a red line for each typed text cut to its field, in page
// order, and the closing line.
TEST_F(RoomOperations, TheSummaryShowsTheValuesNowAndAfterAndEachCutInRed) {
  const std::string title = std::string(22, ' ') + "Modification de la Chambre n° 12";
  const std::string heading = std::string(21, ' ') + "Actuellement            Après modification";
  const std::string closing = "      Tapez O pour enregistrer ces changements, N pour revenir au menu";
  const std::string cutType = "Le type est trop long : il est enregistré coupé, comme ci-dessus";
  const struct {
    const char* typed;
    std::vector<std::string> rows;  // page lines 8 to 11
    std::vector<std::string> red;
  } cases[] = {
      {"12 = 14 = 95",
       {"         Type :      suite                   suite", "         Numéro :    12                      14",
        "         Capacité :  2                       2", "         Prix :      80                      95"},
       {}},
      // 24 bytes, cut at 20: "è" takes two.
      {"12 une-très-grande-chambre = = =",
       {"         Type :      suite                   une-très-grande-cha",
        "         Numéro :    12                      12", "         Capacité :  2                       2",
        "         Prix :      80                      80"},
       {cutType}},
      {"12 une-très-grande-chambre 123456 999 123456",
       {"         Type :      suite                   une-très-grande-cha",
        "         Numéro :    12                      12345", "         Capacité :  2                       99",
        "         Prix :      80                      12345"},
       {cutType, "Le numéro est trop long : il est enregistré coupé, comme ci-dessus",
        "La capacité est trop longue : elle est enregistrée coupée, comme ci-dessus",
        "Le prix est trop long : il est enregistré coupé, comme ci-dessus"}},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(lines(c.typed)).press(U'n');
    EXPECT_EQ(run(EditRoom::run, console), kEdited) << c.typed;
    const ScreenGrid& page = console.screens().back();
    std::vector<std::string> expected(kPageLines);
    expected[1] = expected[18] = std::string(9, ' ') + std::string(59, '~');
    expected[2] = title;
    expected[5] = heading;
    std::copy(c.rows.begin(), c.rows.end(), expected.begin() + 7);
    for (std::size_t note = 0; note < c.red.size(); ++note) {
      const std::string& text = c.red[note];
      expected[12 + note] = std::string((static_cast<std::size_t>(kPageWidth) - utf8::width(text)) / 2, ' ') + text;
    }
    expected[17] = closing;
    EXPECT_EQ(summaryLines(page), expected) << c.typed;
    EXPECT_EQ(redLines({page}), c.red) << c.typed;
  }
}

// Only O writes; N writes nothing and goes back to the menu; any other key
// is read and decides nothing.
TEST_F(RoomOperations, OnlyOAndNAnswerTheSummaryAndNWritesNothing) {
  const std::string before = snapshot();
  for (const char32_t key : {U'n', U'N', U'o', U'O'}) {
    reset();
    ScriptedConsole console;
    console.type(lines("12 = 14 = 95")).press(U'x').press(keys::enter).press(U'1').press(keys::escape).press(U' ');
    console.press(key);
    EXPECT_EQ(run(EditRoom::run, console), kEdited);
    EXPECT_EQ(console.waits(), 13 + 6) << "the answers' 13 keys, then the summary's 6, each read once";
    if (key == U'n' || key == U'N') {
      EXPECT_EQ(snapshot(), before);
    } else {
      EXPECT_EQ(readFile("chambre.txt"), roomBytes("suite", "14", "2", "95") + kSeven + kSecond12 + kPiece);
    }
  }
}

// What another desk does while the summary is shown is found by the step
// that O starts, under its lock: the edit is refused and writes nothing.
TEST_F(RoomOperations, AChangeByAnotherDeskWhileTheSummaryIsShownIsRefusedAfterO) {
  const std::string stay = stayBytes({.room = "12", .arrival = "01/02/2099", .state = "R"});
  const struct {
    const char* name;
    const char* typed;
    std::string rooms;  // chambre.txt as the other desk leaves it
    std::string stays;  // and sejour.txt, none when empty
    const char* notice;
  } cases[] = {
      {"the room changed", "12 = = = 99", roomBytes("suite", "12", "2", "85") + kSeven + kSecond12 + kPiece, "",
       "changed-meanwhile"},
      {"the room removed", "12 = = = 99", kSeven + kSecond12 + kPiece, "", "changed-meanwhile"},
      {"a stay booked in it", "12 = 13 = =", kFirst12 + kSeven + kSecond12 + kPiece, stay, "stay-keeps-number"},
      {"its new number given to another room", "12 = 14 = =",
       kFirst12 + roomBytes("double", "14", "1", "50") + kSecond12 + kPiece, "", "number-taken"},
  };
  for (const auto& c : cases) {
    reset();
    std::filesystem::remove("sejour.txt");
    test::MeddlingConsole console;
    console.atScreen = "room-summary";
    console.meddle = [&] {
      writeFile("chambre.txt", c.rooms);
      if (!c.stays.empty()) writeFile("sejour.txt", c.stays);
    };
    console.type(confirmed(c.typed)).press(U' ');
    const Screens screens = run(EditRoom::run, console);
    EXPECT_EQ(screens.back(), c.notice) << c.name;
    EXPECT_EQ(screens.at(screens.size() - 2), "room-summary") << c.name;
    EXPECT_EQ(readFile("chambre.txt"), c.rooms) << c.name;
    EXPECT_EQ(readFile("init.txt"), "7") << c.name;
  }
}

}  // namespace
}  // namespace hotel::test
