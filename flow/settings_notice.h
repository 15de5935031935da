#pragma once

#include "console/console.h"
#include "console/notice_screen.h"
#include "files/hotel_settings.h"

namespace hotel::SettingsNotice {

// Said once at start: hotel.conf has lines it could not read (the first
// one's number, and how many), or could not be read at all. The defaults
// stand in for what it could not give. Nothing to say, nothing shown.
void showIfAny(Console& console, const SettingsReading& reading, NoticeText second);

}  // namespace hotel::SettingsNotice
