#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "files/calendar.h"
#include "files/hotel_settings.h"

// A guest's note: what it bills, counted in cents, and its lines, the same
// on the screen and in the note's file.
namespace hotel::Note {

// Everything a note shows, its texts in UTF-8 as the screen shows them.
struct Facts {
  HotelSettings hotel;
  std::string stay;
  std::string surname;
  std::string firstName;
  std::string room;
  std::string roomType;  // empty when the room has none, or is gone
  CalendarDate arrival;
  CalendarDate departure;
  std::int64_t nights = 0;
  std::int64_t guests = 0;
  std::int64_t rate = 0;  // one night, fixed when the stay was taken
};

// The accommodation includes its VAT; the tourist tax is outside it.
struct Amounts {
  std::int64_t accommodation = 0;  // nights × rate
  std::int64_t excludingVat = 0;
  std::int64_t vat = 0;
  std::int64_t touristTax = 0;  // guests × nights × the tax per person and night
  std::int64_t total = 0;       // accommodation + tourist tax
};

Amounts amounts(const Facts& facts);

// The most columns and lines of a note: it fits the frame, and any printer's
// page as it stands.
inline constexpr std::size_t kColumns = 74;
inline constexpr std::size_t kMostLines = 18;

// The title line of a note issued under `number` on `issued`; of a note
// whose number the step will give; of a note so far, that has none.
std::string numberedTitle(std::string_view number, CalendarDate issued);
std::string pendingTitle(CalendarDate issued);
std::string provisionalTitle(CalendarDate issued);

// The note's lines: the hotel's details that are set, the title, the
// guest and the stay, then what it costs.
std::vector<std::string> lines(const Facts& facts, std::string_view title);

// A note's file: its lines, each ended as the system's text files end them.
std::string fileText(std::span<const std::string> lines);

// A kept note's file read back into lines, as many as a note has at most.
std::vector<std::string> linesOf(std::string_view fileText);

}  // namespace hotel::Note
