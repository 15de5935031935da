#include "files/note_file.h"

#include <cerrno>
#include <optional>
#include <string>

#include "files/register_names.h"
#include "files/room_record.h"

namespace hotel::NoteFile {

namespace {

// A note's mode: never anything for other users.
constexpr unsigned kNotForOthers = 0770;
// The folder's: searched by owner and group.
constexpr unsigned kSearch = 0110;

// Whether anything has that name in the folder: a file, a link, a FIFO.
bool taken(FileLayer& layer, FileHandle folder, const std::string& name) {
  FileHandle handle = 0;
  const int opened = layer.openIn(folder, name, OpenMode::read, 0, handle);
  if (opened == 0) layer.close(handle);
  if (opened == ENOENT) return false;
  // Whatever it is: a link, a folder.
  if (opened != 0 && failureOf(opened) != StepFailure::notRegularFile) must(opened);
  return true;
}

// Made under a temporary name and given its own with its mode and group:
// a kill never leaves it with a clerk's umask, which could keep the other
// clerks out.
FileHandle madeFolder(StepFiles& files, unsigned mode, std::uint64_t group) {
  FileLayer& layer = files.layer;
  const std::string temporary = temporaryOf(kNotesFolder);
  // Made afresh, as the note's temporary is.
  files.close(temporary + "/");
  mustOrMissing(layer.removeFolder(temporary));
  must(layer.makeFolder(temporary, mode));
  const std::optional<FileHandle> made = files.openFolder(temporary);
  if (!made) throw StepAborted{StepFailure::missingFile};
  setModeIfOwner(layer, *made, mode);
  setGroupIfOwner(layer, *made, group);
  // Windows renames no folder held open.
  files.close(temporary + "/");
  must(layer.rename(temporary, kNotesFolder));
  const std::optional<FileHandle> folder = files.openFolder(kNotesFolder);
  if (!folder) throw StepAborted{StepFailure::missingFile};
  return *folder;
}

}  // namespace

bool kept(StepFiles& files, std::string_view number) {
  // A missing folder is made when the note is written.
  const std::optional<FileHandle> folder = files.openFolder(kNotesFolder);
  return folder && taken(files.layer, *folder, noteFileName(number));
}

void mustBeFree(StepFiles& files, std::string_view number) {
  if (kept(files, number)) throw StepAborted{StepFailure::noteNumber};
}

bool apply(StepFiles& files, const PlannedFile& note, const std::function<void(FileHandle)>& write) {
  FileLayer& layer = files.layer;
  const unsigned mode = note.mode & kNotForOthers;
  // The register's group is the room file's, locked for the step.
  FileStatus room;
  must(layer.status(files.open(kRoomRecords.name, OpenMode::update), room));
  std::optional<FileHandle> folder = files.openFolder(kNotesFolder);
  const bool made = !folder;
  if (made) folder = madeFolder(files, mode | kSearch, room.group);
  const std::string name = noteFileName(noteNumberOf(note.name));
  const std::string temporary = temporaryOf(name);
  if (taken(layer, *folder, name)) {
    // Written by a try that a kill stopped before its end: a temporary it
    // left goes, for good before the journal does.
    const int removed = layer.removeIn(*folder, temporary);
    mustOrMissing(removed);
    if (removed == 0) must(layer.syncFolder(*folder));
    return made;
  }
  // Made afresh: a try that stopped half way may have left it, open too.
  const std::string temporaryPath = std::string(kNotesFolder) + "/" + temporary;
  files.close(temporaryPath);
  mustOrMissing(layer.removeIn(*folder, temporary));
  const FileHandle handle = files.openIn(kNotesFolder, temporary, OpenMode::createNew, mode);
  setGroupIfOwner(layer, handle, room.group);
  write(handle);
  must(layer.sync(handle));
  files.close(temporaryPath);
  // Its name only whole and flushed, and never over another file.
  const int linked = layer.linkIn(*folder, temporary, name);
  if (linked != EEXIST) must(linked);
  must(layer.removeIn(*folder, temporary));
  must(layer.syncFolder(*folder));
  return made;
}

Kept read(std::string_view number) {
  // Far more than a note's eighteen lines of 74 columns.
  constexpr std::size_t kMostBytes = 16 * 1024;
  FileLayer& layer = fileLayer();
  FileHandle folder = 0;
  int result = layer.openFolder(kNotesFolder, folder);
  if (result == ENOENT) return {};
  if (result != 0) return {std::nullopt, failureOf(result)};
  Kept kept;
  FileHandle handle = 0;
  result = layer.openIn(folder, noteFileName(number), OpenMode::read, 0, handle);
  if (result == 0) {
    FileStatus status;
    result = layer.status(handle, status);
    if (result == 0 && !status.regular) kept.failure = StepFailure::notRegularFile;
    std::string bytes;
    if (result == 0 && status.regular) result = layer.read(handle, 0, kMostBytes, bytes);
    if (result == 0 && !kept.failure) kept.bytes = std::move(bytes);
    layer.close(handle);
  }
  if (result != 0 && result != ENOENT) kept.failure = failureOf(result);
  layer.close(folder);
  return kept;
}

}  // namespace hotel::NoteFile
