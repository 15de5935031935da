#pragma once

#include "console/console.h"
#include "console/notice_screen.h"
#include "files/register_step.h"

namespace hotel::StepFailureNotice {

// The register could not be written, and why in a word; any key, then the
// second line's way on (the menu unless told).
void show(Console& console, StepFailure failure, NoticeText second = kBackToMenu);

// Shows the notice when the step failed; true when it did.
bool showIfFailed(Console& console, const StepOutcome& outcome, NoticeText second = kBackToMenu);

}  // namespace hotel::StepFailureNotice
