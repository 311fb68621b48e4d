// Whose what a rename's record names is: the checks of each thing before a step of the rename
// acts on it.
#pragma once

#include "cards/card_room.h"
#include "core/card_page.h"
#include "core/employee_record.h"
#include "employees/rename_record.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pw::renaming {

// ---- Whose a card is.

// Every current and past employee but the one `self`, whose cards are looked at (the first
// record equal to it in names, number and SSN is passed over); nothing, with the reason, when
// a file cannot be read: it may hold one.
std::optional<std::vector<EmployeeRecord>> OtherEmployees(const EmployeeRecord& self, QString* why);

// Why the card `card` is not the card of `employee`, whose cards carry `label` and `number`:
// nothing when it is. The card's own employee says whose: a card that names someone else is
// not the employee's, and one that names the employee but also another employee of that name
// is the employee's only when the SSN tells the two apart. With `byLabel` false (archived
// cards, which keep the label they were archived with) a card that names nobody is taken for
// the employee's own.
std::optional<QString> NotTheEmployees(const CardSet& card, const EmployeeRecord& employee,
                                       const QString& label, const QString& number,
                                       const std::vector<EmployeeRecord>& others, bool byLabel);

// ---- What a record may make the program do: the checks of what it names.
//
// A record is evidence of what a rename set out to do, not an order. Before a step acts on a
// thing the record names, the thing is checked to be what the record says it is: a card of the
// old folder the old employee's own, a file a plain file of the old folder, an archived card the
// old employee's, the mailboxes the old and the new employee's. What fails a check stays where
// it is and is named with the reason; a check that could not be made moves nothing and keeps the
// record for the next save.

// Why a thing the record names does not follow.
struct NotFollowing {
    QString why;
    bool couldNotLook = false;  // true: it may follow once the look can be made
};

// What a finish brings about: what stays for the next save (the record stays with it), and what
// stays for good since a check refused it (named; the record may go).
struct FinishOutcome {
    QStringList left;
    QStringList staying;
    // What the finish said besides: what the finish of a stopped move of the cards said on the
    // way, as it said it, and what keeps the old card folder.
    QStringList told;
    void Add(const QString& name, const NotFollowing& r) {
        (r.couldNotLook ? left : staying) << QStringLiteral("%1 (%2)").arg(name, r.why);
    }
};

// Whether the mailbox of a record follows, and how.
enum class MailboxWay { None, Move, Copy };

class RecordChecks {
public:
    // The record `r` of a rename of `employee`, as the employee file holds it now. `ownRecord`:
    // the record is the one this save wrote from the employee as the file held it, not one read
    // back.
    RecordChecks(const RenameRecord& r, const EmployeeRecord& employee, bool ownRecord);

    // Why nothing of the old card folder and of its archive may follow: the employees cannot
    // be read to tell whose it is, the record's old employee is another employee, the old
    // folder is another employee's card folder or the new folder itself.
    std::optional<NotFollowing> OldFolder(const QString& oldFolder, const QString& newFolder) const;

    // Why the card `card` of the old folder, read under its lock, is not the old employee's own:
    // its label and number are not the record's old ones, or it is, or may be, another's.
    std::optional<NotFollowing> Card(const CardSet& card) const;

    // Why the entry `name` of the folder `folder` does not follow as a file: it is a card, a
    // card's lock or a save's temporary file (a card follows only as a card, under its lock),
    // the record of a move of cards, or not a plain file (a link, a folder). `missing` is set when
    // there is no such entry.
    static std::optional<NotFollowing> PlainFile(const QString& folder, const QString& name,
                                                 bool* missing);

    // Why the entry `name` of the old folder's archive, whose cards the room `archive` reads, is
    // not the old employee's: not a plain file, or an archived card that names another employee.
    std::optional<NotFollowing> Archived(const CardRoom& archive, const QString& name) const;

    // How the old mailbox follows: not at all when the record names none or the new one; moved
    // when it is the mailbox of the record's old name and of no other employee; copied when
    // another current or past employee has it too and the record is this save's own (the
    // messages of the two cannot be told apart). A mailbox that another has and that only a
    // record read back names stays, and so does one that is not the old name's, or whose new
    // mailbox is not this employee's; one whose holders cannot be looked at stays for the next
    // save.
    MailboxWay Mailbox(FinishOutcome& out) const;

private:
    // Why the record's old employee cannot be this one: the other employees cannot be read, or
    // one of them has the record's old name and number.
    std::optional<NotFollowing> OldEmployee() const;

    static QString Who(const EmployeeRecord& o);

    const RenameRecord& r_;
    const EmployeeRecord& employee_;
    bool ownRecord_;
    std::optional<std::vector<EmployeeRecord>> others_;
    QString othersWhy_;
};

}  // namespace pw::renaming
