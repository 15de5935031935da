#include "support/durable_directory.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "support/temp_directory.h"

namespace hotel::test {

namespace {

bool isRegularFile(const std::filesystem::path& path) {
  return std::filesystem::is_regular_file(std::filesystem::symlink_status(path));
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
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (!isRegularFile(entry.path())) continue;
    const std::string name = entry.path().filename().string();
    const unsigned mode = static_cast<unsigned>(std::filesystem::status(entry.path()).permissions()) & 0777u;
    const std::string bytes = fileBytes(name).value_or("");
    names_[name] = inodes_.size();
    inodes_.push_back({bytes, {bytes, mode}});
  }
  durableNames_ = names_;
}

void DurableDirectory::opened(const std::string& name, FileHandle handle, unsigned mode) {
  const auto [known, created] = names_.try_emplace(name, inodes_.size());
  if (created) {
    inodes_.push_back({"", {"", mode}});
    namesChanged();
  }
  handles_[handle] = known->second;
}

void DurableDirectory::wrote(FileHandle handle, std::uint64_t offset, std::string_view bytes) {
  std::string& file = bytesOf(handle);
  const std::size_t at = static_cast<std::size_t>(offset);
  if (file.size() < at + bytes.size()) file.resize(at + bytes.size(), '\0');
  file.replace(at, bytes.size(), bytes);
}

void DurableDirectory::truncated(FileHandle handle, std::uint64_t size) {
  bytesOf(handle).resize(static_cast<std::size_t>(size), '\0');
}

void DurableDirectory::synced(FileHandle handle, unsigned mode) {
  Inode& inode = inodes_[handles_.at(handle)];
  inode.durable = {inode.bytes, mode};
}

void DurableDirectory::renamed(const std::string& from, const std::string& to) {
  const auto moved = names_.find(from);
  if (moved == names_.end() || from == to) return;
  names_[to] = moved->second;
  names_.erase(from);
  namesChanged();
}

void DurableDirectory::linked(const std::string& from, const std::string& to) {
  const auto named = names_.find(from);
  if (named == names_.end()) return;
  names_[to] = named->second;
  namesChanged();
}

void DurableDirectory::removed(const std::string& name) {
  names_.erase(name);
  if (early_ == EarlyNames::removals) durableNames_.erase(name);
  namesChanged();
}

void DurableDirectory::namesChanged() {
  if (early_ == EarlyNames::all) durableNames_ = names_;
}

void DurableDirectory::directorySynced() { durableNames_ = names_; }

void DurableDirectory::restore(FileLayer& layer) const {
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    if (isRegularFile(entry.path()) && !durableNames_.contains(entry.path().filename().string())) {
      std::filesystem::remove(entry.path());
    }
  }
  for (const auto& [name, inode] : durableNames_) {
    const Content& content = inodes_[inode].durable;
    // Written in place, never made again: on Windows a file that a reader
    // outside the layer still holds open cannot be made again under its
    // name, and ext4 flushes a file emptied and written again.
    FileHandle handle = 0;
    if (layer.open(name, OpenMode::updateOrCreate, content.mode, handle) != 0) {
      ADD_FAILURE() << "cannot put back " << name;
      continue;
    }
    EXPECT_EQ(layer.write(handle, 0, content.bytes), 0) << name;
    EXPECT_EQ(layer.truncate(handle, content.bytes.size()), 0) << name;
    EXPECT_EQ(layer.setMode(handle, content.mode), 0) << name;
    layer.close(handle);
  }
}

}  // namespace hotel::test
