/*
 * Checks what the simulated power cut of FailingFileLayer leaves on disk. Each script of calls
 * goes through fileLayer() while such a layer is in scope; the cut then brings the directory back
 * to what had been flushed, and a text snapshot is compared. Bytes are secured by a sync of their
 * handle, names by syncDirectory, and names inside a folder by syncFolder. Since a disk may also
 * store names before it is asked to, each script is run once for every possible EarlyNames value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "support/directory_snapshot.h"
#include "support/failing_file_layer.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

class WhatAPowerCutLeaves : public InTempDirectory {};

FileHandle opened(const std::string& name, OpenMode how) {
  // EXPECT and not ASSERT, since gtest's ASSERT macros need a function returning void. After a
  // failed open the script goes on with handle 0.
  FileHandle handle = 0;
  EXPECT_EQ(fileLayer().open(name, how, 0640, handle), 0) << name;
  return handle;
}

// Writes without flushing and hands back the open handle, so that each script decides whether a
// sync follows. The offset counts from the start of the file: "NEW" at 1 turns "old" into "oNEW".
FileHandle written(const std::string& name, OpenMode how, std::uint64_t offset, const std::string& bytes) {
  const FileHandle handle = opened(name, how);
  EXPECT_EQ(fileLayer().write(handle, offset, bytes), 0) << name;
  return handle;
}

void sync(FileHandle handle) { EXPECT_EQ(fileLayer().sync(handle), 0); }
void syncDirectory() { EXPECT_EQ(fileLayer().syncDirectory(), 0); }

// The folder made and opened, a new file in it written and flushed.
FileHandle folderWithANote() {
  EXPECT_EQ(fileLayer().makeFolder("notes", 0770), 0);
  FileHandle folder = 0;
  EXPECT_EQ(fileLayer().openFolder("notes", folder), 0);
  FileHandle note = 0;
  EXPECT_EQ(fileLayer().openIn(folder, "1.txt", OpenMode::createNew, 0660, note), 0);
  EXPECT_EQ(fileLayer().write(note, 0, "note"), 0);
  // Secures the note's bytes only. Its entry in the folder and the folder's own name are still
  // unflushed, and the callers choose which of them to flush.
  sync(note);
  return folder;
}

// What the disk holds after the power goes, from a directory of one file,
// old.txt holding "old".
TEST_F(WhatAPowerCutLeaves, OnlyWhatWasFlushedIsLeft) {
  const struct {
    const char* what;
    std::function<void()> calls;
    // Written as the snapshot gives it: name=[bytes] for a file, name/ for a folder, one to a
    // line. An empty string is an empty directory, whereas nullopt in the two fields below means
    // the same result as here.
    std::string left;
    // When they differ: with removals reaching the disk early, with every
    // change of name.
    std::optional<std::string> leftWithEarlyRemovals = std::nullopt;
    std::optional<std::string> leftWithEarlyNames = std::nullopt;
  } cases[] = {
      {"a write not flushed", [] { written("old.txt", OpenMode::update, 1, "NEW"); }, "old.txt=[old]\n"},
      {"a write flushed", [] { sync(written("old.txt", OpenMode::update, 1, "NEW")); }, "old.txt=[oNEW]\n"},
      {"only what came before the flush",
       [] {
         const FileHandle handle = written("old.txt", OpenMode::update, 3, "er");
         sync(handle);
         // The live file goes from "older" to "neder", then to "ne", but both changes come after
         // the sync and are lost.
         EXPECT_EQ(fileLayer().write(handle, 0, "ne"), 0);
         EXPECT_EQ(fileLayer().truncate(handle, 2), 0);
       },
       "old.txt=[older]\n"},
      {"a truncation flushed",
       [] {
         const FileHandle handle = opened("old.txt", OpenMode::update);
         EXPECT_EQ(fileLayer().truncate(handle, 1), 0);
         sync(handle);
       },
       "old.txt=[o]\n"},
      {"a new file flushed in a directory not flushed",
       [] { sync(written("new.txt", OpenMode::createNew, 0, "new")); }, "old.txt=[old]\n", std::nullopt,
       "new.txt=[new]\nold.txt=[old]\n"},
      {"a new file never flushed in a directory flushed",
       [] {
         written("new.txt", OpenMode::updateOrCreate, 0, "new");
         // Flushing the directory secures the name new.txt but not its bytes, so the file comes
         // back empty.
         syncDirectory();
       },
       "new.txt=[]\nold.txt=[old]\n"},
      {"a new file and its directory flushed",
       [] {
         sync(written("new.txt", OpenMode::createNew, 0, "new"));
         syncDirectory();
       },
       "new.txt=[new]\nold.txt=[old]\n"},
      {"a rename over a file, the directory not flushed",
       [] {
         sync(written("new.txt", OpenMode::createNew, 0, "new"));
         syncDirectory();
         // Both names were secured before the rename, so losing it brings both files back. If it
         // reaches the disk early, only old.txt is left, with the new bytes.
         EXPECT_EQ(fileLayer().rename("new.txt", "old.txt"), 0);
       },
       "new.txt=[new]\nold.txt=[old]\n", std::nullopt, "old.txt=[new]\n"},
      {"a rename flushed, the file it moved flushed after",
       [] {
         const FileHandle handle = written("new.txt", OpenMode::createNew, 0, "new");
         EXPECT_EQ(fileLayer().rename("new.txt", "old.txt"), 0);
         syncDirectory();
         EXPECT_EQ(fileLayer().write(handle, 3, "er"), 0);
         // The handle was opened under the first name and still reaches the file after the rename,
         // so "newer" is found under old.txt.
         sync(handle);
       },
       "old.txt=[newer]\n"},
      {"a removal, the directory not flushed, of a file changed since",
       [] {
         // This write is never flushed: if the removal is lost, the file comes back as "old", not
         // "NEW".
         written("old.txt", OpenMode::update, 0, "NEW");
         EXPECT_EQ(fileLayer().remove("old.txt"), 0);
       },
       "old.txt=[old]\n", "", ""},
      {"a removal flushed", [] {
         EXPECT_EQ(fileLayer().remove("old.txt"), 0);
         syncDirectory();
       }, ""},
      // A folder's entries are its own to flush, and go with its name.
      {"a folder made, the directory not flushed",
       [] { EXPECT_EQ(fileLayer().makeFolder("notes", 0770), 0); }, "old.txt=[old]\n", std::nullopt,
       "notes/\nold.txt=[old]\n"},
      {"a file in a folder flushed, the directory not flushed",
       [] { EXPECT_EQ(fileLayer().syncFolder(folderWithANote()), 0); }, "old.txt=[old]\n", std::nullopt,
       "notes/\nnotes/1.txt=[note]\nold.txt=[old]\n"},
      {"a file in a folder, the directory flushed but not the folder",
       [] {
         // The folder's handle is dropped, so its entries are never flushed: notes/ survives
         // without the note, although the note's bytes were synced.
         folderWithANote();
         syncDirectory();
       },
       "notes/\nold.txt=[old]\n", std::nullopt, "notes/\nnotes/1.txt=[note]\nold.txt=[old]\n"},
      {"a file given a second name in a folder and its first removed, the folder not flushed since",
       [] {
         const FileHandle folder = folderWithANote();
         syncDirectory();
         // Secures 1.txt, which the link and the removal then change without a flush. If both are
         // lost, 1.txt is back; if both land, only 2.txt is there; if the removal alone lands, the
         // note has no name left and is gone.
         EXPECT_EQ(fileLayer().syncFolder(folder), 0);
         EXPECT_EQ(fileLayer().linkIn(folder, "1.txt", "2.txt"), 0);
         EXPECT_EQ(fileLayer().removeIn(folder, "1.txt"), 0);
       },
       "notes/\nnotes/1.txt=[note]\nold.txt=[old]\n", "notes/\nold.txt=[old]\n",
       "notes/\nnotes/2.txt=[note]\nold.txt=[old]\n"},
      {"a folder renamed, the directory not flushed",
       [] {
         EXPECT_EQ(fileLayer().makeFolder("notes.tmp", 0770), 0);
         syncDirectory();
         // A rename does not count as a removal: with early removals alone, the folder keeps its
         // old name.
         EXPECT_EQ(fileLayer().rename("notes.tmp", "notes"), 0);
       },
       "notes.tmp/\nold.txt=[old]\n", std::nullopt, "notes/\nold.txt=[old]\n"},
  };
  for (const auto& c : cases) {
    for (const EarlyNames early : possibleEarlyNames()) {
      // The same directory serves every run, so whatever the run before left is cleared first.
      for (const auto& entry : std::filesystem::directory_iterator(".")) std::filesystem::remove_all(entry.path());
      writeFile("old.txt", "old");
      {
        FailingFileLayer layer;
        // No script comes near 1000 calls, so no chosen call is hit; this only sets the kind of
        // failure and the early names. The power goes at cutPower(), after the whole script.
        layer.failAt(1000, 0, FailingFileLayer::Way::powerCut, early);
        c.calls();
        layer.cutPower();
      }
      const std::optional<std::string>& differing = early == EarlyNames::none       ? std::nullopt
                                                    : early == EarlyNames::removals ? c.leftWithEarlyRemovals
                                                                                    : c.leftWithEarlyNames;
      // A case without a result of its own for this mode falls back on the plain one.
      EXPECT_EQ(directorySnapshot(), differing.value_or(c.left)) << c.what << ", " << nameOf(early);
    }
  }
}

TEST_F(WhatAPowerCutLeaves, TheChosenCallNeverHappensAndFilesKeepTheirMode) {
  writeFile("old.txt", "old");
  std::filesystem::permissions("old.txt", std::filesystem::perms(0640));
  // Read back after being set, since a platform may not keep every permission bit asked for.
  const auto mode = std::filesystem::status("old.txt").permissions();
  FailingFileLayer layer;
  // The open is call 1, the write call 2 and the sync call 3. The sync throws Killed instead of
  // flushing, yet is counted, and the unflushed "NEW" is already gone from the file without a call
  // to cutPower().
  layer.failAt(3, 0, FailingFileLayer::Way::powerCut);
  const FileHandle handle = written("old.txt", OpenMode::update, 0, "NEW");
  EXPECT_THROW(fileLayer().sync(handle), Killed);
  EXPECT_EQ(layer.calls(), 3);
  EXPECT_EQ(readFile("old.txt"), "old");
  EXPECT_EQ(std::filesystem::status("old.txt").permissions(), mode);
}

}  // namespace
}  // namespace hotel::test
