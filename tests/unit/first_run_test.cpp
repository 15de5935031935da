/*
 * Runs the program against a scripted console and real files, to pin when the setup question
 * appears and what its answer does to the files. Keys are queued first, runProgramOn then uses
 * them up, and the tests compare its result, the screens shown and the bytes on disk. A completed
 * setup gives 1; a script that runs out while the program still waits gives no value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scripted_console.h"
#include "support/screens.h"
#include "support/temp_directory.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace hotel::test {
namespace {

class FirstRun : public InTempDirectory {};

TEST_F(FirstRun, InAnEmptyDirectoryStoresTheAnswerEmptiesTheRoomFileAndStops) {
  ScriptedConsole console;
  console.press(U' ').type("12\n").press(U' ');
  EXPECT_EQ(runProgramOn(console), 1);
  EXPECT_EQ(readFile("init.txt"), "12");
  EXPECT_EQ(readFile("init.ini"), "12");
  EXPECT_EQ(readFile("chambre.txt"), "");
  EXPECT_EQ(readFile("sejour.txt"), "");
  EXPECT_FALSE(readFile("client.txt"));
#ifndef _WIN32
  // Guests' details are for the desks' group only, whatever the umask lets.
  struct stat stays {};
  ASSERT_EQ(::stat("sejour.txt", &stays), 0);
  // The mask keeps the permission bits of users outside the owner and group: mode 0660 gives 0,
  // while 0664 would give 4 and fail.
  EXPECT_EQ(stays.st_mode & 0007, 0u);
#endif
  const auto names = screenNames(console.screens());
  EXPECT_EQ(names.front(), "title");
  EXPECT_EQ(names.back(), "restart");
}

TEST_F(FirstRun, RunsAgainWhenACounterIsMissingAndEmptiesTheRoomStayHistoryAndClientFiles) {
  // One missing counter is enough to bring the setup back, so each is removed in turn. The files
  // are written again on each pass because the pass before emptied them.
  for (const char* missing : {"init.ini", "init.txt"}) {
    writeFile("init.ini", "5");
    writeFile("init.txt", "3");
    writeFile("chambre.txt", std::string(94, 'r'));
    writeFile("client.txt", std::string(150, 'c'));
    writeFile("sejour.txt", std::string(186, 's'));
    writeFile("historique.txt", std::string(254, 'h'));
    std::remove(missing);
    ScriptedConsole console;
    console.press(U' ').type("douze\n").press(U' ');
    EXPECT_EQ(runProgramOn(console), 1) << missing;
    EXPECT_EQ(snapshot(),
              "init.ini=[douze]\ninit.txt=[douze]\nchambre.txt=[]\nclient.txt=[]\nsejour.txt=[]\nsejour.num=missing\n"
              "historique.txt=[]\n")
        << missing;
    // The stays, the closed stays and an older version's guests that were
    // there are kept in copies, as the rooms are.
    const struct {
      const char* prefix;
      std::string bytes;
    } copies[] = {{"client.txt.", std::string(150, 'c')},
                  {"sejour.txt.", std::string(186, 's')},
                  {"historique.txt.", std::string(254, 'h')}};
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(".")) {
      const std::string name = entry.path().filename().string();
      for (const auto& copied : copies) {
        // A copy's name goes on after "client.txt." with its final dot, so the emptied client.txt
        // itself does not match and is passed over.
        if (!name.starts_with(copied.prefix)) continue;
        kept.push_back(name);
        EXPECT_EQ(readFile(name), copied.bytes) << name;
#ifndef _WIN32
        struct stat copy {};
        ASSERT_EQ(::stat(name.c_str(), &copy), 0);
        EXPECT_EQ(copy.st_mode & 0007, 0u) << name;
#endif
        // Removed so that the second pass counts its own three copies and not those of the first.
        std::filesystem::remove(name);
      }
    }
    EXPECT_EQ(kept.size(), 3u) << missing;
  }
}

TEST_F(FirstRun, TouchesNothingUntilTheAnswerIsTyped) {
  writeFile("init.txt", "7");
  writeFile("chambre.txt", std::string(47, 'r'));
  // The snapshot reports missing files too, so a file created before the answer is complete would
  // show up as well as a changed one.
  const std::string before = snapshot();
  ScriptedConsole console;
  console.press(U' ').type("4");  // the line is never ended
  EXPECT_EQ(runProgramOn(console), std::nullopt);
  EXPECT_EQ(screenName(console.screen()), "setup");
  EXPECT_EQ(snapshot(), before);
}

TEST_F(FirstRun, ASetUpHotelGoesFromTheTitleStraightToTheMainMenu) {
  writeFile("init.ini", "8");
  writeFile("init.txt", "8");
  ScriptedConsole console;
  console.press(U' ');
  EXPECT_EQ(runProgramOn(console), std::nullopt);
  EXPECT_EQ(screenNames(console.screens()), (std::vector<std::string>{"title", "main"}));
}

}  // namespace
}  // namespace hotel::test
