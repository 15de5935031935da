#include "clients/stay_page.h"

#include <variant>

#include "console/columns.h"
#include "files/calendar.h"

namespace hotel::StayPage {

namespace {

// Labels take positions 14 to 26 and values 28 to 74, with one blank between them.
constexpr Column kField[] = {{14, 13}, {28, 47}};

constexpr std::string_view kNoRoom = "plus enregistrée";
constexpr std::string_view kBadArrival = "date d'arrivée incorrecte";
constexpr std::string_view kBadNights = "nombre de nuits incorrect";

// Room 12 of type Double reads "12 (Double)", "12" alone when its type is empty, and "12 (plus
// enregistrée)" when there is no room record.
std::string roomText(const Console& console, const StayRecord& stay, const std::optional<RoomRecord>& room) {
  const std::string number = console.shownText(stay.text(StayField::room));
  if (!room) return number + " (" + std::string(kNoRoom) + ")";
  const std::string type = room->text(RoomField::type);
  return type.empty() ? number : number + " (" + console.shownText(type) + ")";
}

}  // namespace

void addField(PageLines& page, int line, std::string_view label, std::string value) {
  const std::string values[] = {std::string(label), std::move(value)};
  page.add({.number = line, .indent = 0}, columnLine(kField, values));
}

void addStay(PageLines& page, const Console& console, std::string_view title, const StayRecord& stay,
             const std::optional<RoomRecord>& room) {
  page.add(centredLine(3, title), std::string(title));
  const auto shown = [&](StayField field) { return console.shownText(stay.text(field)); };
  addField(page, 5, "Séjour n° :", shown(StayField::stay));
  addField(page, 6, "Nom :", shown(StayField::surname));
  addField(page, 7, "Prénom :", shown(StayField::first_name));
  addField(page, 8, "Téléphone :", shown(StayField::phone));
  addField(page, 10, "Chambre :", roomText(console, stay, room));
  addField(page, 11, "Personnes :", shown(StayField::guests));
  addField(page, 13, "Arrivée :", shown(StayField::arrival));
}

std::string plannedDeparture(const StayRecord& stay) {
  // The end needs both the arrival and the count of nights, so on failure the arrival is parsed
  // alone to tell which one to blame; when both are bad, the arrival is named.
  if (const std::optional<Nights> nights = nightsOf(stay)) return dateText(dateOfDay(nights->end()));
  const bool arrives = std::holds_alternative<CalendarDate>(parseDate(stay.text(StayField::arrival)));
  return std::string(arrives ? kBadNights : kBadArrival);
}

}  // namespace hotel::StayPage
