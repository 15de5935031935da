/*
 * Shows one stay as a full page: who, which room, which dates and what it costs, then the caller's
 * notes and closing line. Lines are placed by fixed number in a PageLines, and the screen is shown
 * once at the end. The departure and the total are worked out from the record's text on each call,
 * so a record that is not saved yet can be shown too.
 */
#include "clients/stay_summary.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "files/calendar.h"
#include "files/decimal.h"
#include "files/money.h"

namespace hotel::StaySummary {

namespace {

// Position 75 stays blank: no value touches the frame.
constexpr Column kField[] = {{14, 13}, {28, 47}};

constexpr int kTitleLine = 3;
constexpr int kFirstNoteLine = 15;
constexpr int kLastNoteLine = 17;
constexpr int kClosingLine = 18;

constexpr std::string_view kUnreadable = "?";
constexpr std::string_view kNoRate = "sans prix";

void addField(PageLines& page, int line, std::string_view label, std::string value) {
  const std::string values[] = {std::string(label), std::move(value)};
  page.add({.number = line, .indent = 0}, columnLine(kField, values));
}

// French keeps the singular below two: "1 nuit", "2 nuits".
std::string nightsText(std::int64_t nights) { return decimalText(nights) + (nights < 2 ? " nuit" : " nuits"); }

}  // namespace

void show(Console& console, const StayRecord& stay, const Frame& frame) {
  PageLines page;
  page.add(centredLine(kTitleLine, frame.title));
  const auto shown = [&](StayField field) { return console.shownText(stay.text(field)); };
  addField(page, 5, "Nom :", shown(StayField::surname));
  addField(page, 6, "Prénom :", shown(StayField::first_name));
  addField(page, 7, "Téléphone :", shown(StayField::phone));
  std::string room = shown(StayField::room);
  // Without a type from the caller the comma is left out too, and the number stands alone.
  if (!frame.roomType.empty()) room += ", " + console.shownText(frame.roomType);
  addField(page, 9, "Chambre :", std::move(room));
  addField(page, 10, "Personnes :", shown(StayField::guests));
  // The record may come from a file edited by hand: what cannot be read
  // shows as such.
  const std::optional<Nights> nights = nightsOf(stay);
  // Arrival and departure stand or fall together: an unreadable count of nights hides a readable
  // arrival as well.
  addField(page, 11, "Arrivée :", nights ? dateText(dateOfDay(nights->first)) : std::string(kUnreadable));
  addField(page, 12, "Départ :", nights ? dateText(dateOfDay(nights->end())) : std::string(kUnreadable));
  const std::optional<std::int64_t> rate = digitsValue(stay.text(StayField::rate));
  if (!nights) {
    addField(page, 13, "Séjour :", std::string(kUnreadable));
  } else if (!rate) {
    addField(page, 13, "Séjour :", nightsText(nights->count));
    addField(page, 14, "Total :", std::string(kNoRate));
  } else {
    addField(page, 13, "Séjour :", nightsText(nights->count) + " x " + Money::text(*rate));
    // The rate is in cents: 3 nights at 8500 make 25500, which Money::text then words as an
    // amount.
    addField(page, 14, "Total :", Money::text(*rate * nights->count));
  }
  int line = kFirstNoteLine;
  for (const std::string_view note : frame.notes) {
    if (line > kLastNoteLine) break;
    page.add(centredLine(line++, note, true));
  }
  page.add(centredLine(kClosingLine, frame.closing));
  FramedScreen::show(console, page.page());
}

}  // namespace hotel::StaySummary
