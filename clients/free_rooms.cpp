#include "clients/free_rooms.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "clients/client_notices.h"
#include "console/paged_list.h"
#include "desk/list_question.h"
#include "desk/planning.h"
#include "desk/questionnaire.h"
#include "desk/room_list.h"
#include "desk/searched_rows.h"
#include "desk/step_failure_notice.h"
#include "files/calendar.h"
#include "files/decimal.h"
#include "files/money.h"
#include "files/record_reader.h"
#include "files/stay_index.h"

namespace hotel::FreeRooms {

namespace {

// Each column as wide as what it shows: nothing is cut. Positions 0 and 75
// stay blank: no text touches the frame.
constexpr Column kColumns[] = {
    {1, 6, "Numéro"}, {8, 20, "Type"}, {29, 8, "Capacité"}, {38, 12, "Prix"}, {51, 20},
};

constexpr std::string_view kNotToChoose = "ne peut être choisie";

constexpr std::string_view kQuestion = "Veuillez saisir le numéro de la chambre, ou un type pour la chercher";
constexpr std::string_view kNotFree = "Cette Chambre n'est pas libre pour toutes ces nuits";
constexpr std::string_view kNoEuroPrice = "Cette Chambre n'a pas de prix en euros : elle ne peut être choisie";
constexpr int kIndent = 6;

// The page's last line: the planning of the stay's nights, or give up; an
// edit keeps the stay's room with = besides.
constexpr std::string_view kBookingHint = "Tapez P pour voir le planning, * pour revenir sans rien enregistrer";
constexpr std::string_view kPlanningOrGiveUp = "P pour le planning, * pour revenir";

std::string peopleText(std::int64_t count) { return decimalText(count) + (count < 2 ? " personne" : " personnes"); }

// A room that a number means (the first of that number), as the list
// judges it.
struct Candidate {
  RoomRecord record;
  bool free = false;
  std::optional<std::int64_t> capacity;  // none: not a number, no limit
  std::optional<std::int64_t> cents;     // its price, none when not in euros

  bool fits(std::int64_t guests) const { return !capacity || *capacity >= guests; }
};

// The rooms are judged in one pass over the room file, with the pages'
// index for the stays, when either file has changed: a page, or a page
// turn, costs the same with ten stays and with a hundred thousand. A
// search narrows them to the rooms whose type contains it, in memory.
class FreeRoomRows final : public SearchedRows {
 public:
  FreeRoomRows(const Console& console, const Wanted& wanted) : console_(console), wanted_(wanted) {}

  // The room the number means, as last judged.
  const Candidate* find(std::string_view number) const {
    for (const Candidate& room : candidates_) {
      if (room.record.text(RoomField::number) == number) return &room;
    }
    return nullptr;
  }

  // Whether the stays leave room `number` free for every night wanted.
  bool freeFor(std::string_view number) const { return stays_.freeFor(number, wanted_.nights, except_); }

  StepFailure failure() const { return failure_; }

 private:
  std::optional<std::size_t> countAll(bool& changed) override {
    if (!rooms_.look()) return failed(rooms_.failure());
    if (!stays_.look()) return failed(stays_.failure());
    if (rooms_.identity() != roomsFrom_ || stays_.identity() != staysFrom_) {
      if (!judge()) return failed(rooms_.failure());
      changed = true;
    }
    return listed_.size();
  }

  std::optional<std::vector<std::string>> rowAt(std::size_t at) override {
    const Candidate& room = candidates_[listed_[at]];
    const auto shown = [&](RoomField field) { return console_.shownText(room.record.text(field)); };
    return std::vector<std::string>{shown(RoomField::number), shown(RoomField::type), shown(RoomField::capacity),
                                    room.cents ? Money::text(*room.cents) : shown(RoomField::price),
                                    room.cents ? std::string() : std::string(kNotToChoose)};
  }

  std::optional<std::vector<std::string>> searchedAt(std::size_t at) override {
    return std::vector<std::string>{console_.shownText(candidates_[listed_[at]].record.text(RoomField::type))};
  }

  std::nullopt_t failed(StepFailure failure) {
    failure_ = failure;
    return std::nullopt;
  }

  bool judge() {
    except_.reset();
    if (wanted_.current) {
      const StayRecord& stay = *wanted_.current;
      if (const HeldStay* own = stays_.numbered(stay.text(StayField::room), stay.text(StayField::stay))) {
        except_ = own->index;
      }
    }
    std::vector<Candidate> candidates;
    std::unordered_set<std::uint64_t> numbers;
    const bool read = rooms_.scan([&](std::size_t, std::string_view bytes) {
      const RoomRecord record = RoomRecord::fromBytes(bytes);
      const std::string number = record.text(RoomField::number);
      // A later room of a shared number is no room a number finds.
      if (number.empty() || !numbers.insert(StayIndex::keyOf(number)).second) return;
      candidates.push_back({record, freeFor(number), digitsValue(record.text(RoomField::capacity)),
                            Money::priceCents(record.text(RoomField::price))});
    });
    if (!read) return false;
    candidates_ = std::move(candidates);
    listed_.clear();
    for (std::size_t at = 0; at < candidates_.size(); ++at) {
      if (candidates_[at].free && candidates_[at].fits(wanted_.guests)) listed_.push_back(at);
    }
    roomsFrom_ = rooms_.identity();
    staysFrom_ = stays_.identity();
    return true;
  }

  const Console& console_;
  const Wanted& wanted_;
  RecordReader rooms_{kRoomRecords};
  StayIndex stays_;
  std::optional<FileIdentity> roomsFrom_;
  std::optional<FileIdentity> staysFrom_;
  std::optional<std::size_t> except_;
  std::vector<Candidate> candidates_;  // file order
  std::vector<std::size_t> listed_;    // those free and large enough
  StepFailure failure_ = StepFailure::otherError;
};

// The room an answer names, or the red line that says why it cannot be
// the stay's.
ListQuestion::Verdict<Chosen> judged(const FreeRoomRows& rows, const Wanted& wanted, std::string_view number) {
  const bool own = wanted.current && number == wanted.current->text(StayField::room);
  const Candidate* room = rows.find(number);
  if (!room && !own) return std::string(RoomList::kNoSuchRoom.first.text);
  if (!(room ? room->free : rows.freeFor(number))) return std::string(kNotFree);
  if (room && !room->fits(wanted.guests)) return "Cette Chambre reçoit au plus " + peopleText(*room->capacity);
  // The stay's own room keeps the stay's rate.
  if (!own && !room->cents) return std::string(kNoEuroPrice);
  return std::optional<Chosen>(Chosen{room ? std::optional<RoomRecord>(room->record) : std::nullopt, own});
}

}  // namespace

std::optional<Chosen> ask(Console& console, const Wanted& wanted, CalendarDate today) {
  FreeRoomRows rows(console, wanted);
  const std::optional<std::size_t> free = rows.count();
  if (!free) {
    StepFailureNotice::show(console, rows.failure());
    return std::nullopt;
  }
  if (*free == 0) {
    NoticeScreen::show(console, ClientNotices::kNoRoomForStay);
    return std::nullopt;
  }
  const std::string own = wanted.current ? wanted.current->text(StayField::room) : std::string();
  const std::string nights = "Chambres libres du " + dateText(dateOfDay(wanted.nights.first)) + " au " +
                             dateText(dateOfDay(wanted.nights.end())) + " pour " + peopleText(wanted.guests);
  // The rows say which room cannot be chosen for want of a euro price.
  const std::string keep = "Tapez = pour la chambre " + console.shownText(own) + ", " + std::string(kPlanningOrGiveUp);
  const ListText lines[] = {
      {kIndent, kQuestion},
      {kIndent, nights},
      {kIndent, wanted.current ? std::string_view(keep) : kBookingHint},
  };
  const auto opensPlanning = [](std::string_view answer) { return answer == RoomList::kPlanning || answer == "p"; };
  const auto keeps = [&](std::string_view answer) { return wanted.current && answer == Questionnaire::kKeep; };
  // A registered room's number is an answer, one that is not listed told
  // why under its red line; anything else is a search of the rooms by type.
  const PagedListScreen::IsAnswer isAnswer = [&](std::string_view typed) {
    const std::string number = console.storedText(typed, std::string::npos);
    return typed == Questionnaire::kGiveUp || keeps(typed) || opensPlanning(typed) || rows.find(number) ||
           (wanted.current && number == own);
  };
  return ListQuestion::ask<Chosen>(
      console, {kColumns, "Nombre de Chambres libres", lines, ListAnswer::line}, rows,
      [&] { return rows.failure(); },
      [&](const std::string& answer) -> ListQuestion::Verdict<Chosen> {
        // The planning from the stay's first night; back on the same page,
        // unless the register could not be read (its notice said why).
        if (opensPlanning(answer)) {
          if (!Planning::showFrom(console, today, dateOfDay(wanted.nights.first))) return std::optional<Chosen>();
          return std::string();
        }
        return judged(rows, wanted, keeps(answer) ? own : console.storedText(answer, std::string::npos));
      },
      isAnswer);
}

}  // namespace hotel::FreeRooms
