/*
 * Sorts errno values into the few reasons a step stops for; must and mustOrMissing throw that
 * reason as a StepAborted, so callers need no checks of their own.
 */
#include "files/step_failure.h"

#include <cerrno>

namespace hotel {

StepFailure failureOf(int error) {
  switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return StepFailure::diskFull;
    case EACCES:
    case EPERM:
    case EROFS: return StepFailure::protectedFile;
    case ELOOP:
    case EISDIR:
    case ENOTDIR:
    case ENXIO:
    case ENODEV: return StepFailure::notRegularFile;
    case ENOENT: return StepFailure::missingFile;
    case EAGAIN: return StepFailure::busy;
    default: return StepFailure::otherError;
  }
}

void must(int result) {
  if (result != 0) throw StepAborted{failureOf(result)};
}

void mustOrMissing(int result) {
  // Both 0 and ENOENT come back quietly.
  if (result != ENOENT) must(result);
}

}  // namespace hotel
