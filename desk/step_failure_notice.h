#pragma once

#include <functional>

#include "console/console.h"
#include "console/notice_screen.h"
#include "files/register_step.h"

namespace hotel::StepFailureNotice {

// The register could not be written, and why in a word; any key, then the
// second line's way on (the menu unless told).
void show(Console& console, StepFailure failure, NoticeText second = kBackToMenu);

// Shows the notice when the step failed; true when it did.
bool showIfFailed(Console& console, const StepOutcome& outcome, NoticeText second = kBackToMenu);

// A step whose body stages its changes and returns nullptr, or refuses with
// the notice it returns, writing nothing: the refusal or the failure is
// shown. True when the changes were written.
bool commitOrRefuse(Console& console, const std::function<const Notice*(RegisterStep&)>& body);

}  // namespace hotel::StepFailureNotice
