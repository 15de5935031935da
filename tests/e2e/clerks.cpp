/*
 * Lets tests run the program under several user ids that share one register directory, and checks
 * the ownership and modes of the files there. shareWithTheDesks prepares the directory, giveTo
 * hands over single files, asClerk builds the command prefix that switches ids, and modeFaults
 * inspects the result. Changing owners and ids needs root, which mayActAsClerks tells.
 */
#include "clerks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace hotel::e2e {

namespace {

constexpr unsigned kRegisterMode = 0664;
constexpr unsigned kGuestsMode = 0660;

// Matching by prefix also takes in the copies and temporaries whose names extend these, such as
// client.txt.tmp.
bool holdsGuests(const std::string& name) {
  return name.starts_with("client.txt") || name.starts_with("sejour.txt") || name.starts_with("historique.txt") ||
         name.starts_with("hotel.journal");
}

std::string octal(unsigned mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", mode);
  return text;
}

}  // namespace

bool mayActAsClerks() { return ::geteuid() == 0; }

// The word that follows this prefix becomes $0 of `sh -c`, so the shell sets the umask and then
// replaces itself with that program.
std::vector<std::string> asClerk(const Clerk& clerk) {
  return {"setpriv",
          "--reuid=" + std::to_string(clerk.uid),
          "--regid=" + std::to_string(clerk.ownGroup),
          "--groups=" + std::to_string(kDesksGroup),
          "--",
          "sh",
          "-c",
          "umask " + octal(clerk.umask) + " && exec \"$0\""};
}

void shareWithTheDesks(const TmuxSession& session) {
  const std::filesystem::path& directory = session.directory();
  std::filesystem::permissions(directory.parent_path(), std::filesystem::perms(0711));
  // The setgid bit makes files created here take the directory's group instead of their maker's
  // primary one.
  if (::chown(directory.c_str(), 0, kDesksGroup) != 0 || ::chmod(directory.c_str(), 02775) != 0) {
    throw HarnessError("cannot share " + directory.string() + " with the desks' group");
  }
}

void giveTo(const std::filesystem::path& file, const Clerk& clerk, unsigned mode) {
  if (::lchown(file.c_str(), clerk.uid, kDesksGroup) != 0 || ::chmod(file.c_str(), mode) != 0) {
    throw HarnessError("cannot give " + file.string() + " to a clerk");
  }
}

std::string modeFaults(const std::filesystem::path& directory) {
  std::string faults;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    struct stat status {};
    // An entry that has vanished since the listing is passed over, not reported.
    if (::lstat(entry.path().c_str(), &status) != 0) continue;
    const unsigned mode = status.st_mode & 07777;
    const unsigned wanted = holdsGuests(name) ? kGuestsMode : kRegisterMode;
    // A temporary a kill left has its maker's umask until the next start
    // removes it by name, which its mode does not stand in the way of.
    const bool temporary = name.ends_with(".tmp");
    // A temporary is excused from the mode but not from the group. A client.txt of mode 0664 in
    // the right group is reported as "client.txt has mode 0664 and group 61000, not 0660 and
    // 61000; ".
    if ((mode != wanted && !temporary) || status.st_gid != kDesksGroup) {
      faults += name + " has mode " + octal(mode) + " and group " + std::to_string(status.st_gid) + ", not " +
                octal(wanted) + " and " + std::to_string(kDesksGroup) + "; ";
    }
  }
  return faults;
}

}  // namespace hotel::e2e
