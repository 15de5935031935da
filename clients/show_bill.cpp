#include "clients/show_bill.h"

#include <optional>

#include "clients/bill_page.h"
#include "clients/guest_choice.h"

namespace hotel::ShowBill {

namespace {

constexpr ListText kQuestion[] = {{13, "Veuillez saisir le numéro de la chambre du Client"}};

constexpr PageLine kClosing[] = {{18, 17, "Tapez sur une touche pour revenir au menu"}};

}  // namespace

void run(Console& console) {
  const std::optional<GuestChoice::Chosen> chosen = GuestChoice::choose(console, kQuestion);
  if (!chosen) return;
  BillPage::show(console, ClientRecord::fromBytes(chosen->bytes), chosen->room, kClosing);
  console.key();
}

}  // namespace hotel::ShowBill
