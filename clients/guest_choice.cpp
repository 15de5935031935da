/*
 * Shows the guests a page at a time, takes a room number as the answer and returns the guest
 * staying there together with that room's record. The list source reads client records for the
 * list screen, and the shared chooser turns the answer into a record through the occupancy lookup.
 * One description of the choice serves both to ask and, later, to find the same record again in a
 * register view. A caller keeps the value chosen first and hands it back for that second search.
 */
#include "clients/guest_choice.h"

#include <vector>

#include "clients/client_notices.h"
#include "console/notice_screen.h"
#include "files/client_record.h"
#include "files/occupancy.h"
#include "files/record_reader.h"
#include "desk/questionnaire.h"
#include "desk/step_failure_notice.h"

namespace hotel::GuestChoice {

namespace {

// Each entry is a start, a width and a heading. Nom starts at 10 and takes 20 cells, so it ends at
// 29 and leaves one blank before Prénom at 31.
constexpr Column kColumns[] = {
    {2, 7, "Chambre"}, {10, 20, "Nom"}, {31, 20, "Prénom"}, {52, 10, "Arrivée"}, {64, 5, "Nuits"}};

// In the order of the columns above: a row's values are matched to them by position, so a field
// added or moved here needs the same change there.
constexpr ClientField kShownFields[] = {ClientField::room, ClientField::surname, ClientField::first_name,
                                        ClientField::arrival, ClientField::nights};

// Reads only the records of the page shown: the list costs the same with
// ten guests and with a hundred thousand.
class GuestRows final : public ListRows {
 public:
  explicit GuestRows(const Console& console) : console_(console) {}

  // None stands for a register that could not be looked at, which the list must tell apart from a
  // count of zero.
  std::optional<std::size_t> count() override {
    if (!reader_.look()) return std::nullopt;
    return reader_.count();
  }

  std::optional<RowValues> rows(std::size_t first, std::size_t count) override {
    std::string bytes;
    if (!reader_.read(first, count, bytes)) return std::nullopt;
    RowValues rows;
    // The records lie end to end, so the third one starts at 2 × kSize. The loop follows the bytes
    // read, not the count asked for.
    for (std::size_t at = 0; at < bytes.size(); at += ClientRecord::kSize) {
      const ClientRecord guest = ClientRecord::fromBytes(std::string_view(bytes).substr(at, ClientRecord::kSize));
      std::vector<std::string>& values = rows.emplace_back();
      for (ClientField field : kShownFields) values.push_back(console_.shownText(guest.text(field)));
    }
    return rows;
  }

  StepFailure failure() const { return reader_.failure(); }

 private:
  const Console& console_;
  RecordReader reader_{kClientRecords};
};

Chooser::Choice guestChoice(std::span<const ListText> question) {
  return {kClientRecords,
          clientFieldSpan(ClientField::room),
          Occupancy::guestOf,
          [question](Console& console) -> std::optional<std::string> {
            std::vector<ListText> lines(question.begin(), question.end());
            // foundAgain builds this choice with an empty question, and front() on an empty span
            // is undefined, hence the indent of 0.
            lines.push_back({question.empty() ? 0 : question.front().indent, Questionnaire::kGiveUpHint});
            GuestRows rows(console);
            std::size_t page = 0;
            const std::optional<std::string> answer =
                PagedListScreen::ask(console, {kColumns, "Nombre de Clients", lines}, rows, page);
            // No answer comes from a failed reading, so its reason is shown. Giving up is an
            // answer in itself and leaves without a notice.
            if (!answer) StepFailureNotice::show(console, rows.failure());
            if (!answer || *answer == Questionnaire::kGiveUp) return std::nullopt;
            return answer;
          },
          ClientNotices::kNoGuest,
          ClientNotices::kNoGuestInRoom};
}

}  // namespace

std::optional<Chosen> choose(Console& console, std::span<const ListText> question) {
  std::optional<RoomRecord> room;
  // The room is looked up in the view that the callback receives with the guest. When no room has
  // the number, the guest is still returned, with an empty room.
  const std::optional<Chooser::Chosen> guest =
      Chooser::choose(console, guestChoice(question), [&](RegisterView& hotel, const Chooser::Chosen& found) {
        const std::string number = ClientRecord::fromBytes(found.bytes).text(ClientField::room);
        if (const std::optional<std::size_t> index = Occupancy::roomNumbered(hotel, number)) {
          room = RoomRecord::fromBytes(hotel.record(kRoomRecords, *index));
        }
      });
  if (!guest) return std::nullopt;
  return Chosen{*guest, room};
}

std::optional<std::size_t> foundAgain(RegisterView& view, const Chosen& guest) {
  return Chooser::foundAgain(view, guestChoice({}), guest);
}

}  // namespace hotel::GuestChoice
