/*
 * Moves the process into a newly made directory before a test and out of it afterwards, so that
 * bare file names resolve there. The working directory is shared by the whole process, so the
 * helpers that write, read and snapshot files rely on SetUp having run.
 */
#include "support/temp_directory.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hotel::test {

void InTempDirectory::SetUp() {
  previous_ = std::filesystem::current_path();
  std::string pattern = (std::filesystem::temp_directory_path() / "hotel-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so the pattern holds the real path afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
  std::filesystem::current_path(directory_);
}

void InTempDirectory::TearDown() {
  std::filesystem::current_path(previous_);
  std::error_code ignored;
  // Without the owner's rights back, a folder a test had locked could not be emptied.
  std::filesystem::permissions(directory_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(directory_, ignored);
}

void InRegisterFolder::SetUp() {
  InTempDirectory::SetUp();
  std::filesystem::create_directory("register");
  std::filesystem::current_path("register");
}

void InRegisterFolder::TearDown() {
  std::filesystem::current_path("..");
  InTempDirectory::TearDown();
}

void InTempDirectory::writeFile(const std::string& name, const std::string& bytes) {
  std::ofstream out(name, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::optional<std::string> fileBytes(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string InTempDirectory::snapshot() {
  std::ostringstream all;
  for (const char* name : {"init.ini", "init.txt", "chambre.txt", "client.txt", "sejour.txt", "sejour.num",
                           "historique.txt"}) {
    // An empty file gives "[]", so it stays distinct from a missing one.
    const auto bytes = readFile(name);
    all << name << '=' << (bytes ? "[" + *bytes + "]" : "missing") << '\n';
  }
  return all.str();
}

}  // namespace hotel::test
