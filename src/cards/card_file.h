// Time card files: where they lie, what they are called, how a card is read for punching
// under its lock and how every writer writes one.
#pragma once

#include "cards/card_room.h"
#include "core/card_page.h"
#include "core/codes.h"
#include "core/data_names.h"
#include "core/employee_record.h"
#include "core/open_card.h"
#include "platform/file_lock.h"
#include "write/write_engine.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace pw {

// First name, middle initial, last name and employee number, each trimmed, run together.
QString CardFolderName(const EmployeeRecord& employee);
// Nothing when the card folder name can name a folder in the card root (the one name check of
// store/safe_names.h); otherwise why not, in that check's words.
std::optional<QString> CardFolderProblem(const EmployeeRecord& employee);
// DataPath + "PwlCards/" + the card folder name, without a trailing separator; nothing when the
// name fails the check: such a record has no card folder, and nothing is read or written for it.
std::optional<QString> CardFolderPath(const EmployeeRecord& employee);
// What a window says of an employee without a card folder: who, why, and what to do.
QString NoCardFolderText(const EmployeeRecord& employee);
// "<first date> - <last date>.Crd" in the medium date format.
QString CardFileName(const QDate& first, const QDate& last);

// The card path with its last three characters replaced by "bak".
QString CardLockPath(const QString& cardPath);
// The name a card gets when management closes it at `when`.
QString ClosedCardPath(const QString& cardPath, const QDateTime& when);

// WriteCard of the open card at its CardPath: a card that its opening read under the lock held
// since is replaced as the opening found it (its spelling, mode and length), with no other
// look at the disk.
IoStatus WriteOpenCard(const OpenCard& card);

// The bytes that this thread's last WriteOpenCard wrote, when their pages are kept for the
// next opening of that card (empty: none are; a save that failed keeps none).
QByteArray LastSavedCardBytes();

// Settles the card folder of the card at `cardPath` before an opening of it (SettleCardsOf), and
// shows what stays of moves that cannot be finished. The reason the card is not opened: its
// folder cannot be read, a move of its times cannot be settled yet (a card of it in use
// elsewhere, a step of its finish failed), or a finished move took the card away (the rack then
// follows); nothing when it may be opened. `keptFolder` as SettleCardsOf's.
std::optional<QString> FinishCardMovesBeforeOpening(const QString& cardPath,
                                                    int* keptFolder = nullptr,
                                                    CardRoom* room = nullptr);

// The room of the card open on this computer (held under its lock since its opening settled its
// folder), for a step that writes that card while it stays open (the editor's save); no room
// when no card is open.
CardRoom OpenCardRoom(const OpenCard& card);

// Opens the card at the card's CardPath for punching: takes its lock (CardLockNo), reads its
// pages into CurCard and undoes the shift (when the bytes read are those that this thread's last
// save of the card wrote, the pages that save kept are taken instead). DialogCode is left as it
// was on success, -133 for a closed card, -134 when the lock is held elsewhere or the file
// cannot be read; a refused opening gives the lock back at once. `refusal` (optional) receives
// the reason of a -134 that is not another holder's lock (empty when it is).
void LoadEditCard(OpenCard& card, QString* refusal = nullptr);

// Why the card at `path` cannot be opened for punching, whoever holds its lock: this computer
// may not write the program folder, or the card cannot be read (its folder or its file missing
// or unreadable, the card damaged). Nothing when it can be read; the lock is not looked at.
std::optional<QString> CardOpeningProblem(const QString& path);

// What this computer cannot do with a card while it may not write the program folder.
QString NoWriteAccessCardText();

// Gives up the lock of the open card, if any.
void ReleaseCardLock(OpenCard& card);

}  // namespace pw
