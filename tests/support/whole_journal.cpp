/*
 * Joins the journal's head and the bytes of each planned write, in plan order, then appends their
 * sum.
 */
#include "support/whole_journal.h"

namespace hotel::test {

std::string wholeJournal(const StepPlan& plan) {
  std::string journal = journalHead(plan);
  for (const PlannedFile& file : plan.files) {
    for (const PlannedWrite& write : file.writes) journal += write.bytes;
  }
  JournalSum sum;
  sum.add(journal);
  return journal + sumBytes(sum.value());
}

}  // namespace hotel::test
