#include "rooms/register_room.h"

#include "console/framed_screen.h"
#include "console/notice_screen.h"
#include "files/counters.h"
#include "files/room_file.h"

namespace hotel::RegisterRoom {

namespace {

constexpr Notice kNoRoomLeft{{16, "Vous n'avez plus de chambres non enregistrées"}, kBackToMenu};

constexpr std::string_view kLater = "Vous pourrez le modifier ultérieurement.";

constexpr PageLine kTypePrompt[] = {
    {9, 8, "Veuillez saisir le type de la chambre (ex: suite,classique...)"}, {12, 20, kLater}};
constexpr PageLine kNumberPrompt[] = {
    {9, 14, "Veuillez saisir le numéro de la chambre (1 à 99999)"}, {12, 20, kLater}};
constexpr PageLine kCapacityPrompt[] = {
    {9, 15, "Veuillez saisir la capacité de la chambre (1 à 99)"}, {12, 20, kLater}};
constexpr PageLine kPricePrompt[] = {
    {9, 15, "Veuillez saisir le prix de la chambre (1 à 99999)"}, {12, 20, kLater}};

struct Question {
  Page page;
  RoomRecord::Field field;
};

constexpr Question kQuestions[] = {
    {{kTypePrompt}, RoomRecord::Field::type},
    {{kNumberPrompt}, RoomRecord::Field::number},
    {{kCapacityPrompt}, RoomRecord::Field::capacity},
    {{kPricePrompt}, RoomRecord::Field::price},
};

}  // namespace

void run(Console& console) {
  if (HotelCounters::readUnregistered() <= 0) {
    NoticeScreen::show(console, kNoRoomLeft);
    return;
  }
  RoomFile file;
  file.open();
  RoomRecord record;
  for (const Question& question : kQuestions) {
    FramedScreen::show(console, question.page);
    record.set(question.field, console.storedText(console.token(), RoomRecord::width(question.field)));
  }
  // The count follows the file: it is lowered only for a record that is
  // now on disk whole.
  if (!file.append(record)) return;
  file.close();
  HotelCounters::writeUnregistered(HotelCounters::readUnregistered() - 1);
}

}  // namespace hotel::RegisterRoom
