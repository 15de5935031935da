#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"

namespace hotel::e2e {

// A room as the room list and the removal page show it.
struct Row {
  std::string number, type, capacity, price, guest = "libre";
};

inline constexpr std::string_view kEditQuestion = "Veuillez saisir le numéro de la chambre à modifier";
inline constexpr std::string_view kRemoveQuestion = "Veuillez saisir le numéro de la chambre à supprimer";

// A page of the room list: the heading, the rows, where it stands, the
// question centred and how to turn pages.
ExpectedScreen roomList(const std::vector<Row>& rows, int page, int pages, int total, std::string_view question);

// A room edit's page `screen` (1 type, 2 number, 3 capacity, 4 price): the
// registration question, the value now, how to keep it and how to give up,
// and the red line of a refused answer if any.
ExpectedScreen editPage(int screen, const std::string& value, std::string_view alert = {});

// The page that asks to confirm the removal of this room.
ExpectedScreen confirmation(const Row& row);

// The refusals of editing and removing a room.
ExpectedScreen noRoomRegistered();
ExpectedScreen noSuchRoom();
ExpectedScreen numberTaken();
ExpectedScreen guestStaysRemoval();
ExpectedScreen guestStaysRenumbering();
ExpectedScreen changedMeanwhile();

}  // namespace hotel::e2e
