/*
 * Builds the stay records and the planning heading that tests compare or write, byte for byte.
 */
#include "stay_nights.h"

#include <cstdio>

namespace hotel::e2e {

std::string zeroFilled(const std::string& text, std::size_t width) {
  std::string bytes = text.substr(0, width);
  bytes.resize(width, '\0');
  return bytes;
}

// The widths add up to 93. First name, phone, guests and rate are fixed, so tests vary only what
// places a stay in the planning.
std::string stayRecord(const std::string& number, const std::string& surname, const std::string& room,
                       const std::string& arrival, const std::string& nights, const std::string& state) {
  return zeroFilled(number, 8) + zeroFilled(surname, 20) + zeroFilled("Jean", 20) + zeroFilled("0102030405", 15) +
         zeroFilled(room, 5) + zeroFilled(arrival, 10) + zeroFilled(nights, 3) + zeroFilled("2", 2) +
         zeroFilled("8000", 9) + zeroFilled(state, 1);
}

std::chrono::sys_days tonight() { return kTestDay; }

std::string planningHeading(std::chrono::sys_days first) {
  std::string heading;
  for (int i = 0; i < 14; ++i) {
    const std::chrono::sys_days day = first + std::chrono::days{i};
    if (i > 0) heading += ' ';
    // c_encoding() counts from Sunday as 0, hence the D for dimanche first.
    heading += "DLMMJVS"[std::chrono::weekday{day}.c_encoding()];
    heading += dateOf(day).substr(0, 2);
  }
  return heading;
}

}  // namespace hotel::e2e
