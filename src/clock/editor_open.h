// Taking a card of the manager's card list into the card editor: the card is read under its
// lock, which the manager keeps until the editor closes, and the card's employee becomes the
// one whose leave banks the editor moves.
#pragma once

#include "cards/card_room.h"
#include "core/open_card.h"
#include "platform/file_lock.h"

#include <QString>

#include <cstdint>

namespace pw {

// The editor works on one project page: the all-projects view (or no page at all) of the card
// is refused with a message, and true is returned.
bool RefusedWithoutProjectPage(const OpenCard& card);

// The card path of an entry of the manager's card list (List4: card folder, a backslash, the
// file name, below the program folder's "PwlCards").
QString ManagerCardPath(const QString& listEntry);

// The manager's Edit on the card of list entry `listEntry` for the employee in slot `empSlot`:
// refused with a message in the all-projects view and when the card is held elsewhere or
// cannot be read. On success the card's CurCard holds the card (plain), its CurEmp the
// employee, *lock the card's lock, *path the card's path and *room (optional) the room of its
// settled folder, through which the editor's save writes it; a closed card may be edited. On a
// refusal nothing is held and CurCard and CurEmp are as they were.
bool OpenManagerCard(OpenCard& card, const QString& listEntry, int16_t empSlot, LockHandle* lock,
                     QString* path, CardRoom* room = nullptr);

}  // namespace pw
