#include "clients/bill_page.h"

#include <string>
#include <variant>

#include "clients/bill.h"
#include "files/calendar.h"
#include "console/columns.h"
#include "console/framed_screen.h"
#include "files/decimal.h"

namespace hotel::BillPage {

namespace {

constexpr Column kField[] = {{14, 13}, {28, 48}};

constexpr std::string_view kNoRoom = "La Chambre n'est plus enregistrée : la note est sans prix";
constexpr std::string_view kNoPrice = "Le prix de la Chambre n'est pas un nombre : la note est sans prix";
constexpr std::string_view kBadArrival = "date d'arrivée incorrecte";
constexpr std::string_view kBadNights = "nombre de nuits incorrect";

void addField(PageLines& page, int line, std::string_view label, std::string value) {
  const std::string values[] = {std::string(label), std::move(value)};
  page.add({.number = line, .indent = 0}, columnLine(kField, values));
}

std::string nightsText(std::int64_t nights) { return decimalText(nights) + (nights < 2 ? " nuit" : " nuits"); }

}  // namespace

void show(Console& console, const ClientRecord& guest, const std::optional<RoomRecord>& room,
          std::span<const PageLine> closing) {
  PageLines page(closing);
  page.add(centredLine(3, "Note du Client"));
  const auto shown = [&](ClientField field) { return console.shownText(guest.text(field)); };
  addField(page, 5, "Nom :", shown(ClientField::surname));
  addField(page, 6, "Prénom :", shown(ClientField::first_name));
  addField(page, 7, "Téléphone :", shown(ClientField::phone));
  addField(page, 9, "Chambre :", shown(ClientField::room));
  addField(page, 10, "Type :", room ? console.shownText(room->text(RoomField::type)) : std::string());
  addField(page, 11, "Personnes :", shown(ClientField::guests));
  addField(page, 13, "Arrivée :", shown(ClientField::arrival));
  // Both read back from the file, which may hold what no arrival wrote.
  const std::variant<CalendarDate, DateRefusal> arrivalDate = parseDate(guest.text(ClientField::arrival));
  const CalendarDate* arrival = std::get_if<CalendarDate>(&arrivalDate);
  const std::optional<std::int64_t> nights = digitsValue(guest.text(ClientField::nights));
  std::string departure = std::string(kBadNights);
  if (!arrival) {
    departure = kBadArrival;
  } else if (nights) {
    departure = dateText(departureDate(*arrival, static_cast<int>(*nights)));
  }
  addField(page, 14, "Départ :", departure);
  if (!nights) {
    addField(page, 16, "Séjour :", std::string(kBadNights));
    FramedScreen::show(console, page.page());
    return;
  }
  const std::optional<StayCost> cost = room ? stayCost(static_cast<int>(*nights), *room) : std::nullopt;
  if (!cost) {
    addField(page, 16, "Séjour :", nightsText(*nights));
    page.add(centredLine(17, room ? kNoPrice : kNoRoom, true));
  } else {
    addField(page, 16, "Séjour :", nightsText(*nights) + " x " + eurosText(cost->pricePerNight));
    addField(page, 17, "Total :", eurosText(cost->total));
  }
  FramedScreen::show(console, page.page());
}

}  // namespace hotel::BillPage
