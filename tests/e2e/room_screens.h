#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"

namespace hotel::e2e {

// A room as the room list and the removal page show it: its fields as
// shown (a type cut with its cut mark), then tonight's state, the surname
// of tonight's stay and the date of the next arrival.
struct Row {
  std::string number, type, capacity, price, tonight = "libre", guest = {}, arrival = {};
};

// The question of a room list, and whether the list offers the planning.
struct ListQuestion {
  std::string_view text;
  bool planning = false;
};

inline constexpr ListQuestion kEditQuestion{"Veuillez saisir le numéro de la chambre à modifier", true};
inline constexpr ListQuestion kRemoveQuestion{"Veuillez saisir le numéro de la chambre à supprimer"};

// A page of the room list: the heading, the rows, where it stands (with
// `counted` in place of the count when given: a search and its matches),
// the question centred, how to search (and the planning's answer when
// offered), how to give up, and how to turn pages.
ExpectedScreen roomList(const std::vector<Row>& rows, int page, int pages, int total, ListQuestion question,
                        const std::string& counted = {});

// A room on the planning: its number and type as shown, and its fourteen
// nights' cells ("PP", "RR" or ".."), or the text shown in their place.
struct PlanningRow {
  std::string number, type;
  std::vector<std::string> nights;
  std::string instead = {};
};

// A page of the planning: its title's two dates, its heading of nights
// ("M10 M11 ..."), the rooms, where it stands and a red line if any; the
// nights' cells and the legend's in their colours.
ExpectedScreen planningPage(const std::string& from, const std::string& to, const std::string& heading,
                            const std::vector<PlanningRow>& rows, int page, int pages, int total,
                            std::string_view alert = {});

// A room edit's page `screen` (1 type, 2 number, 3 capacity, 4 price): the
// registration question, the value now, how to keep it and how to give up,
// and the red line of a refused answer if any.
ExpectedScreen editPage(int screen, const std::string& value, std::string_view alert = {}, std::string_view hint = {});

// The page that asks to confirm the removal of this room.
ExpectedScreen confirmation(const Row& row);

// A room edit's summary, for the room of that number: its type, number,
// capacity and price now and after the edit, and the red lines of the
// values cut.
struct RoomValues {
  std::string type, number, capacity, price;
};
ExpectedScreen roomSummary(const RoomValues& now, const RoomValues& after, const std::vector<std::string>& notes = {});

// The red line of a value cut, for the summary: "type", "numéro",
// "capacité" or "prix".
std::string cutNote(std::string_view field);

// The refusals of editing and removing a room.
ExpectedScreen noRoomRegistered();
ExpectedScreen noSuchRoom();
ExpectedScreen numberTaken();
ExpectedScreen stayKeepsRoom();
ExpectedScreen stayKeepsNumber();
ExpectedScreen changedMeanwhile();

}  // namespace hotel::e2e
