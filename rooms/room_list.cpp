#include "rooms/room_list.h"

#include <vector>

#include "files/guest_lookup.h"
#include "files/record_reader.h"
#include "files/register_step.h"
#include "files/room_record.h"

namespace hotel::RoomList {

namespace {

constexpr Column kColumns[] = {
    {3, 8, "Numéro"}, {13, 21, "Type"}, {36, 9, "Capacité"}, {47, 7, "Prix"}, {56, 20, "Client"},
};

// What the guest column shows for a room with no guest.
constexpr std::string_view kFree = "libre";

constexpr RoomField kShownFields[] = {RoomField::number, RoomField::type, RoomField::capacity, RoomField::price};

// Reads only the records of the page shown, and the guests of its rooms in
// one pass over the client file at most: the list costs the same with ten
// rooms and with a hundred thousand.
class RoomRows final : public ListRows {
 public:
  explicit RoomRows(const Console& console) : console_(console) { reader_.open(); }

  std::size_t count() override { return reader_.count(); }

  std::vector<std::vector<std::string>> rows(std::size_t first, std::size_t count) override {
    std::vector<std::vector<std::string>> rows;
    const std::optional<std::string> bytes = reader_.read(first, count);
    if (!bytes) return rows;
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at + RoomRecord::kSize <= bytes->size(); at += RoomRecord::kSize) {
      const RoomRecord record = RoomRecord::fromBytes(std::string_view(*bytes).substr(at, RoomRecord::kSize));
      std::vector<std::string>& values = rows.emplace_back();
      for (RoomField field : kShownFields) values.push_back(console_.shownText(record.text(field)));
      numbers.push_back(record.text(RoomField::number));
    }
    // A client file that cannot be read leaves the column blank: no room
    // is shown as free for that.
    const std::vector<std::string> guests = guestSurnames(numbers);
    for (std::size_t i = 0; i < guests.size(); ++i) {
      rows[i].push_back(guests[i].empty() ? std::string(kFree) : console_.shownText(guests[i]));
    }
    return rows;
  }

 private:
  const Console& console_;
  RecordReader reader_{kRoomRecords.name, kRoomRecords.recordSize};
};

}  // namespace

std::string ask(Console& console, std::span<const ListText> question, std::size_t& page, std::string_view alert) {
  RoomRows rows(console);
  return PagedListScreen::ask(console, {kColumns, "Nombre de Chambres", question}, rows, page, alert);
}

}  // namespace hotel::RoomList
