#pragma once

namespace hotel {

inline constexpr const char* kCapacityFile = "init.ini";
inline constexpr const char* kUnregisteredFile = "init.txt";

// The hotel's two numbers, each a decimal text alone in its own file in the
// working directory: the capacity, and how many of its rooms are not yet
// registered. They are read and written only within a step of the register
// (register_step.h), each replaced whole through its temporary.
namespace HotelCounters {

// In the order a step replaces them.
inline constexpr const char* kFiles[] = {kUnregisteredFile, kCapacityFile};

// Both files exist and can be opened for writing, neither created here:
// the hotel has been set up.
bool present();

}  // namespace HotelCounters

}  // namespace hotel
