#include "desk/room_list.h"

#include <vector>

#include "files/guest_index.h"
#include "files/record_reader.h"
#include "files/register_step.h"
#include "files/room_record.h"
#include "desk/step_failure_notice.h"

namespace hotel::RoomList {

namespace {

constexpr Column kColumns[] = {
    {3, 8, "Numéro"}, {13, 21, "Type"}, {36, 9, "Capacité"}, {47, 7, "Prix"}, {56, 20, "Client"},
};

// What the guest column shows for a room with no guest.
constexpr std::string_view kFree = "libre";

constexpr RoomField kShownFields[] = {RoomField::number, RoomField::type, RoomField::capacity, RoomField::price};

// Reads only the records of the page shown, and finds their guests in
// indexes kept in memory: the list costs the same with ten rooms and with
// a hundred thousand.
class RoomRows final : public ListRows {
 public:
  explicit RoomRows(const Console& console) : console_(console) {}

  std::optional<std::size_t> count() override {
    if (!rooms_.look()) return failed(rooms_.failure());
    return rooms_.count();
  }

  std::optional<RowValues> rows(std::size_t first, std::size_t count) override {
    std::string bytes;
    if (!rooms_.read(first, count, bytes)) return failed(rooms_.failure());
    RowValues rows;
    std::vector<std::string> numbers;
    for (std::size_t at = 0; at < bytes.size(); at += RoomRecord::kSize) {
      const RoomRecord record = RoomRecord::fromBytes(std::string_view(bytes).substr(at, RoomRecord::kSize));
      std::vector<std::string>& values = rows.emplace_back();
      for (RoomField field : kShownFields) values.push_back(console_.shownText(record.text(field)));
      numbers.push_back(record.text(RoomField::number));
    }
    const std::optional<std::vector<std::string>> guests = guestSurnames(rooms_, first, numbers, failure_);
    if (!guests) return std::nullopt;
    for (std::size_t i = 0; i < guests->size(); ++i) {
      rows[i].push_back((*guests)[i].empty() ? std::string(kFree) : console_.shownText((*guests)[i]));
    }
    return rows;
  }

  StepFailure failure() const { return failure_; }

 private:
  std::nullopt_t failed(StepFailure failure) {
    failure_ = failure;
    return std::nullopt;
  }

  const Console& console_;
  RecordReader rooms_{kRoomRecords};
  StepFailure failure_ = StepFailure::otherError;
};

}  // namespace

std::optional<std::string> ask(Console& console, std::span<const ListText> question, std::size_t& page,
                               std::string_view alert, ListAnswer reading) {
  RoomRows rows(console);
  std::optional<std::string> answer =
      PagedListScreen::ask(console, {kColumns, "Nombre de Chambres", question, reading}, rows, page, alert);
  if (!answer) StepFailureNotice::show(console, rows.failure());
  return answer;
}

}  // namespace hotel::RoomList
