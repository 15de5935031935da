#pragma once

#include <cstdint>
#include <string_view>

namespace hotel {

inline constexpr const char* kCapacityFile = "init.ini";
inline constexpr const char* kUnregisteredFile = "init.txt";

// The hotel's two numbers, each a decimal text alone in its own file in the
// working directory: the capacity, and how many of its rooms are not yet
// registered. A missing or unreadable file reads as 0; no failure is shown.
namespace HotelCounters {

std::int32_t readCapacity();
std::int32_t readUnregistered();
bool writeCapacity(std::int32_t capacity);
bool writeUnregistered(std::int32_t unregistered);

// Both files exist and can be opened for writing, neither created here.
bool present();

// First run: the typed answer, byte for byte, as both counters.
bool writeInitial(std::string_view token);

}  // namespace HotelCounters

}  // namespace hotel
