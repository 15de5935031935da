/*
 * Models what a disk would hold after a power cut: each folder has a live and a durable map of
 * names, and each inode its current bytes and its durable content. Reports of file calls change
 * the live side, a flush copies live to durable for one file or one folder, and restore() makes
 * the real directory match the durable side. Names hold indices into inodes_ and folders_, which
 * never shrink, so an index stays valid after its name is gone.
 */
#include "support/durable_directory.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace hotel::test {

namespace {

// Links are not followed, so a symbolic link counts as neither file nor folder: the model does not
// track it and restore() does not delete it.
bool isRegularFile(const std::filesystem::path& path) {
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
}

bool isFolder(const std::filesystem::path& path) {
  return std::filesystem::is_directory(std::filesystem::symlink_status(path));
}

}  // namespace

const std::vector<EarlyNames>& possibleEarlyNames() {
#ifdef _WIN32
  static const std::vector<EarlyNames> possible{EarlyNames::all};
#else
  static const std::vector<EarlyNames> possible{EarlyNames::none, EarlyNames::removals, EarlyNames::all};
#endif
  return possible;
}

const char* nameOf(EarlyNames early) {
  switch (early) {
    case EarlyNames::none: return "no name early";
    case EarlyNames::removals: return "removals early";
    case EarlyNames::all: return "every name early";
  }
  return "";
}

DurableDirectory::DurableDirectory(EarlyNames early) : early_(early) {
  // Folder 0 has to exist before track() runs, since place() and restore() take index 0 for the
  // working directory.
  folders_.emplace_back();
  const auto track = [&](const std::filesystem::path& path, std::size_t folder) {
    const unsigned mode = static_cast<unsigned>(std::filesystem::status(path).permissions()) & 0777u;
    const std::string bytes = fileBytes(path.string()).value_or("");
    // The index is read before the push_back below, so it is the one the new inode is about to
    // get.
    folders_[folder].live[path.filename().string()] = {false, inodes_.size()};
    inodes_.push_back({bytes, {bytes, mode}});
  };
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (isRegularFile(entry.path())) track(entry.path(), 0);
    if (!isFolder(entry.path())) continue;
    const std::size_t folder = newFolder();
    folders_[0].live[entry.path().filename().string()] = {true, folder};
    for (const auto& inside : std::filesystem::directory_iterator(entry.path())) {
      if (isRegularFile(inside.path())) track(inside.path(), folder);
    }
  }
  for (Folder& folder : folders_) folder.durable = folder.live;
}

std::size_t DurableDirectory::newFolder() {
  folders_.emplace_back();
  return folders_.size() - 1;
}

// Splits at the first slash: "chambre.txt" gives folder 0 and itself, "notes/2026-000001.txt" the
// number of notes and "2026-000001.txt". The result folders_.size() is no valid index but stands
// for an unknown folder, so callers must test for it before indexing.
std::pair<std::size_t, std::string> DurableDirectory::place(const std::string& path) const {
  const std::size_t slash = path.find('/');
  if (slash == std::string::npos) return {0, path};
  const auto parent = folders_[0].live.find(path.substr(0, slash));
  // A folder the model does not know: nothing of it is followed.
  if (parent == folders_[0].live.end() || !parent->second.folder) return {folders_.size(), ""};
  return {parent->second.id, path.substr(slash + 1)};
}

void DurableDirectory::opened(const std::string& name, FileHandle handle, unsigned mode) {
  const auto [folder, inside] = place(name);
  if (folder == folders_.size()) return;
  // A known name keeps its inode and bytes; the new index is used only when the name was absent.
  const auto [known, created] = folders_[folder].live.try_emplace(inside, Entry{false, inodes_.size()});
  if (created) {
    // The durable content starts empty, so a name that reaches the disk before its file is flushed
    // comes back as an empty file.
    inodes_.push_back({"", {"", mode}});
    namesChanged(folder);
  }
  // Assigned, not inserted: closes are not reported here, so a reused handle number must replace
  // its old entry.
  handles_[handle] = known->second.id;
}

// Only the current bytes change. A write past the end fills the gap with zeros: 2 bytes at offset
// 5 of a 3-byte file give size 7, with zeros at 3 and 4.
void DurableDirectory::wrote(FileHandle handle, std::uint64_t offset, std::string_view bytes) {
  std::string& file = bytesOf(handle);
  const std::size_t at = static_cast<std::size_t>(offset);
  if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
  file.replace(at, bytes.size(), bytes);
}

void DurableDirectory::truncated(FileHandle handle, std::uint64_t size) {
  bytesOf(handle).resize(static_cast<std::size_t>(size), '\0');
}

// Covers content and mode but no name: a new file flushed here can still be lost with its name.
void DurableDirectory::synced(FileHandle handle, unsigned mode) {
  Inode& inode = inodes_[handles_.at(handle)];
  inode.durable = {inode.bytes, mode};
}

void DurableDirectory::renamed(const std::string& from, const std::string& to) {
  const auto [fromFolder, fromName] = place(from);
  const auto [toFolder, toName] = place(to);
  if (fromFolder == folders_.size() || toFolder == folders_.size() || from == to) return;
  Entries& source = folders_[fromFolder].live;
  const auto moved = source.find(fromName);
  if (moved == source.end()) return;
  const Entry entry = moved->second;
  source.erase(moved);
  // If chambre.txt was inode 0 and inode 3 is renamed over it, live says 3 while durable says 0
  // until the folder is flushed, so restore() brings back the old bytes.
  folders_[toFolder].live[toName] = entry;
  namesChanged(fromFolder);
  namesChanged(toFolder);
}

void DurableDirectory::linked(const std::string& from, const std::string& to) {
  const auto [fromFolder, fromName] = place(from);
  const auto [toFolder, toName] = place(to);
  if (fromFolder == folders_.size() || toFolder == folders_.size()) return;
  const auto named = folders_[fromFolder].live.find(fromName);
  if (named == folders_[fromFolder].live.end()) return;
  // Both names now share one id, so bytes written through either show in both.
  folders_[toFolder].live[toName] = named->second;
  namesChanged(toFolder);
}

void DurableDirectory::removed(const std::string& name) {
  const auto [folder, inside] = place(name);
  if (folder == folders_.size()) return;
  folders_[folder].live.erase(inside);
  // Only this one name goes early; other pending changes in the folder still wait for its flush.
  if (early_ == EarlyNames::removals) folders_[folder].durable.erase(inside);
  namesChanged(folder);
}

void DurableDirectory::folderMade(const std::string& name) {
  const auto [folder, inside] = place(name);
  if (folder == folders_.size()) return;
  // Made before folders_ is indexed below, as growing the vector can move its elements.
  const std::size_t made = newFolder();
  folders_[folder].live[inside] = {true, made};
  namesChanged(folder);
}

void DurableDirectory::namesChanged(std::size_t folder) {
  if (early_ == EarlyNames::all) folders_[folder].durable = folders_[folder].live;
}

void DurableDirectory::directorySynced() { folders_[0].durable = folders_[0].live; }

void DurableDirectory::folderSynced(const std::string& name) {
  const auto [folder, inside] = place(name);
  if (folder == folders_.size()) return;
  const auto named = folders_[folder].live.find(inside);
  if (named == folders_[folder].live.end() || !named->second.folder) return;
  Folder& synced = folders_[named->second.id];
  // The folder's own name is not covered; it becomes durable with the folder that holds it.
  synced.durable = synced.live;
}

void DurableDirectory::restore(FileLayer& layer) const { restoreFolder(layer, 0, ""); }

// Works in two passes: names that are not durable, or are now of the other kind, are deleted
// first, so that the second pass can create or rewrite the durable ones without a clash.
void DurableDirectory::restoreFolder(FileLayer& layer, std::size_t folder, const std::string& path) const {
  const Entries& durable = folders_[folder].durable;
  const bool top = path.empty();
  for (const auto& entry : std::filesystem::directory_iterator(top ? "." : path)) {
    const auto kept = durable.find(entry.path().filename().string());
    const bool keptAs = kept != durable.end();
    if (isRegularFile(entry.path()) && (!keptAs || kept->second.folder)) std::filesystem::remove(entry.path());
    // The model follows folders one level down only.
    if (top && isFolder(entry.path()) && (!keptAs || !kept->second.folder)) std::filesystem::remove_all(entry.path());
  }
  FileHandle inside = 0;
  if (!top && layer.openFolder(path, inside) != 0) {
    ADD_FAILURE() << "cannot put back " << path;
    return;
  }
  for (const auto& [name, entry] : durable) {
    if (entry.folder) {
      std::filesystem::create_directory(name);
      restoreFolder(layer, entry.id, name);
      continue;
    }
    const Content& content = inodes_[entry.id].durable;
    // Written in place, never made again: on Windows a file that a reader
    // outside the layer still holds open cannot be made again under its
    // name, and ext4 flushes a file emptied and written again.
    FileHandle handle = 0;
    const int opened = top ? layer.open(name, OpenMode::updateOrCreate, content.mode, handle)
                           : layer.openIn(inside, name, OpenMode::updateOrCreate, content.mode, handle);
    if (opened != 0) {
      ADD_FAILURE() << "cannot put back " << path << "/" << name;
      continue;
    }
    // Writing before truncating handles a longer file: with 10 bytes present and 4 durable, the
    // first 4 are overwritten and the other 6 cut off.
    EXPECT_EQ(layer.write(handle, 0, content.bytes), 0) << name;
    EXPECT_EQ(layer.truncate(handle, content.bytes.size()), 0) << name;
    EXPECT_EQ(layer.setMode(handle, content.mode), 0) << name;
    layer.close(handle);
  }
  if (!top) layer.close(inside);
}

}  // namespace hotel::test
