/*
 * Builds the page that sets a room's old values beside the new ones. One table drives both the
 * value rows and the notes about cut texts, so the notes follow the order of the fields. The
 * caller decides which fields were cut; the page only looks them up in the span it receives.
 */
#include "rooms/room_summary.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "console/columns.h"
#include "console/framed_screen.h"
#include "console/page.h"

namespace hotel::RoomSummary {

namespace {

constexpr std::string_view kTitle = "Modification de la Chambre n° ";
constexpr std::string_view kClosing = "Tapez O pour enregistrer ces changements, N pour revenir au menu";

// A type of 20 characters fits either value's column.
constexpr Column kColumns[] = {{9, 11}, {21, 22, "Actuellement"}, {45, 22, "Après modification"}};

struct ShownField {
  RoomField field;
  std::string_view label;
  std::string_view cutNote;
};

// In the order the pages ask them.
constexpr ShownField kShownFields[] = {
    {RoomField::type, "Type :", "Le type est trop long : il est enregistré coupé, comme ci-dessus"},
    {RoomField::number, "Numéro :", "Le numéro est trop long : il est enregistré coupé, comme ci-dessus"},
    {RoomField::capacity, "Capacité :", "La capacité est trop longue : elle est enregistrée coupée, comme ci-dessus"},
    {RoomField::price, "Prix :", "Le prix est trop long : il est enregistré coupé, comme ci-dessus"},
};

constexpr int kTitleLine = 3;
constexpr int kHeadingLine = 6;
constexpr int kFirstFieldLine = 8;
constexpr int kFirstNoteLine = 13;
constexpr int kClosingLine = 18;

}  // namespace

void show(Console& console, const RoomRecord& before, const RoomRecord& after, std::span<const RoomField> cut) {
  PageLines page;
  page.addCentred(kTitleLine, std::string(kTitle) + console.shownText(before.text(RoomField::number)));
  page.add({.number = kHeadingLine, .indent = 0}, headingLine(kColumns));
  int line = kFirstFieldLine;
  int noteLine = kFirstNoteLine;
  for (const ShownField& shown : kShownFields) {
    const std::string values[] = {std::string(shown.label), console.shownText(before.text(shown.field)),
                                  console.shownText(after.text(shown.field))};
    page.add({.number = line++, .indent = 0}, columnLine(kColumns, values));
    if (std::ranges::find(cut, shown.field) != cut.end()) page.add(centredLine(noteLine++, shown.cutNote, true));
  }
  page.add(centredLine(kClosingLine, kClosing));
  FramedScreen::show(console, page.page());
}

}  // namespace hotel::RoomSummary
