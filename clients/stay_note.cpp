/*
 * Gathers what a stay's note is made of from the record's text fields, showing a notice and giving
 * nothing when one needed for the sums cannot be read. A caller gets the arrival first, settles
 * the departure, for instance with departureSoFar, then passes both to facts.
 */
#include "clients/stay_note.h"

#include <algorithm>
#include <variant>

#include "files/decimal.h"
#include "files/hotel_settings.h"

namespace hotel::StayNote {

std::optional<CalendarDate> arrival(Console& console, const StayRecord& stay) {
  const std::variant<CalendarDate, DateRefusal> read = parseDate(stay.text(StayField::arrival));
  if (const CalendarDate* day = std::get_if<CalendarDate>(&read)) return *day;
  NoticeScreen::show(console, kNoArrival);
  return std::nullopt;
}

std::optional<Note::Facts> facts(Console& console, const StayRecord& stay, CalendarDate arrival,
                                 const std::optional<RoomRecord>& room, CalendarDate departure) {
  const std::optional<std::int64_t> rate = digitsValue(stay.text(StayField::rate));
  const std::optional<std::int64_t> guests = digitsValue(stay.text(StayField::guests));
  // When both are unreadable a single notice is shown, the rate's.
  if (!rate || !guests) {
    NoticeScreen::show(console, rate ? kNoGuests : kNoRate);
    return std::nullopt;
  }
  const auto shown = [&](StayField field) { return console.shownText(stay.text(field)); };
  // The nights are counted between the two dates given, not taken from the nights the record
  // plans, so the departure must come after the arrival for a positive count.
  return Note::Facts{.hotel = HotelSettingsFile::read().settings,
                     .stay = shown(StayField::stay),
                     .surname = shown(StayField::surname),
                     .firstName = shown(StayField::first_name),
                     .room = shown(StayField::room),
                     .roomType = room ? console.shownText(room->text(RoomField::type)) : std::string(),
                     .arrival = arrival,
                     .departure = departure,
                     .nights = std::int64_t{dayNumber(departure)} - dayNumber(arrival),
                     .guests = *guests,
                     .rate = *rate};
}

CalendarDate departureSoFar(CalendarDate arrival, CalendarDate today) {
  // For an arrival on the 10th, this gives the 11th when today is the 10th, one night, and the
  // 14th when today is the 14th, four nights.
  return dateOfDay(std::max(dayNumber(today), dayNumber(arrival) + 1));
}

}  // namespace hotel::StayNote
