/*
 * Builds the text that stands for a moment in a file name, with zeros for an unknown day.
 */
#include "files/moment.h"

#include <cstdio>

namespace hotel {

std::string stamp(const Moment& moment) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  if (moment.day) {
    year = static_cast<int>(moment.day->year());
    month = static_cast<unsigned>(moment.day->month());
    day = static_cast<unsigned>(moment.day->day());
  }
  char text[32];
  // Second 70200 gives 19, then 1170 % 60 = 30, then 0: 193000.
  const int size = std::snprintf(text, sizeof text, "%04d-%02u-%02u-%02d%02d%02d", year, month, day,
                                 moment.second / 3600, moment.second / 60 % 60, moment.second % 60);
  return std::string(text, static_cast<std::size_t>(size));
}

}  // namespace hotel
