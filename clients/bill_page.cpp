/*
 * Draws the note of a stay as one page: the stay's own fields, a departure line, then the nights
 * and the total. Two helpers add the departure line and give back either a count of nights or the
 * sentence that explains its absence, so the rest of the page does not depend on where the nights
 * came from. Lines are only collected in the page until the last call shows them.
 */
#include "clients/bill_page.h"

#include <string>
#include <string_view>
#include <variant>

#include "clients/bill.h"
#include "clients/stay_page.h"
#include "console/framed_screen.h"
#include "files/calendar.h"
#include "files/decimal.h"
#include "files/money.h"

namespace hotel::BillPage {

namespace {

constexpr std::string_view kTitle = "Note du Client";

constexpr std::string_view kNoRate = "Le tarif du séjour n'est pas un nombre : la note est sans prix";
constexpr std::string_view kNoNights = "Le nombre de nuits est illisible : la note est sans prix";
constexpr std::string_view kNoArrival = "La date d'arrivée est illisible : la note est sans prix";

// The nights billed, or why there are none: the nights field read, or, at
// a departure, the arrival date.
struct Billed {
  std::optional<std::int64_t> nights;
  // Empty as long as there is a count of nights; show() fills it as well when the nights are known
  // but the rate is not.
  std::string_view unreadable;
};

Billed leavingOn(PageLines& page, const StayRecord& stay, std::int32_t leaving) {
  StayPage::addField(page, StayPage::kDepartureLine, "Départ :", dateText(dateOfDay(leaving)));
  const std::optional<Nights> planned = nightsOf(stay);
  // A plan for day 112 and a departure on day 110 show both days. Nights that cannot be read bring
  // the planned line too, as nothing then shows that the days agree.
  if (!planned || planned->end() != leaving) {
    StayPage::addField(page, StayPage::kPlannedLine, "Prévu :", StayPage::plannedDeparture(stay));
  }
  const std::variant<CalendarDate, DateRefusal> arrival = parseDate(stay.text(StayField::arrival));
  if (const CalendarDate* day = std::get_if<CalendarDate>(&arrival)) {
    // Arrived on day 100 and leaving on day 103 bills 3 nights; leaving on day 100 itself bills 1.
    return {nightsCharged(dayNumber(*day), leaving), {}};
  }
  return {std::nullopt, kNoArrival};
}

Billed asPlanned(PageLines& page, const StayRecord& stay) {
  StayPage::addField(page, StayPage::kDepartureLine, "Départ :", StayPage::plannedDeparture(stay));
  const std::optional<std::int64_t> nights = plannedNights(stay);
  return {nights, nights ? std::string_view() : kNoNights};
}

}  // namespace

void show(Console& console, const StayRecord& stay, const std::optional<RoomRecord>& room,
          std::optional<std::int32_t> leaving, std::span<const PageLine> closing) {
  PageLines page(closing);
  StayPage::addStay(page, console, kTitle, stay, room);
  Billed billed = leaving ? leavingOn(page, stay, *leaving) : asPlanned(page, stay);
  if (billed.nights) {
    const std::optional<StayCost> cost = stayCost(*billed.nights, stay);
    const std::string nights = decimalText(*billed.nights);
    const std::string perNight = cost ? nights + " x " + Money::text(cost->rate) : nights;
    StayPage::addField(page, StayPage::kNightsLine, "Nuits :", perNight);
    if (cost) {
      StayPage::addField(page, StayPage::kTotalLine, "Total :", Money::text(cost->total));
    } else {
      billed.unreadable = kNoRate;
    }
  }
  // The reason takes the line of the total. The two never meet there, as a total is added only
  // when both nights and rate were read.
  if (!billed.unreadable.empty()) page.add(centredLine(StayPage::kTotalLine, billed.unreadable, true));
  FramedScreen::show(console, page.page());
}

}  // namespace hotel::BillPage
