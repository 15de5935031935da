#include "clients/stay_questions.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "files/calendar.h"
#include "files/decimal.h"
#include "files/occupancy.h"
#include "files/room_record.h"
#include "desk/questionnaire.h"
#include "desk/room_list.h"
#include "desk/step_failure_notice.h"

namespace hotel::StayQuestions {

namespace {

using Questionnaire::Question;
using Questionnaire::Refusal;
using Questionnaire::Verdict;

constexpr std::int64_t kMostGuests = 99;
constexpr std::int64_t kMostNights = 999;

constexpr std::string_view kToday = "J";
constexpr std::string_view kTodayHint = "Tapez J pour la date du jour";

constexpr std::string_view kEmptyName = "Une réponse vide n'est pas un nom : veuillez le saisir";
constexpr std::string_view kEmptyPhone = "Une réponse vide n'est pas un téléphone : veuillez le saisir";
constexpr std::string_view kRoomTaken = "Cette Chambre a déjà un Client";
constexpr std::string_view kNotADate = "Saisissez la date sous la forme JJ/MM/AAAA, par exemple 18/12/2026";
constexpr std::string_view kNoSuchDay = "Cette date n'existe pas : ";
constexpr std::string_view kNoToday = "La date du jour n'est pas connue : veuillez la saisir";
constexpr std::string_view kNightsOut = "Le nombre de nuits doit être compris entre 1 et 999";

// A page of the guest's, and the field its answer fills.
struct GuestPage {
  ClientField field;
  Question question;
};

// A page that takes any text but an empty line; on a profile edit, "="
// keeps the guest's value.
GuestPage textPage(ClientField field, std::string text, std::string_view alert, const ClientRecord* current) {
  GuestPage page{field, {.text = std::move(text), .width = ClientRecord::width(field), .alert = std::string(alert)}};
  if (current) page.question.current = current->text(field);
  return page;
}

// A whole number from 1 to `most`, stored without leading zeros.
GuestPage countPage(ClientField field, std::string text, std::int64_t most, std::string alert,
                    const ClientRecord* current) {
  GuestPage page = textPage(field, std::move(text), alert, current);
  page.question.oneWord = true;
  page.question.check = [most, alert = std::move(alert)](std::string stored) -> Verdict {
    const std::optional<std::int64_t> value = digitsValue(stored);
    if (!value || *value < 1 || *value > most) return Refusal{alert};
    return decimalText(*value);
  };
  return page;
}

// The arrival date, JJ/MM/AAAA (or with - or . between) or J for today,
// stored JJ/MM/AAAA.
GuestPage arrivalPage(const ClientRecord* current) {
  GuestPage page =
      textPage(ClientField::arrival, "Veuillez saisir la date d'arrivée (JJ/MM/AAAA)", kNotADate, current);
  page.question.oneWord = true;
  page.question.hint = kTodayHint;
  page.question.check = [](std::string stored) -> Verdict {
    if (stored == kToday || stored == "j") {
      const std::optional<CalendarDate> date = today();
      if (!date) return Refusal{std::string(kNoToday)};
      return dateText(*date);
    }
    const std::variant<CalendarDate, DateRefusal> date = parseDate(stored);
    if (const CalendarDate* day = std::get_if<CalendarDate>(&date)) return dateText(*day);
    // A date's form is at most 10 ASCII bytes: the line stays on the page.
    if (std::get<DateRefusal>(date) == DateRefusal::noSuchDay) return Refusal{std::string(kNoSuchDay) + stored};
    return Refusal{std::string(kNotADate)};
  };
  return page;
}

// Each page in turn, its answer stored in its field; false when given up.
bool askPages(Console& console, ClientRecord& guest, std::span<const GuestPage> pages) {
  for (const GuestPage& page : pages) {
    const std::optional<std::string> answer = Questionnaire::ask(console, page.question);
    if (!answer) return false;
    guest.set(page.field, *answer);
  }
  return true;
}

// The room, on the room list, its answer one word as on the other pages:
// how many guests it sleeps, or none when given up or the register could
// not be read.
std::optional<std::int64_t> askRoom(Console& console, ClientRecord& guest, const ClientRecord* current) {
  const std::string own = current ? current->text(ClientField::room) : std::string();
  std::vector<ListText> lines{{13, "Veuillez saisir le numéro de la chambre du Client"}};
  const std::string keepHint = "Tapez = pour conserver la chambre " + console.shownText(own);
  if (current) lines.push_back({13, keepHint});
  lines.push_back({13, Questionnaire::kGiveUpHint});
  std::size_t page = 0;
  std::string alert;
  for (;;) {
    const std::optional<std::string> answer = RoomList::ask(console, lines, page, alert, ListAnswer::line);
    if (!answer || *answer == Questionnaire::kGiveUp) return std::nullopt;
    const bool keeps = current && *answer == Questionnaire::kKeep;
    if (!keeps && !Questionnaire::isOneWord(*answer)) {
      alert = RoomList::kOneWordNumber;
      continue;
    }
    const std::string number = keeps ? own : console.storedText(*answer, ClientRecord::width(ClientField::room));
    std::optional<RoomRecord> room;
    bool taken = false;
    const StepOutcome seen = readRegister([&](RegisterView& hotel) {
      if (const std::optional<std::size_t> index = Occupancy::roomNumbered(hotel, number)) {
        room = RoomRecord::fromBytes(hotel.record(kRoomRecords, *index));
      }
      taken = Occupancy::guestOf(hotel, number).has_value();
    });
    if (StepFailureNotice::showIfFailed(console, seen)) return std::nullopt;
    // The guest's own room stays theirs, even one no longer registered.
    const bool ownRoom = current && number == own;
    if (!room && !ownRoom) {
      alert = RoomList::kNoSuchRoom.first.text;
    } else if (taken && !ownRoom) {
      alert = kRoomTaken;
    } else {
      guest.set(ClientField::room, number);
      // A capacity that is not a number of people (registration stores
      // what is typed) does not limit the guests below the field's 99.
      if (room) {
        const std::optional<std::int64_t> fits = digitsValue(room->text(RoomField::capacity));
        if (fits && *fits >= 1 && *fits < kMostGuests) return *fits;
      }
      return kMostGuests;
    }
  }
}

}  // namespace

bool ask(Console& console, ClientRecord& guest, const ClientRecord* current) {
  if (current) guest = *current;
  const GuestPage who[] = {
      textPage(ClientField::surname, "Veuillez saisir le nom du Client", kEmptyName, current),
      textPage(ClientField::first_name, "Veuillez saisir le prénom du Client", kEmptyName, current),
      textPage(ClientField::phone, "Veuillez saisir le téléphone du Client", kEmptyPhone, current),
  };
  if (!askPages(console, guest, who)) return false;
  const std::optional<std::int64_t> capacity = askRoom(console, guest, current);
  if (!capacity) return false;
  const std::string most = decimalText(*capacity);
  const GuestPage stay[] = {
      countPage(ClientField::guests, "Veuillez saisir le nombre de personnes (1 à " + most + ")", *capacity,
                "Cette Chambre reçoit de 1 à " + most + " personnes", current),
      arrivalPage(current),
      countPage(ClientField::nights, "Veuillez saisir le nombre de nuits (1 à 999)", kMostNights,
                std::string(kNightsOut), current),
  };
  return askPages(console, guest, stay);
}

}  // namespace hotel::StayQuestions
