#pragma once

#include <string>

#include "files/step_plan.h"

namespace hotel::test {

// The journal this program writes for a plan whose writes all hold their
// own bytes: whole, summed, decided. What a clerk could plant as well.
std::string wholeJournal(const StepPlan& plan);

}  // namespace hotel::test
