/*
 * Lists the stays kept in the history and shows the kept note of the number typed. The list reads
 * its rows from the history records, turned into cells one record at a time, while the note comes
 * from its own file through NoteFile. The two meet only in the note number: choose takes it from
 * the clerk and hands it to showNote, which can also be called alone. A read that fails at either
 * stage ends in a notice and a plain return.
 */
#include "clients/closed_stays.h"

#include <optional>
#include <string>
#include <vector>

#include "clients/note.h"
#include "clients/note_page.h"
#include "clients/stay_choice.h"
#include "console/columns.h"
#include "console/notice_screen.h"
#include "console/paged_list.h"
#include "desk/questionnaire.h"
#include "desk/record_rows.h"
#include "desk/step_failure_notice.h"
#include "files/history_record.h"
#include "files/note_file.h"
#include "files/register_names.h"

namespace hotel::ClosedStays {

namespace {

// Positions 0 and 75 stay blank: no text touches the frame.
constexpr Column kColumns[] = {{1, 11, "Note"},         {13, 8, "Séjour"},      {22, 7, "Chambre"},
                               {30, 13, "Nom", true},    {44, 11, "Prénom", true}, {56, 10, "Départ"},
                               {67, 8, "Fin"}};


constexpr Notice kNoClosedStay{{25, "Aucun Séjour n'est terminé"}, kBackToMenu};
constexpr Notice kNoSuchNote{{23, "Aucune note ne porte ce numéro"}, kBackToMenu};

// An end other than the two known words is returned as stored, so the cell still says what the
// record holds.
std::string endText(std::string_view end) {
  if (end == kDeparted) return "parti";
  if (end == kCancelled) return "annulé";
  return std::string(end);
}

// The cells must keep the order of kColumns, one for each of its seven columns.
std::vector<std::string> closedRow(const Console& console, std::string_view record) {
  const HistoryRecord closed = HistoryRecord::fromBytes(record);
  const auto shown = [&](HistoryField field) { return console.shownText(closed.text(field)); };
  return {shown(HistoryField::note),       shown(HistoryField::stay),      shown(HistoryField::room),
          shown(HistoryField::surname),    shown(HistoryField::first_name), shown(HistoryField::departure),
          endText(closed.text(HistoryField::end))};
}

}  // namespace

void choose(Console& console, CalendarDate today) {
  // The three spans are the fields a search looks in. The phone is among them though no column
  // shows it, so a row can match on a text the page does not display.
  RecordRows rows(console, kHistoryRecords,
                  {historyFieldSpan(HistoryField::surname), historyFieldSpan(HistoryField::first_name),
                   historyFieldSpan(HistoryField::phone)},
                  [&console](std::size_t, std::string_view record) { return closedRow(console, record); });
  // Counting before the page is drawn separates two cases that would both leave it without rows:
  // no value means the file could not be read, zero means that no stay has ended.
  const std::optional<std::size_t> count = rows.count();
  if (!count) {
    StepFailureNotice::show(console, rows.failure());
    return;
  }
  if (*count == 0) {
    NoticeScreen::show(console, kNoClosedStay);
    return;
  }
  // The example is the first note of this year's numbering.
  const std::string question =
      "Veuillez saisir le numéro de la note (" + std::to_string(static_cast<int>(today.year())) + "-000001)";
  const ListText lines[] = {{13, question}, {13, StayChoice::kSearchHint}, {13, Questionnaire::kGiveUpHint}};
  std::size_t page = 0;
  // What this test accepts ends the question; other text searches the list. A surname therefore
  // narrows the rows, while a number of the form shown in the question goes on to showNote, listed
  // or not.
  const std::optional<std::string> answer = PagedListScreen::ask(
      console, {kColumns, "Nombre de Séjours terminés", lines, ListAnswer::line}, rows, page, {},
      [](std::string_view typed) { return typed == Questionnaire::kGiveUp || isNoteNumber(typed); });
  // No answer means the rows failed while the list was open, which needs its notice; giving up
  // returns in silence.
  if (!answer) StepFailureNotice::show(console, rows.failure());
  if (!answer || *answer == Questionnaire::kGiveUp) return;
  showNote(console, *answer);
}

void showNote(Console& console, std::string_view number) {
  const NoteFile::Kept kept = NoteFile::read(number);
  // Failure is tested before absence, so that a file that could not be read is not reported as a
  // number without a note.
  if (kept.failure) {
    StepFailureNotice::show(console, *kept.failure);
    return;
  }
  if (!kept.bytes) {
    NoticeScreen::show(console, kNoSuchNote);
    return;
  }
  NotePage::show(console, Note::linesOf(*kept.bytes), NotePage::kBackToMenu);
  // Holds the note on the screen until a key is pressed; which key does not matter.
  console.key();
}

}  // namespace hotel::ClosedStays
