/*
 * Ties each key of this menu to the function it starts and hands the table to the shared loop,
 * along with the console and the clock.
 */
#include "flow/clients_menu.h"

#include "clients/edit_client.h"
#include "clients/register_client.h"
#include "clients/remove_client.h"
#include "clients/show_bill.h"
#include "flow/menu_loop.h"

namespace hotel::ClientsMenu {

namespace {

// Q carries no function, unlike the entries before it.
constexpr MenuEntry kEntries[] = {
    {U'1', "Saisie d'un nouveau Client", RegisterClient::run},
    {U'2', "Consulter la note d'un Client", ShowBill::run},
    {U'3', "Modifier le profil d'un Client", EditClient::run},
    {U'4', "Supprimer un Client", RemoveClient::run},
    {U'Q', "Retour au Menu Principal"},
};

}  // namespace

void run(Console& console, const Clock& clock) { runMenu(console, clock, {kEntries, 7, 21, 13}); }

}  // namespace hotel::ClientsMenu
