#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"

namespace hotel::e2e {

// The client operations' notices.
ExpectedScreen roomTakenMeanwhileNotice();
ExpectedScreen stayChangedMeanwhileNotice();

// A question page of the client operations: the question on line 9, the
// red line on 13 when there is one, the date's hint on 16 and the answer
// that gives up on 17.
ExpectedScreen clientQuestion(std::string_view question, std::string_view alert = {}, bool dateHint = false);

// A question of the profile edit: the question, the guest's value now on
// line 11, how to keep it on 15, the date's hint on 16 and the answer that
// gives up on 17.
ExpectedScreen clientEditQuestion(std::string_view question, std::string_view current, bool dateHint = false);

// The departure's date page: the planned day kept by "=", and today by J or
// an empty line.
ExpectedScreen departureDateQuestion(std::string_view planned);

}  // namespace hotel::e2e
