/*
 * Checks the pages that ask one question each, first alone, then inside the operations that chain
 * them. The first tests give `Questionnaire` a made-up question and look at the answer, the red
 * lines and the page drawn. The others run a new stay, the edit of a stay and the edit of a room
 * on a scripted console, in a temporary directory with a known set of files. `Operation` describes
 * each run as data, so that the same tests go through all of them: what is typed, which page each
 * line answers and which file must change.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "clients/edit_client.h"
#include "clients/register_client.h"
#include "desk/questionnaire.h"
#include "rooms/edit_room.h"
#include "support/days.h"
#include "support/room_fixture.h"
#include "support/screens.h"
#include "support/scripted_console.h"
#include "support/stay_fixture.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

using Questionnaire::Question;

// A page of five bytes that wants one word, a digit from 1 to 9.
Question digitPage(std::optional<std::string> current = {}) {
  return {.text = "Un chiffre",
          .width = 5,
          .oneWord = true,
          .alert = "Un seul mot",
          .check = [](std::string stored) -> Questionnaire::Verdict {
            // The length is tested first, so an empty text and "77" are both refused before the
            // one character left is compared. The verdict is either the text to keep or the red
            // line to show.
            if (stored.size() != 1 || stored[0] < '1' || stored[0] > '9') return Questionnaire::Refusal{"De 1 à 9"};
            return stored;
          },
          .current = std::move(current)};
}

// A page of five bytes that takes any text.
Question textPage(std::optional<std::string> current = {}) {
  // There is no check and `oneWord` stays at its default, so an empty line is all that this page
  // refuses.
  return {.text = "Un texte", .width = 5, .alert = "Pas vide", .current = std::move(current)};
}

TEST(Questionnaire, APageTakesAWholeLineAndAsksAgainWithTheRedLineOfWhatItRefused) {
  // The width counts bytes, but a cut never splits a character. "aaéé" is six bytes: "aaé" takes
  // four, the last "é" would need the fifth and a sixth, so four are kept. "=" brings back the
  // current value, which still goes through the check: the "0" is refused and the page waits for
  // the "5".
  const struct {
    const char* what;
    Question question;
    std::string typed;
    std::optional<std::string> answer;  // none: given up
    std::vector<std::string> redLines;
  } cases[] = {
      {"spaces inside kept, around dropped", textPage(), "  1 2 3 \n", "1 2 3", {}},
      {"an empty line", textPage(), "\n   \nab\n", "ab", {"Pas vide"}},
      {"cut at the field, never inside a character", textPage(), "abcdef\n", "abcde", {}},
      {"cut before a character that would not fit", textPage(), "aaéé\n", "aaé", {}},
      {"several words where one is wanted", digitPage(), "1 2\n3\n", "3", {"Un seul mot"}},
      {"an empty line where one word is wanted", digitPage(), "\n3\n", "3", {"Un seul mot"}},
      {"the check's own red line", digitPage(), "0\n3\n", "3", {"De 1 à 9"}},
      // "77" would pass as the "7" that a one-byte field keeps.
      {"checked whole, before the cut", [] { Question q = digitPage(); q.width = 1; return q; }(), "77\n7\n", "7",
       {"De 1 à 9"}},
      {"* gives up", digitPage("4"), "*\n", std::nullopt, {}},
      {"= keeps the current value", textPage("ab cd"), "=\n", "ab cd", {}},
      {"= is an answer like another with no current value", textPage(), "=\n", "=", {}},
      {"a kept value is checked", digitPage("0"), "=\n5\n", "5", {"De 1 à 9"}},
  };
  // Each case has its own console, so nothing left untyped or unread by one can answer the next.
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(c.typed);
    EXPECT_EQ(Questionnaire::ask(console, c.question), c.answer) << c.what;
    EXPECT_EQ(redLines(console.screens()), c.redLines) << c.what;
  }
}

TEST(Questionnaire, WordsLeftFromAnEarlierPageNeverAnswer) {
  ScriptedConsole console;
  console.type("12 suite\n").type("ab\n");
  // Takes one word and leaves " suite" waiting on the line. The question must drop that remainder,
  // or its answer would be "suite" and not "ab".
  EXPECT_EQ(console.token(), "12");
  EXPECT_EQ(Questionnaire::ask(console, textPage()), "ab");
}

TEST(Questionnaire, APageShowsItsValueHowToKeepItAndHowToGiveUp) {
  ScriptedConsole console;
  // The first line is refused so that the page is drawn again with its red line, and "*" then ends
  // the question. The last screen therefore has every line that a page can show here.
  console.type("1 2\n*\n");
  Question question = digitPage("4");
  question.hint = "Une aide";
  Questionnaire::ask(console, question);
  const ScreenGrid& page = console.screens().back();
  // Centres in the page's 76 columns. It counts bytes, so it fits only texts without accents: "Un
  // chiffre" is 10 long and gets (76 - 10) / 2 = 33 spaces.
  const auto centred = [](std::string_view text) {
    return std::string(static_cast<std::size_t>((76 - static_cast<int>(text.size())) / 2), ' ') + std::string(text);
  };
  const std::pair<int, std::string> lines[] = {
      {9, centred("Un chiffre")},
      {11, std::string(20, ' ') + "Valeur actuelle : 4"},
      {13, centred("Un seul mot")},
      {15, centred("Tapez = pour conserver la valeur actuelle")},
      {16, centred("Une aide")},
      {17, std::string(13, ' ') + "Tapez * pour revenir au menu sans rien enregistrer"},
  };
  for (const auto& [number, text] : lines) {
    std::string shown = pageLine(page, number);
    shown.erase(shown.find_last_not_of(' ') + 1);
    EXPECT_EQ(shown, text) << number;
  }
  // The red line's 11 letters start at (76 - 11) / 2 = 32, after the two cells of the frame. Only
  // they are looked at, not the spaces around them.
  EXPECT_EQ(rowColours(page, 13 + 3).substr(2 + 32, 11), std::string(11, 'R')) << "the red line";
}

TEST(Questionnaire, AnAnswerSaysWhetherItsTypedTextWasCut) {
  // The flag is about what was typed: "abcdef" loses its sixth byte and sets it, while a value
  // kept with "=" was not typed and leaves it false.
  const struct {
    const char* what;
    Question question;
    std::string typed;
    std::string text;
    bool cut;
  } cases[] = {
      {"as wide as its field", textPage(), "abcde\n", "abcde", false},
      {"one byte more", textPage(), "abcdef\n", "abcde", true},
      {"a character that would not fit", textPage(), "aaéé\n", "aaé", true},
      {"a kept value", textPage("ab cd"), "=\n", "ab cd", false},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    console.type(c.typed);
    const std::optional<Questionnaire::Answer> answer = Questionnaire::answer(console, c.question);
    // Stops the test when there is no answer, because the next lines read through the optional.
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(answer->text, c.text) << c.what;
    EXPECT_EQ(answer->cut, c.cut) << c.what;
  }
}

// Each operation that asks through the questionnaire: the answer that
// opens its pages (the record chosen, or the first night of a new stay),
// then one line for each page in turn, the keys that confirm, and the file
// they change.
struct Operation {
  const char* name;
  void (*run)(Console&, const Moment&);
  // Carries its own newline, unlike the answers, which get theirs when they are typed.
  std::string chosen;
  // Runs in step with `answers`: the line at an index is typed on the page at the same index. The
  // tests use one number for both, so a page added here needs its answer at the same place.
  std::vector<std::string> pages;
  std::vector<std::string> answers;
  // One key for each page counted by `pagesAfter`: "o " for the two pages after an arrival, "o"
  // for the single one after an edit.
  std::string confirm;
  std::size_t pagesAfter;  // the summary, the page of a new stay's number
  std::string file;
};

const std::string kSuite = roomBytes("suite", "101", "2", "80");
const std::string kDouble = roomBytes("double", "7", "4", "90");
// Each field that the answers can change has another value here, so a field kept or replaced by
// mistake shows in the file. The rate is the room's price in hundredths: 80 for the suite gives
// 8000.
const StayFields kLeGoff{.stay = "1", .surname = "Le Goff", .firstName = "Anne Marie", .phone = "0612345678",
                         .room = "101", .arrival = dayText(10), .nights = "3", .guests = "1", .rate = "8000",
                         .state = "R"};

// These lists must stay above the operations that copy them: constants of one file that are built
// at run time are built from top to bottom.
const std::vector<std::string> kStayPages = {"nights", "guests", "free-rooms", "surname", "first-name", "phone"};
const std::vector<std::string> kStayAnswers = {"4", "2", "7", "Durand", "Marie Claire", "06 12 34 56 78"};
const std::vector<std::string> kRoomPages = {"type", "number", "capacity", "price"};
const std::vector<std::string> kRoomAnswers = {"grande suite", "8", "3", "120"};

const Operation kArrival{"arrival", RegisterClient::run, dayText(20) + "\n", kStayPages, kStayAnswers, "o ", 2,
                         "sejour.txt"};
const Operation kProfileEdit{"profile edit",
                             EditClient::run,
                             "1\n",
                             [] {
                               // The edit asks for the first night on a page of its own, before
                               // the pages of a new stay, where that date is the opening answer.
                               std::vector<std::string> pages = kStayPages;
                               pages.insert(pages.begin(), "arrival");
                               return pages;
                             }(),
                             [] {
                               // The date goes in at the same place as its page, which keeps the
                               // two lists in step.
                               std::vector<std::string> answers = kStayAnswers;
                               answers.insert(answers.begin(), dayText(20));
                               return answers;
                             }(),
                             "o",
                             1,
                             "sejour.txt"};
const Operation kRoomEdit{"room edit", EditRoom::run, "7\n", kRoomPages, kRoomAnswers, "o", 1, "chambre.txt"};

// The stays the answers make.
StayFields newStay(const std::string& number) {
  // The rate is not among the answers: it comes from room 7, whose price of 90 gives 9000. The
  // number is the caller's, "2" for an arrival, since sejour.num holds 1, and "1" for the stay
  // edited.
  return {.stay = number, .surname = "Durand", .firstName = "Marie Claire", .phone = "06 12 34 56 78", .room = "7",
          .arrival = dayText(20), .nights = "4", .guests = "2", .rate = "9000", .state = "R"};
}
const std::string kNewRoom = roomBytes("grande suite", "8", "3", "120");

// The file after an operation with every answer as given.
std::string answered(const Operation& operation) {
  // The operation is recognised by its address, so it must be passed by reference: a copy would
  // match neither test and get the room file. An arrival adds its stay after the one there, and
  // each edit replaces a record in its place.
  if (&operation == &kArrival) return stayBytes(kLeGoff) + stayBytes(newStay("2"));
  if (&operation == &kProfileEdit) return stayBytes(newStay("1"));
  return kSuite + kNewRoom;
}

class QuestionnairePages : public InTempDirectory {
 protected:
  // The base class goes first, so that the files are written in the temporary directory.
  void SetUp() override {
    InTempDirectory::SetUp();
    reset();
  }

  // Writes the five files again in full, for the tests whose operations succeed and so change them
  // between two cases.
  static void reset() {
    writeFile("init.ini", "4");
    writeFile("init.txt", "2");
    writeFile("chambre.txt", kSuite + kDouble);
    writeFile("sejour.txt", stayBytes(kLeGoff));
    writeFile("sejour.num", "1");
  }

  // The answer that opens the pages, then the answers, one line each, the
  // keys that confirm and a last key for a notice: whether the operation
  // went back to the menu.
  static bool answer(ScriptedConsole& console, const Operation& operation, const std::vector<std::string>& answers,
                     bool confirmed = true) {
    console.type(operation.chosen);
    for (const std::string& line : answers) console.type(line + "\n");
    // After "*" no summary comes to take these keys, so a test that gives up passes false.
    if (confirmed) console.type(operation.confirm);
    console.press(U' ');
    return runOperationOn(operation.run, console);
  }
};

TEST_F(QuestionnairePages, EveryAnswerIsStoredAsTypedTheSpacesOfAPhoneKept) {
  for (const Operation* operation : {&kArrival, &kProfileEdit, &kRoomEdit}) {
    reset();
    ScriptedConsole console;
    ASSERT_TRUE(answer(console, *operation, operation->answers)) << operation->name;
    // The 1 is the page that takes the opening answer. An arrival makes 1 + 6 + 2 = 9 pages, the
    // edit of a stay 1 + 7 + 1 = 9 and that of a room 1 + 4 + 1 = 6.
    EXPECT_EQ(pageNames(console.screens()).size(), 1 + operation->pages.size() + operation->pagesAfter)
        << operation->name << ": each page once";
    EXPECT_EQ(readFile(operation->file), answered(*operation)) << operation->name;
  }
}

TEST_F(QuestionnairePages, GivingUpOnAnyPageOfEitherOperationWritesNothing) {
  // Taken once and compared after each round, with no reset between them: a single write would
  // show, whichever file it touched.
  const std::string before = snapshot();
  for (const Operation* operation : {&kArrival, &kProfileEdit, &kRoomEdit}) {
    for (std::size_t page = 0; page < operation->pages.size(); ++page) {
      // The right answers for the pages before this one, then "*". For page 2 of an arrival that
      // is "4", "2", "*", and the last page seen must be "free-rooms".
      std::vector<std::string> answers(operation->answers.begin(), operation->answers.begin() + page);
      answers.push_back("*");
      ScriptedConsole console;
      ASSERT_TRUE(answer(console, *operation, answers, false)) << operation->name << " " << page;
      EXPECT_EQ(snapshot(), before) << operation->name << " " << page;
      EXPECT_EQ(pageNames(console.screens()).back(), operation->pages[page]) << operation->name << " " << page;
    }
  }
}

// The answers' stay with one page's value as it was; the room kept keeps
// its rate.
std::string stayKeeping(StayField field) {
  StayRecord stay = StayRecord::fromBytes(stayBytes(newStay("1")));
  const StayRecord before = StayRecord::fromBytes(stayBytes(kLeGoff));
  stay.set(field, before.text(field));
  // Room and rate go together: keeping room 101 also keeps its 8000, where the answers' room 7
  // would have brought 9000.
  if (field == StayField::room) stay.set(StayField::rate, before.text(StayField::rate));
  return std::string(stay.stored());
}
std::string roomKeeping(RoomField field) {
  // Starts from the new room and takes one field back from the double. Keeping the price gives the
  // "grande suite", number 8, for 3 people at 90. The suite before it in the file does not change.
  RoomRecord room = RoomRecord::fromBytes(kNewRoom);
  room.set(field, RoomRecord::fromBytes(kDouble).text(field));
  return kSuite + std::string(room.stored());
}

TEST_F(QuestionnairePages, EqualsKeepsThePageValueOnTheProfileEditAndTheRoomEdit) {
  const struct {
    const Operation& operation;
    // In the order of the operation's pages, since one index picks both the answer replaced by "="
    // and the file expected. The arrival has no case here: a new stay has no value to keep.
    std::vector<std::string> kept;  // the file with each page's value kept in turn
  } cases[] = {
      {kProfileEdit,
       {stayKeeping(StayField::arrival), stayKeeping(StayField::nights), stayKeeping(StayField::guests),
        stayKeeping(StayField::room), stayKeeping(StayField::surname), stayKeeping(StayField::first_name),
        stayKeeping(StayField::phone)}},
      {kRoomEdit,
       {roomKeeping(RoomField::type), roomKeeping(RoomField::number), roomKeeping(RoomField::capacity),
        roomKeeping(RoomField::price)}},
  };
  for (const auto& c : cases) {
    for (std::size_t page = 0; page < c.kept.size(); ++page) {
      reset();
      std::vector<std::string> answers = c.operation.answers;
      answers[page] = "=";
      ScriptedConsole console;
      ASSERT_TRUE(answer(console, c.operation, answers)) << c.operation.name << " " << page;
      // No red line means that "=" was accepted the first time on its page, and so were all the
      // other answers.
      EXPECT_EQ(redLines(console.screens()), std::vector<std::string>{}) << c.operation.name << " " << page;
      EXPECT_EQ(readFile(c.operation.file), c.kept[page]) << c.operation.name << " " << page;
    }
  }
}

TEST_F(QuestionnairePages, ALineNotOfItsPageFormIsRefusedWithItsRedLineAndAskedAgain) {
  const std::string number = "Le numéro de la chambre se saisit en un seul mot, sans espaces";
  const std::string guests = "Le nombre de personnes doit être compris entre 1 et 99";
  const std::string nights = "Le nombre de nuits doit être compris entre 1 et 999";
  const struct {
    // A reference and not a copy, because `answered` compares addresses to tell the operations
    // apart.
    const Operation& operation;
    std::size_t page;
    // Most of these lines begin with a word that would do alone, such as the "2" of "2 3", so the
    // refusal shows that the line is judged whole and not up to its first space.
    std::string wrong;  // typed on the page before its right answer
    std::string redLine;
  } cases[] = {
      {kArrival, 0, "4 3", nights},
      {kArrival, 1, "2 3", guests},
      {kArrival, 5, " ", "Une réponse vide n'est pas un téléphone : veuillez le saisir"},
      {kProfileEdit, 0, dayText(20) + " 3", "Saisissez la date sous la forme JJ/MM/AAAA, par exemple " + dayText(0)},
      {kProfileEdit, 2, "12 3", guests},
      {kRoomEdit, 0, "", "Une réponse vide n'est pas un type de chambre : veuillez le saisir"},
      {kRoomEdit, 1, "12 3", number},
      {kRoomEdit, 1, "", number},
      {kRoomEdit, 2, "12 3", "La capacité de la chambre se saisit en un seul mot, sans espaces"},
      {kRoomEdit, 3, "12 3", "Le prix de la chambre se saisit en un seul mot, sans espaces"},
  };
  for (const auto& c : cases) {
    reset();
    std::vector<std::string> answers = c.operation.answers;
    // Inserted before the right answer, which then serves for the page asked again: page 1 of an
    // arrival gets "2 3", then "2". If the wrong line were accepted, all the later answers would
    // land one page too far.
    answers.insert(answers.begin() + static_cast<std::ptrdiff_t>(c.page), c.wrong);
    ScriptedConsole console;
    ASSERT_TRUE(answer(console, c.operation, answers)) << c.operation.name << " " << c.page;
    EXPECT_EQ(redLines(console.screens()), std::vector<std::string>{c.redLine}) << c.operation.name << " " << c.page;
    EXPECT_EQ(readFile(c.operation.file), answered(c.operation)) << c.operation.name << " " << c.page;
  }
}

TEST_F(QuestionnairePages, ALineTypedAheadNeverAnswersTheNextPage) {
  const std::string before = snapshot();
  // The page named is the one left without an answer. "Durand Marie" is a surname as a whole, so
  // "first-name" waits, while "2 7" is refused and "guests" waits again, without the 7 becoming
  // the room.
  const struct {
    const Operation& operation;
    std::string typed;
    std::string waitsOn;
  } cases[] = {
      // The list's line is its answer whole: no room's number, a search.
      {kRoomEdit, "7 grande 8 3 120\n", "room-list"},
      // A page's line is its answer, whole.
      {kArrival, dayText(20) + " 4 2\n", "expected-stays"},
      {kArrival, dayText(20) + "\n4\n2\n7\nDurand Marie\n", "first-name"},
      {kArrival, dayText(20) + "\n4\n2 7\n", "guests"},
      {kProfileEdit, "1\n" + dayText(20) + " 4\n", "arrival"},
      {kRoomEdit, "7\ngrande 8 3 120\n", "number"},
  };
  for (const auto& c : cases) {
    ScriptedConsole console;
    // Typed directly and not through `answer`, which would add a key after the line. Here the
    // input must run out while the next page is waiting.
    console.type(c.typed);
    EXPECT_FALSE(runOperationOn(c.operation.run, console)) << c.typed << ": waits for the next page's line";
    EXPECT_EQ(pageNames(console.screens()).back(), c.waitsOn) << c.typed;
    EXPECT_EQ(snapshot(), before) << c.typed;
  }
}

}  // namespace
}  // namespace hotel::test
