#include "clients/show_bill.h"

#include <optional>

#include "clients/bill_page.h"
#include "clients/stay_choice.h"

namespace hotel::ShowBill {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro du séjour du Client"}};

constexpr PageLine kClosing[] = {{18, 17, "Tapez sur une touche pour revenir au menu"}};

}  // namespace

void run(Console& console) {
  const std::optional<StayChoice::Chosen> chosen = StayChoice::choose(console, kQuestion);
  if (!chosen) return;
  BillPage::show(console, StayRecord::fromBytes(chosen->bytes), chosen->room, std::nullopt, kClosing);
  console.key();
}

}  // namespace hotel::ShowBill
