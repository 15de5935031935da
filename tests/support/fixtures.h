#pragma once

#include <string>
#include <string_view>

namespace hotel::test {

// A room record's 47 bytes, as registration stores the four answers.
std::string roomBytes(std::string_view type, std::string_view number, std::string_view capacity,
                      std::string_view price);

// A client record's 75 bytes.
std::string guestBytes(std::string_view surname, std::string_view firstName, std::string_view phone,
                       std::string_view room, std::string_view arrival, std::string_view nights,
                       std::string_view guests);

}  // namespace hotel::test
