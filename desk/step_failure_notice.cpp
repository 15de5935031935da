/*
 * Turns the outcome of a register step into the notice the clerk sees. commitOrRefuse runs the
 * step and shows the body's own refusal, then hands the outcome to showIfFailed, which shows the
 * decided notice itself and leaves a failure to show. A committed step shows nothing.
 */
#include "desk/step_failure_notice.h"

namespace hotel::StepFailureNotice {

namespace {

struct Reason {
  StepFailure failure;
  NoticeText text;
};

constexpr Reason kReasons[] = {
    {StepFailure::diskFull, {14, "Le registre n'a pas pu être écrit : disque plein"}},
    {StepFailure::protectedFile, {7, "Le registre n'a pas pu être écrit : fichier ou dossier protégé"}},
    {StepFailure::notRegularFile, {10, "Le registre n'a pas pu être écrit : fichier non ordinaire"}},
    {StepFailure::missingFile, {12, "Le registre n'a pas pu être écrit : fichier manquant"}},
    {StepFailure::busy, {8, "Le registre n'a pas pu être écrit : occupé par un autre poste"}},
    {StepFailure::tooLarge, {4, "Le registre n'a pas pu être écrit : fichier de plus de 999 999 fiches"}},
    {StepFailure::noteNumber, {5, "La note n'a pas pu être numérotée : historique.txt est à examiner"}},
    {StepFailure::noteCounter, {8, "La note n'a pas pu être numérotée : note.num est à examiner"}},
    {StepFailure::foreignJournal, {6, "Le registre n'a pas pu être écrit : hotel.journal est à examiner"}},
    {StepFailure::otherError, {12, "Le registre n'a pas pu être écrit : erreur de fichier"}},
};

// A decided step: its journal is on disk, its files not all written.
constexpr NoticeText kDecided{11, "Enregistré ; à terminer dès que le disque le permettra"};

}  // namespace

void show(Console& console, StepFailure failure, NoticeText second) {
  // The last entry is the fallback for a failure that has no entry of its own, so otherError must
  // stay last.
  NoticeText first = kReasons[std::size(kReasons) - 1].text;
  for (const Reason& reason : kReasons) {
    if (reason.failure == failure) first = reason.text;
  }
  NoticeScreen::show(console, {first, second});
}

bool showIfFailed(Console& console, const StepOutcome& outcome, NoticeText second) {
  if (outcome.kind == StepOutcome::decided) {
    NoticeScreen::show(console, {kDecided, second});
    return true;
  }
  // Committed and refused steps both leave here unannounced; a refusal's notice is known only to
  // the step's body.
  if (outcome.kind != StepOutcome::failed) return false;
  show(console, outcome.failure, second);
  return true;
}

bool commitOrRefuse(Console& console, const std::function<const Notice*(RegisterStep&)>& body) {
  // Read after commitStep has returned, so the body must give a notice that outlives its call, not
  // one of its locals.
  const Notice* refusal = nullptr;
  const StepOutcome done = commitStep([&](RegisterStep& hotel) {
    refusal = body(hotel);
    return refusal == nullptr;
  });
  // showIfFailed passes over a refused outcome, so a step never shows two notices.
  if (done.kind == StepOutcome::refused && refusal != nullptr) NoticeScreen::show(console, *refusal);
  showIfFailed(console, done);
  // A decided step gives false too, as its files are not all written yet.
  return done.kind == StepOutcome::committed;
}

}  // namespace hotel::StepFailureNotice
