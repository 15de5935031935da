// Links, hard links and modes as POSIX has them.
#ifndef _WIN32
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "files/client_record.h"
#include "files/register_names.h"
#include "files/register_step.h"
#include "files/step_plan.h"
#include "support/days.h"
#include "support/failing_file_layer.h"
#include "support/room_fixture.h"
#include "support/temp_directory.h"
#include "support/whole_journal.h"

namespace hotel::test {
namespace {

namespace fs = std::filesystem;

class PlantedNames : public InTempDirectory {
 protected:
  void SetUp() override {
    InTempDirectory::SetUp();
    writeFile("init.ini", "5");
    writeFile("init.txt", "4");
    writeFile("chambre.txt", kRoom);
    fs::permissions("chambre.txt", fs::perms(0660));
    fs::create_directory("ailleurs");
    writeFile("ailleurs/fichier", kOutside);
    fs::permissions("ailleurs/fichier", fs::perms(0600));
  }

  static unsigned modeOf(const std::string& name) {
    struct stat status {};
    EXPECT_EQ(::lstat(name.c_str(), &status), 0) << name;
    return status.st_mode & 07777;
  }

  const std::string kRoom = roomBytes("suite", "101", "2", "80");
  const std::string kOutside = "un fichier hors du registre\n";
};

// A journal whose kept copy's name is already taken, as a clerk could
// plant it: the name is never trusted, read or changed, the room file
// stays as it is, and the journal stays to be examined.
TEST_F(PlantedNames, AKeptCopysNameAlreadyThereIsNeverTrusted) {
  const std::string copy = "chambre.txt.2027-01-01-000000";
  const struct {
    const char* what;
    void (*plant)(const std::string& copy);
  } cases[] = {
      {"a link to a file outside", [](const std::string& name) { fs::create_symlink("ailleurs/fichier", name); }},
      {"a hard link to a file outside", [](const std::string& name) { fs::create_hard_link("ailleurs/fichier", name); }},
      {"a folder", [](const std::string& name) { fs::create_directory(name); }},
      {"a file of other bytes", [](const std::string& name) { writeFile(name, "autre chose"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(copy);
    c.plant(copy);
    StepPlan plan;
    plan.copies.push_back({"chambre.txt", copy});
    const std::string journal = wholeJournal(plan);
    writeFile(kJournalFile, journal);
    EXPECT_EQ(recoverRegister().kind, StepOutcome::failed);
    EXPECT_EQ(readFile("chambre.txt"), kRoom);
    EXPECT_EQ(modeOf("chambre.txt"), 0660u);
    EXPECT_EQ(readFile("ailleurs/fichier"), kOutside);
    EXPECT_EQ(modeOf("ailleurs/fichier"), 0600u);
    EXPECT_EQ(readFile(kJournalFile), journal);
  }
}

// A file a journal makes takes the register's mode, whatever mode the
// journal gives it.
TEST_F(PlantedNames, AFileAJournalMakesTakesTheRegistersModeNotTheJournals) {
  StepPlan plan;
  plan.files.push_back({"sejour.num", false, 0, 1, 0777, {{0, "7", 0, 0}}});
  plan.files.push_back({"sejour.txt", false, 0, 0, 0777, {}});
  writeFile(kJournalFile, wholeJournal(plan));
  ASSERT_EQ(recoverRegister().kind, StepOutcome::committed);
  EXPECT_EQ(readFile("sejour.num"), "7");
  EXPECT_EQ(modeOf("sejour.num"), 0660u);
  EXPECT_EQ(modeOf("sejour.txt"), 0660u);
  EXPECT_FALSE(fs::exists(kJournalFile));
}

// An older version's guests in another clerk's file, readable by others:
// its mode cannot be set, so the kept copy is a file the step makes, for
// the group alone, with the guests' bytes.
TEST_F(PlantedNames, GuestsKeptFromAnotherClerksFileAreNeverLeftReadableByOthers) {
  const std::string guests(150, 'c');
  writeFile("client.txt", guests);
  fs::permissions("client.txt", fs::perms(0664));
  StepOutcome done{StepOutcome::failed};
  {
    FailingFileLayer layer;
    layer.refuseModes();
    done = commitStep([](RegisterStep& hotel) {
      hotel.empty(kClientRecords, kTestMoment);
      return true;
    });
  }
  ASSERT_EQ(done.kind, StepOutcome::committed);
  const std::string copy = "client.txt.2027-03-14-100000";
  EXPECT_EQ(readFile(copy), guests);
  EXPECT_EQ(modeOf(copy) & 0007u, 0u);
  EXPECT_EQ(readFile("client.txt"), "");
  EXPECT_EQ(modeOf("client.txt") & 0007u, 0u);
}

}  // namespace
}  // namespace hotel::test
#endif
