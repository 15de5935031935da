#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"

namespace hotel::e2e {

// The client operations' notices.
ExpectedScreen noFreeRoomNotice();
ExpectedScreen noGuestNotice();
ExpectedScreen noGuestInRoomNotice();
ExpectedScreen roomTakenMeanwhileNotice();

// A question page of the client operations: the question on line 9, the
// red line on 13 when there is one, the date's hint on 16 and the answer
// that gives up on 17.
ExpectedScreen clientQuestion(std::string_view question, std::string_view alert = {}, bool dateHint = false);

// A bill's values, as its page shows them after their labels.
struct BillValues {
  std::string surname, firstName, phone, room, type, guests, arrival, departure, stay, total;
};
// The bill page with its key hint at the bottom.
ExpectedScreen billPage(const BillValues& bill);

}  // namespace hotel::e2e
