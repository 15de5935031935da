#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "expected_screens.h"

namespace hotel::e2e {

// What a note bills, as the clerk typed it and the hotel.conf of the test
// set it: the hotel's lines as they head the note ("Tél. : ..." included),
// the room as shown ("12 (double)"), the rate and tax in cents, the VAT in
// hundredths of a percent.
struct NoteFacts {
  std::vector<std::string> header = {};
  std::string title = {};
  std::string stay = {}, client = {}, room = {};
  int guests = 1;
  std::string arrival = {}, departure = {};
  int nights = 1;
  std::int64_t rate = 0;
  std::int64_t vatHundredths = 1000;
  std::int64_t taxCents = 0;
};

// The titles of a numbered note, of one the step will number, of a note so far.
std::string numberedNoteTitle(std::string_view number, std::string_view day);
std::string pendingNoteTitle(std::string_view day);
std::string provisionalNoteTitle(std::string_view day);

// A sum as the notes show it: "1 234,50 €".
std::string euros(std::int64_t cents);

// The note's lines, told here by hand from the facts: amounts to column 74,
// the VAT included in the accommodation (half a cent up), the tourist tax
// outside it.
std::vector<std::string> noteLines(const NoteFacts& facts);
// The total to pay, in cents.
std::int64_t noteTotal(const NoteFacts& facts);
// A note's file: each line ended by `lineEnd`.
std::string noteFileText(const std::vector<std::string>& lines, std::string_view lineEnd = "\n");

// The note page: its lines from page line 1 at indent 1, no rules, the
// closing text centred on line 20.
ExpectedScreen notePage(const std::vector<std::string>& lines, std::string_view closing);
// The closings of a pending note, a numbered one and one shown again.
inline constexpr std::string_view kConfirmDeparture = "Tapez O pour confirmer le départ du Client, N pour le garder";
inline constexpr std::string_view kBackToMenu = "Tapez sur une touche pour revenir au menu";
std::string noteSavedClosing(std::string_view number);

}  // namespace hotel::e2e
