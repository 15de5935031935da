#include "clients/stay_questions.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clients/calendar.h"
#include "clients/client_answers.h"
#include "console/columns.h"
#include "console/framed_screen.h"
#include "files/decimal.h"
#include "files/occupancy.h"
#include "files/room_record.h"
#include "operations/room_list.h"
#include "operations/step_failure_notice.h"

namespace hotel::StayQuestions {

namespace {

using ClientAnswers::centred;

// Where a question page puts its lines.
constexpr int kQuestionLine = 9;
constexpr int kCurrentLine = 11;
constexpr int kAlertLine = 13;
constexpr int kKeepLine = 15;
constexpr int kExtraHintLine = 16;
constexpr int kGiveUpLine = 17;

constexpr Column kCurrentValue[] = {{20, 18}, {38, 38}};

constexpr std::int64_t kMostGuests = 99;
constexpr std::int64_t kMostNights = 999;

constexpr std::string_view kToday = "J";
constexpr std::string_view kTodayHint = "Tapez J pour la date du jour";

constexpr std::string_view kEmptyName = "Une réponse vide n'est pas un nom : veuillez le saisir";
constexpr std::string_view kRoomTaken = "Cette Chambre a déjà un Client";
constexpr std::string_view kNotADate = "Cette date n'existe pas : saisissez-la sous la forme JJ/MM/AAAA";
constexpr std::string_view kNoToday = "La date du jour n'est pas connue : veuillez la saisir";
constexpr std::string_view kNightsOut = "Le nombre de nuits doit être compris entre 1 et 999";

// What a check says of an answer as the file would store it: nothing when
// it is accepted (the text stored may be made plain, "07" as "7"), else the
// red line.
using Check = std::function<std::string(std::string& stored)>;

struct Question {
  std::string text;
  ClientField field;
  bool wholeLine = false;
  std::string_view hint = {};
};

class Asker {
 public:
  Asker(Console& console, ClientRecord& guest, const ClientRecord* current)
      : console_(console), guest_(guest), current_(current) {}

  // One page, asked until its answer is accepted; false when given up.
  bool ask(const Question& question, const Check& check) {
    std::string alert;
    for (;;) {
      show(question, alert);
      const std::string answer = question.wholeLine ? console_.line() : console_.token();
      if (answer == ClientAnswers::kGiveUp) return false;
      // Checked whole: "1000" nights must not pass as the "100" that the
      // field would keep.
      std::string stored =
          keeps(answer) ? current_->text(question.field) : console_.storedText(answer, std::string::npos);
      alert = check(stored);
      if (alert.empty()) {
        // A name longer than its field is cut where the console's encoding
        // allows, never inside a character.
        const std::size_t width = ClientRecord::width(question.field);
        if (stored.size() > width) stored = console_.storedText(answer, width);
        guest_.set(question.field, stored);
        return true;
      }
    }
  }

  // The room, on the room list; the room's capacity is kept for the next
  // question. false when given up or the register could not be read.
  bool askRoom() {
    const std::string own = current_ ? current_->text(ClientField::room) : std::string();
    std::vector<ListText> lines{{13, "Veuillez saisir le numéro de la chambre du Client"}};
    const std::string keepHint = "Tapez = pour conserver la chambre " + console_.shownText(own);
    if (current_) lines.push_back({13, keepHint});
    lines.push_back({13, ClientAnswers::kGiveUpHint});
    std::size_t page = 0;
    std::string alert;
    for (;;) {
      const std::optional<std::string> answer = RoomList::ask(console_, lines, page, alert);
      if (!answer || *answer == ClientAnswers::kGiveUp) return false;
      const std::string number =
          keeps(*answer) ? own : console_.storedText(*answer, ClientRecord::width(ClientField::room));
      std::optional<RoomRecord> room;
      bool taken = false;
      const StepOutcome seen = readRegister([&](RegisterView& hotel) {
        if (const std::optional<std::size_t> index = Occupancy::roomNumbered(hotel, number)) {
          room = RoomRecord::fromBytes(hotel.record(kRoomRecords, *index));
        }
        taken = Occupancy::guestOf(hotel, number).has_value();
      });
      if (StepFailureNotice::showIfFailed(console_, seen)) return false;
      // The guest's own room stays theirs, even one no longer registered.
      const bool ownRoom = current_ && number == own;
      if (!room && !ownRoom) {
        alert = RoomList::kNoSuchRoom.first.text;
      } else if (taken && !ownRoom) {
        alert = kRoomTaken;
      } else {
        guest_.set(ClientField::room, number);
        // A capacity that is not a number of people (registration stores
        // what is typed) does not limit the guests below the field's 99.
        capacity_ = kMostGuests;
        if (room) {
          const std::optional<std::int64_t> fits = digitsValue(room->text(RoomField::capacity));
          if (fits && *fits >= 1 && *fits < kMostGuests) capacity_ = *fits;
        }
        return true;
      }
    }
  }

  std::int64_t capacity() const { return capacity_; }

 private:
  bool keeps(std::string_view answer) const { return current_ && answer == ClientAnswers::kKeep; }

  void show(const Question& question, std::string_view alert) {
    PageLines page;
    page.add(centred(kQuestionLine, question.text));
    if (current_) {
      const std::string values[] = {"Valeur actuelle :", console_.shownText(current_->text(question.field))};
      page.add({.number = kCurrentLine, .indent = 0}, columnLine(kCurrentValue, values));
      page.add(centred(kKeepLine, ClientAnswers::kKeepHint));
    }
    if (!alert.empty()) page.add(centred(kAlertLine, alert, true));
    if (!question.hint.empty()) page.add(centred(kExtraHintLine, question.hint));
    page.add(centred(kGiveUpLine, ClientAnswers::kGiveUpHint));
    FramedScreen::show(console_, page.page());
  }

  Console& console_;
  ClientRecord& guest_;
  const ClientRecord* current_;
  std::int64_t capacity_ = kMostGuests;
};

std::string nameCheck(std::string& stored) { return stored.empty() ? std::string(kEmptyName) : std::string(); }

// A whole number from 1 to `most`, stored without leading zeros.
Check countCheck(std::int64_t most, std::string alert) {
  return [most, alert = std::move(alert)](std::string& stored) {
    const std::optional<std::int64_t> value = digitsValue(stored);
    if (!value || *value < 1 || *value > most) return alert;
    stored = decimalText(*value);
    return std::string();
  };
}

std::string dateCheck(std::string& stored) {
  std::optional<CalendarDate> date;
  if (stored == kToday || stored == "j") {
    date = today();
    if (!date) return std::string(kNoToday);
  } else {
    date = parseDate(stored);
    if (!date) return std::string(kNotADate);
  }
  stored = dateText(*date);
  return {};
}

}  // namespace

bool ask(Console& console, ClientRecord& guest, const ClientRecord* current) {
  if (current) guest = *current;
  Asker asker(console, guest, current);
  if (!asker.ask({"Veuillez saisir le nom du Client", ClientField::surname, true}, nameCheck)) return false;
  if (!asker.ask({"Veuillez saisir le prénom du Client", ClientField::first_name, true}, nameCheck)) return false;
  if (!asker.ask({"Veuillez saisir le téléphone du Client (sans espaces)", ClientField::phone},
                 [](std::string&) { return std::string(); })) {
    return false;
  }
  if (!asker.askRoom()) return false;
  const std::string most = decimalText(asker.capacity());
  if (!asker.ask({"Veuillez saisir le nombre de personnes (1 à " + most + ")", ClientField::guests},
                 countCheck(asker.capacity(), "Cette Chambre reçoit de 1 à " + most + " personnes"))) {
    return false;
  }
  if (!asker.ask({"Veuillez saisir la date d'arrivée (JJ/MM/AAAA)", ClientField::arrival, false, kTodayHint},
                 dateCheck)) {
    return false;
  }
  return asker.ask({"Veuillez saisir le nombre de nuits (1 à 999)", ClientField::nights},
                   countCheck(kMostNights, std::string(kNightsOut)));
}

}  // namespace hotel::StayQuestions
