/*
 * Asks a stay's questions one page at a time and gathers the answers in one Asking that the pages
 * share. The order matters: the arrival is stored first, the nights are checked against it, and
 * the room is sought once the dates and the guest count are known. A page's check turns what was
 * typed into the text to store or into a red line. Giving up on a page ends the whole run with
 * nothing returned, and the caller's record is left unaltered.
 */
#include "clients/stay_questions.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "clients/free_rooms.h"
#include "clients/stay_dates.h"
#include "desk/questionnaire.h"
#include "files/decimal.h"
#include "files/money.h"

namespace hotel::StayQuestions {

namespace {

using Questionnaire::Question;
using Questionnaire::Refusal;
using Questionnaire::Verdict;

constexpr std::string_view kEmptyName = "Une réponse vide n'est pas un nom : veuillez le saisir";
constexpr std::string_view kEmptyPhone = "Une réponse vide n'est pas un téléphone : veuillez le saisir";
constexpr std::string_view kNightsOut = "Le nombre de nuits doit être compris entre 1 et 999";
constexpr std::string_view kGuestsOut = "Le nombre de personnes doit être compris entre 1 et 99";
constexpr std::string_view kArrivesLater = "Le Client est déjà là : son arrivée ne peut être après le ";
constexpr std::string_view kLeavesBefore = "Le Client est déjà là : son départ ne peut être avant le ";

// A page that takes any text but an empty line.
struct TextPage {
  StayField field;
  std::string_view text;
  std::string_view alert;
};

constexpr TextPage kNamePages[] = {
    {StayField::surname, "Veuillez saisir le nom du Client", kEmptyName},
    {StayField::first_name, "Veuillez saisir le prénom du Client", kEmptyName},
    {StayField::phone, "Veuillez saisir le téléphone du Client", kEmptyPhone},
};

// The stay asked about: its answers so far, and for an edit the stay as it
// was and today.
struct Asking {
  StayAnswers::Answers answers;
  // Set only for an edit, and what tells an edit from a new stay. It points at the caller's
  // record, which must outlive the questions.
  const StayRecord* current = nullptr;
  CalendarDate today;
};

Question page(const Asking& asking, StayField field, std::string_view text, std::string_view alert) {
  Question question{.text = std::string(text), .width = StayRecord::width(field), .alert = std::string(alert)};
  if (asking.current) question.current = asking.current->text(field);
  return question;
}

// Asks the page and stores its answer in its field; false when given up.
bool answered(Console& console, Asking& asking, StayField field, const Question& question) {
  const std::optional<Questionnaire::Answer> answer = Questionnaire::answer(console, question);
  if (!answer) return false;
  asking.answers.stay.set(field, answer->text);
  if (answer->cut) asking.answers.cut.push_back(field);
  return true;
}

// A whole number from 1 to `most`, stored without leading zeros, that
// `also` may refuse.
Question countPage(const Asking& asking, StayField field, std::string_view text, std::int64_t most,
                   std::string_view alert, std::function<std::optional<std::string>(std::int64_t)> also = {}) {
  Question question = page(asking, field, text, alert);
  question.oneWord = true;
  // The check runs after this function has returned, so it keeps its own copy of the alert and of
  // the extra rule. With a limit of 99, "007" is stored as "7", while "0", "100" and "abc" get the
  // alert.
  question.check = [most, alert = std::string(alert), also = std::move(also)](std::string stored) -> Verdict {
    const std::optional<std::int64_t> value = digitsValue(stored);
    if (!value || *value < 1 || *value > most) return Refusal{alert};
    if (also) {
      if (std::optional<std::string> refusal = also(*value)) return Refusal{std::move(*refusal)};
    }
    return decimalText(*value);
  };
  return question;
}

std::int32_t day(const Asking& asking, StayField field) {
  // The field must already hold a date, since std::get throws on anything else. askNew and
  // askArrival each store one through dateText before this is called.
  return dayNumber(std::get<CalendarDate>(parseDate(asking.answers.stay.text(field))));
}

// A new stay does not count as in the house here, even one that starts today, because it has no
// earlier record.
bool inHouse(const Asking& asking) { return asking.current && asking.current->text(StayField::state) == kInHouse; }

// An edit's arrival: kept as it is (when it is a date), or moved by the
// rules of its state.
bool askArrival(Console& console, Asking& asking) {
  Question question = page(asking, StayField::arrival, "Veuillez saisir la date d'arrivée (JJ/MM/AAAA)",
                           StayDates::notADate(asking.today));
  question.oneWord = true;
  question.hint = StayDates::kTodayHint;
  question.check = [&asking](std::string stored) -> Verdict {
    const std::variant<CalendarDate, std::string> date = StayDates::readDate(stored, asking.today);
    if (const std::string* refusal = std::get_if<std::string>(&date)) return Refusal{*refusal};
    const CalendarDate first = std::get<CalendarDate>(date);
    // The date it has never moves it.
    if (dateText(first) == asking.current->text(StayField::arrival)) return dateText(first);
    // Only a changed date reaches these rules. A guest in the house may be given a past arrival
    // but not a future one. Any other stay must start between today and lastArrival, so a booking
    // that was due yesterday can keep that date but not move to another past day.
    if (inHouse(asking)) {
      if (dayNumber(first) > dayNumber(asking.today)) return Refusal{std::string(kArrivesLater) + dateText(asking.today)};
    } else if (std::optional<std::string> refusal = StayDates::bookingRefusal(first, asking.today)) {
      return Refusal{std::move(*refusal)};
    }
    return dateText(first);
  };
  return answered(console, asking, StayField::arrival, question);
}

// A stay in the house whose dates change still holds tonight.
std::optional<std::string> leavesTooEarly(const Asking& asking, std::int64_t nights) {
  if (!inHouse(asking)) return std::nullopt;
  // Unchanged dates pass even when the guest is overdue to leave, so the other answers can still
  // be edited.
  const bool sameDates = asking.answers.stay.text(StayField::arrival) == asking.current->text(StayField::arrival) &&
                         decimalText(nights) == asking.current->text(StayField::nights);
  const std::int32_t tomorrow = dayNumber(asking.today) + 1;
  // Arrival plus nights is the day of departure. With today as day 104 and an arrival on day 100,
  // 4 nights end on day 104 and are refused, while 5 end on day 105 and pass; the red line names
  // day 105.
  if (sameDates || day(asking, StayField::arrival) + nights >= tomorrow) return std::nullopt;
  return std::string(kLeavesBefore) + dateText(dateOfDay(tomorrow));
}

// The room, among those its page lists; a new one brings its price.
bool askRoom(Console& console, Asking& asking) {
  StayAnswers::Answers& answers = asking.answers;
  const std::optional<std::int64_t> nights = digitsValue(answers.stay.text(StayField::nights));
  const std::optional<std::int64_t> guests = digitsValue(answers.stay.text(StayField::guests));
  const FreeRooms::Wanted wanted{{day(asking, StayField::arrival), static_cast<std::int32_t>(nights.value_or(1))},
                                 guests.value_or(1), asking.current};
  std::optional<FreeRooms::Chosen> chosen = FreeRooms::ask(console, wanted, asking.today);
  if (!chosen) return false;
  answers.room = std::move(chosen->room);
  answers.newRoom = !chosen->own;
  // Keeping the stay's own room leaves its rate alone, even if the room's price has changed since.
  // That is also the one case where the room may be empty, so it is read only for a new room.
  if (answers.newRoom) {
    answers.stay.set(StayField::room, answers.room->text(RoomField::number));
    answers.stay.set(StayField::rate, decimalText(*Money::priceCents(answers.room->text(RoomField::price))));
  }
  return true;
}

bool askStay(Console& console, Asking& asking) {
  const Question nights =
      countPage(asking, StayField::nights, "Veuillez saisir le nombre de nuits (1 à 999)", kMostNights, kNightsOut,
                [&asking](std::int64_t count) { return leavesTooEarly(asking, count); });
  const Question guests =
      countPage(asking, StayField::guests, "Veuillez saisir le nombre de personnes (1 à 99)", kMostGuests, kGuestsOut);
  // The tests stop at the first page given up. The check on nights reads the stored arrival, and
  // the room page reads both counts, so this order must stay.
  if (!answered(console, asking, StayField::nights, nights) || !answered(console, asking, StayField::guests, guests) ||
      !askRoom(console, asking)) {
    return false;
  }
  for (const TextPage& name : kNamePages) {
    if (!answered(console, asking, name.field, page(asking, name.field, name.text, name.alert))) return false;
  }
  return true;
}

}  // namespace

std::optional<StayAnswers::Answers> askNew(Console& console, CalendarDate arrival) {
  Asking asking{};
  asking.answers.stay.set(StayField::arrival, dateText(arrival));
  if (!askStay(console, asking)) return std::nullopt;
  return std::move(asking.answers);
}

std::optional<StayAnswers::Answers> askEdit(Console& console, const StayRecord& stay, CalendarDate today) {
  Asking asking{};
  // The answers start as a copy of the stay, so its number, its state and the rate of a room that
  // is kept remain as they were.
  asking.answers.stay = stay;
  asking.current = &stay;
  asking.today = today;
  if (!askArrival(console, asking) || !askStay(console, asking)) return std::nullopt;
  return std::move(asking.answers);
}

}  // namespace hotel::StayQuestions
