#include "rooms/room_list.h"

#include <vector>

#include "files/record_reader.h"
#include "files/register_step.h"
#include "files/room_record.h"

namespace hotel::RoomList {

namespace {

constexpr Column kColumns[] = {{3, 8, "Numéro"}, {13, 21, "Type"}, {36, 9, "Capacité"}, {47, 7, "Prix"}};

constexpr RoomField kShownFields[] = {RoomField::number, RoomField::type, RoomField::capacity, RoomField::price};

// Reads only the records of the page shown: the list costs the same with
// ten rooms and with a hundred thousand.
class RoomRows final : public ListRows {
 public:
  explicit RoomRows(const Console& console) : console_(console) { reader_.open(); }

  std::size_t count() override { return reader_.count(); }

  std::vector<std::vector<std::string>> rows(std::size_t first, std::size_t count) override {
    std::vector<std::vector<std::string>> rows;
    const std::optional<std::string> bytes = reader_.read(first, count);
    if (!bytes) return rows;
    for (std::size_t at = 0; at + RoomRecord::kSize <= bytes->size(); at += RoomRecord::kSize) {
      const RoomRecord record = RoomRecord::fromBytes(std::string_view(*bytes).substr(at, RoomRecord::kSize));
      std::vector<std::string>& values = rows.emplace_back();
      for (RoomField field : kShownFields) values.push_back(console_.shownText(record.text(field)));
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
