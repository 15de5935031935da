/*
 * Checks how a client's note gets into the notes folder, by a register step or by a journal
 * replayed at recovery. Steps go through commitStep, while recovery is tested by planting a
 * hand-made hotel.journal and calling recoverRegister. Refusals are checked by their failure code
 * and by comparing the directory before and after, so a half-made file would show. Files and links
 * that point out of the register use the parent folder, which the tests look at separately.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "files/register_step.h"
#include "files/step_plan.h"
#include "support/directory_snapshot.h"
#include "support/temp_directory.h"
#include "support/whole_journal.h"

namespace hotel::test {
namespace {

class NoteFileTest : public InRegisterFolder {
 protected:
  void SetUp() override {
    InRegisterFolder::SetUp();
    writeFile("chambre.txt", "");
  }
};

// Commits a step that holds nothing but this note. Returning true from the callback lets the step
// go on to its commit; the outcome is handed back for the caller to check.
StepOutcome writeNote(const std::string& number, const std::string& bytes) {
  return commitStep([&](RegisterStep& step) {
    step.addNote(number, bytes);
    return true;
  });
}

// A plan for a single file whose content is all of the bytes, so that wholeJournal can wrap it as
// a finished journal. The declared size is taken from the bytes to keep the two in agreement.
StepPlan noteAt(const std::string& path, const std::string& bytes) {
  return {{{path, false, 0, bytes.size(), 0660, {{0, bytes, 0, 0}}}}, {}};
}

#ifndef _WIN32
// Looks at the name itself, so a link is not followed. The mask keeps the setuid, setgid and
// sticky bits too, and one of them set by mistake would fail the comparison.
unsigned modeOf(const char* name) {
  return static_cast<unsigned>(std::filesystem::symlink_status(name).permissions()) & 07777u;
}

// The struct is zeroed, so a failed lstat still returns a defined value. The check has to be an
// EXPECT, since a googletest ASSERT cannot be used in a function that returns a value.
gid_t groupOf(const char* name) {
  struct stat info {};
  EXPECT_EQ(::lstat(name, &info), 0) << name;
  return info.st_gid;
}
#endif

TEST_F(NoteFileTest, ANoteIsWrittenWithItsBytesInTheNotesFolderMadeWhenMissing) {
  const std::string note = "Note 2026-000001\nTotal : 240,00 €\n";
  ASSERT_EQ(writeNote("2026-000001", note).kind, StepOutcome::committed);
  // The second note finds the folder already made by the first, so both ways are covered. The
  // snapshot after it also shows that no journal stays behind.
  ASSERT_EQ(writeNote("2026-000002", "second").kind, StepOutcome::committed);
  EXPECT_EQ(directorySnapshot(), "chambre.txt=[]\nnotes/\nnotes/2026-000001.txt=[" + note +
                                     "]\nnotes/2026-000002.txt=[second]\n");
}

#ifndef _WIN32
// A clerk's umask keeps nobody out: the folder takes the register's mode
// with nothing for other users and search for owner and group, the note
// the personal mode, both the room file's group.
TEST_F(NoteFileTest, TheFolderAndTheNoteTakeTheRegistersModeAndGroupWhateverTheUmask) {
  // Another group than the process's where it may give one (any, as
  // root): the room file's must be the one the note takes.
  std::vector<gid_t> groups(64);
  // getgroups returns -1 on error, which also happens when there are more than 64 groups; the list
  // is then emptied. With no other group to give, the test goes on with the group the room file
  // already has.
  const int count = ::getgroups(static_cast<int>(groups.size()), groups.data());
  groups.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
  if (::geteuid() == 0) groups.push_back(4242);
  for (const gid_t group : groups) {
    if (group != ::getegid()) {
      // An owner of -1 leaves the owner as it is and changes the group alone.
      ASSERT_EQ(::chown("chambre.txt", static_cast<uid_t>(-1), group), 0);
      break;
    }
  }
  for (const unsigned registerMode : {0664u, 0640u}) {
    // A folder left from the first mode would already exist and keep that mode, so it is removed
    // first.
    std::filesystem::remove_all("notes");
    std::filesystem::permissions("chambre.txt", std::filesystem::perms(registerMode));
    // With a mask of 077 a file asked for as 0660 is created as 0600, so the group's bits survive
    // only if they are set after creation. The mask belongs to the whole process and is put back
    // before the ASSERT, which may leave the test.
    const mode_t mask = ::umask(077);
    const StepOutcome done = writeNote("2026-000001", "note");
    ::umask(mask);
    ASSERT_EQ(done.kind, StepOutcome::committed);
    // 0664 gives the folder 0770 and the note 0660; 0640 gives 0750 and 0640.
    EXPECT_EQ(modeOf("notes"), (registerMode & 0770u) | 0110u) << std::oct << registerMode;
    EXPECT_EQ(modeOf("notes/2026-000001.txt"), registerMode & 0770u) << std::oct << registerMode;
    EXPECT_EQ(groupOf("notes"), groupOf("chambre.txt"));
    EXPECT_EQ(groupOf("notes/2026-000001.txt"), groupOf("chambre.txt"));
  }
}
#endif

// A kept note is never replaced, whatever holds its name.
TEST_F(NoteFileTest, ANameTakenInTheFolderRefusesTheStepAndNothingIsWritten) {
  const auto kept = [] { writeFile("notes/2026-000001.txt", "kept"); };
  const auto folder = [] { std::filesystem::create_directory("notes/2026-000001.txt"); };
  std::vector<std::pair<const char*, std::function<void()>>> takers = {{"a note", kept}, {"a folder", folder}};
#ifndef _WIN32
  // A link's target is resolved from the folder that holds the link, so two steps up from notes
  // reach the file that is ../outside.txt from here.
  takers.emplace_back("a link", [] { std::filesystem::create_symlink("../../outside.txt", "notes/2026-000001.txt"); });
  // A test for existence that follows links would find this name free.
  takers.emplace_back("a dangling link", [] { std::filesystem::create_symlink("gone", "notes/2026-000001.txt"); });
  takers.emplace_back("a FIFO", [] { ASSERT_EQ(::mkfifo("notes/2026-000001.txt", 0666), 0); });
#endif
  for (const auto& [what, take] : takers) {
    std::filesystem::remove_all("notes");
    std::filesystem::create_directory("notes");
    take();
    // Written again for each case, so its check at the end does not depend on the case before.
    writeFile("../outside.txt", "mine");
    const std::string before = directorySnapshot();
    const StepOutcome outcome = writeNote("2026-000001", "theirs");
    EXPECT_EQ(outcome.kind, StepOutcome::failed) << what;
    EXPECT_EQ(outcome.failure, StepFailure::noteNumber) << what;
    EXPECT_EQ(directorySnapshot(), before) << what;
    EXPECT_EQ(readFile("../outside.txt"), "mine") << what;
  }
}

// Nothing outside the register is written through a notes folder that is
// not one.
TEST_F(NoteFileTest, ANotesFolderThatIsNotAFolderRefusesTheStepAndNothingIsWrittenThroughIt) {
  std::vector<std::pair<const char*, std::function<void()>>> cases = {
      {"a file", [] { writeFile("notes", "a file"); }},
  };
#ifndef _WIN32
  cases.emplace_back("a link to a folder", [] {
    std::filesystem::create_directory("../outside");
    std::filesystem::create_symlink("../outside", "notes");
  });
  cases.emplace_back("a dangling link", [] { std::filesystem::create_symlink("../gone", "notes"); });
  cases.emplace_back("a FIFO", [] { ASSERT_EQ(::mkfifo("notes", 0666), 0); });
#endif
  for (const auto& [what, plant] : cases) {
    std::filesystem::remove_all("notes");
    // remove_all on a link takes away the link and not its target, so the outside folder needs its
    // own removal.
    std::filesystem::remove_all("../outside");
    plant();
    const std::string before = directorySnapshot();
    const StepOutcome outcome = writeNote("2026-000001", "theirs");
    EXPECT_EQ(outcome.kind, StepOutcome::failed) << what;
    EXPECT_EQ(outcome.failure, StepFailure::notRegularFile) << what;
    EXPECT_EQ(directorySnapshot(), before) << what;
    // These two lie outside the register folder, so they are looked for by name.
    EXPECT_FALSE(std::filesystem::exists("../outside/2026-000001.txt")) << what;
    EXPECT_FALSE(std::filesystem::exists("../gone")) << what;
  }
}

// A journal may make a note, and only at a note's own path; one found
// there is kept as it is.
TEST_F(NoteFileTest, AJournalMakesANoteOnlyAtANotesPathAndNeverOverOne) {
  writeFile("hotel.journal", wholeJournal(noteAt("notes/2026-000009.txt", "applied")));
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  EXPECT_EQ(readFile("notes/2026-000009.txt"), "applied");
  // The same path with other bytes: recovery still reports success and clears the journal, but the
  // first content stays.
  writeFile("hotel.journal", wholeJournal(noteAt("notes/2026-000009.txt", "theirs")));
  EXPECT_EQ(recoverRegister().kind, StepOutcome::committed);
  EXPECT_EQ(readFile("notes/2026-000009.txt"), "applied");
  EXPECT_FALSE(std::filesystem::exists("hotel.journal"));
  // Gives the path with the dots in it a real file to aim at, so an overwrite would show.
  writeFile("init.txt", "4");
  for (const char* path : {"notes/2026-00009.txt", "notes/2026-000009.txt.tmp", "notes/../init.txt",
                           "notes//2026-000009.txt", "notes/2026-000009.txt/x", "other/2026-000009.txt",
                           "notes/sub/2026-000009.txt", "2026-000009.txt", "notes/2026-000009.TXT"}) {
    // The journal is whole and differs from the accepted one only in its path and bytes, so the
    // refusal comes from the path. The number one digit short, the doubled slash and the capital
    // extension show that the form must match exactly.
    const std::string journal = wholeJournal(noteAt(path, "theirs"));
    writeFile("hotel.journal", journal);
    const std::string before = directorySnapshot();
    const StepOutcome outcome = recoverRegister();
    EXPECT_EQ(outcome.failure, StepFailure::foreignJournal) << path;
    // The snapshot was taken with the journal in place, so a refused journal must still be there,
    // unchanged.
    EXPECT_EQ(directorySnapshot(), before) << path;
    std::filesystem::remove("hotel.journal");
  }
}

}  // namespace
}  // namespace hotel::test
