#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "test_day.h"

namespace hotel::e2e {

// A record's text field: the text cut to `width` bytes, zero-filled.
std::string zeroFilled(const std::string& text, std::size_t width);

// A stay's 93 bytes: its number, surname, first name, phone, room,
// arrival, nights, guests, rate in cents and state (P in the house, R
// booked), each text zero-filled.
std::string stayRecord(const std::string& number, const std::string& surname, const std::string& room,
                       const std::string& arrival, const std::string& nights, const std::string& state);

// Tonight as the program sees it: the test's day.
std::chrono::sys_days tonight();
// The planning's heading for fourteen nights from `first`: each night's
// weekday initial and day of the month, "L08 M09 ...".
std::string planningHeading(std::chrono::sys_days first);

}  // namespace hotel::e2e
