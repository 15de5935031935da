#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace hotel::test {

// The file's bytes, or nothing when it does not exist.
std::optional<std::string> fileBytes(const std::string& name);

// Each test runs in a fresh empty working directory, since the data files
// are always the working directory's.
class InTempDirectory : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  static void writeFile(const std::string& name, const std::string& bytes);
  static std::optional<std::string> readFile(const std::string& name) { return fileBytes(name); }
  // The hotel's files as they stand, to compare before and after.
  static std::string snapshot();

  std::filesystem::path directory_;

 private:
  std::filesystem::path previous_;
};

// The same, with the register in a folder of the test's own, so that "../"
// is the test's too.
class InRegisterFolder : public InTempDirectory {
 protected:
  void SetUp() override;
  void TearDown() override;
};

}  // namespace hotel::test
