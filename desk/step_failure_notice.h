#pragma once

#include <functional>

#include "console/console.h"
#include "console/notice_screen.h"
#include "files/register_step.h"

namespace hotel::StepFailureNotice {

// The register could not be written, and why in a word; any key, then the
// second line's way on (the menu unless told).
void show(Console& console, StepFailure failure, NoticeText second = kBackToMenu);

// Shows the notice when the step failed, or was only decided (its files
// to be finished by the next step or start); true when it was either.
bool showIfFailed(Console& console, const StepOutcome& outcome, NoticeText second = kBackToMenu);

// A step whose body stages its changes and returns nullptr, or refuses with
// the notice it returns, writing nothing: the refusal, the failure or the
// decision is shown. True when the changes were all written.
bool commitOrRefuse(Console& console, const std::function<const Notice*(RegisterStep&)>& body);

}  // namespace hotel::StepFailureNotice
