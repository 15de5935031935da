#include "flow/enter_directory.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <direct.h>
#else
#include <unistd.h>
#endif

namespace hotel {

namespace {

// The name comes in the code page of the command line, which the ANSI
// call takes as it is.
int changeDirectory(const std::string& directory) {
#ifdef _WIN32
  return ::_chdir(directory.c_str());
#else
  return ::chdir(directory.c_str());
#endif
}

// The usual reasons in French; the others as the C library words them.
std::string reason(int error) {
  switch (error) {
    case ENOENT:
      return "il n'existe pas";
    case ENOTDIR:
      return "ce n'est pas un répertoire";
    case EACCES:
    case EPERM:
      return "permission refusée";
    case ELOOP:
      return "trop de liens symboliques";
    case ENAMETOOLONG:
      return "nom trop long";
    default:
      return std::strerror(error);
  }
}

}  // namespace

std::optional<std::string> enterDirectory(const std::string& directory) {
  if (changeDirectory(directory) == 0) return std::nullopt;
  const int error = errno;
  return "hotel : impossible d'entrer dans « " + directory + " » : " + reason(error) + ".\n";
}

}  // namespace hotel
