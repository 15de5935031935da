#include "clients/stay_note.h"

#include <algorithm>

#include "files/decimal.h"

namespace hotel::StayNote {

std::variant<Note::Facts, const Notice*> facts(const Console& console, const StayRecord& stay,
                                               const std::optional<RoomRecord>& room, const HotelSettings& hotel,
                                               CalendarDate departure) {
  const std::variant<CalendarDate, DateRefusal> arrival = parseDate(stay.text(StayField::arrival));
  const CalendarDate* first = std::get_if<CalendarDate>(&arrival);
  if (first == nullptr) return &kNoArrival;
  const std::optional<std::int64_t> rate = digitsValue(stay.text(StayField::rate));
  if (!rate) return &kNoRate;
  const std::optional<std::int64_t> guests = digitsValue(stay.text(StayField::guests));
  if (!guests) return &kNoGuests;
  const auto shown = [&](StayField field) { return console.shownText(stay.text(field)); };
  Note::Facts facts{.hotel = hotel,
                    .stay = shown(StayField::stay),
                    .surname = shown(StayField::surname),
                    .firstName = shown(StayField::first_name),
                    .room = shown(StayField::room),
                    .roomType = room ? console.shownText(room->text(RoomField::type)) : std::string(),
                    .arrival = *first,
                    .departure = departure,
                    .nights = std::int64_t{dayNumber(departure)} - dayNumber(*first),
                    .guests = *guests,
                    .rate = *rate};
  return facts;
}

CalendarDate departureSoFar(CalendarDate arrival, CalendarDate today) {
  return dateOfDay(std::max(dayNumber(today), dayNumber(arrival) + 1));
}

}  // namespace hotel::StayNote
