/*
 * Checks that enterDirectory moves the process into a directory and returns no value, or returns a
 * whole French message line and leaves the working directory where it was. The tests use relative
 * names, so they rely on the fixture having made directory_ the working directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "flow/enter_directory.h"
#include "support/temp_directory.h"

namespace hotel::test {
namespace {

namespace fs = std::filesystem;

using EnterDirectory = InTempDirectory;

TEST_F(EnterDirectory, ADirectoryBecomesTheWorkingOne) {
  fs::create_directory("registre");
  EXPECT_EQ(enterDirectory("registre"), std::nullopt);
  // The expected path is made canonical because the system reports the working directory with
  // symbolic links resolved, while the temporary directory's path may contain one.
  EXPECT_EQ(fs::current_path(), fs::canonical(directory_ / "registre"));
}

TEST_F(EnterDirectory, AMissingOneIsNamedWithTheReasonAndTheProgramStaysWhereItIs) {
  EXPECT_EQ(enterDirectory("absent"), "hotel : impossible d'entrer dans « absent » : il n'existe pas.\n");
  EXPECT_EQ(fs::current_path(), fs::canonical(directory_));
}

#ifndef _WIN32
// Windows's C library has no ENOTDIR for it: a file is EINVAL there.
TEST_F(EnterDirectory, AFileIsNoDirectory) {
  writeFile("chambre.txt", "");
  EXPECT_EQ(enterDirectory("chambre.txt"),
            "hotel : impossible d'entrer dans « chambre.txt » : ce n'est pas un répertoire.\n");
  EXPECT_EQ(fs::current_path(), fs::canonical(directory_));
}
#endif

}  // namespace
}  // namespace hotel::test
