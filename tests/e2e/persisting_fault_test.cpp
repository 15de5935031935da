#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "hotel_register.h"
#include "screen_checks.h"
#include "small_disk.h"
#include "stay_screens.h"
#include "support/room_fixture.h"
#include "support/stay_fixture.h"
#include "tmux_session.h"

namespace hotel::e2e {
namespace {

// A hotel with Martin in the house since yesterday.
HotelFiles martinInTheHouse() {
  const std::string stay = test::stayBytes({.stay = "1", .surname = "Martin", .room = "101",
                                            .arrival = dayText(-1), .nights = "1", .guests = "1", .rate = "8000"});
  return hotelFiles({{"init.ini", "5"},
                     {"init.txt", "4"},
                     {"chambre.txt", test::roomBytes("suite", "101", "2", "80")},
                     {"sejour.txt", stay},
                     {"sejour.num", "1"}});
}

// What a step's end says of it.
constexpr const char* kDone = "Note enregistrée dans notes/";
constexpr const char* kDecided = "Enregistré ; à terminer dès que le disque le permettra";
constexpr const char* kNotMade = "Le registre n'a pas pu être écrit";
// The program ended before it said anything: as after a kill.
constexpr const char* kEnded = "the program ended";

// What the screen shows of these texts, the first found; empty for none.
std::string shownOf(const Screen& screen, std::initializer_list<const char*> texts) {
  for (const char* text : texts) {
    for (int row = 1; row <= 25; ++row) {
      if (screen.row(row).find(text) != std::string::npos) return text;
    }
  }
  return {};
}

// Martin's departure from the program's start up to what it says.
std::string departAndSayUnlessEnded(TmuxSession& session) {
  waitForTitle(session);
  const std::pair<std::string, const char*> pages[] = {
      {" 1", "Saisie d'un nouveau Client"},
      {"4", "Veuillez saisir le numéro du Séjour du Client qui part ou annule"},
      {"1\r", "Veuillez saisir la date de départ du Client"},
      {"J\r", "Tapez O pour confirmer le départ du Client"},
  };
  std::string said;
  for (const auto& [keys, page] : pages) {
    session.sendLiteral(keys);
    session.waitFor([&](const Screen& screen) { return !shownOf(screen, {page, kNotMade}).empty(); }, page);
    if (!shownOf(session.capture(), {kNotMade}).empty()) return kNotMade;
  }
  session.sendLiteral("O");
  session.waitFor(
      [&](const Screen& screen) {
        said = shownOf(screen, {kDone, kDecided, kNotMade});
        return !said.empty();
      },
      "what the departure says");
  return said;
}

// From the program's start, Martin's departure today: what it said, or
// that the program ended first (out of descriptors before it could draw,
// say). A page that could not read the register says so before any step:
// not made either.
std::string departAndSay(TmuxSession& session) {
  try {
    return departAndSayUnlessEnded(session);
  } catch (const HarnessError&) {
    if (session.exited()) return kEnded;
    throw;
  }
}

// Done is every file in place at once: the note kept, the stay gone.
void expectDoneAtOnce(const TmuxSession& session, const std::string& said) {
  if (said != kDone) return;
  const HotelFiles now = readHotelFiles(session.directory());
  EXPECT_EQ(now.notes.size(), 1u) << now.described();
  EXPECT_EQ(now.data.at("sejour.txt"), "") << now.described();
}

// The register as the next start finds it, the fault gone: as before when
// the step was not made, closed with its note when it was decided or done,
// either when the program ended before it said.
void expectAtNextStartAsSaid(TmuxSession& session, const std::string& said, const HotelFiles& before) {
  session.startProgram();
  waitForTitle(session);
  session.sendLiteral(" ");
  waitForScreen(session, mainMenu());
  const HotelFiles files = readHotelFiles(session.directory());
  EXPECT_EQ(registerFaults(files), "") << said;
  const bool closed = (files.data.count("sejour.txt") ? files.data.at("sejour.txt") : "").empty() &&
                      files.notes.size() == 1;
  if (said == kNotMade) {
    EXPECT_EQ(files, before) << files.described();
  } else if (said == kEnded) {
    EXPECT_TRUE(files == before || closed) << files.described();
  } else {
    EXPECT_TRUE(closed) << said << "; " << files.described();
  }
}

// A departure on a disk filled but for its last few pages, one more each
// time: whatever page it runs out at, it is not made, decided (the next
// start, with room again, finishes it) or done, as the screen says; never
// shown done with a file missing.
TEST(AlmostFullDisk, ADepartureIsNotMadeDecidedOrDoneAsTheScreenSays) {
  const HotelFiles before = martinInTheHouse();
  std::string said;
  for (int pages = 0; pages <= 16 && said != kDone; ++pages) {
    SCOPED_TRACE(std::to_string(pages) + " pages free");
    TmuxSession session;
    SmallDisk disk(session.directory());
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs may be mounted here";
    writeHotelFiles(session.directory(), before);
    disk.fill();
    disk.freePages(pages);
    session.startProgram();
    said = departAndSay(session);
    expectDoneAtOnce(session, said);
    disk.empty();
    expectAtNextStartAsSaid(session, said, before);
  }
  EXPECT_EQ(said, kDone) << "the departure never had room enough";
}

// The same with a process that may hold few descriptors, a few more each
// time: one it runs out of on any call is not made, decided or done, as
// the screen says.
TEST(FewDescriptors, ADepartureIsNotMadeDecidedOrDoneAsTheScreenSays) {
  const HotelFiles before = martinInTheHouse();
  std::string said;
  for (int descriptors = 4; descriptors <= 24 && said != kDone; ++descriptors) {
    SCOPED_TRACE(std::to_string(descriptors) + " descriptors");
    TmuxSession session;
    writeHotelFiles(session.directory(), before);
    const std::string limit = std::to_string(descriptors);
    session.startProgram({"prlimit", "--nofile=" + limit + ":" + limit, "--"});
    said = departAndSay(session);
    expectDoneAtOnce(session, said);
    expectAtNextStartAsSaid(session, said, before);
  }
  EXPECT_EQ(said, kDone) << "the departure never had descriptors enough";
}

}  // namespace
}  // namespace hotel::e2e
