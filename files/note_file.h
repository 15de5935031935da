#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_layer.h"
#include "files/step_failure.h"
#include "files/step_journal.h"
#include "files/step_plan.h"

// The kept notes, each a file of its own in the notes folder
// (register_names.h), written by the step that gives its number, as part
// of the same journal. A kept note is never replaced: a name that is there
// ends the step before it is decided, and a journal applied again finds the
// note there and leaves it. Nothing outside the register is touched: the
// folder is opened as itself, never through a link, and the note inside it.
namespace hotel::NoteFile {

// Whether anything has the note's name in the notes folder: a kept note,
// or a link or a FIFO in its place.
bool kept(StepFiles& files, std::string_view number);

// Before the step is decided: the note's name is free. A link, a FIFO or a
// file in the folder's place ends the step as not regular, a name taken as
// a note number already used.
void mustBeFree(StepFiles& files, std::string_view number);

// Applies the journal's note file: made under its temporary, with the
// mode the journal gives it made personal and the room file's group, its
// bytes written by `write`, flushed, then given its name and the folder
// flushed. The folder is made first when missing, under a temporary name
// too, with that mode plus search for owner and group: true then, the
// working directory having a new name to flush.
bool apply(StepFiles& files, const PlannedFile& note, const std::function<void(FileHandle)>& write);

// A kept note read back, never through a link: its bytes (a note's worth
// at most), none when the folder or the note is missing, or why it could
// not be read.
struct Kept {
  std::optional<std::string> bytes;
  std::optional<StepFailure> failure;
};
Kept read(std::string_view number);

}  // namespace hotel::NoteFile
